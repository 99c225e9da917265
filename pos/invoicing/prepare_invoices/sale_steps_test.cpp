/*
 * Checks the step driver without screens or files: scripted handlers answer each step from a list
 * and write down what was called. Each case compares the recorded road and the way the sale ended
 * with what is expected. A second test covers the edges of the step table.
 */
#include "pos/invoicing/prepare_invoices/sale_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using S = SaleStep;

// A run of the driver with handlers that answer from a list and note each
// step, redraw ("R") and cursor reset ("C").
struct Script {
  // One answer for each step run, in order; redraws and cursor resets are noted in seen but use up
  // no answer.
  std::vector<int16_t> results;
  std::size_t next = 0;
  std::vector<std::string> seen;
};

const char* name_of(SaleStep step) {
  switch (step) {
    case S::kCustomer: return "cust";
    case S::kForm5: return "f5";
    case S::kForm6: return "f6";
    case S::kForm7: return "f7";
    case S::kClerk: return "clerk";
    case S::kForm9: return "f9";
    case S::kForm10: return "f10";
    case S::kLines: return "lines";
    case S::kInvoiceDiscount: return "disc";
    case S::kTenders: return "tend";
    case S::kCompletion: return "done";
    // The driver passes over empty slots without calling the handler, so a "-" in the road would
    // make a case fail.
    case S::kNone: return "-";
  }
  return "?";
}

int16_t run_scripted(void* context, SaleStep step) {
  auto* s = static_cast<Script*>(context);
  s->seen.emplace_back(name_of(step));
  // Once the list is used up each step answers "next", so an empty list follows the row straight
  // to its end.
  return s->next < s->results.size() ? s->results[s->next++] : kSaleStepNext;
}

struct Case {
  const char* what;
  int type;
  // Passed to first_sale_slot, so the starting slot is tested along with the road.
  bool resume;
  std::vector<int16_t> results;
  std::vector<std::string> seen;
  SaleEnd end;
};

const int16_t N = kSaleStepNext, B = kSaleStepBack, O = kSaleStepOver, R = kSaleStepRedraw;

// In the second case the clerk (slot 4) answers back, which notes "C" and goes to form 5 in slot
// 1; form 5 answers back to the customer in slot 0, and the rest runs forward. A payment's clerk
// is in slot 2, so its back reaches form 5 by a plain step down, with no "C".
TEST(SaleSteps, RoadOfEachSaleType) {
  const std::vector<Case> cases = {
      {"cash starts at the clerk", 0, false, {},
       {"clerk", "f9", "lines", "disc", "tend", "done"}, SaleEnd::kPastLast},
      {"back from the cash clerk goes to form 5, then to the customer", 0, false, {B, B, N, N, N, N, N, N, N, N, N},
       {"clerk", "C", "f5", "cust", "f5", "f6", "f7", "clerk", "f9", "lines", "disc", "tend", "done"},
       SaleEnd::kPastLast},
      {"back out of the customer drops the sale", 0, false, {B, B, B}, {"clerk", "C", "f5", "cust"},
       SaleEnd::kBackedOut},
      {"cash estimate has no tenders", 1, false, {}, {"clerk", "f9", "lines", "disc", "done"}, SaleEnd::kPastLast},
      {"charge runs form 10", 2, false, {},
       {"cust", "f5", "f6", "f7", "clerk", "f9", "f10", "lines", "disc", "tend", "done"}, SaleEnd::kPastLast},
      {"back from lines redraws form 2", 2, false, {N, N, N, N, N, N, N, B, N, N, N, N},
       {"cust", "f5", "f6", "f7", "clerk", "f9", "f10", "lines", "R", "f10", "lines", "disc", "tend", "done"},
       SaleEnd::kPastLast},
      {"charge estimate", 3, false, {}, {"cust", "f5", "f6", "f7", "clerk", "f9", "f10", "lines", "disc", "done"},
       SaleEnd::kPastLast},
      {"payment on account", 4, false, {}, {"cust", "f5", "clerk", "f9", "tend", "done"}, SaleEnd::kPastLast},
      {"back from tenders of a payment redraws form 2", 4, false, {N, N, N, N, B, N, N, N},
       {"cust", "f5", "clerk", "f9", "tend", "R", "f9", "tend", "done"}, SaleEnd::kPastLast},
      {"back from the payment's clerk goes to form 5", 4, false, {N, N, B, B, B},
       {"cust", "f5", "clerk", "f5", "cust"}, SaleEnd::kBackedOut},
      {"deposit", 5, false, {}, {"cust", "f5", "clerk", "f9", "tend", "done"}, SaleEnd::kPastLast},
      {"paid out has no customer", 6, false, {}, {"f5", "clerk", "tend", "done"}, SaleEnd::kPastLast},
      {"a suspended sale is over", 0, false, {N, N, O}, {"clerk", "f9", "lines"}, SaleEnd::kOver},
      {"redraw ends the sale", 2, false, {N, N, N, N, N, N, N, R}, {"cust", "f5", "f6", "f7", "clerk", "f9", "f10", "lines"},
       SaleEnd::kRedraw},
      {"recalled cash ticket resumes at lines", 0, true, {}, {"lines", "disc", "tend", "done"}, SaleEnd::kPastLast},
      {"recalled charge ticket resumes at its line step", 2, true, {}, {"lines", "disc", "tend", "done"},
       SaleEnd::kPastLast},
      {"recalled ticket backed out to form 9", 0, true, {B, N, N, N, N}, {"lines", "R", "f9", "lines", "disc", "tend",
       "done"}, SaleEnd::kPastLast},
  };
  for (const Case& c : cases) {
    Script script{c.results, 0, {}};
    // The lambdas capture nothing, as the handlers are plain function pointers; they reach the
    // script through the context.
    SaleStepHandlers handlers{&script, run_scripted,
                              [](void* p) { static_cast<Script*>(p)->seen.emplace_back("R"); },
                              [](void* p) { static_cast<Script*>(p)->seen.emplace_back("C"); }};
    SaleEnd end = drive_sale_steps(c.type, first_sale_slot(c.type, c.resume), handlers);
    // The case's text is added to a failure to tell which row broke, and the loop goes on with the
    // remaining cases.
    EXPECT_EQ(script.seen, c.seen) << c.what;
    EXPECT_EQ(end, c.end) << c.what;
  }
}

TEST(SaleSteps, SlotElevenIsEmptyAndOutsideTheTableIsNothing) {
  // The longest row, the charge sale, has eleven steps in slots 0 to 10, so slot 11 is empty even
  // there.
  for (int type = 0; type < kSaleTypes; ++type) EXPECT_EQ(sale_step_at(type, 11), S::kNone);
  // Type 7 and slot 12 are the first values past the table's ends.
  EXPECT_EQ(sale_step_at(7, 0), S::kNone);
  EXPECT_EQ(sale_step_at(0, 12), S::kNone);
}

}  // namespace
