// Station records for console tests: a terminal station driven by xterm
// sequences (what tmux and every Linux terminal understand) and video
// stations with the PC keyboard's sequences and attribute bytes. Both use
// the same PC line characters and fill character, so that one dialogue
// shows the same characters on either.
#pragma once

#include <cstdint>
#include <string>

namespace qvtest {

// The working date of the test stations, month first.
extern const char kTestWorkingDate[];

// Writer 0: clear "\e[H\e[2J"; attributes normal "\e[0m", highlight
// "\e[0;1m", bit 1 "\e[7m", bit 2 "\e[36m", bit 3 "\e[4m", bit 4 "\e[44m",
// bit 5 "\e[7m"; cursor "\e[" row ";" col "H" (row first, offsets 1,
// two digits); keys: arrows "\e[A" "\e[B" "\e[D" "\e[C", F1-F4 "\eOP".."\eOS",
// F5 "\e[15~", F6-F9 "\e[17~".."\e[20~", delete "\e[3~", rub-out DEL,
// escape ESC ESC.
std::string xterm_station_record(const std::string& name = "XTERM");

// Writer 1 (monochrome), 2 (colour) or 3 and up (BIOS): attribute bytes 07,
// 0F, 4F, 0B, 70, 1F, 30 (monochrome 07, 0F, 70, 0F, 01, 70, 70); keys 80h
// and the PC's scan code (up 48h, down 50h, left 4Bh, right 4Dh, F1-F9
// 3Bh-43h, delete 53h), rub-out 08, escape 1B.
std::string pc_station_record(uint8_t writer = 2, const std::string& name = "PC COLOUR");

// The line and fill characters of both.
constexpr uint8_t kTestVertical = 0xB3;
constexpr uint8_t kTestHorizontal = 0xC4;
constexpr uint8_t kTestTopLeft = 0xDA;
constexpr uint8_t kTestTopRight = 0xBF;
constexpr uint8_t kTestBottomRight = 0xD9;
constexpr uint8_t kTestBottomLeft = 0xC0;
constexpr char kTestFill = '.';

}  // namespace qvtest
