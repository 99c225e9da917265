// The item chain of an invoice header in the demo company's invoice files:
// appends and unlinks at every place of chains of 0, 1 and 3 lines, a
// neighbour another station holds, a crash at every write of an unlink, and
// walks over damaged chains.
#include "pos/invoicing/invoice_chains.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/dispatch/start_up.h"
#include "lib/data/locks.h"
#include "platform/fault.h"
#include "pos/invoicing/pos_files.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/library_state.h"
#include "tests/support/station_process.h"

namespace {

using Records = std::vector<int32_t>;

class InvoiceChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(installation_.compiled()) << installation_.messages();
    installation_.use_in_this_process(kPosModule);
    OpenFileRequest list[] = {{-pos_file::kInvoices, 0, 0, &invoices_}, {-pos_file::kInvoiceLines, 0, 0, &lines_}, {}};
    ASSERT_EQ(open_data_files(kPosModule, "01", list), kOk);
    new_header();
  }

  // A new invoice header, held by this station as for the whole of a sale.
  void new_header() {
    if (header_ != 0) unlock_file_record(header_, invoices_);
    EXPECT_EQ(clear_record_fields(kDataRecord, invoices_), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, invoice_header_field::kInvoiceNumber, kAutoInvoiceNumber, invoices_), kOk);
    header_ = 0;
    ASSERT_EQ(access_record(kDataRecord, &header_, invoices_, kAddRecord), kOk);
    ASSERT_EQ(lock_file_record(header_, invoices_), kOk);
  }
  void TearDown() override {
    platform::clear_faults();
    qvtest::reset_library_state();
  }

  ChainDescriptor chain() const {
    ChainDescriptor c;
    c.slot = lines_;
    c.next_field = line_field::kNext;
    c.previous_field = line_field::kPrevious;
    return c;
  }
  ChainOwner owner() const {
    return ChainOwner{invoices_, header_, invoice_header_field::kFirstLine, invoice_header_field::kLastLine};
  }

  int32_t link(int32_t record, int16_t field, int16_t slot) {
    int32_t n = record, value = 0;
    EXPECT_EQ(access_record(kDataRecord, &n, slot, kReadWaiting), kOk);
    EXPECT_EQ(get_field_value(kDataRecord, field, &value, slot), kOk);
    return value;
  }

  // A new line after `position` (0 = at the head); its record number.
  int32_t append_line(int32_t position, double quantity = 1) {
    EXPECT_EQ(clear_record_fields(kDataRecord, lines_), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kHeader, &header_, lines_), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kQuantity, &quantity, lines_), kOk);
    ChainDescriptor c = chain();
    c.position = position;
    EXPECT_EQ(append_chain_record(&c, owner()), kOk);
    return c.record;
  }

  Records build(int count) {
    Records made;
    for (int i = 0; i < count; ++i) made.push_back(append_line(made.empty() ? 0 : made.back()));
    return made;
  }

  // The chain read from the header forward, each record's previous link
  // checked against the record before it and the header's last (only that
  // no link leads to a free record, when back links may be half done).
  Records forward(bool back_links = true) {
    Records order;
    int32_t previous = 0;
    int32_t at = link(header_, invoice_header_field::kFirstLine, invoices_);
    const int32_t last = link(header_, invoice_header_field::kLastLine, invoices_);
    for (int guard = 0; at != 0 && guard < 20; ++guard) {
      EXPECT_EQ(check_file_record_free(at, lines_), kRecordInUse) << "a link to a free record " << at;
      int32_t back = link(at, line_field::kPrevious, lines_);
      if (back_links) {
        EXPECT_EQ(back, previous) << "record " << at;
      }
      if (back != 0) {
        EXPECT_EQ(check_file_record_free(back, lines_), kRecordInUse) << "record " << at;
      }
      order.push_back(at);
      previous = at;
      at = link(at, line_field::kNext, lines_);
    }
    if (back_links) {
      EXPECT_EQ(last, previous);
    }
    if (last != 0) {
      EXPECT_EQ(check_file_record_free(last, lines_), kRecordInUse) << "the header's last";
    }
    return order;
  }

  int32_t in_use() {
    int32_t h[4];
    EXPECT_EQ(read_file_header(h, lines_), kOk);
    return h[kHeaderInUse];
  }

  qvtest::LedgerInstallation installation_;
  int16_t invoices_ = -1, lines_ = -1;
  int32_t header_ = 0;
};

// Members of a case's chain by their place in it; kNew is the appended line.
constexpr int kNew = -1;

struct AppendCase {
  int count;                // lines in the chain before
  int after;                // -1 at the head, else after the member of that place
  std::vector<int> order;   // the chain afterwards
};

// Each case works on a header of its own in the same files.
TEST_F(InvoiceChainTest, AppendAtEveryPlace) {
  const AppendCase cases[] = {
      {0, -1, {kNew}},          {1, -1, {kNew, 0}},       {1, 0, {0, kNew}},
      {3, -1, {kNew, 0, 1, 2}}, {3, 1, {0, 1, kNew, 2}}, {3, 2, {0, 1, 2, kNew}},
  };
  for (const AppendCase& c : cases) {
    SCOPED_TRACE("chain of " + std::to_string(c.count) + ", after " + std::to_string(c.after));
    new_header();
    Records made = build(c.count);
    const int32_t before = in_use();
    int32_t added = append_line(c.after < 0 ? 0 : made[static_cast<std::size_t>(c.after)]);
    Records expected;
    for (int k : c.order) expected.push_back(k == kNew ? added : made[static_cast<std::size_t>(k)]);
    EXPECT_EQ(forward(), expected);
    EXPECT_EQ(in_use(), before + 1);
    EXPECT_EQ(held_lock_count(), 1);  // the header's own: no neighbour stays locked
  }
}

