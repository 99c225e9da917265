/*
 * Checks the dictionary and data files built in memory against exact byte offsets, and checks
 * which definitions are refused. A small valid master feeds most of the tests; they build the
 * bytes with dictionary_bytes or data_file_bytes and read them back through helpers that decode
 * numbers high byte first. The sizing cases call size_index alone, while the data file test uses
 * its result to find the end of the file. The refusal cases each spoil one thing in the valid
 * master, so a change to that master must keep it valid.
 */
#include "suite/defs/defs.h"

#include <gtest/gtest.h>
#include <string>

#include "lib/text/byte_order.h"

namespace {

using qvdefs::Dictionary;
using qvdefs::Field;
using qvdefs::IndexPart;
using qvdefs::IndexSizing;
using qvdefs::MasterFile;

// The writer takes this size from kDictionaryRecordLength; the literal here makes a change of that
// constant fail the size checks.
constexpr std::size_t kRecord = 148;

// Master 3: 100 records, a control field 5 (T 6), data fields 10 (T 8,
// primary key), 11 (L, secondary key) and 12 (D); index part 4 on 10 and 11.
MasterFile small_master() {
  MasterFile m;
  m.file_number = 3;
  m.capacity = 100;
  m.record_length = 128;
  m.path_index = 2;
  // Control fields follow the 16-byte file header, so field 5 starts at offset 16. Its number must
  // stay clear of 1-4, which the header takes.
  m.control = {{5, 'T', 6}};
  // Fields 11 and 12 give no length, so field_length falls back on the fixed length of the type, 4
  // for L and 8 for D.
  m.data = {{10, 'T', 8, 'P'}, {11, 'L', 0, 'S'}, {12, 'D'}};
  m.indexes = {IndexPart{4, 'P', {10, 11}, 4}};
  return m;
}

// The cast keeps 0xFF from turning negative where char is signed. Nothing checks the range here,
// so callers assert the size of bytes first.
uint8_t byte_at(const std::string& bytes, std::size_t record, std::size_t offset) {
  return static_cast<uint8_t>(bytes[record * kRecord + offset]);
}
int be16_at(const std::string& bytes, std::size_t record, std::size_t offset) {
  return static_cast<int16_t>(get_be16(bytes.data() + record * kRecord + offset));
}
// Takes an offset from the start of the whole string, not from a record, so it also serves data
// files, whose records are not 148 bytes long.
int32_t be32_at(const std::string& bytes, std::size_t offset) {
  return static_cast<int32_t>(get_be32(bytes.data() + offset));
}

TEST(DictionaryWriter, RecordsOfASmallDictionary) {
  Dictionary d{{small_master()}, 7};
  std::string bytes, error;
  ASSERT_TRUE(qvdefs::dictionary_bytes(d, &bytes, &error)) << error;
  // Header, (3,0), (3,1), (3,2), (4,0), (4,1), trailer.
  ASSERT_EQ(bytes.size(), 7 * kRecord);
  EXPECT_EQ(be32_at(bytes, 4), 6);   // in use
  EXPECT_EQ(be32_at(bytes, 12), 6);  // highest
  // The master's file record.
  EXPECT_EQ(byte_at(bytes, 1, 0), 3);
  EXPECT_EQ(byte_at(bytes, 1, 1), 0);
  EXPECT_EQ(be16_at(bytes, 1, 2), 128);
  EXPECT_EQ(be16_at(bytes, 1, 20), 8);   // 4 header fields, 1 control, 3 data
  EXPECT_EQ(be16_at(bytes, 1, 24), 12);  // key copies of 10 and 11
  EXPECT_EQ(byte_at(bytes, 1, 28), 2);
  EXPECT_EQ(byte_at(bytes, 1, 31), 'M');
  EXPECT_EQ(byte_at(bytes, 1, 34), 4);
  EXPECT_EQ(byte_at(bytes, 1, 35), 'P');
  // Pairs of index number and type begin at 34; the master has one index part, so the second pair
  // stays zero.
  EXPECT_EQ(byte_at(bytes, 1, 36), 0);
  // Layout 1 begins with the file header as fields 1-4, L 4.
  EXPECT_EQ(byte_at(bytes, 2, 1), 1);
  EXPECT_EQ(be16_at(bytes, 2, 146), 5);
  // An entry takes 6 bytes from offset 4 on: number in bytes 0-1, mark in 2, type in 3, length in
  // 4. Field 3 is thus at 4 + 6 * 2 = 16 and its type at 19.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(be16_at(bytes, 2, 4 + 6 * i), i + 1);
    EXPECT_EQ(byte_at(bytes, 2, 4 + 6 * i + 3), 'L');
    EXPECT_EQ(byte_at(bytes, 2, 4 + 6 * i + 4), 4);
  }
  EXPECT_EQ(be16_at(bytes, 2, 28), 5);
  EXPECT_EQ(byte_at(bytes, 2, 31), 'T');
  // Layout 2 with its marks.
  EXPECT_EQ(byte_at(bytes, 3, 1), 2);
  // Byte 2 is 0 in the record that starts a layout and nonzero in one that continues it.
  EXPECT_EQ(byte_at(bytes, 3, 2), 0);
  EXPECT_EQ(be16_at(bytes, 3, 146), 3);
  // The three entries start at 4, 10 and 16, so the marks of fields 10 and 11 are at 6 and 12.
  EXPECT_EQ(byte_at(bytes, 3, 6), 'P');
  EXPECT_EQ(byte_at(bytes, 3, 12), 'S');
  EXPECT_EQ(byte_at(bytes, 3, 13), 'L');
  EXPECT_EQ(byte_at(bytes, 3, 14), 4);
  EXPECT_EQ(byte_at(bytes, 3, 19), 'D');
  EXPECT_EQ(byte_at(bytes, 3, 20), 8);
  // The index part and its key definition.
  EXPECT_EQ(byte_at(bytes, 4, 0), 4);
  EXPECT_EQ(be16_at(bytes, 4, 2), 6 + 4 * (16 + 4));  // K = 8 + 4 + 4, M = 4
  EXPECT_EQ(be16_at(bytes, 4, 20), 2);
  EXPECT_EQ(byte_at(bytes, 4, 31), 'K');
  // Byte 32 ties an index part to its master's file number.
  EXPECT_EQ(byte_at(bytes, 4, 32), 3);
  EXPECT_EQ(byte_at(bytes, 5, 1), 1);
  EXPECT_EQ(be16_at(bytes, 5, 4), 10);
  EXPECT_EQ(be16_at(bytes, 5, 10), 11);
  // The trailer sorts last.
  EXPECT_EQ(byte_at(bytes, 6, 0), 0xFF);
  EXPECT_EQ(byte_at(bytes, 6, 1), 0);
  EXPECT_EQ(byte_at(bytes, 6, 28), 7);
}

