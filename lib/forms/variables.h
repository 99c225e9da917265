// Program variables of screen forms and print layouts: binding storage to
// variable fields, reading and setting bound values, and the option letters
// of the loaded data fields.
//
// kind 'S' names a variable field of screen form n; kind 'R' a variable of
// section n of the loaded print layout. A binding is checked against the
// field it binds (lib/forms/layout_control.h: VariableStorage): a storage
// whose type does not fit the field's type letter, or a text that does not
// hold the field's width, is refused with message 48 naming the form (or
// section) and the variable.
#pragma once

#include <cstdint>

#include "lib/forms/layout_control.h"

// Binds storage to variable v of form (section) n. 'S': the first data field
// of form n with source 'V' and number v. 'R': every such field of section n
// while the whole layout is in memory, else the variable record of the
// layout file. Returns 0; 42 the form or section is not loaded; 46 it has no
// such variable; 48 the storage does not fit (messages with origin 79); 1
// the layout file's variable table has no such variable.
[[nodiscard]] int16_t bind_variable_storage(char kind, int16_t n, int16_t v, VariableStorage storage);

template <typename T>
[[nodiscard]] int16_t bind_variable_storage(char kind, int16_t n, int16_t v, T& variable) {
  return bind_variable_storage(kind, n, v, variable_storage(variable));
}

// The storage variable v is bound to (its slot's own bytes while unbound).
// Same lookup and results as binding, origin 79.
[[nodiscard]] int16_t get_variable_address(char kind, int16_t n, int16_t v, VariableStorage* result);

// The variable's number, read by its storage's type (origin 55); 48 for a
// text.
[[nodiscard]] int16_t get_variable_value(char kind, int16_t n, int16_t v, double* result);

// Rounds the value to 4 decimals ('N') and stores it by the storage's type
// (origin 71): 21 when a whole-number storage cannot hold it (unchanged).
[[nodiscard]] int16_t set_variable_number(char kind, int16_t n, int16_t v, double value);

// The print layout's variable record of section and number (file mode):
// message 52 (origin 47) when the section has no variable record, 56 when
// the number is missing; a text variable ('S') is refused with message 63
// unless flag is 1. The record or null.
LayoutVariable* find_variable(char kind, int16_t section, int16_t v, int16_t flag);

// Binds variable v to the place of a field in the slot's record buffer.
// Only 'T' (read and written blank-padded, without a zero byte) and 'D'
// (stored little-endian) fields can be bound: the numbers of other types
// are stored high byte first and are reached through the record manager.
// 35 when the field is not defined (origin 105), 48 for another type.
[[nodiscard]] int16_t bind_variable_to_file_field(char kind, int16_t n, int16_t v, int16_t record_type, int16_t field_number,
                                    int16_t slot);

// For each loaded screen data field whose option position p is not 0 and at
// most length, the low seven bits of the decimals byte become options[p - 1]
// (its bit 7, no sign column, stays). The options are bytes: 0 decimals is
// a zero byte. Returns 0.
[[nodiscard]] int16_t apply_field_options(const void* options, int16_t length);

// Values of a variable storage by its own type. Numbers: 0, or 21 when the
// storage is a text (read) or a whole-number storage cannot hold the value
// (write, storage unchanged). Texts are bounded by the storage's size.
[[nodiscard]] int16_t read_storage_number(const VariableStorage& storage, double* value);
[[nodiscard]] int16_t write_storage_number(const VariableStorage& storage, double value);
void read_storage_text(const VariableStorage& storage, char* text, int capacity);
void write_storage_text(const VariableStorage& storage, const char* text);
bool is_text_storage(const VariableStorage& storage);

// The storage a slot stands for: the bound one, or the slot's own 8 bytes
// as a value of the field's type.
VariableStorage slot_storage(VariableSlot& slot, char field_type);
