// The checker's rules against files with one fault each, the index rebuild,
// and the dump, as functions and as commands.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "lib/data/field_values.h"
#include "lib/data/index.h"
#include "lib/data/record_manager.h"
#include "lib/text/byte_order.h"
#include "suite/tools/index_check.h"
#include "suite/tools/index_rebuild.h"
#include "tests/support/storage_fixture.h"
#include "tests/support/index_fixture.h"
#include "tests/support/station_process.h"
#include "tests/support/test_env.h"

namespace {

using qvdefs::IndexPart;
using qvdefs::MasterFile;

// One master for 30 records. A data record is 6 + 10 + 8 + 4 = 28 bytes. The keys end in a
// four-byte record number, so part 2 (the code) has keys of 6 + 4 = 10 bytes and part 3 (name,
// then code) has keys of 10 + 6 + 4 = 20. Offsets and lengths in the tests below rest on these
// sizes.
qvdefs::Dictionary items_dictionary() {
  MasterFile items;
  items.file_number = 1;
  items.capacity = 30;
  items.path_index = 1;
  items.control = {{5, 'L'}};
  items.data = {{10, 'T', 6, 'P'}, {11, 'T', 10, 'S'}, {12, 'D'}, {13, 'J', 0, 'S'}};
  items.indexes = {IndexPart{2, 'P', {10}, 4}, IndexPart{3, 'S', {11, 10}, 4}};
  return qvdefs::Dictionary{{items}, 1};
}

// Helpers that build the items file through the library and then look at its bytes on disk. They
// are public because the fault cases call them from free functions and lambdas.
class ToolsTest : public qvtest::StorageTest {
 public:
  // The items file with `count` records added through the library.
  void make_items(int count) {
    write(items_dictionary());
    int16_t slot = open_master(1);
    ASSERT_GE(slot, 0);
    for (int i = 0; i < count; ++i) {
      char code[8], name[12];
      // 7 and 100 have no common factor, so up to 100 records get codes that differ. Codes wrap
      // (K098 is followed by K005) while names fall (N075, N072 and so on for 25 records), so
      // neither index receives its keys in rising order.
      std::snprintf(code, sizeof code, "K%03d", i * 7 % 100);
      std::snprintf(name, sizeof name, "N%03d", (count - i) * 3);
      (void)clear_record_fields(2, slot);
      (void)put_field_value(2, 10, code, slot);
      (void)put_field_value(2, 11, name, slot);
      double amount = i + 0.5;
      (void)put_field_value(2, 12, &amount, slot);
      int32_t day = 700000 + i;
      (void)put_field_value(2, 13, &day, slot);
      int32_t n = 0;
      ASSERT_EQ(access_record(2, &n, slot, 'A'), kOk);
    }
    // The tests go on to change the bytes on disk or run a tool on the file, so the library lets
    // go of it here.
    close_all_files();
  }

  // Finds the parts of the data file from the dictionary and the file as they are now on disk. For
  // the items file, 0 is the data records, 1 the code index and 2 the name index. The result holds
  // places and sizes, not contents.
  std::vector<qvtools::Region> regions() {
    qvtools::Report report;
    qvtools::DictionaryDef d;
    EXPECT_TRUE(qvtools::read_dictionary(dictionary_path(), &d, &report));
    qvtools::DataFile file;
    std::string error;
    std::vector<qvtools::Region> r;
    EXPECT_TRUE(file.open(data_path(1), false, &error)) << error;
    EXPECT_TRUE(qvtools::find_regions(d, *d.file(1), file, &r, &error)) << error;
    return r;
  }

  // Reads the header from the raw bytes and not through an open master, so it also works on an
  // index marked damaged, which open_master refuses.
  IndexHeader index_header(std::size_t region) {
    qvtools::Region r = regions()[region];
    std::string bytes = qvtest::read_file(data_path(1));
    IndexHeader h;
    unpack_index_header(reinterpret_cast<const uint8_t*>(bytes.data()) + r.base, &h);
    return h;
  }

