// The completion of a payment on account with two cash tenders, the process
// killed at each of its writes and the completion run again: the drawer,
// the tenders, the header and the customer's balance then equal those of a
// clean run, nothing counted twice and nothing lost.
#include "pos/invoicing/prepare_invoices/completion.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/record_manager.h"
#include "pos/invoicing/invoice_chains.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/prepare_invoices/invoicing_run.h"
#include "pos/invoicing/receivables_files.h"
#include "tests/support/crash_harness.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/library_state.h"
#include "tests/support/test_env.h"

namespace pos {
namespace {

namespace hf = invoice_header_field;
namespace tf = tender_field;

constexpr int32_t kBaker = 2;    // customer 1002, clerk 2
constexpr int16_t kClerk = 2;

// The list is static because the returned pointer outlives the call and because opening and
// closing must work on the same entries. The empty entry marks its end.
OpenFileRequest* invoice_files() {
  static OpenFileRequest list[] = {{pos_file::kInvoices, 0, 0, &g_invoicing.files.invoices},
                                   {pos_file::kInvoiceLines, 0, 0, &g_invoicing.files.lines},
                                   {pos_file::kDrawers, 0, 0, &g_invoicing.files.drawers},
                                   {}};
  return list;
}
OpenFileRequest* customer_files() {
  static OpenFileRequest list[] = {{receivables_file::kCustomers, 0, 0, &g_invoicing.files.customers},
                                   {receivables_file::kCustomerNumberIndex, 0, 0, &g_invoicing.files.customer_numbers},
                                   {}};
  return list;
}

bool open_files(const qvtest::LedgerInstallation& inst) {
  inst.use_in_this_process(kPosModule);
  // Clears what an earlier run left in memory, so that each run depends on the files alone, as a
  // newly started process would.
  g_invoicing = InvoicingRun{};
  return open_data_files(kPosModule, "01", invoice_files()) == kOk &&
         open_data_files("QVAR", "01", customer_files()) == kOk;
}

void close_files() {
  (void)close_data_files(invoice_files());
  (void)close_data_files(customer_files());
  qvtest::reset_library_state();
}

// The payment's header (record 1) with its tenders, as the tender step
// leaves it.
void make_payment(const qvtest::LedgerInstallation& inst) {
  ASSERT_TRUE(open_files(inst));
  const InvoicingFiles& f = g_invoicing.files;
  int32_t customer = kBaker;
  ASSERT_EQ(access_record(kDataRecord, &customer, f.customers, kReadWaiting), kOk);
  ASSERT_EQ(clear_record_fields(kDataRecord, f.invoices), kOk);
  uint8_t type = sale_type::kPaymentOnAccount;
  put_header_field(hf::kSaleType, &type);
  put_header_field(hf::kInvoiceNumber, kPaymentInvoiceNumber);
  put_header_field(hf::kCustomer, "1002  ");
  int16_t clerk = kClerk;
  put_header_field(hf::kClerk, &clerk);
  // No total is put in the header, so the completion should take the whole 80.00 off the
  // customer's balance.
  double paid = 80;
  put_header_field(hf::kPaid, &paid);
  int32_t header = 0;
  ASSERT_EQ(access_record(kDataRecord, &header, f.invoices, kAddRecord), kOk);
  // Two tenders, adding up to the 80.00 paid, let a kill fall between one drawer change and the
  // next.
  for (double amount : {50.0, 30.0}) {
    ASSERT_EQ(clear_record_fields(kDataRecord, f.lines), kOk);
    int32_t code = tender_code::kCash;
    put_line_field(tf::kHeader, &header);
    put_line_field(tf::kClerk, &clerk);
    put_line_field(tf::kCode, &code);
    put_line_field(tf::kAmount, &amount);
    ChainDescriptor chain;
    // The header's last tender is the place to append after: none on the first pass, the 50.00
    // tender on the second.
    get_header_field(hf::kLastTender, &chain.position);
    chain.slot = f.lines;
    chain.next_field = tf::kNext;
    chain.previous_field = tf::kPrevious;
    ASSERT_EQ(append_chain_record(&chain, {f.invoices, header, hf::kFirstTender, hf::kLastTender}), kOk);
  }
  close_files();
}

// The files open and the sale taken up as the completion finds them.
bool take_up_payment(const qvtest::LedgerInstallation& inst) {
  if (!open_files(inst)) return false;
  SaleInProgress& sale = g_invoicing.sale;
  // Both are set because the completion's steps look at different ones: the number step tests
  // type, the balance step tests mode.
  sale.type = sale.mode = sale_type::kPaymentOnAccount;
  sale.header = 1;
  sale.customer = kBaker;
  int32_t n = 1;
  // Loads the header into the buffer from which complete() takes the printed mark, the clerk and
  // the first tender.
  return access_record(kDataRecord, &n, g_invoicing.files.invoices, kReadWaiting) == kOk;
}

// The completion's writes, as complete_invoice makes them after the print:
// nothing once the header is marked printed.
bool complete() {
  char printed[2] = {};
  get_header_field(hf::kPrinted, printed);
  // The short-circuit order matters: a marked header skips both steps, and the header is marked
  // only after every tender has been counted.
  return printed[0] == 'Y' || (count_tenders_in_drawer() == kOk && mark_printed_and_update_customer() == kOk);
}

TEST(CompletionCrash, ACompletionKilledAtAnyWriteAndRunAgainEqualsACleanOne) {
  qvtest::LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  make_payment(inst);
  const std::string user = inst.user();
  qvtest::CrashScript script;
  script.directories = {user};
  script.files = {user + "QVPS0101.DAT", user + "QVPS0102.DAT", user + "QVPS0106.DAT", user + "QVAR0101.DAT"};
  script.open = [&] { return take_up_payment(inst); };
  script.operations = {[] { return complete(); }};
  // Recovery here is no more than opening the files and closing them again; the completion itself
  // is rerun later, in the loop below.
  script.recover = [&] {
    if (open_files(inst)) close_files();
  };
  qvtest::CrashHarness harness(script);
  ASSERT_TRUE(harness.record());
  // Each tender changes the drawer and its line, and the last step changes the customer and the
  // header, so 4 writes or fewer would mean that some change never happened.
  ASSERT_GT(harness.write_count(), 4);
  const std::vector<std::string>& clean = harness.state(1);
  // Each file must differ before and after the clean run, or the comparison after a crash would
  // prove nothing about it.
  for (std::size_t k = 0; k < script.files.size(); ++k)
    EXPECT_NE(clean[k], harness.state(0)[k]) << "the clean run changes " << script.files[k];
  for (int n = 1; n <= harness.write_count(); ++n) {
    SCOPED_TRACE("killed at write " + std::to_string(n));
    qvtest::CrashOutcome o = harness.crash_at(n);
    EXPECT_TRUE(o.died);
    // The sale is taken up from the files again, so the rerun sees only what the killed process
    // left there.
    ASSERT_TRUE(take_up_payment(inst));
    ASSERT_TRUE(complete());
    close_files();
    // Whole files are compared byte for byte, so a tender counted twice, a lost balance change or
    // an extra record would show up.
    for (std::size_t k = 0; k < script.files.size(); ++k)
      EXPECT_TRUE(qvtest::read_file(script.files[k]) == clean[k]) << script.files[k];
  }
  harness.restore();
}

}  // namespace
}  // namespace pos
