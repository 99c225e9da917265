// The library's status numbers. They double as message numbers: a status is
// shown with `show_message` (origin, status, text).
#pragma once

#include <cstdint>

using FileStatus = int16_t;

constexpr FileStatus kOk = 0;
constexpr FileStatus kNotFound = 1;         // no such file
constexpr FileStatus kExists = 2;           // the file exists already
constexpr FileStatus kDiskFull = 4;
constexpr FileStatus kShortTransfer = 5;    // fewer bytes than asked (end of file)
constexpr FileStatus kLocked = 6;           // record or range held by another station
constexpr FileStatus kAccessDenied = 7;     // share mode conflict
constexpr FileStatus kBadPath = 9;
constexpr FileStatus kNotOpen = 11;
constexpr FileStatus kBadHandle = 12;
constexpr FileStatus kTooManyFiles = 13;
constexpr FileStatus kRecordInUse = 14;
constexpr FileStatus kBadNumber = 21;       // a number text that does not read
constexpr FileStatus kRefused = 22;         // authorization refused
constexpr FileStatus kFileFull = 31;        // file or index full
constexpr FileStatus kIndexDamaged = 32;    // bad structure or too deep
constexpr FileStatus kKeyNotInIndex = 33;
constexpr FileStatus kBadRecordNumber = 34;
constexpr FileStatus kNoLayout = 35;        // record type or field not defined
constexpr FileStatus kNoField = 36;
constexpr FileStatus kBackedOut = 45;       // the user backed out

// Searches return a record number, or one of these.
constexpr int32_t kSearchNotFound = -33;
constexpr int32_t kSearchDamaged = -32;

// Message numbers of file opening that are not statuses of a transfer.
constexpr FileStatus kNotInDictionary = 37;   // the dictionary has no such entry
constexpr FileStatus kNoDefinition = 39;      // how a definition missing (-1) is shown
