// The file table: 50 slots of open files, and the plain operations on them.
#pragma once

#include <cstdint>

#include "lib/data/file_status.h"

constexpr int kFileTableSize = 50;

// Handles of slots that hold no descriptor of their own.
constexpr int kFreeHandle = -1;
constexpr int kIndexPartHandle = -2;   // an index part inside its master's file
constexpr int kUnopenedHandle = -3;    // a company "00" master, registered only

struct FieldDescriptor;

struct FileSlot {
  FieldDescriptor* fields = nullptr;  // ends with record type 0xFF
  int handle = kFreeHandle;
  int16_t record_length = 255;
  uint8_t file_number = 0xFF;
  uint8_t key_flag = 0;               // 1 = read use, no key area
  char module[5] = {};
  char company[3] = {};
  uint8_t kind = 0;                   // 'M' master, 'K' index part, 0 plain
  int16_t open_mode = 0;              // bit 0 exclusive, bit 1 seek to end
  uint8_t index_parts[7][2] = {};     // (file number, 'P'/'S'), 0xFF unused
  int16_t index_slots[7] = {-1, -1, -1, -1, -1, -1, -1};
  int64_t base_offset = 0;            // an index part's place in its master's file
  int16_t use_count = 0;              // master: opens sharing it; part: its master's slot
  int64_t position = 0;               // the file position for transfers at "the current position"
};

extern FileSlot g_file_table[kFileTableSize];

// Marks every slot free.
void reset_file_table();

int16_t open_file(const char* path, int16_t mode, int16_t* slot);
int16_t create_file(const char* path, int16_t mode, int16_t* slot);
int16_t delete_file(const char* path);
int16_t close_file(int16_t slot);
int16_t find_free_file_slot();

// Closes every slot for real, whatever its use count (the end of a program).
void close_all_files();
int16_t read_record(void* buffer, int32_t record_number, int16_t count, int16_t slot);
int16_t write_record(const void* buffer, int32_t record_number, int16_t count, int16_t slot);
int16_t seek_file(int16_t slot, int64_t offset);
int16_t map_io_error(int16_t operation, int error_number);
