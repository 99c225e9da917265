// What start and end cash drawer share: the drawer number asked on form 2
// (a blank entry takes the drawer after the last one, wrapping from the last
// drawer to 1), the number of drawers, the ten control bytes as hexadecimal
// entries, and the counted cash of the 13 denominations.
#pragma once

#include <cstdint>

#include "pos/invoicing/drawer_counts.h"
#include "pos/invoicing/pos_files.h"

constexpr int16_t kDrawerNumberForm = 2;

// The drawer numbers of one Post.
struct DrawerChoice {
  int16_t drawers = -1;  // QVPS 06
  int32_t count = 0;     // N, the number of drawers (the file's capacity)
  int32_t last = 0;      // the drawer handled last; 0 at the start of a Post
  char entry[6] = {};    // form 2 variable 1
  char count_text[8] = {};  // form 1 variable 1: N and ")"
};

// N: field 3 of the drawer file's header. 0 or the read's status.
[[nodiscard]] int16_t read_drawer_count(DrawerChoice* choice);

// Reads N and shows it on form 1 (variable 1). 0, or the read's status
// (shown with the drawer file's name).
[[nodiscard]] int16_t show_drawer_count(DrawerChoice* choice);

// The drawer a blank entry takes: the one after `last`, 1 after N.
int32_t next_drawer(int32_t last, int32_t count);

// The number typed: 0 for a blank entry, -1 for an entry that is no number.
int32_t typed_drawer(const char* entry);

// Asks for the drawer on form 2 until one of 1..N is given (message 62
// otherwise), shows it ("%5ld") and keeps it as the last. The drawer, or 0
// when the entry is backed out.
int32_t ask_drawer_number(DrawerChoice* choice);

// A control byte typed as hexadecimal digits: leading blanks and tabs
// skipped, then digits 0-9 and A-F (either case) to the end; an empty entry
// is 0; any other character makes the entry invalid (false). The value is
// kept in one byte.
bool parse_hex_byte_text(const char* text, uint8_t* value);

