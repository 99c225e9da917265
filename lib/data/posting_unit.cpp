// Posting units and group commit (posting_unit.h), over the journals of
// journal.h.
#include "lib/data/posting_unit.h"

#include "lib/data/journal.h"
#include "platform/process.h"

namespace {

struct PostingUnits {
  bool open = false;
  std::vector<int16_t> owners;  // the files' owning slots, each once
  GroupCommit group;
  int held_units = 0;             // ended since the last commit
  uint64_t writes_at_end = 0;     // held writes when the last unit ended
  int64_t last_commit_ms = 0;
};

PostingUnits g_units;

void leave_all() {
  for (int16_t owner : g_units.owners) leave_unit(owner);
  g_units = PostingUnits{};
}

void drop_all() {
  for (int16_t owner : g_units.owners) drop_held_writes(owner);
  g_units.held_units = 0;
  g_units.writes_at_end = held_write_serial();
}

// Units whose files were closed under them (the end of a program that did
// not finish them: what they held was dropped with the files) are over.
bool units_open() {
  if (!g_units.open) return false;
  for (int16_t owner : g_units.owners)
    if (!is_in_unit(owner)) {
      leave_all();
      return false;
    }
  return true;
}

bool group_is_due() {
  if (g_units.held_units >= (g_units.group.units < 1 ? 1 : g_units.group.units)) return true;
  return g_units.group.milliseconds > 0 &&
         platform::monotonic_ms() - g_units.last_commit_ms >= g_units.group.milliseconds;
}

}  // namespace

int16_t begin_posting_units(const std::vector<int16_t>& slots, GroupCommit group) {
  if (units_open()) return kAccessDenied;
  std::vector<int16_t> owners;
  for (int16_t slot : slots) {
    int16_t owner = file_owner_slot(slot);
    if (owner < 0) return kNotOpen;
    bool known = false;
    for (int16_t o : owners) known = known || o == owner;
    if (!known) owners.push_back(owner);
  }
  for (std::size_t i = 0; i < owners.size(); ++i) {
    int16_t status = join_unit(owners[i]);
    if (status != kOk) {
      for (std::size_t k = 0; k < i; ++k) leave_unit(owners[k]);
      return status;
    }
  }
  g_units.open = true;
  g_units.owners = owners;
  g_units.group = group;
  g_units.writes_at_end = held_write_serial();
  g_units.last_commit_ms = platform::monotonic_ms();
  return kOk;
}

int16_t end_posting_unit() {
  if (!units_open()) return kOk;
  ++g_units.held_units;
  g_units.writes_at_end = held_write_serial();
  return group_is_due() ? commit_posting_units() : kOk;
}

int16_t commit_posting_units() {
  if (!units_open()) return kOk;
  int16_t status = commit_unit(g_units.owners);
  g_units.held_units = 0;
  g_units.writes_at_end = held_write_serial();
  g_units.last_commit_ms = platform::monotonic_ms();
  return status;
}

int16_t finish_posting_units() {
  if (!units_open()) return kOk;
  int16_t status;
  if (held_write_serial() != g_units.writes_at_end) {
    drop_all();
    status = kBackedOut;
  } else {
    status = commit_posting_units();
  }
  leave_all();
  return status;
}

void abandon_posting_units() {
  if (!units_open()) return;
  drop_all();
  leave_all();
}

bool posting_units_open() { return units_open(); }
