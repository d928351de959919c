// The rows of the Edit Tool List: each tool of a G-code job as one row text
// of blank-separated tokens, the line the list shows for it, and the way
// rows are made from the job's tool slots and written back into them.
#pragma once

#include <string>
#include <vector>

#include "gcode/gcode_job.h"

// What an APT 7 row carries as its eleventh token, after the height: the
// number of sides of the tool solid (Edit Tool List) or the tool's set
// length (the NC Job Data sheet's Tool Definition page).
enum class AptRowTail { kSides, kSetLength };

// One tool as the list's fields hold it: its number, type and shape, and
// every value and name as the text of its field.
struct ToolRowFields {
  int number = 0;
  int type = 0;
  int shape = 0;
  std::string diameter, cornerRadius, eLength, fLength, bottomAngle, sideAngle, height, sides, setLength;
  std::string noseRadius, inscribedCircle, noseAngle, mountingAngle, grooveWidth, grooveLength;
  std::string formName, holderName;
};

// "Mill Apt 7", "Turn Diamond", ...; empty for a type and shape the list
// does not know.
std::string ToolListText(int type, int shape);

// Number, type and shape, then the fields of that type, joined by single
// blanks.
std::string ToolRowText(const ToolRowFields& fields, AptRowTail tail = AptRowTail::kSides);

// Splits a row at white space and hands the tokens out in the order its
// type writes them: a name with a blank keeps its first word and the next
// word takes the following token's place; tokens a row lacks stay empty.
ToolRowFields ReadToolRow(const std::string& row, AptRowTail tail = AptRowTail::kSides);

// The line the list shows for a tool: "T", the number, the list text and
// the tool's main values.
std::string ToolListLine(const ToolRowFields& fields);

// The fields of a job slot: values and the set length with "%12.4f", the
// number of sides with "%d", the names as stored.
ToolRowFields ToolRowOfSlot(const JobTool& slot);

// The rows of the job's tool slots in slot order; a tool count outside the
// slot table is held to it.
std::vector<std::string> ToolRowsOfJob(const GcodeJob& job, AptRowTail tail = AptRowTail::kSides);

// Parses a row into a tool slot of the job: type, shape, the values of the
// type and its names. The slot keeps its tool number; a form name is taken
// only when the row holds one, a missing holder name empties it; an APT 7
// row's tail goes to what it stands for, the other stays. A row that
// differs from the slot's own makes a made-up tool the user's. False, and
// nothing written, for a slot outside the job's tools.
bool WriteToolRow(GcodeJob& job, int slot, const std::string& row, AptRowTail tail = AptRowTail::kSides);
