#include "gcode/tool_number.h"

#include <cstdio>
#include <cstring>

int ToolNumberOfTWord(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.4d", value);
  if (std::strlen(text) == 4 && text[0] == text[2] && text[1] == text[3]) return (text[0] - '0') * 10 + (text[1] - '0');
  return value;
}
