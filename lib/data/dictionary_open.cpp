// open_data_files: a program's list of data files, opened with their index
// parts from the definitions of the dictionary.
#include <cstring>

#include "lib/data/dictionary.h"
#include "lib/data/journal.h"
#include "lib/data/path_table.h"
#include "lib/data/record_manager.h"
#include "lib/run/hooks.h"
#include "lib/text/byte_order.h"
#include "lib/text/format.h"
#include "lib/text/heap.h"
#include "lib/text/message.h"
#include "platform/lock.h"
#include "platform/process.h"

OpenFailure g_last_open_failure;

namespace {

constexpr int16_t kOpenOrigin = 102;
// A header another station holds locked (an add, an index search) is read
// again after a short sleep, for up to about ten seconds.
constexpr int kHeaderReadTries = 5000;
constexpr int kHeaderRetryMs = 2;

bool is_no_company(const char* company) { return std::strncmp(company, "00", 3) == 0; }

// The slot of a file this station has open, by module, company and number.
[[nodiscard]] int16_t find_open_slot(const char* module, const char* company, int number) {
  for (int16_t i = 0; i < kFileTableSize; ++i) {
    const FileSlot& s = g_file_table[i];
    if (s.handle != kFreeHandle && s.file_number == number && std::strncmp(s.module, module, 5) == 0 &&
        std::strncmp(s.company, company, 3) == 0)
      return i;
  }
  return -1;
}

// The slot that counts the uses: an index part's master, else the slot.
[[nodiscard]] int16_t counting_slot(int16_t slot) {
  const FileSlot& s = g_file_table[slot];
  if (s.handle == kIndexPartHandle && s.use_count >= 0 && s.use_count < kFileTableSize) return s.use_count;
  return slot;
}

void take_use(OpenFileRequest* request, int16_t slot) {
  *request->slot = slot;
  ++g_file_table[counting_slot(slot)].use_count;
}

int staged_index(const StagingArea& staging, int number) {
  for (int i = 0; i < staging.count; ++i)
    if (staging.definitions[i].file_number == number) return i;
  return -1;
}

// The staged master of a staged definition (itself for a master).
StagedDefinition* staged_master(StagingArea* staging, int index) {
  StagedDefinition* d = &staging->definitions[index];
  if (d->kind == 'M') return d;
  int m = staged_index(*staging, d->master_number);
  return m >= 0 ? &staging->definitions[m] : d;
}

bool is_used_pair(const uint8_t pair[2]) { return pair[0] != 0 && pair[0] != 0xFF; }

// Step 4 for one request: the master of the requested file and all its
// index parts into the staging area. 0, -1 (not in the dictionary) or a status.
[[nodiscard]] int16_t stage_request(const char* module, const char* company, const OpenFileRequest& request,
                      int32_t highest, int16_t dictionary, StagingArea* staging) {
  if (request.file_number <= 0 || request.file_number > 0xFE) return -1;
  uint8_t record[kDictionaryRecordLength];
  int32_t at = find_dictionary_file_record(static_cast<uint8_t>(request.file_number), highest, dictionary, record);
  if (at == 0) return -1;
  if (at < 0) return static_cast<int16_t>(-at);
  uint8_t master = static_cast<uint8_t>(request.file_number);
  if (record[kDictKind] == 'K') {
    master = record[kDictMasterNumber];
    if (staged_index(*staging, master) >= 0) return kOk;  // staged with its master already
  }
  if (staging->count >= kStagedDefinitionLimit) return kTooManyFiles;
  StagedDefinition* m = &staging->definitions[staging->count];
  int16_t status = load_file_definition(module, company, master, request, m, highest, dictionary);
  if (status != kOk) return status;
  ++staging->count;
  if (m->kind != 'M') return kIndexDamaged;
  for (const uint8_t* pair : m->index_parts) {
    if (!is_used_pair(pair)) continue;
    if (staging->count >= kStagedDefinitionLimit) return kTooManyFiles;
    StagedDefinition* part = &staging->definitions[staging->count];
    status = load_file_definition(module, company, pair[0], request, part, highest, dictionary);
    if (status != kOk) return status;
    ++staging->count;
    // A pair must name an index part of this master.
    if (part->kind != 'K' || part->master_number != master) return kIndexDamaged;
  }
  return kOk;
}

// Step 5: the directory of every staged master from the path table. Index 0
// is the current directory, always; company "00" uses no directory.
[[nodiscard]] int16_t find_directories(StagingArea* staging, const char* company, int16_t* failed) {
  uint8_t previous_index = 0;
  char previous[kDirectorySize] = {};
  for (int i = 0; i < staging->count; ++i) {
    StagedDefinition& d = staging->definitions[i];
    if (d.kind != 'M') continue;
    uint8_t index = is_no_company(company) ? 0 : d.path_index;
    if (index == 0) {
      d.directory[0] = 0;
    } else if (index == previous_index) {
      std::memcpy(d.directory, previous, kDirectorySize);
    } else {
      int16_t status = read_path_entry(index, d.directory);
      if (status != kOk) {
        *failed = d.file_number;
        return status;
      }
      d.directory[kDirectorySize - 1] = 0;
    }
    previous_index = index;
    std::memcpy(previous, d.directory, kDirectorySize);
  }
  return kOk;
}

void fill_slot(int16_t slot, const StagedDefinition& d, const char* module, const char* company) {
  FileSlot& s = g_file_table[slot];
  s.fields = d.fields;
  s.record_length = d.record_length;
  s.file_number = d.file_number;
  s.key_flag = d.key_flag;
  std::strncpy(s.module, module, 4);
  s.module[4] = 0;
  std::strncpy(s.company, company, 2);
  s.company[2] = 0;
  s.kind = d.kind;
  std::memcpy(s.index_parts, d.index_parts, sizeof s.index_parts);
  if (d.kind == 'M') {
    s.record_buffer = d.record_buffer;
    s.key_area = d.record_buffer + d.record_length;
    s.key_area_length = d.key_area_length;
  }
}

// Reads record 0's first bytes of a region, waiting while another station
// holds them locked.
[[nodiscard]] int16_t read_region_header(void* buffer, int16_t count, int16_t slot) {
  for (int i = 0;; ++i) {
    int16_t status = read_record(buffer, 0, count, slot);
    if (status != kLocked || i >= kHeaderReadTries) return status;
    platform::sleep_ms(kHeaderRetryMs);
  }
}

// Sets up an index part in `slot`: its base after the region before it, and
// its header checked for state 'N'. 0, 6 (locked too long) or 32.
[[nodiscard]] int16_t place_index_part(int16_t slot, int16_t region) {
  uint8_t header[32];
  int16_t status = read_region_header(header, 16, region);
  if (status != kOk) return status == kLocked ? kLocked : kIndexDamaged;
  int64_t capacity = static_cast<int32_t>(get_be32(header + 8));
  const FileSlot& previous = g_file_table[region];
  int64_t base = (previous.handle == kIndexPartHandle ? previous.base_offset : 0) +
                 (capacity + 3) * previous.record_length;
  if (capacity < 0 || base > platform::kShareSentinelOffset) return kIndexDamaged;
  g_file_table[slot].base_offset = base;
  status = read_region_header(header, 32, slot);
  if (status != kOk) return status == kLocked ? kLocked : kIndexDamaged;
  return header[28] == 'N' ? kOk : kIndexDamaged;
}

// Step 6: opens every staged definition in order. 0 or the status, with the
// failing file's number in *failed.
[[nodiscard]] int16_t open_staged(StagingArea* staging, const char* module, const char* company, int16_t* failed) {
  int16_t master = -1;
  int16_t region = -1;
  for (int i = 0; i < staging->count; ++i) {
    StagedDefinition& d = staging->definitions[i];
    *failed = d.file_number;
    if (d.kind == 'M') {
      int16_t slot = -1;
      if (is_no_company(company)) {
        slot = find_free_file_slot();
        if (slot < 0) return kTooManyFiles;
        g_file_table[slot] = FileSlot{};
        g_file_table[slot].handle = kUnopenedHandle;
      } else {
        char path[160];
        format_string(path, "%s%4s%2s%02d.DAT", d.directory, module, company, static_cast<int>(d.file_number));
        int16_t status = open_file(path, d.open_mode, &slot);
        if (status != kOk) return status;
        // A change a dead station left half made is rolled back before
        // anything of the file is read.
        status = attach_journal(slot, path);
        if (status != kOk) {
          (void)release_file_slot(slot);
          return status;
        }
      }
      g_file_table[slot].open_mode = d.open_mode;
      fill_slot(slot, d, module, company);
      d.slot = slot;
      master = region = slot;
      continue;
    }
    if (master < 0) return kIndexDamaged;
    int16_t slot = find_free_file_slot();
    if (slot < 0) return kTooManyFiles;
    FileSlot& m = g_file_table[master];
    int next = 0;
    while (next < kIndexPartLimit && m.index_slots[next] >= 0) ++next;
    if (next == kIndexPartLimit) return kIndexDamaged;
    g_file_table[slot] = FileSlot{};
    g_file_table[slot].handle = kIndexPartHandle;
    g_file_table[slot].use_count = master;
    g_file_table[slot].kind = 'K';
    g_file_table[slot].record_length = d.record_length;
    m.index_slots[next] = slot;
    if (!is_no_company(company)) {
      int16_t status = place_index_part(slot, region);
      if (status != kOk) {
        g_file_table[slot] = FileSlot{};
        m.index_slots[next] = -1;
        return status;
      }
    }
    fill_slot(slot, d, module, company);
    d.slot = slot;
    region = slot;
  }
  return kOk;
}

// Takes back what a failed optional call did: the uses it raised and the
// slots it opened; frees the definitions it did not open.
void undo_call(StagingArea* staging) {
  if (staging->list != nullptr) {
    for (OpenFileRequest* r = staging->list; r->file_number != 0; ++r) {
      if (r->slot == nullptr || *r->slot < 0) continue;
      if (is_open_slot(*r->slot)) --g_file_table[counting_slot(*r->slot)].use_count;
      *r->slot = -1;
    }
  }
  for (int i = 0; i < staging->count; ++i) {
    StagedDefinition& d = staging->definitions[i];
    if (d.slot >= 0) {
      if (d.kind == 'M') (void)release_file_slot(d.slot);
      continue;
    }
    if (d.fields) free_memory(d.fields);
    if (d.record_buffer) free_memory(d.record_buffer);
    d.fields = nullptr;
    d.record_buffer = nullptr;
  }
  staging->count = 0;
}

}  // namespace

