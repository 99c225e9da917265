// The sale step table of Prepare Invoices: for each sale type the steps a
// sale goes through, and the driver that moves between them by each step's
// result. The driver knows nothing of screens or files: the program gives
// it the steps' handlers (SaleStepHandlers), so the road of every sale type
// can be followed as plain data.
#pragma once

#include <cstdint>
#include <span>

enum class SaleStep : uint8_t {
  kNone,             // an empty slot, passed over
  kCustomer,         // the customer search (forms 2, 3, 4)
  kForm5,            // the invoice number
  kForm6,            // the four tax codes
  kForm7,            // the header form
  kClerk,            // the clerk (form 8)
  kForm9,            // the header form before the lines or tenders
  kForm10,           // the charge form (charge sales and charge estimates)
  kLines,            // line entry
  kInvoiceDiscount,  // the invoice discount
  kTenders,          // the tender screen
  kCompletion,       // the invoice number, printing and the totals
};

constexpr int kSaleTypes = 7;   // rows: sale types 0-6 (a layaway runs row 2)
constexpr int kSaleSlots = 12;  // slot 11 is empty in every row

// What a step returns.
constexpr int16_t kSaleStepNext = 0;      // on with the next slot
constexpr int16_t kSaleStepOver = 1;      // the sale is over: back to the menu
constexpr int16_t kSaleStepBack = 45;     // back one step
constexpr int16_t kSaleStepRedraw = -99;  // redraw the line window, then back to the menu

// The step in slot n of the sale type's row (kNone outside the table).
SaleStep sale_step_at(int sale_type, int slot);

// Where a sale of the type starts: a new cash sale or cash estimate at the
// clerk (it has "Cash Customer" already), another new sale at the customer;
// a resumed ticket at its line step.
int first_sale_slot(int sale_type, bool resume);

// How the driver ended the sale.
enum class SaleEnd : uint8_t {
  kOver,       // a step ended it (result 1)
  kRedraw,     // a step ended it asking for the line window to be redrawn
  kPastLast,   // the last slot was done
  kBackedOut,  // backed out of the first step: an empty invoice is dropped
};

struct SaleStepHandlers {
  void* context = nullptr;
  int16_t (*run)(void* context, SaleStep step) = nullptr;
  // Backing out of the line step or of a tender step of a document without
  // lines shows the header form (2) again.
  void (*redraw_header)(void* context) = nullptr;
  // Backing out of the clerk of a sale with lines goes back to form 5,
  // entered from its first field.
  void (*reset_form_cursor)(void* context) = nullptr;
};

// Runs the type's row from the slot until the sale ends.
SaleEnd drive_sale_steps(int sale_type, int first_slot, const SaleStepHandlers& handlers);
