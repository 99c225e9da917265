// Waiting for a system table that another station holds open exclusively.
#pragma once

// A short pause between two tries of an open.
void pause_between_tries();

// One round of waiting for the table `name`: the first round says on row
// 23 that it waits, later rounds look for a 'Q' typed to stop; then a pause.
// False once the user stopped (row 23 is cleared then; the caller clears it
// when the table opened).
bool keep_waiting_for_table(const char* name, bool* told);
