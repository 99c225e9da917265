// Prepare Invoices from the invoicing executable: documents without lines
// rung up at the counter (a payment on account and a deposit for a demo
// customer, a paid-out), each read back with the dump tool: the customer's
// balance change, the clerk's drawer, the header printed and its tender
// counted; a ticket held at one station and recalled at another, never at
// two at once.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "tests/support/ledger_installation.h"
#include "tests/support/ledger_station.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::DumpedFile;
using qvtest::LedgerInstallation;
using qvtest::LedgerStation;

const char kSaleMenu[] = "Select- Quit,A/R,Cash,Deposit,Est.,Hold,Pd Out,Roa,View,Layaway:";

// Places of the fields the clerk types into.
constexpr int kCustomerRow = 2, kCustomerCol = 11;
constexpr int kNumberRow = 2, kNumberCol = 34;
constexpr int kClerkRow = 4, kClerkCol = 57;
constexpr int kPhoneRow = 5, kPhoneCol = 57;
constexpr int kTenderRow = 18, kTenderCol = 8;
constexpr int kAmountRow = 19, kAmountCol = 8;
constexpr int kSureRow = 22, kSureCol = 73;

constexpr int kInvoices = 1, kLines = 2, kDrawers = 6, kCustomers = 1;

void expect_files_sound(const LedgerInstallation& inst, const char* step) {
  for (const char* module : {"QVPS", "QVAR"}) {
    qvtest::ToolRun check = inst.check(module);
    EXPECT_EQ(check.exit_status, 0) << step << " " << module << ":\n" << check.output;
  }
}

int32_t customer_record(const DumpedFile& customers, const std::string& number) {
  for (const auto& [n, fields] : customers.records)
    if (n != 0 && customers.field(n, 18) == "\"" + number + std::string(6 - number.size(), ' ') + "\"") return n;
  return 0;
}

double amount(const std::string& printed) { return printed.empty() ? 0 : std::stod(printed); }

std::string screen_text(const LedgerStation& s) {
  std::string text;
  for (const std::string& row : s.screen().screen()) text += row + "\n";
  return text;
}

// The date and the time of day a receipt shows, masked for the comparison.
std::string without_date_and_time(std::string text) {
  text = std::regex_replace(text, std::regex("[0-9][0-9][./][0-9][0-9][./][0-9][0-9]"), "DD.DD.DD");
  return std::regex_replace(text, std::regex("[ 1][0-9]:[0-5][0-9] [AP]M"), "HH:MM XM");
}

// The drawer's kick bytes (ESC p 0 25 250), then the receipt of layout 1
// for a document without lines paid in cash, fed out to its 24 lines.
std::string receipt(const char* number, const char* name, const char* street, const char* phone,
                    const char* amount) {
  auto line = [](const std::string& text) {
    return text.empty() ? std::string("\r\n") : text + std::string(40 - text.size(), ' ') + "\r\n";
  };
  // An amount ends in column 38; its sign stands in column 39.
  auto money = [&](const std::string& label, const std::string& value, const char* sign = " ") {
    return line(label + std::string(38 - label.size() - value.size(), ' ') + value + sign);
  };
  std::string r = std::string("\x1bp\x00\x19\xfa\x00\x00\x00\x00\x00", 10);
  r += line("                RECEIPT") + line("");
  r += line(std::string(number) + " DD.DD.DD HH:MM XM      Page  1");
  r += line(name) + line(street) + line("Springfield, IL") + line(phone);
  r += line("         Ticket");
  r += money("Cash", amount) + line("                       DD.DD.DD");
  r += line(std::string(40, '-'));
  r += money("", "0.00") + money("Tax", "0.00") + money("Total", "0.00") + money("Change", "0.00");
  r += money("Balance Due", amount, "-");
  for (int i = 0; i < 8; ++i) r += line("");
  return r;
}

