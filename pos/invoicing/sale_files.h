// The files and the header of the sale being worked on, as the money rules
// and the line effects reach them: slot numbers of the open files (-1 = not
// open: that side of the sale has no effect) and the header's record.
#pragma once

#include <cstdint>

struct SaleFiles {
  int16_t invoices = -1;     // QVPS 01: the header is in its buffer
  int16_t lines = -1;        // QVPS 02: the line being worked on is in its buffer
  int16_t tax_codes = -1;    // QVAR 12
  int16_t presets = -1;      // QVPS 04
  int16_t customers = -1;    // QVAR 01
  int16_t lost_sales = -1;   // QVPS 07
  // The inventory company's files; -1: the sale moves no stock.
  int16_t items = -1;        // QVIN 01
  int16_t sub_records = -1;  // QVIN 06: locations
  int16_t serials = -1;      // QVIN 08
  int16_t history = -1;      // QVIN 12
  int16_t units = -1;        // QVIN 13
  // InventoryControl settings: 90 the costing switch (1: returns into the
  // last layer, new layers at the end; else the first, at the head), 234
  // history kept, 85 locations kept.
  uint8_t costing = 0;
  bool history_kept = false;
  bool locations_kept = false;
  // The layaway mode: item lines commit the item (QVIN 10 of the inventory
  // company, opened for each line) instead of moving its stock, when the
  // inventory keeps commitments (InventoryControl 81).
  bool layaway_mode = false;
  bool commitments_kept = false;
  char inventory_company[3] = {};
  int32_t working_date = 0;  // a new commitment's date
  int32_t header = 0;        // the header's record number in QVPS 01
};