TEST(DictionaryWriter, FilesAreSortedAndLongLayoutsContinue) {
  // File 9 is passed in before file 2, so the order found below must come from the writer's sort.
  MasterFile a;
  a.file_number = 9;
  a.capacity = 5;
  // 30 fields exceed the 23 entries a record holds, so this layout is split into 23 + 7.
  for (int i = 0; i < 30; ++i) a.data.push_back(Field{static_cast<int16_t>(100 + i), 'I'});
  MasterFile b;
  b.file_number = 2;
  b.capacity = 5;
  b.data = {{10, 'T', 4}};
  std::string bytes, error;
  ASSERT_TRUE(qvdefs::dictionary_bytes(Dictionary{{a, b}, 0}, &bytes, &error)) << error;
  // (2,0) (2,1) (2,2) (9,0) (9,1) (9,2) (9,2) trailer
  ASSERT_EQ(bytes.size(), 9 * kRecord);
  for (std::size_t r = 1; r < 8; ++r) {
    unsigned key = byte_at(bytes, r, 0) << 8 | byte_at(bytes, r, 1);
    unsigned next = byte_at(bytes, r + 1, 0) << 8 | byte_at(bytes, r + 1, 1);
    // Equal keys must pass, because both records of layout (9,2) have the key 0x0902. The last
    // round compares with the trailer, whose key is 0xFF00.
    EXPECT_LE(key, next);
  }
  EXPECT_EQ(be16_at(bytes, 6, 146), 23);
  EXPECT_EQ(byte_at(bytes, 6, 2), 0);
  EXPECT_EQ(be16_at(bytes, 7, 146), 7);
  EXPECT_NE(byte_at(bytes, 7, 2), 0);  // continues the layout
  // The second record goes on with the entry at index 23, which is field 100 + 23.
  EXPECT_EQ(be16_at(bytes, 7, 4), 123);
}

// A 0 in fanout, node_size or capacity leaves that size to size_index. The expected sizes are
// compared only when ok is true.
struct SizingCase {
  const char* what;
  int32_t master_capacity;
  std::vector<Field> key;  // the key fields, numbered 10, 11, ...
  int16_t fanout, node_size;
  int32_t capacity;
  int16_t max_depth;
  bool ok;
  IndexSizing expected;
};