// Station 0's pole display through both documents: idle, the customer, the
// amount due, the tender and its amount, the amount due again, the display
// cleared at Q, idle again.
const std::string kPoleCleared = "!#1\r!#2\r!#3000\r!#30000\r";
const std::string kPoleIdle = kPoleCleared + "!#4WELCOME\r";
std::string pole_payment(const char* customer, const char* amount) {
  const std::string due = "!#1     TOTAL\r!#2     0.00\r!#30100\r";
  return std::string("!#1  CUST") + customer + "\r" + due + "!#1      CASH\r!#2" + amount + "\r!#30010\r" + due +
         kPoleCleared + kPoleIdle;
}
const std::string kPaymentAndDepositPole =
    kPoleIdle + pole_payment("1002", "    50.00") + pole_payment("1001", "   100.00");

struct Station {
  Station(const LedgerInstallation& inst, int number) : s(inst, number, "QVPS0102.EXE", {"QVPS0402.OVR"}) {}
  LedgerStation s;
};

// A payment or a deposit for the customer up to its one cash tender taken.
void take_cash_tender(LedgerStation& s, const char* entry, const char* customer, const char* cash) {
  ASSERT_TRUE(s.menu(kSaleMenu));
  ASSERT_TRUE(s.type(std::string(entry) + "\r", kCustomerRow, kCustomerCol));
  ASSERT_TRUE(s.type(std::string(customer) + "\r", kNumberRow, kNumberCol));
  ASSERT_TRUE(s.type("\r", kClerkRow, kClerkCol));
  ASSERT_TRUE(s.type("\r", kPhoneRow, kPhoneCol));
  ASSERT_TRUE(s.type("\r", kTenderRow, kTenderCol));
  ASSERT_TRUE(s.type("0\r", kAmountRow, kAmountCol));
  ASSERT_TRUE(s.type(std::string(cash) + "\r", kTenderRow, kTenderCol));
}

// Rings up a payment or a deposit of one cash tender for the customer.
void ring_up_payment(LedgerStation& s, const char* entry, const char* customer, const char* cash) {
  take_cash_tender(s, entry, customer, cash);
  s.screen().send("Q\r");
  ASSERT_TRUE(s.menu(kSaleMenu));
}

TEST(PrepareInvoices, PaymentOnAccountAndDepositMoveTheCustomersBalanceByTheirAmount) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  DumpedFile before = inst.dump("QVAR", kCustomers);
  int32_t baker = customer_record(before, "1002");
  int32_t acme = customer_record(before, "1001");
  ASSERT_NE(baker, 0) << before.header << " " << before.records.size() << " " << before.field(1, 18);
  ASSERT_NE(acme, 0);
  Station station(inst, 0);
  ring_up_payment(station.s, "R", "1002", "50");
  ring_up_payment(station.s, "D", "1001", "100");

  DumpedFile customers = inst.dump("QVAR", kCustomers);
  EXPECT_DOUBLE_EQ(amount(customers.field(baker, 56)), amount(before.field(baker, 56)) - 50);
  EXPECT_DOUBLE_EQ(amount(customers.field(acme, 56)), amount(before.field(acme, 56)) - 100);
  EXPECT_EQ(customers.field(baker, 47), before.field(baker, 47));  // the balance itself moves at the end of day

  DumpedFile invoices = inst.dump("QVPS", kInvoices);
  ASSERT_TRUE(invoices.has(1));
  ASSERT_TRUE(invoices.has(2));
  EXPECT_EQ(invoices.field(1, 5), "\" PAYMENT\"");
  EXPECT_EQ(invoices.field(2, 5), "\" DEPOSIT\"");
  for (int32_t n : {1, 2}) {
    EXPECT_EQ(invoices.field(n, 34), "\"Y\"") << n;
    EXPECT_EQ(invoices.field(n, 9), "0") << n;
  }
  EXPECT_DOUBLE_EQ(amount(invoices.field(1, 32)), 50);
  DumpedFile lines = inst.dump("QVPS", kLines);
  for (int32_t n : {1, 2}) {
    EXPECT_EQ(lines.field(n, 64), "-1") << n;
    EXPECT_EQ(lines.field(n, 62), "\"Y\"") << n;  // counted
  }
  // Baker's clerk is 2, Acme's 1: each drawer took its cash.
  DumpedFile drawers = inst.dump("QVPS", kDrawers);
  EXPECT_DOUBLE_EQ(amount(drawers.field(2, 75)), 50);
  EXPECT_DOUBLE_EQ(amount(drawers.field(1, 75)), 100);
  expect_files_sound(inst, "payment and deposit");
  std::string printed = qvtest::read_file(inst.root() + "spool/PRINTER1.PRN");
  EXPECT_EQ(without_date_and_time(printed),
            receipt(" PAYMENT", "Baker Home Repair", "44 Elm Street", "217-555-0102", "50.00") +
                receipt(" DEPOSIT", "Acme Builders Inc", "12 Industrial Way", "217-555-0101", "100.00"));
  EXPECT_EQ(qvtest::read_file(inst.root() + "spool/POLE0.DSP"), kPaymentAndDepositPole);
}