  void change_file(const std::string& path, const std::function<void(std::string&)>& change) {
    std::string bytes = qvtest::read_file(path);
    change(bytes);
    qvtest::write_file(path, bytes);
  }

  // One error containing the text is enough. A single fault may lead to several errors, and the
  // others do not matter here.
  static bool mentions(const qvtools::Report& r, const std::string& text) {
    for (const std::string& e : r.errors)
      if (e.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ToolsTest, WrittenAndFilledFilesPass) {
  make_items(25);
  qvtools::Report report = check();
  EXPECT_TRUE(report.errors.empty()) << errors_of(report);
  ASSERT_EQ(report.notes.size(), 3u);
  EXPECT_NE(report.notes[1].find("depth 3, 25 keys"), std::string::npos) << report.notes[1];
  // Starts at -1 so that a status that was never set cannot pass for exit code 0.
  int status = -1;
  std::string out = run_tool({"checker", dictionary_path(), "--data", data_dir()}, &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find(": 0 errors"), std::string::npos) << out;
}

// One fault each, made in the bytes of a good installation, and what the
// checker must say.
struct FaultCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // Runs on a closed installation of 25 records and leaves its change on disk.
  std::function<void(ToolsTest&)> fault;
  const char* expected;
};

// Finds the regions before the change, so the lambda gets the places of the sound file. It may
// also change the length of the bytes, as the whole file is written back.
void in_data(ToolsTest& t, const std::function<void(std::string&, const std::vector<qvtools::Region>&)>& f) {
  std::vector<qvtools::Region> r = t.regions();
  std::string bytes = qvtest::read_file(t.data_path(1));
  f(bytes, r);
  qvtest::write_file(t.data_path(1), bytes);
}

void in_dictionary(ToolsTest& t, const std::function<void(std::string&)>& f) {
  std::string bytes = qvtest::read_file(t.dictionary_path());
  f(bytes);
  qvtest::write_file(t.dictionary_path(), bytes);
}

// Makes no range check: the offset must lie inside the bytes, and the pointer holds only until the
// string is resized.
char* at(std::string& bytes, int64_t offset) { return bytes.data() + offset; }

// The root's node number is at byte 16 of the index header, and node n begins n node lengths after
// the base. With root 3 and nodes of 100 bytes, the result is the base plus 300.
std::size_t root_of(const std::string& bytes, const qvtools::Region& r) {
  return static_cast<std::size_t>(r.base + static_cast<int64_t>(get_be32(bytes.data() + r.base + 16)) * r.record_length);
}

class CheckerFaultTest : public ToolsTest, public ::testing::WithParamInterface<FaultCase> {};

// Looks for each fault twice: by its message in the report of the function, and by exit code 1 of
// the command.
TEST_P(CheckerFaultTest, IsFound) {
  make_items(25);
  GetParam().fault(*this);
  qvtools::Report report = check();
  EXPECT_TRUE(mentions(report, GetParam().expected)) << errors_of(report);
  int status = -1;
  run_tool({"checker", "--quiet", dictionary_path()}, &status);
  EXPECT_EQ(status, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CheckerFaultTest,
    ::testing::Values(
        FaultCase{"InUseMiscounted",
                  [](ToolsTest& t) { in_data(t, [](std::string& b, auto&) { put_be32(at(b, 4), 24); }); },
                  "the header counts 24 records in use, 25 are"},
        FaultCase{"HighestTooLow",
                  [](ToolsTest& t) { in_data(t, [](std::string& b, auto&) { put_be32(at(b, 12), 20); }); },
                  "the highest record is 20"},
        FaultCase{"RecordWithoutItsKeys",
                  [](ToolsTest& t) {
                    in_data(t, [](std::string& b, auto& r) {
                      // Record 26 written straight into the file, counted in the header.
                      std::memcpy(at(b, 26 * r[0].record_length), at(b, 25 * r[0].record_length),
                                  static_cast<std::size_t>(r[0].record_length));
                      // Byte 4 of the header counts the records in use and byte 12 is the highest
                      // record. Both are raised to 26 to agree with the copy, which leaves the
                      // missing keys as the fault.
                      put_be32(at(b, 4), 26);
                      put_be32(at(b, 12), 26);
                    });
                  },
                  "record 26 has no key"},
        FaultCase{"KeyOfAFreeRecord",
                  [](ToolsTest& t) {
                    in_data(t, [](std::string& b, auto& r) {
                      // Filling the six bytes of the code with 0xFF makes record 25 free. The two
                      // counts drop to 24 to match, while the indexes keep their keys for it.
                      std::memset(at(b, 25 * r[0].record_length), 0xFF, 6);
                      put_be32(at(b, 4), 24);
                      put_be32(at(b, 12), 24);
                    });
                  },
                  "matches no record in use (record 25)"},
        FaultCase{"KeyNotBuiltFromItsRecord",
                  [](ToolsTest& t) {
                    // Changes the first byte of record 3, the K of its code. The code is part of
                    // both keys, so neither index has a key that fits the record any more.
                    in_data(t, [](std::string& b, auto& r) { b[static_cast<std::size_t>(3 * r[0].record_length)] = 'Z'; });
                  },
                  "record 3 has no key"},
        FaultCase{"NodeCountAboveM",
                  [](ToolsTest& t) { in_data(t, [](std::string& b, auto& r) { put_be16(at(b, root_of(b, r[1])), 9); }); },
                  "holds 9 keys"},
        FaultCase{"KeysOutOfOrder",
                  [](ToolsTest& t) {
                    in_data(t, [](std::string& b, auto& r) {
                      // A node begins with a two-byte count and a four-byte child, so its first
                      // key is at root + 6 and the next one 14 bytes on, at root + 20. Only the
                      // key bytes change places and the children stay.
                      std::size_t root = root_of(b, r[1]);
                      std::size_t k = 10 + 4;  // the code's key (K 10) and its child
                      std::string first = b.substr(root + 6, 10);
                      b.replace(root + 6, 10, b.substr(root + 6 + k, 10));
                      b.replace(root + 6 + k, 10, first);
                    });
                  },
                  "does not follow"},
        FaultCase{"StrayNode",
                  [](ToolsTest& t) {
                    in_data(t, [](std::string& b, auto& r) {
                      // The node with the highest number is unused with 25 records. A key count of
                      // 1 makes it look taken although no other node leads to it.
                      put_be16(at(b, r[1].base + static_cast<int64_t>(r[1].capacity) * r[1].record_length), 1);
                    });
                  },
                  "is not reachable and not free"},
        FaultCase{"MarkedDamaged",
                  [](ToolsTest& t) { in_data(t, [](std::string& b, auto& r) { b[static_cast<std::size_t>(r[2].base + 28)] = 'Y'; }); },
                  "marked damaged"},
        FaultCase{"FileCutShort",
                  [](ToolsTest& t) { in_data(t, [](std::string& b, auto&) { b.resize(b.size() - 10); }); },
                  "reaches past the end of the file"},
        FaultCase{"DictionaryOutOfOrder",
                  [](ToolsTest& t) {
                    // Dictionary records are 148 bytes. Whole records 1 and 2 change places, so
                    // each stays intact and the file keeps its length.
                    in_dictionary(t, [](std::string& b) {
                      std::string one = b.substr(148, 148);
                      b.replace(148, 148, b.substr(296, 148));
                      b.replace(296, 148, one);
                    });
                  },
                  "out of order"},
        FaultCase{"FieldCountWrong",
                  [](ToolsTest& t) { in_dictionary(t, [](std::string& b) { put_be16(at(b, 148 + 20), 99); }); },
                  "99 fields counted"},
        FaultCase{"DictionaryNotWhole",
                  [](ToolsTest& t) { in_dictionary(t, [](std::string& b) { b += "x"; }); },
                  "not a multiple of 148"},
        FaultCase{"KeyFieldOfAnotherType",
                  [](ToolsTest& t) {
                    in_dictionary(t, [](std::string& b) {
                      // The first key field of the last index part: the name (T 10) made J 4.
                      std::size_t trailer = b.size() / 148 - 1;
                      std::size_t key_record = (trailer - 1) * 148;
                      // Entries begin at byte 4 of a dictionary record, with the type at byte 3 of
                      // an entry and the length at byte 4. Both change together, so the entry is a
                      // proper J of four bytes that disagrees with the field it names.
                      b[key_record + 4 + 3] = 'J';
                      b[key_record + 4 + 4] = 4;
                    });
                  },
                  "differs in type or length"},
        FaultCase{"ControlLayoutWithoutTheHeaderFields",
                  [](ToolsTest& t) {
                    // Entries are six bytes and begin with the field number. The second entry of
                    // dictionary record 2 is therefore at 296 + 4 + 6 = 306.
                    in_dictionary(t, [](std::string& b) {
                      // Field 2 of layout 1 renumbered.
                      put_be16(at(b, 2 * 148 + 4 + 6), 77);
                    });
                  },
                  "does not begin with the header fields"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Builds trees from sorted keys in memory and lets the checker's own tree check judge them, with a
// header made by hand and no file involved.
TEST_F(ToolsTest, BuiltTreesKeepEveryInvariant) {
  for (int m : {4, 5, 6, 9, 50}) {
    // The counts lie around full trees. With M 4 a node has up to 5 children, so depths 1, 2 and 3
    // hold at most 4, 24 and 124 keys, and one key more needs another level. 0 covers the empty
    // index.
    for (int n : {0, 1, 3, 4, 5, 9, 10, 11, 24, 25, 26, 100, 124, 125, 126, 1000, 2345}) {
      std::vector<std::string> keys;
      for (int i = 0; i < n; ++i) {
        // Values rise in steps of 3 with the record numbers, so the keys reach build_tree already
        // in order.
        std::vector<uint8_t> k = qvtest::index_key(static_cast<uint64_t>(i) * 3, i + 1, 8);
        keys.emplace_back(k.begin(), k.end());
      }
      int node_size = qvtest::node_size_for(8, static_cast<int16_t>(m));
      qvtools::BuiltTree tree = qvtools::build_tree(keys, 8, m, node_size);
      IndexHeader h;
      // One node more than the tree uses, so the check also meets a free node.
      h.capacity = static_cast<int32_t>(tree.nodes.size()) + 1;
      h.in_use = static_cast<int32_t>(tree.nodes.size());
      h.root = tree.root;
      h.depth = tree.depth;
      h.key_length = 8;
      h.max_keys = static_cast<int16_t>(m);
      h.max_depth = 9;
      qvtools::NodeReader read = [&](int32_t node, uint8_t* buffer) {
        // Nodes are numbered from 1, so node n is at n - 1 in the vector. A number past the end is
        // the spare node and reads as 0xFF throughout, the mark of a free one.
        if (node > static_cast<int32_t>(tree.nodes.size())) {
          std::memset(buffer, 0xFF, static_cast<std::size_t>(node_size));
          return true;
        }
        std::memcpy(buffer, tree.nodes[static_cast<std::size_t>(node - 1)].data(), static_cast<std::size_t>(node_size));
        return true;
      };
      qvtools::TreeCheckOptions options;
      options.collect_keys = true;
      qvtools::TreeFigures figures;
      qvtools::Report report;
      EXPECT_TRUE(qvtools::check_index_tree(h, static_cast<int16_t>(node_size), read, options, &figures, &report,
                                            "M " + std::to_string(m) + " N " + std::to_string(n)))
          << errors_of(report);
      // A tree can keep all its rules and still lack a key, so the keys that come out are compared
      // with those that went in.
      EXPECT_EQ(figures.keys_in_order, keys);
    }
  }
}

TEST_F(ToolsTest, TheRebuildRepairsADamagedIndexFromTheRecords) {
  make_items(25);
  // The name index ruined: nodes scrambled, marked damaged.
  in_data(*this, [](std::string& b, auto& r) {
    // Starts at node 1 to spare the header, whose M and capacity are compared after the rebuild.
    // Every third node gets 0x11 bytes, which read as a count of 4369 keys, and the others look
    // free.
    for (int32_t n = 1; n <= r[2].capacity; ++n)
      std::memset(at(b, r[2].base + static_cast<int64_t>(n) * r[2].record_length), n % 3 == 0 ? 0x11 : 0xFF,
                  static_cast<std::size_t>(r[2].record_length));
    // Byte 28 of the index header is its state: Y for damaged, N once the rebuild is done.
    b[static_cast<std::size_t>(r[2].base + 28)] = 'Y';
  });
  // The library refuses the whole master when one of its indexes is marked damaged, so the rebuild
  // has to work without opening it in this way.
  EXPECT_EQ(open_master(1), -1);
  IndexHeader before = index_header(2);
  int status = -1;
  std::string out = run_tool({"rebuild", data_path(1)}, &status);
  EXPECT_EQ(status, 0) << out;
  qvtools::Report report = check();
  EXPECT_TRUE(report.errors.empty()) << errors_of(report);
  IndexHeader after = index_header(2);
  EXPECT_EQ(after.state, 'N');
  // M and capacity must stay as they were, since the sizes and places of the parts in the file
  // follow from them.
  EXPECT_EQ(after.max_keys, before.max_keys);
  EXPECT_EQ(after.capacity, before.capacity);
  // The file opens again and its index finds the records.
  int16_t slot = open_master(1);
  ASSERT_GE(slot, 0);
  std::vector<uint8_t> walk(20 * 30);  // K = name 10 + code 6 + 4
  // Index parts count from 0 here, so 1 is the name index, the one that was ruined. The buffer has
  // room for 30 keys and so for the 26 entries.
  EXPECT_EQ(search_index(walk.data(), 0, 30, index_part_slot(slot, 1)), 26);  // 25 keys and the end
}

TEST_F(ToolsTest, TheRebuildRefusesAFileAnotherStationHasOpen) {
  make_items(3);
  qvtest::StationProcess other(qvtest::second_station_program(), {"open " + data_path(1) + " 0"});
  // Waiting for the reply makes sure the other station holds the file before the rebuild starts.
  ASSERT_EQ(qvtest::reply_status(other.read_line()), kOk);
  int status = -1;
  std::string out = run_tool({"rebuild", data_path(1)}, &status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("cannot be opened (status 7)"), std::string::npos) << out;
}

TEST_F(ToolsTest, TheRebuildOfOnePartLeavesTheOthers) {
  make_items(10);
  // Takes everything from the code index to the end of the file. The comparison below cuts it to
  // the length of that part, which ends where the name index begins.
  std::string primary_before = qvtest::read_file(data_path(1)).substr(static_cast<std::size_t>(regions()[1].base));
  in_data(*this, [](std::string& b, auto& r) { b[static_cast<std::size_t>(r[2].base + 28)] = 'Y'; });
  int status = -1;
  // The option takes the part's file number from the dictionary, so 3 is the name index, which is
  // region 2 in this test.
  std::string out = run_tool({"rebuild", "--index", "3", data_path(1)}, &status);
  EXPECT_EQ(status, 0) << out;
  std::string after = qvtest::read_file(data_path(1));
  std::vector<qvtools::Region> r = regions();
  EXPECT_EQ(after.substr(static_cast<std::size_t>(r[1].base), static_cast<std::size_t>(r[2].base - r[1].base)),
            primary_before.substr(0, static_cast<std::size_t>(r[2].base - r[1].base)));
  EXPECT_TRUE(check().errors.empty());
}

// The rebuild reads the dictionary through the checker's rules: an index
// part without key fields (whose keys would be the record number alone) is
// refused, and the data file is left as it was.
TEST_F(ToolsTest, TheRebuildRefusesADictionaryTheCheckerRefuses) {
  make_items(5);
  in_dictionary(*this, [](std::string& b) {
    // The key record of the last index part (just before the trailer) loses its entries.
    std::size_t key_record = (b.size() / 148 - 2) * 148;
    // Bytes 146 and 147 of a dictionary record count its entries. The key record is the last but
    // one, hence the 2 taken from the number of records.
    put_be16(at(b, static_cast<int64_t>(key_record) + 146), 0);
  });
  EXPECT_TRUE(mentions(check(), "an index part with no key fields"));
  // Read after the dictionary was changed and before the rebuild runs, so the comparison at the
  // end covers the rebuild alone.
  std::string before = qvtest::read_file(data_path(1));
  int status = -1;
  std::string out = run_tool({"rebuild", data_path(1)}, &status);
  EXPECT_EQ(status, 1) << out;
  EXPECT_NE(out.find("an index part with no key fields"), std::string::npos) << out;
  EXPECT_NE(out.find("nothing is rebuilt from a dictionary the checker refuses"), std::string::npos) << out;
  EXPECT_EQ(qvtest::read_file(data_path(1)), before);
}

// While another station works on the file, what it holds is not damage: a
// record in change is named as held (a warning) and the rest is checked; a
// header held throughout leaves the file unchecked, with a warning.
TEST_F(ToolsTest, WhatAnotherStationHoldsIsAWarningNotDamage) {
  make_items(25);
  // Found before the other station takes its locks, as this reads the file itself.
  std::vector<qvtools::Region> r = regions();
  struct Case {
    std::string lock;  // the second station's lock command
    std::string warning;
  };
  // The lock command takes a slot, a record number and a record length, and record n begins at n
  // times the length. Record 5 of length 28 is thus at byte 140. Record 1 with the base of region
  // 1 as its length begins exactly at that base, so it locks the header of the code index.
  for (const Case& c : {Case{"lock 0 5 28", "warning: file 1: record 5 is held by another station (locked)"},
                        Case{"lock 0 1 " + std::to_string(r[1].base),
                             "warning: file 1: the header of region 1 at " + std::to_string(r[1].base) +
                                 " is held by another station (locked); the file is not checked"}}) {
    qvtest::StationProcess other(qvtest::second_station_program(), {"open " + data_path(1) + " 0", c.lock});
    // Two commands give two replies, the open first and then the lock. Both are read before the
    // checker runs, so the lock is in place by then.
    ASSERT_EQ(qvtest::reply_status(other.read_line()), kOk);
    ASSERT_EQ(qvtest::reply_status(other.read_line()), kOk) << c.lock;
    int status = -1;
    std::string out = run_tool({"checker", dictionary_path()}, &status);
    // Warnings alone leave the exit code at 0.
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find(c.warning), std::string::npos) << out;
    EXPECT_NE(out.find(": 0 errors"), std::string::npos) << out;
  }
}

// A data file the dictionary names that is not where the checker looks is
// an error that says where it looked.
TEST_F(ToolsTest, AMissingDataFileIsAnErrorThatSaysWhereTheCheckerLooked) {
  make_items(3);
  qvtest::TempDir elsewhere;
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // Removed once and before both cases, so the dictionary goes on naming a file that is in neither
  // directory.
  std::remove(data_path(1).c_str());
  for (const Case& c :
       {Case{{"checker", dictionary_path()}, "cannot be found; looked in " + data_dir() + ", its directory in the path table"},
        Case{{"checker", "--data", elsewhere.path(), dictionary_path()},
             "cannot be found; looked in " + elsewhere.path() + ", the directory --data names"}}) {
    int status = -1;
    std::string out = run_tool(c.arguments, &status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("error: file 1: "), std::string::npos) << out;
    EXPECT_NE(out.find(c.error), std::string::npos) << out;
  }
}

// Compares the whole output, so a change in spacing, padding or order shows here. Texts come
// padded to their field length, and the free records 2 to 30 are not listed without --free.
TEST_F(ToolsTest, TheDumpShowsEveryFieldThroughTheDictionary) {
  write(items_dictionary());
  int16_t slot = open_master(1);
  ASSERT_GE(slot, 0);
  (void)clear_record_fields(2, slot);
  (void)put_field_value(2, 10, "AB12", slot);
  (void)put_field_value(2, 11, "Widget", slot);
  double amount = -12.5;
  (void)put_field_value(2, 12, &amount, slot);
  int32_t day = 730120;
  (void)put_field_value(2, 13, &day, slot);
  int32_t n = 0;
  ASSERT_EQ(access_record(2, &n, slot, 'A'), kOk);
  close_all_files();
  int status = -1;
  std::string out = run_tool({"dump", data_path(1)}, &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out,
            "QVTS0101.DAT: record length 28, hint 2, 1 in use, capacity 30, highest 1\n"
            "record 0 (control)\n"
            "  1 L 2\n"
            "  2 L 1\n"
            "  3 L 30\n"
            "  4 L 1\n"
            "  5 L 0\n"
            "record 1\n"
            "  10 T \"AB12  \"\n"
            "  11 T \"Widget    \"\n"
            "  12 D -12.5000\n"
            "  13 J 730120\n");
  out = run_tool({"dump", "--index", data_path(1)}, &status);
  EXPECT_NE(out.find("index part 2 (P)"), std::string::npos) << out;
  // The key in hex is "AB12" and two blanks, 41 42 31 32 20 20, and its record number follows the
  // arrow.
  EXPECT_NE(out.find("  414231322020 -> 1\n"), std::string::npos) << out;
  out = run_tool({"dump", "--help"}, &status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("Usage: dump"), std::string::npos);
  for (const char* tool : {"checker", "rebuild"}) {
    out = run_tool({tool, "--help"}, &status);
    EXPECT_EQ(status, 0) << tool;
    EXPECT_NE(out.find(std::string("Usage: ") + tool), std::string::npos);
    // Without arguments a tool ends with 2, the code for a command line it cannot use, while a
    // request for help is a success.
    run_tool({tool}, &status);
    EXPECT_EQ(status, 2) << tool;
  }
}

TEST_F(ToolsTest, TheDumpAndTheRebuildRefuseACommandLineTheyCannotRead) {
  write(items_dictionary());
  const std::string data = data_path(1);
  // Covers unknown options, a second or empty file name, options without their value, a missing
  // data file, and index numbers with other characters in them or outside 1 to 255. 256 matters
  // because a file number is one byte, where it would turn into 0.
  const std::vector<std::vector<std::string>> refused = {
      {"dump", "--bogus", data},      {"dump", data, data},          {"dump", data, "--dictionary"},
      {"dump", "", data},             {"dump", "--index"},           {"rebuild", data, "--index"},
      {"rebuild", "--index", "3"},    {"rebuild", "-x", data},       {"rebuild", "", data},
      {"rebuild", data, "--free"},   {"rebuild", "--index", "abc", data}, {"rebuild", "--index", "3x", data},
      {"rebuild", "--index", "0", data}, {"rebuild", "--index", "256", data}, {"rebuild", "--index", "-3", data},
      // A number that is no index part of the master (2 and 3 are).
      {"rebuild", "--index", "9", data}, {"rebuild", "--index", "1", data}};
  for (const std::vector<std::string>& argv : refused) {
    std::string words;
    // The brackets make an empty argument visible in a failure message.
    for (const std::string& w : argv) words += "[" + w + "]";
    int status = -1;
    std::string out = run_tool(argv, &status);
    // 2 sets a command line that was refused apart from work that was tried and failed, which ends
    // with 1.
    EXPECT_EQ(status, 2) << words;
    EXPECT_NE(out.find("Usage: " + argv[0]), std::string::npos) << words;
  }
  // Options after the data file, and the dictionary named.
  int status = -1;
  std::string out = run_tool({"dump", data, "--free", "--dictionary", dictionary_path()}, &status);
  EXPECT_EQ(status, 0) << out;
  // The master has no records yet, but the control record is printed all the same.
  EXPECT_NE(out.find("record 0 (control)"), std::string::npos) << out;
}

}  // namespace