// K is the length of the key fields plus 4, and M keys need a node of 6 + M * (K + 4) bytes. With
// no sizes given, M is the most that fits in 512 bytes, unless the depth asks for more: for T 8, K
// = 12 and (512 - 6) / 16 gives 31, a node of 502 bytes.
TEST(DictionaryWriter, IndexSizing) {
  // The expected capacities are the master's capacity over M / 2, rounded up, plus max_depth + 1:
  // 1000 / 25 + 9 + 1 = 50. The depth results fit a limit of 2 * (M / 2 + 1)^max_depth records.
  // For M = 4 that is 2 * 3^9 = 39366, between 39000 and 40000; for depth 2, M = 1414 gives 2 *
  // 708^2 = 1002528, the first to pass 1000000.
  const SizingCase cases[] = {
      {"chosen for 512-byte nodes", 100, {{10, 'T', 8, 'P'}}, 0, 0, 0, 9, true, {12, 31, 502, 17, 9}},
      {"a short key", 1000, {{10, 'I', 0, 'P'}}, 0, 0, 0, 9, true, {6, 50, 506, 50, 9}},
      {"M = 4 within its depth", 39000, {{10, 'I', 0, 'P'}}, 4, 0, 0, 9, true, {6, 4, 46, 19510, 9}},
      {"M = 4 past its depth", 40000, {{10, 'I', 0, 'P'}}, 4, 0, 0, 9, false, {}},
      {"raised until the depth fits", 1000000, {{10, 'I', 0, 'P'}}, 0, 0, 0, 2, true, {6, 1414, 14146, 1418, 2}},
      {"fewer than 4 keys a node", 10, {{10, 'T', 8, 'P'}}, 3, 0, 0, 9, false, {}},
      {"a node size too small for 4 keys", 10, {{10, 'T', 8, 'P'}}, 0, 40, 0, 9, false, {}},
      {"a node size too small for the fanout", 10, {{10, 'T', 8, 'P'}}, 4, 64, 0, 9, false, {}},
      {"a given node size", 10, {{10, 'T', 8, 'P'}}, 0, 200, 0, 9, true, {12, 12, 200, 12, 9}},
      {"a capacity too small", 100, {{10, 'T', 8, 'P'}}, 4, 0, 50, 9, false, {}},
      {"a capacity to spare", 100, {{10, 'T', 8, 'P'}}, 4, 0, 500, 9, true, {12, 4, 70, 500, 9}},
      {"a depth past 9", 100, {{10, 'T', 8, 'P'}}, 4, 0, 0, 10, false, {}},
      {"small nodes are 32 bytes", 10, {{10, 'Y', 0, 'P'}}, 4, 0, 0, 9, true, {5, 4, 42, 15, 9}},
  };
  for (const SizingCase& c : cases) {
    SCOPED_TRACE(c.what);
    MasterFile m;
    m.file_number = 1;
    m.capacity = c.master_capacity;
    m.data = c.key;
    IndexPart part{2, 'P', {10}, c.fanout, c.node_size, c.capacity, c.max_depth};
    IndexSizing s;
    std::string error;
    EXPECT_EQ(qvdefs::size_index(m, part, &s, &error), c.ok) << error;
    if (!c.ok) continue;
    EXPECT_EQ(s.key_length, c.expected.key_length);
    EXPECT_EQ(s.fanout, c.expected.fanout);
    EXPECT_EQ(s.node_size, c.expected.node_size);
    EXPECT_EQ(s.capacity, c.expected.capacity);
    EXPECT_EQ(s.max_depth, c.expected.max_depth);
  }
}