TEST(PrepareInvoices, PaidOutLowersTheDrawerAndPrintsNothing) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Station station(inst, 0);
  LedgerStation& s = station.s;
  ASSERT_TRUE(s.menu(kSaleMenu)) << screen_text(s);
  ASSERT_TRUE(s.type("P\r", kNumberRow, kNumberCol));
  ASSERT_TRUE(s.type("\r", kClerkRow, kClerkCol));
  ASSERT_TRUE(s.type("3\r", kAmountRow, kAmountCol));
  s.screen().send("5\r");
  ASSERT_TRUE(s.menu(kSaleMenu));
  DumpedFile drawers = inst.dump("QVPS", kDrawers);
  EXPECT_DOUBLE_EQ(amount(drawers.field(3, 82)), -5);
  EXPECT_DOUBLE_EQ(amount(drawers.field(3, 75)), 0);
  DumpedFile invoices = inst.dump("QVPS", kInvoices);
  EXPECT_EQ(invoices.field(1, 19), "6");
  EXPECT_EQ(qvtest::read_file(inst.root() + "spool/PRINTER1.PRN"), "");
  expect_files_sound(inst, "paid out");
}

TEST(PrepareInvoices, BackingOutOfAPaymentLeavesNoRecord) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Station station(inst, 0);
  LedgerStation& s = station.s;
  ASSERT_TRUE(s.menu(kSaleMenu));
  ASSERT_TRUE(s.type("R\r", kCustomerRow, kCustomerCol));
  ASSERT_TRUE(s.type("1002\r", kNumberRow, kNumberCol));
  ASSERT_TRUE(s.type("\t", kCustomerRow, kCustomerCol));
  s.screen().send("\t");
  ASSERT_TRUE(s.menu(kSaleMenu));
  EXPECT_FALSE(inst.dump("QVPS", kInvoices).has(1));
}

// Ticket places: the line window's command after the held sale's line, and
// the recall's entry.
constexpr int kFirstLineRow = 11, kCommandCol = 0, kMemoCol = 2, kTaxFlagCol = 79;
constexpr int kLineQuestionRow = kFirstLineRow + 1, kLineQuestionCol = kCommandCol;
constexpr int kRecallRow = 18, kRecallCol = 53;
constexpr int kDiscountRow = 18, kDiscountCol = 20;

// A cash sale with one memo line, at the line command after it; held by
// suspending it (a sale without lines is never held).
void ring_up_memo_sale(LedgerStation& s) {
  ASSERT_TRUE(s.menu(kSaleMenu));
  ASSERT_TRUE(s.type("C\r", kClerkRow, kClerkCol));
  ASSERT_TRUE(s.type("1\r", kPhoneRow, kPhoneCol));
  ASSERT_TRUE(s.type("\r", kFirstLineRow, kCommandCol));
  ASSERT_TRUE(s.type("M\r", kFirstLineRow, kMemoCol));
  ASSERT_TRUE(s.type("GIFT WRAP\r", kFirstLineRow, kTaxFlagCol));
  ASSERT_TRUE(s.type("\r", kFirstLineRow + 1, kCommandCol));
}

