// The control sequences a new station starts with: an xterm or VT100
// terminal, and the attribute bytes of the video writers.
#pragma once

#include "lib/system/table_records.h"

// True when the station record holds terminal control sequences (a
// clear-screen sequence and cursor addressing).
bool has_terminal_sequences(const StationRecord& station);

// Fills the terminal's sequences, key sequences, line characters and cursor
// addressing; the name, writer, dates, company and aux-port strings stay.
void apply_terminal_defaults(StationRecord* station);

// The attribute "strings" of the video writers are one attribute byte each:
// gives them the video attributes unless they hold such bytes already.
void apply_writer_attributes(StationRecord* station);