TEST(DataFileWriter, RegionsHeadersAndFreeRecords) {
  MasterFile m = small_master();
  IndexSizing s;
  std::string error;
  ASSERT_TRUE(qvdefs::size_index(m, m.indexes[0], &s, &error)) << error;
  std::string bytes;
  ASSERT_TRUE(qvdefs::data_file_bytes(m, &bytes, &error)) << error;
  const std::size_t base = 103 * 128;  // the index part after the master's 100 + 3 records
  // With 60 nodes of 86 bytes the file ends at 13184 + 63 * 86 = 18602; the index part has 3 nodes
  // beyond its capacity, as the master has 3 extra records.
  ASSERT_EQ(bytes.size(), base + (static_cast<std::size_t>(s.capacity) + 3) * s.node_size);
  // Master record 0: the header {1, 0, 100, 0}, then field 5 blank.
  EXPECT_EQ(be32_at(bytes, 0), 1);
  EXPECT_EQ(be32_at(bytes, 4), 0);
  EXPECT_EQ(be32_at(bytes, 8), 100);
  EXPECT_EQ(be32_at(bytes, 12), 0);
  EXPECT_EQ(bytes.substr(16, 6), "      ");
  EXPECT_EQ(bytes[22], '\0');
  // The search starts at record 1 and stops at the index header, whose leading 1 is stored with a
  // zero high byte.
  EXPECT_EQ(bytes.find_first_not_of('\xFF', 128), base);  // records 1..102 free
  // The index header.
  EXPECT_EQ(be32_at(bytes, base), 1);
  EXPECT_EQ(be32_at(bytes, base + 8), s.capacity);
  EXPECT_EQ(be32_at(bytes, base + 16), 0);
  EXPECT_EQ(static_cast<int16_t>(get_be16(bytes.data() + base + 20)), 0);
  EXPECT_EQ(static_cast<int16_t>(get_be16(bytes.data() + base + 22)), s.key_length);
  EXPECT_EQ(static_cast<int16_t>(get_be16(bytes.data() + base + 24)), s.fanout);
  EXPECT_EQ(static_cast<int16_t>(get_be16(bytes.data() + base + 26)), 9);
  EXPECT_EQ(bytes[base + 28], 'N');
  // The rest of the header node is zero up to its end, where the 0xFF of the first free node stops
  // the search.
  EXPECT_EQ(bytes.find_first_not_of('\0', base + 29), base + s.node_size);
  EXPECT_EQ(bytes.find_first_not_of('\xFF', base + s.node_size), std::string::npos);
}

TEST(DictionaryWriter, WhatTheLibraryWouldMisreadIsRefused) {
  struct Case {
    const char* what;
    void (*change)(MasterFile*);
  };
  const Case cases[] = {
      {"a file number of 0", [](MasterFile* m) { m->file_number = 0; }},
      {"a file number past 99", [](MasterFile* m) { m->file_number = 100; }},
      {"no capacity", [](MasterFile* m) { m->capacity = 0; }},
      {"a control field numbered like the header", [](MasterFile* m) { m->control[0].number = 3; }},
      {"a key mark in the control layout", [](MasterFile* m) { m->control[0].mark = 'S'; }},
      {"a field twice", [](MasterFile* m) { m->data[2].number = 10; }},
      {"a D of 4 bytes", [](MasterFile* m) { m->data[2].length = 4; }},
      {"a T without length", [](MasterFile* m) { m->data[0].length = 0; }},
      {"an unknown type", [](MasterFile* m) { m->data[2].type = 'Q'; }},
      {"an unknown mark", [](MasterFile* m) { m->data[2].mark = 'Z'; }},
      {"layouts longer than the record", [](MasterFile* m) { m->record_length = 20; }},
      {"a record shorter than the header", [](MasterFile* m) { m->record_length = 12; }},
      {"a data layout that begins with a double", [](MasterFile* m) { std::swap(m->data[0], m->data[2]); }},
      {"an unmarked key field", [](MasterFile* m) { m->data[1].mark = 0; }},
      {"a key field not in the data layout", [](MasterFile* m) { m->indexes[0].key_fields = {10, 13}; }},
      {"an index numbered like its master", [](MasterFile* m) { m->indexes[0].file_number = 3; }},
      {"an index type other than P or S", [](MasterFile* m) { m->indexes[0].type = 'X'; }},
      {"an index without keys", [](MasterFile* m) { m->indexes[0].key_fields.clear(); }},
      {"eight index parts",
       [](MasterFile* m) {
         // Adds numbers 5 to 11, seven parts to the one present. They avoid 3 and 4 and use a
         // marked key field, so only the count is wrong.
         for (uint8_t k = 5; k < 12; ++k) m->indexes.push_back(IndexPart{k, 'S', {11}});
       }},
      {"a file past the largest size",
       [](MasterFile* m) {
         m->capacity = 2000000000;
         m->record_length = 30000;
         // An index part with M = 4 could not reach this many records within its depth, so keeping
         // it would give a second reason to refuse.
         m->indexes.clear();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MasterFile m = small_master();
    c.change(&m);
    std::string bytes, error;
    EXPECT_FALSE(qvdefs::dictionary_bytes(Dictionary{{m}, 0}, &bytes, &error));
    // Tested before data_file_bytes runs, because that call is handed the same error string.
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(qvdefs::data_file_bytes(m, &bytes, &error));
  }
  MasterFile m = small_master();
  MasterFile other = small_master();
  other.file_number = 4;  // the number of m's index part
  // Dropping this part leaves one clash, a master against an index part; otherwise two index parts
  // would share the number 4 as well.
  other.indexes.clear();
  std::string bytes, error;
  EXPECT_FALSE(qvdefs::dictionary_bytes(Dictionary{{m, other}, 0}, &bytes, &error));
}

}  // namespace
