// "Post": journal and check postings entered line by line.
#pragma once

#include <cstdint>

// 45 when left from the first step, -1 when adding a posting failed, or the
// result of the message shown when the postings file is full.
int16_t post_entries();

// "Reverse Posting": a negated copy of a posting chosen by record number,
// "REV" after its description. Returns when backed out of its first step or
// when the file is full.
int16_t reverse_posting();
