// Posting units: the runs that post (end of day, update to masters, update
// to history, clears, purges, autopost, distribute, build and consolidate)
// make each invoice's or posting's marks and effects land together, across
// every file they hold exclusively.
//
//   (invoices, open_items, customers: slots opened exclusive)
//   if (begin_posting_units({invoices, open_items, customers}, {50, 1000}) != 0) ...
//   for (each invoice) {
//     ... access_record 'A', 'D', 'P', 'W' on the files, marks included ...
//     if (end_posting_unit() != 0) ...       // one unit done; the group commits when due
//   }
//   if (finish_posting_units() != 0) ...     // the last group commits; the files are left
//
// Between begin and finish every write to the files is held back; a commit
// writes all of it through the files' journals at once (see journal.h), so a
// stop at any instant leaves every file as it was at the last commit: the
// units since then are gone whole, with their marks, and a rerun posts them
// again. Group commit: the held units commit together every `units` units
// or once `milliseconds` have passed since the last commit (whichever comes
// first; {1, 0} commits every unit), so the cost of the syncs is shared.
#pragma once

#include <cstdint>
#include <vector>

#include "lib/text/file_status.h"

struct GroupCommit {
  int units = 1;         // commit after this many units (1: every unit)
  int milliseconds = 0;  // ... or once this long has passed since the last commit (0: no limit)
};

// Starts posting units over the files of the slots (masters or their index
// parts), which the run holds exclusively: 7 when one is shared or units
// are open already (nothing started), 11 a slot not open, or the status of
// rolling back a journal one of them had. Closing a file of the units (the
// end of a program) ends them and drops what they held.
[[nodiscard]] int16_t begin_posting_units(const std::vector<int16_t>& slots, GroupCommit group = {});

// Ends one unit: every record operation since the previous end belongs to
// it. Commits the held units when the group is full or its time has come.
// 0, or the status of a failed commit (then the held units are gone whole).
[[nodiscard]] int16_t end_posting_unit();

// Commits the held units now (at a unit's end). 0 or the failure's status.
[[nodiscard]] int16_t commit_posting_units();

// Commits the ended units and leaves the files. With record operations
// after the last end_posting_unit (a unit cut off half way) nothing since
// the last commit is written and 45 is returned: held units cannot be told
// apart from a half one, and a half unit never lands.
[[nodiscard]] int16_t finish_posting_units();

// Drops every unit since the last commit (nothing of them is written) and
// leaves the files: a run that stops on a failure.
void abandon_posting_units();

// True while posting units are open.
bool posting_units_open();
