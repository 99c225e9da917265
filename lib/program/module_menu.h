// What the module menus of both modules share: the working date asked for
// when the station has none, the menu of Help, Date, New and a program's
// number, and the program-path bytes of the company descriptor a menu
// clears at its start.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

// Asks for the working date when the station's date is "00/00/00", then
// shows the heading and screen form 1 again.
void ask_for_working_date_when_none();

// The menu "Help", "Date", "New" and "#" (Quit goes to the main menu): Help
// shows a program's help, Date and New change the date and the company, and
// a typed number n goes to start(n) when is_program(n), else message 62.
// start returns only when the program is not started after all (a question
// backed out); the menu is then shown again. Never returns.
[[noreturn]] void run_numbered_menu(bool (*is_program)(int16_t), void (*start)(int16_t));

// Hands over to the module's program number n ("P%02d").
[[noreturn]] void start_numbered_program(int16_t number);

// Reads the program-path record (record 1 of the company's descriptor),
// lets `change` change its bytes and writes back each byte changed on its
// own, so that nothing else of the record is written over what another
// station may have changed meanwhile. Nothing happens when the descriptor
// cannot be opened or read; a failed write is shown.
void update_program_path_record(const std::function<void(uint8_t* record)>& change);

// Sets the given bytes of the program-path record to 0 (those set).
void clear_program_path_bytes(std::initializer_list<int> bytes);
