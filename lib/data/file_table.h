// The file table: 50 slots of open files, the plain operations on them and
// the mapping of operating-system errors to the library's statuses.
//
// A slot is a plain file (open_file, create_file), a keyed master, or an
// index part living inside its master's file (open_data_files, dictionary.h).
// Transfers go through the descriptor that owns the file: an index part uses
// its master's descriptor and position, with its base offset added.
#pragma once

#include <cstdint>

#include "lib/text/file_status.h"

constexpr int kFileTableSize = 50;
constexpr int kIndexPartLimit = 7;

// Handles of slots that hold no descriptor of their own.
constexpr int kFreeHandle = -1;
constexpr int kIndexPartHandle = -2;  // an index part inside its master's file
constexpr int kUnopenedHandle = -3;   // a company "00" master, registered only

// Operations of map_io_error.
enum IoOperation : int16_t {
  kIoCreate = 0, kIoDelete = 1, kIoOpen = 2, kIoClose = 3,
  kIoRead = 4, kIoWrite = 5, kIoLock = 6, kIoUnlock = 7,
  kIoSeek = 13,
};

struct FieldDescriptor;

struct FileSlot {
  FieldDescriptor* fields = nullptr;  // ends with record type 0xFF; null when none
  int handle = kFreeHandle;           // descriptor, or one of the handles above
  int16_t record_length = 255;        // an index part: its node size
  uint8_t file_number = 0xFF;
  uint8_t key_flag = 0;               // 1 = read use, no key area
  char module[5] = {};
  char company[3] = {};
  uint8_t kind = 0;                   // 'M' keyed master, 'K' index part, 0 plain
  int16_t open_mode = 0;              // non-zero exclusive; bit 1 seek to the end
  uint8_t index_parts[kIndexPartLimit][2] = {{0xFF, 0xFF}, {0xFF, 0xFF}, {0xFF, 0xFF}, {0xFF, 0xFF},
                                             {0xFF, 0xFF}, {0xFF, 0xFF}, {0xFF, 0xFF}};
  int16_t index_slots[kIndexPartLimit] = {-1, -1, -1, -1, -1, -1, -1};
  int64_t base_offset = 0;            // an index part's place in its master's file
  int16_t use_count = 0;              // master: requests sharing it; index part: its master's slot
  int64_t position = 0;               // the descriptor's position (kept in the slot that owns it)
  uint8_t* record_buffer = nullptr;   // a master: record length bytes, then the key-copy area
  uint8_t* key_area = nullptr;        // the key copies, behind the record buffer
  int16_t key_area_length = 0;
};

extern FileSlot g_file_table[kFileTableSize];

// Closes every descriptor still open, forgets every held lock and marks
// every slot free (the start of a run). Heap blocks are not freed: the heap
// is reset on its own.
void reset_file_table();

// Opens an existing file into a free slot: mode 0 shared (deny none), any
// other mode exclusive (deny all), read and write either way; bit 1 then
// seeks to the end. Only the file-name part of the path is upper-cased.
[[nodiscard]] int16_t open_file(const char* path, int16_t mode, int16_t* slot);

// Mode 0 refuses an existing file (2) in one atomic create; any other mode
// creates the file or empties an existing one (7 while another station has
// it open). The file is then open exclusively in the slot.
[[nodiscard]] int16_t create_file(const char* path, int16_t mode, int16_t* slot);

// Deletes a file; 7 while any open (this station's too) holds it.
[[nodiscard]] int16_t delete_file(const char* path);

// Closes a use of the slot: an index part closes a use of its master; a
// master is closed at its last use, with its index parts. Closing forgets
// (and unlocks) every lock held through the slot and its index parts.
[[nodiscard]] int16_t close_file(int16_t slot);

// Closes a slot for real, whatever its use count, with its index parts (an
// index part's slot closes its master).
[[nodiscard]] int16_t release_file_slot(int16_t slot);

// Closes every slot for real, whatever its use count (the end of a program).
void close_all_files();

// The first free slot, or -1.
[[nodiscard]] int16_t find_free_file_slot();

// Transfers count bytes at record n x count (an index part's base added); a
// negative n transfers at the current position. 0; 5 fewer bytes than count;
// 6 another station holds a lock over the range; 11 slot not open; 12 no
// descriptor (a registered company "00" master); 34 a range past the
// largest file; else the mapped error.
[[nodiscard]] int16_t read_record(void* buffer, int32_t record_number, int16_t count, int16_t slot);
[[nodiscard]] int16_t write_record(const void* buffer, int32_t record_number, int16_t count, int16_t slot);

// Sets the position of the slot's descriptor (an index part's base added).
[[nodiscard]] int16_t seek_file(int16_t slot, int64_t offset);

// Whether record n (of length bytes; of the slot's record length) is free:
// 0 free (its first six bytes 0xFF), 14 in use, else the read status (5 past
// the end of the file: never taken as free).
[[nodiscard]] int16_t check_record_free(int32_t record_number, int16_t length, int16_t slot);
[[nodiscard]] int16_t check_file_record_free(int32_t record_number, int16_t slot);

// The status of a failed operation, from the errno (first table) or, when
// that table has no entry, from g_dos_error_code (second table). An error
// neither table knows shows the "Unknown Error" prompt and gives 11.
[[nodiscard]] int16_t map_io_error(int16_t operation, int error_number);

// The DOS or network-shell error code of the last failure, for the second
// table of map_io_error. The Linux layer reports errno values only, so it
// stays 0 unless a caller sets it.
extern int g_dos_error_code;

// True for a slot number of the table whose handle is not free.
bool is_open_slot(int16_t slot);
