// The request file, the names of the sort's files and the round trip of a
// report through request_sort and SORT00.
#include "lib/sort/sort_request.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib/sort/sort_test_fixture.h"
#include "lib/text/byte_order.h"

namespace {

using sorttest::SortFixture;

TEST(SortRequestRecord, PacksAt198BytesInTheMachineOrderAndEndsItsTexts) {
  SortRequest r;
  std::strcpy(r.data_path, "/w/QVGL03WK.DAT");
  std::memset(r.return_program, 'P', sizeof r.return_program);  // no end of its own
  r.first = 1;
  r.end = 0x01020304;
  r.record_length = 26;
  r.key_length = 10;
  r.key_offset = -1;
  r.part_types[0] = 'I';
  r.part_orders[1] = 'D';
  r.part_lengths[10] = 0x0708;
  uint8_t bytes[kSortRequestSize];
  pack_sort_request(r, bytes);
  EXPECT_STREQ(reinterpret_cast<char*>(bytes), "/w/QVGL03WK.DAT");
  EXPECT_EQ(bytes[140], 1);
  EXPECT_EQ(bytes[144], 4);
  EXPECT_EQ(bytes[147], 1);
  EXPECT_EQ(bytes[148], 26);
  EXPECT_EQ(bytes[152], 0xFF);
  EXPECT_EQ(bytes[153], 0xFF);
  EXPECT_EQ(bytes[154], 'I');
  EXPECT_EQ(bytes[166], 'D');
  EXPECT_EQ(bytes[196], 8);
  EXPECT_EQ(bytes[197], 7);
  SortRequest back;
  unpack_sort_request(bytes, &back);
  EXPECT_EQ(std::strlen(back.return_program), 69u);
  EXPECT_EQ(back.end, 0x01020304);
  EXPECT_EQ(back.key_offset, -1);
  EXPECT_EQ(back.part_lengths[10], 0x0708);
}

TEST_F(SortFixture, TheSortFilesLieInTheWorkFilesDirectory) {
  char name[kSortFileNameSize];
  ASSERT_EQ(build_sort_file_name(name, -1), kOk);
  EXPECT_EQ(std::string(name), work_dir() + "WORK03.DAT");
  ASSERT_EQ(build_sort_file_name(name, 2), kOk);
  EXPECT_EQ(std::string(name), work_dir() + "SORT203.DAT");
  ASSERT_EQ(make_sort_file_name(name, 0), kOk);
  EXPECT_EQ(std::string(name), work_dir() + "SORT003.DAT");
  char work[kWorkFileNameSize];
  ASSERT_EQ(build_work_file_name(work), kOk);
  EXPECT_EQ(std::string(work), work_file());
}

TEST_F(SortFixture, PathIndexZeroIsTheCurrentDirectoryAndOnePastTheTableIsRefused) {
  auto dictionary_with = [&](uint8_t index) {
    qvtest::write_file(dir_.file("QVGLABFR.DAT"),
                       qvtest::dictionary({qvtest::dict_file(1, 32, 4, 0, 1, 'M'),
                                           qvtest::dict_fields(1, 1, false, qvtest::header_fields()),
                                           qvtest::dict_trailer(index)}));
  };
  char name[kSortFileNameSize];
  dictionary_with(0);
  ASSERT_EQ(build_sort_file_name(name, 1), kOk);
  EXPECT_STREQ(name, "SORT103.DAT");
  dictionary_with(3);  // the table has entries 1 and 2
  EXPECT_EQ(build_sort_file_name(name, 1), kBadRecordNumber);
  EXPECT_STREQ(name, "");
}

TEST_F(SortFixture, ARequestFileThatCannotBeCreatedIsReportedToTheReport) {
  std::filesystem::remove_all(work_dir());
  SortRequest r = make_request(1, 10, 16, 16, 0);
  const SortRequest* list[] = {&r, nullptr};
  EXPECT_EQ(request_sort(list), kNotFound);
}

// A report writes its work file and two requests and names SORT00; SORT00
// sorts both ranges and names the report again.
const SortRequest* g_list[3] = {};

int16_t report_asking_for_a_sort() { return request_sort(g_list); }

const ProgramTableEntry kReportTable[] = {
    {"QVGL15", report_asking_for_a_sort, "04"},
    {"SORT00", run_sort_program, "04"},
    {nullptr, nullptr, nullptr},
};

TEST_F(SortFixture, AReportHandsOverToTheSortAndGetsItsWorkFileBackSorted) {
  qvtest::write_file(work_file(), "H1H1" "dddd" "cccc" "bbbb" "aaaa" "zzzz" "yyyy");
  SortRequest first = make_request(1, 5, 4, 4, 0);
  SortRequest second = make_request(5, 7, 4, 4, 0, "");
  g_list[0] = &first;
  g_list[1] = &second;
  std::string log = dir_.file("log");
  qvtest::ChildResult r = qvtest::run_in_child([&] {
    install_program_table(kReportTable, "QVGL0402.OVR");
    int16_t status = 0;
    run_program("QVGL1502.OVR", &status);
    std::string names = std::string(g_next_program) + " " + std::to_string(qvtest::read_file(request_file()).size());
    run_program(g_next_program, &status);
    qvtest::write_file(log, names + " " + g_next_program);
  });
  EXPECT_EQ(r.exit_status, 0) << r.output;
  EXPECT_EQ(qvtest::read_file(log), "SORT0002.OVR 396 QVGL1502.OVR");
  EXPECT_EQ(qvtest::read_file(work_file()), "H1H1" "aaaa" "bbbb" "cccc" "dddd" "yyyy" "zzzz");
  EXPECT_TRUE(files_left().empty());
}

}  // namespace
