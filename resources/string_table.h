// The string table: every user-facing text of the shell, the interpreter
// and the engine, by numeric id. The texts live in strings/*.def, one file
// per subsystem, as KOLBRANE_STRING(name, id, "text") rows.
#pragma once

#include <cstddef>
#include <string_view>

enum StringId : unsigned {
#define KOLBRANE_STRING(name, id, text) name = id,
#include "resources/strings/all.def"
#undef KOLBRANE_STRING
};

// The text of an id, or an empty view when the table does not hold it.
std::string_view LookupString(unsigned id);

// Copies the text of an id with its terminating zero into buffer. A text
// longer than size - 1 is cut there; the buffer is never overrun. An id the
// table does not hold gives an empty text.
void LoadStringToBuffer(char* buffer, std::size_t size, unsigned id);