void hold_cash_sale(LedgerStation& s) {
  ring_up_memo_sale(s);
  s.screen().send("S\r");
  ASSERT_TRUE(s.menu(kSaleMenu));
}

TEST(PrepareInvoices, AVoidedPaymentLeavesNoRecord) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Station station(inst, 0);
  LedgerStation& s = station.s;
  take_cash_tender(s, "R", "1002", "50");
  ASSERT_TRUE(inst.dump("QVPS", kLines).has(1));
  ASSERT_TRUE(s.type("V\r", kSureRow, kSureCol));
  s.screen().send("Y\r");
  ASSERT_TRUE(s.menu(kSaleMenu));
  EXPECT_FALSE(inst.dump("QVPS", kInvoices).has(1));
  EXPECT_FALSE(inst.dump("QVPS", kLines).has(1));
  EXPECT_DOUBLE_EQ(amount(inst.dump("QVPS", kDrawers).field(2, 75)), 0);
  expect_files_sound(inst, "void");
}

TEST(PrepareInvoices, AHeldTicketIsRecalledAtOneStationAtATime) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Station first(inst, 0), second(inst, 1);
  hold_cash_sale(first.s);
  DumpedFile invoices = inst.dump("QVPS", kInvoices);
  ASSERT_TRUE(invoices.has(1));
  EXPECT_EQ(invoices.field(1, 9), "1");
  EXPECT_NE(invoices.field(1, 34), "\"Y\"");

  // Held: listed at the other station.
  ASSERT_TRUE(second.s.type("H\r", kRecallRow, kRecallCol));
  EXPECT_TRUE(second.s.screen().wait_for_text("Cash     Cash Customer"));
  second.s.screen().send("\t");
  ASSERT_TRUE(second.s.menu(kSaleMenu));

  // In use at the first station: missing from the list, and refused.
  ASSERT_TRUE(first.s.type("H\r", kRecallRow, kRecallCol));
  ASSERT_TRUE(first.s.type("1\r", kLineQuestionRow, kLineQuestionCol));
  ASSERT_TRUE(second.s.type("H\r", kRecallRow, kRecallCol));
  EXPECT_FALSE(second.s.screen().wait_for_text("Cash Customer", 500));
  ASSERT_TRUE(second.s.type("1\r", kRecallRow, kRecallCol));
  EXPECT_TRUE(second.s.screen().wait_for_row(23, "0/6I-Record Of QVPS0101.DAT Locked By Another Station"));

  // Suspended again at the first: the second recalls it and completes it.
  first.s.screen().send("S\r");
  ASSERT_TRUE(first.s.menu(kSaleMenu));
  ASSERT_TRUE(second.s.type("1\r", kLineQuestionRow, kLineQuestionCol));
  ASSERT_TRUE(second.s.type(" \r", kDiscountRow, kDiscountCol));
  ASSERT_TRUE(second.s.type("\r", kTenderRow, kTenderCol));
  second.s.screen().send("Q\r");
  ASSERT_TRUE(second.s.menu(kSaleMenu));
  invoices = inst.dump("QVPS", kInvoices);
  EXPECT_EQ(invoices.field(1, 9), "0");
  EXPECT_EQ(invoices.field(1, 34), "\"Y\"");
  EXPECT_EQ(invoices.field(1, 5), "\"00001000\"");
  expect_files_sound(inst, "held and recalled");
}

TEST(PrepareInvoices, TwoStationsCompletingAtOnceGetConsecutiveInvoiceNumbers) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Station first(inst, 0), second(inst, 1);
  for (Station* station : {&first, &second}) {
    LedgerStation& s = station->s;
    ring_up_memo_sale(s);
    ASSERT_TRUE(s.type(" \r", kDiscountRow, kDiscountCol));
    ASSERT_TRUE(s.type("\r", kTenderRow, kTenderCol)) << screen_text(s);
  }
  first.s.screen().send("Q\r");
  second.s.screen().send("Q\r");
  ASSERT_TRUE(first.s.menu(kSaleMenu));
  ASSERT_TRUE(second.s.menu(kSaleMenu));
  DumpedFile invoices = inst.dump("QVPS", kInvoices);
  std::set<std::string> numbers = {invoices.field(1, 5), invoices.field(2, 5)};
  EXPECT_EQ(numbers, (std::set<std::string>{"\"00001000\"", "\"00001001\""}));
  EXPECT_EQ(invoices.field(0, 5), "\"00001002\"");
  expect_files_sound(inst, "two completions");
}

