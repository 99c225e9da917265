// The point of sale's control record (PosControl, record 0 of the invoice
// file) and the stations' settings (PosTerminal, QVPS 09): the counters
// changed under the record-0 lock, the repair of the company codes, and the
// terminal record of a station.
#pragma once

#include <cstdint>

// The next ticket number: under the record-0 lock field 9 is raised by one
// and stored; a result of 0 or less, or past 32767, starts again at 1.
// 0 or the failing status; *ticket the new number.
[[nodiscard]] int16_t take_next_ticket(int16_t invoices, int16_t* ticket);

// The next invoice number: under the record-0 lock the stored text (field 5,
// 8 characters) is taken into number (9 bytes) and the stored one raised by
// one. 0, or the failing status (a full counter leaves it as it was).
[[nodiscard]] int16_t take_next_invoice_number(int16_t invoices, char* number);

// Company codes of the control record in the buffer that are not two
// letters or digits become "00" (inventory 7 and receivables 8, each on its
// own). True when one was repaired.
bool repair_company_codes(int16_t invoices);

// The terminal record of a station: station + 1; station 99 uses record 1.
int32_t terminal_record_of(int16_t station);

// Reads the station's terminal record into the buffer; a record never saved
// reads as blanks and zeros.
[[nodiscard]] int16_t read_terminal_record(int16_t terminals, int16_t station);

// Saves the buffer as the station's record, and into every record 1-32 that
// is free, so that after the first save every station has one.
[[nodiscard]] int16_t save_terminal_record(int16_t terminals, int16_t station);
