// JobTool: one cutting tool of a G-code job, and the tool line that carries
// it in job files ("Tool Mill Apt7 5 0.5 0.1 0 0 0 0 2 3 T5").
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/decimal_number.h"

inline constexpr int kToolNameSize = 60;
// The largest tool length or size the dialogs take: 10,000 inches or
// millimetres alike, a bound a machinist reads at a glance.
inline constexpr double kLongestToolLength = 10000.0;
// A tool's lengths and sizes; its angles, set length and length offsets,
// which take either sign; the numbers of tools and of D and H offsets.
inline constexpr QuantityBound kToolLengthBound{0.0, kLongestToolLength};
inline constexpr QuantityBound kToolSignedBound{-kLongestToolLength, kLongestToolLength};
inline constexpr QuantityBound kJobNumberBound{0.0, 2147483647.0};

enum JobToolType : std::int32_t { kToolApt7 = 1, kToolMillForm = 2, kToolTurning = 3 };
enum JobToolShape : std::int32_t {
  kShapeNone = 0, kShapeDiamond, kShapeCircle, kShapeSquare, kShapeTriangle, kShapeGroove, kShapeForm
};

struct JobTool {
  std::int32_t type = 0;
  std::int32_t shape = 0;
  std::int32_t number = 0;
  std::int32_t secondNumber = 0;
  float diameter = 0, cornerRadius = 0, eLength = 0, fLength = 0, bottomAngle = 0, sideAngle = 0, height = 0;
  float inscribedDiameter = 0;
  float noseAngleOrWidth = 0;
  float mountingAngleOrLength = 0;
  std::int32_t sides = 0;
  char holderName[kToolNameSize] = {};
  char formName[kToolNameSize] = {};
  float setLength = 0;
  // Made up for a T word of a program opened without a job, and left as
  // made: its values are the tool defaults and its set length 0.
  bool madeUp = false;
};

// The height a milling tool is cut with: an unset height (0, of either
// sign) is 3.
double CutHeight(const JobTool& tool);

// Copies text into a name field of a tool record, cut to what the field
// holds; the field always ends with its terminating zero.
void SetToolName(char (&target)[kToolNameSize], const std::string& text);

// Fills tool from a tool line whose words "Tool" and the family have been
// read; line is the whole line. An unknown family or shape leaves the tool
// untouched; names longer than the record holds are cut to fit. A line
// without its tool number or all of its shape's values, and a number that
// is none, is out of range or is a negative length, leave the tool
// untouched too: the result says which and why ("" when the line was
// read).
std::string ReadToolLine(JobTool& tool, const std::string& family, const std::string& line);

// count records as tool lines; records of an unknown type write nothing.
void WriteToolLine(std::FILE* file, const JobTool* tools, int count);