// From the line command after the last line: no invoice discount, one cash
// tender.
void pay_cash_after_the_lines(LedgerStation& s, const char* cash) {
  ASSERT_TRUE(s.type(" \r", kDiscountRow, kDiscountCol));
  ASSERT_TRUE(s.type("\r", kTenderRow, kTenderCol));
  ASSERT_TRUE(s.type("0\r", kAmountRow, kAmountCol));
  ASSERT_TRUE(s.type(std::string(cash) + "\r", kTenderRow, kTenderCol));
}

// A layaway paid in two visits: the first payment counted when its
// document prints, the second and the completion ('C') at the next visit;
// each payment counted once, the layaway completed as a charge.
TEST(PrepareInvoices, ALayawayPaidInTwoVisitsCountsEachPaymentOnce) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  DumpedFile before = inst.dump("QVAR", kCustomers);
  int32_t acme = customer_record(before, "1001");
  Station station(inst, 0);
  LedgerStation& s = station.s;
  ASSERT_TRUE(s.menu(kSaleMenu));
  ASSERT_TRUE(s.type("L\r", kCustomerRow, kCustomerCol));
  ASSERT_TRUE(s.type("1001\r", kNumberRow, kNumberCol));
  s.screen().send(";\r;\r;\r;\r;\r;\r");
  ASSERT_TRUE(s.screen().wait_for_text("S suspend"));
  ASSERT_TRUE(s.type("M\r", kFirstLineRow, kMemoCol));
  ASSERT_TRUE(s.type("LAYAWAY BIKE\r", kFirstLineRow, kTaxFlagCol));
  ASSERT_TRUE(s.type("\r", kFirstLineRow + 1, kCommandCol));
  pay_cash_after_the_lines(s, "10");
  s.screen().send("Q\r");
  ASSERT_TRUE(s.menu(kSaleMenu));
  DumpedFile invoices = inst.dump("QVPS", kInvoices);
  EXPECT_EQ(invoices.field(1, 145), "1");
  EXPECT_EQ(invoices.field(1, 9), "1");  // the open layaway keeps its ticket
  EXPECT_DOUBLE_EQ(amount(inst.dump("QVPS", kDrawers).field(1, 75)), 10);

  ASSERT_TRUE(s.type("H\r", kRecallRow, kRecallCol));
  ASSERT_TRUE(s.type("1\r", kLineQuestionRow, kLineQuestionCol));
  pay_cash_after_the_lines(s, "5");
  s.screen().send("C\r");
  ASSERT_TRUE(s.menu(kSaleMenu));
  invoices = inst.dump("QVPS", kInvoices);
  EXPECT_EQ(invoices.field(1, 145), "2");
  EXPECT_EQ(invoices.field(1, 34), "\"Y\"");
  EXPECT_EQ(invoices.field(1, 9), "0");
  EXPECT_DOUBLE_EQ(amount(inst.dump("QVPS", kDrawers).field(1, 75)), 15);
  DumpedFile lines = inst.dump("QVPS", kLines);
  int counted = 0;
  for (const auto& [n, fields] : lines.records)
    if (n != 0 && lines.field(n, 64) == "-1" && lines.field(n, 144) == "2") ++counted;
  EXPECT_EQ(counted, 2);
  DumpedFile customers = inst.dump("QVAR", kCustomers);
  EXPECT_DOUBLE_EQ(amount(customers.field(acme, 56)), amount(before.field(acme, 56)) - 15);
  expect_files_sound(inst, "layaway");
}

}  // namespace