struct UnlinkCase {
  int count;
  int removed;              // the place of the member removed
  std::vector<int> order;
};

TEST_F(InvoiceChainTest, UnlinkAtEveryPlace) {
  const UnlinkCase cases[] = {{1, 0, {}}, {3, 0, {1, 2}}, {3, 1, {0, 2}}, {3, 2, {0, 1}}};
  for (const UnlinkCase& c : cases) {
    SCOPED_TRACE("chain of " + std::to_string(c.count) + ", removing " + std::to_string(c.removed));
    new_header();
    Records made = build(c.count);
    const int32_t before = in_use();
    ChainDescriptor d = chain();
    d.record = made[static_cast<std::size_t>(c.removed)];
    EXPECT_EQ(unlink_chain_record(&d, owner()), kOk);
    Records expected;
    for (int k : c.order) expected.push_back(made[static_cast<std::size_t>(k)]);
    EXPECT_EQ(forward(), expected);
    EXPECT_EQ(check_file_record_free(d.record, lines_), kOk) << "the record is freed";
    EXPECT_EQ(in_use(), before - 1);
    EXPECT_EQ(held_lock_count(), 1);
  }
}

// A crash after any write of an unlink (every later write lost) never
// leaves a link to a freed record: the neighbours are relinked and the
// header written before the record is deleted.
TEST_F(InvoiceChainTest, AnUnlinkCutShortAtAnyWriteLeavesNoLinkToAFreedRecord) {
  build(3);
  std::string invoices = qvtest::read_file(installation_.user() + "QVPS0101.DAT");
  std::string lines = qvtest::read_file(installation_.user() + "QVPS0102.DAT");
  platform::clear_faults();
  ChainDescriptor d = chain();
  d.record = 2;
  ASSERT_EQ(unlink_chain_record(&d, owner()), kOk);
  const int writes = platform::fault_call_count(platform::FaultPoint::kWrite);
  ASSERT_GE(writes, 4);
  for (int n = 1; n <= writes; ++n) {
    SCOPED_TRACE("write " + std::to_string(n) + " fails");
    qvtest::write_file(installation_.user() + "QVPS0101.DAT", invoices);
    qvtest::write_file(installation_.user() + "QVPS0102.DAT", lines);
    platform::fail_nth_call(platform::FaultPoint::kWrite, n, 28 /* ENOSPC */);
    ChainDescriptor again = chain();
    again.record = 2;
    EXPECT_NE(unlink_chain_record(&again, owner()), kOk);
    platform::clear_faults();
    Records order = forward(false);  // no link leads to a free record
    EXPECT_TRUE(order == (Records{1, 2, 3}) || order == (Records{1, 3})) << order.size();
  }
}

// A line another station holds locked makes the append after it wait; the
// append completes once the lock is given back.
TEST_F(InvoiceChainTest, AnAppendWaitsForANeighbourAnotherStationHolds) {
  Records made = build(2);
  qvtest::StationProcess other(qvtest::second_station_program(), {},
                               {"TUSER=" + installation_.user(), "TFILES=" + installation_.files()});
  std::string opened = other.ask("opendata QVPS 01 2 0");
  ASSERT_EQ(qvtest::reply_status(opened), 0) << opened;
  int slot = qvtest::reply_value(opened);
  const std::string record = std::to_string(made[0]) + " " + std::to_string(g_file_table[lines_].record_length);
  ASSERT_EQ(qvtest::reply_status(other.ask("lock " + std::to_string(slot) + " " + record)), 0);
  std::atomic<bool> done{false};
  int32_t added = 0;
  std::thread appending([&] {
    added = append_line(made[0]);
    done = true;
  });
  // The append cannot finish while the other station holds the line.
  EXPECT_FALSE(done.load());
  EXPECT_EQ(qvtest::reply_status(other.ask("unlock " + std::to_string(slot) + " " + record)), 0);
  appending.join();
  EXPECT_TRUE(done.load());
  EXPECT_EQ(forward(), (Records{made[0], added, made[1]}));
}

// Walks stop at a free record and never loop over a damaged chain.
TEST_F(InvoiceChainTest, AWalkStopsAtAFreeRecordAndNeverLoops) {
  Records made = build(3);
  auto walk = [&] {
    Records seen;
    for (ChainWalk w = begin_chain_walk(made[0], line_field::kNext, lines_); read_chain_step(&w);
         advance_chain_walk(&w))
      seen.push_back(w.record);
    return seen;
  };
  EXPECT_EQ(walk(), made);
  // A cycle: the last line points back at the first.
  ChainDescriptor c = chain();
  ASSERT_EQ(set_chain_field(c, made[2], line_field::kNext, made[0]), kOk);
  EXPECT_EQ(walk().size(), 3u);  // the highest record in use: 3 steps at most
  // A link to a freed record ends the walk there.
  ASSERT_EQ(set_chain_field(c, made[2], line_field::kNext, 0), kOk);
  int32_t n = made[2];
  ASSERT_EQ(access_record(kDataRecord, &n, lines_, kDeleteRecord), kOk);
  EXPECT_EQ(walk(), (Records{made[0], made[1]}));
}

}  // namespace