int16_t report_open_failure(int16_t status, int16_t number, int16_t stage, const char* module,
                            const char* company, StagingArea* staging, bool optional) {
  g_last_open_failure = OpenFailure{status, number, stage, {}};
  char* name = g_last_open_failure.name;
  if (stage == 1)
    format_string(name, sizeof g_last_open_failure.name, "%s", "UTPATHTB.DAT");
  else if (stage == 2)
    format_string(name, sizeof g_last_open_failure.name, "%s%sFR.DAT", module, company);
  else
    format_string(name, sizeof g_last_open_failure.name, "%s%s%02d.DAT", module, company, static_cast<int>(number));
  if (stage == 2 && optional) {
    undo_call(staging);
    return status;
  }
  show_message(kOpenOrigin, status == -1 ? kNoDefinition : status, name);
  if (!optional) chain_to_program("P00");
  undo_call(staging);
  return -1;
}

int16_t open_data_files(const char* module, const char* company, OpenFileRequest* list) {
  g_last_open_failure = OpenFailure{};
  StagingArea staging;
  staging.list = list;
  // Step 1: the optional mark, and the files this station has open already.
  bool optional = false;
  for (OpenFileRequest* r = list; r->file_number != 0; ++r) {
    if (r->file_number < 0) {
      r->optional = 1;
      r->file_number = static_cast<int16_t>(-r->file_number);
    }
    if (r->optional) optional = true;
    *r->slot = -1;
  }
  bool all_open = true;
  for (OpenFileRequest* r = list; r->file_number != 0; ++r) {
    int16_t slot = find_open_slot(module, company, r->file_number);
    if (slot < 0) {
      all_open = false;
      continue;
    }
    // A file this station has open shared is never handed to a request that
    // must be alone in it.
    const FileSlot& owner = g_file_table[counting_slot(slot)];
    if (r->open_mode != 0 && owner.handle >= 0 && owner.open_mode == 0)
      return report_open_failure(kAccessDenied, r->file_number, 0, module, company, &staging, optional);
    take_use(r, slot);
  }
  if (all_open) return kOk;

  // Steps 2-4: the definitions from the dictionary.
  char path[160];
  dictionary_path(module, company, path, sizeof path);
  int16_t dictionary = -1;
  int16_t status = open_file(path, 0, &dictionary);
  int32_t header[4] = {};
  if (status == kOk) status = read_file_header(header, dictionary);
  if (status != kOk) {
    if (dictionary >= 0) (void)close_file(dictionary);
    return report_open_failure(status, list[0].file_number, 2, module, company, &staging, optional);
  }
  for (OpenFileRequest* r = list; r->file_number != 0; ++r) {
    if (*r->slot >= 0) continue;
    int staged = staged_index(staging, r->file_number);
    if (staged < 0) {
      status = stage_request(module, company, *r, header[kHeaderHighest], dictionary, &staging);
      if (status != kOk) {
        (void)close_file(dictionary);
        return report_open_failure(status, r->file_number, 0, module, company, &staging, optional);
      }
      staged = staged_index(staging, r->file_number);
    }
    // Any exclusive request for a file makes its one open exclusive.
    if (staged >= 0 && r->open_mode != 0) staged_master(&staging, staged)->open_mode = 1;
  }
  (void)close_file(dictionary);

  // Step 5: directories; step 6: the files.
  int16_t failed = 0;
  status = find_directories(&staging, company, &failed);
  if (status != kOk) return report_open_failure(status, failed, 1, module, company, &staging, optional);
  status = open_staged(&staging, module, company, &failed);
  if (status != kOk) return report_open_failure(status, failed, 0, module, company, &staging, optional);

  // Step 7: every request takes its slot.
  for (OpenFileRequest* r = list; r->file_number != 0; ++r) {
    if (*r->slot >= 0) continue;
    int16_t slot = find_open_slot(module, company, r->file_number);
    if (slot < 0) return report_open_failure(-1, r->file_number, 0, module, company, &staging, optional);
    take_use(r, slot);
  }
  return kOk;
}

int16_t close_data_files(OpenFileRequest* list) {
  for (OpenFileRequest* r = list; r->file_number != 0; ++r)
    if (r->slot != nullptr) (void)close_file(*r->slot);
  return kOk;
}
