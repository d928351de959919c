#include "gcode/tool_list_rows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/messages.h"
#include "resources/string_table.h"

namespace {

using TextField = std::string ToolRowFields::*;

// A value field and the slot value it stands for.
struct ValueLink {
  TextField field;
  float JobTool::*slot;
};

bool IsFormTool(int type, int shape) { return type == kToolMillForm || (type == kToolTurning && shape == kShapeForm); }

std::vector<ValueLink> ValueLinks(int type, int shape) {
  using F = ToolRowFields;
  using J = JobTool;
  if (type == kToolApt7) {
    return {{&F::diameter, &J::diameter},       {&F::cornerRadius, &J::cornerRadius}, {&F::eLength, &J::eLength},
            {&F::fLength, &J::fLength},         {&F::bottomAngle, &J::bottomAngle},   {&F::sideAngle, &J::sideAngle},
            {&F::height, &J::height}};
  }
  if (type != kToolTurning) return {};
  switch (shape) {
    case kShapeDiamond:
      return {{&F::noseRadius, &J::cornerRadius}, {&F::inscribedCircle, &J::inscribedDiameter},
              {&F::noseAngle, &J::noseAngleOrWidth}, {&F::mountingAngle, &J::mountingAngleOrLength}};
    case kShapeCircle: return {{&F::inscribedCircle, &J::inscribedDiameter}};
    case kShapeSquare:
    case kShapeTriangle:
      return {{&F::noseRadius, &J::cornerRadius}, {&F::inscribedCircle, &J::inscribedDiameter},
              {&F::mountingAngle, &J::mountingAngleOrLength}};
    case kShapeGroove:
      return {{&F::noseRadius, &J::cornerRadius}, {&F::grooveWidth, &J::noseAngleOrWidth},
              {&F::grooveLength, &J::mountingAngleOrLength}};
    default: return {};
  }
}

bool IsKnownTool(int type, int shape) { return IsFormTool(type, shape) || !ValueLinks(type, shape).empty(); }

// The fields after number, type and shape, in row order.
std::vector<TextField> RowTokens(int type, int shape, AptRowTail tail) {
  if (IsFormTool(type, shape)) return {&ToolRowFields::formName, &ToolRowFields::holderName};
  std::vector<TextField> tokens;
  for (const ValueLink& link : ValueLinks(type, shape)) tokens.push_back(link.field);
  if (type == kToolApt7) tokens.push_back(tail == AptRowTail::kSides ? &ToolRowFields::sides : &ToolRowFields::setLength);
  if (!tokens.empty()) tokens.push_back(&ToolRowFields::holderName);
  return tokens;
}

}  // namespace

std::string ToolListText(int type, int shape) {
  struct Entry {
    int type, shape;
    StringId family, kind;
  };
  static const Entry kEntries[] = {
      {kToolApt7, kShapeNone, IDS_TOOL_TYPE_MILL, IDS_TOOL_SHAPE_APT7},
      {kToolMillForm, kShapeNone, IDS_TOOL_TYPE_MILL, IDS_TOOL_SHAPE_FORM},
      {kToolTurning, kShapeDiamond, IDS_TOOL_TYPE_TURN, IDS_TOOL_SHAPE_DIAMOND},
      {kToolTurning, kShapeCircle, IDS_TOOL_TYPE_TURN, IDS_TOOL_SHAPE_CIRCLE},
      {kToolTurning, kShapeSquare, IDS_TOOL_TYPE_TURN, IDS_TOOL_SHAPE_SQUARE},
      {kToolTurning, kShapeTriangle, IDS_TOOL_TYPE_TURN, IDS_TOOL_SHAPE_TRIANGLE},
      {kToolTurning, kShapeGroove, IDS_TOOL_TYPE_TURN, IDS_TOOL_SHAPE_GROOVE},
      {kToolTurning, kShapeForm, IDS_TOOL_TYPE_TURN, IDS_TOOL_SHAPE_FORM}};
  for (const Entry& e : kEntries) {
    if (e.type == type && e.shape == shape) {
      return std::string(LookupString(e.family)) + " " + std::string(LookupString(e.kind));
    }
  }
  return {};
}

std::string ToolRowText(const ToolRowFields& fields, AptRowTail tail) {
  std::string row = std::to_string(fields.number) + " " + std::to_string(fields.type) + " " + std::to_string(fields.shape);
  for (TextField token : RowTokens(fields.type, fields.shape, tail)) row += " " + fields.*token;
  return row;
}

ToolRowFields ReadToolRow(const std::string& row, AptRowTail tail) {
  std::istringstream words(row);
  std::string number, type, shape;
  words >> number >> type >> shape;
  ToolRowFields fields;
  fields.number = std::atoi(number.c_str());
  fields.type = std::atoi(type.c_str());
  fields.shape = std::atoi(shape.c_str());
  for (TextField token : RowTokens(fields.type, fields.shape, tail)) words >> fields.*token;
  return fields;
}

std::string ToolListLine(const ToolRowFields& fields) {
  // The values shown after the list text, their format and the gap between them.
  std::vector<TextField> shown;
  const char* format = "%10.4f";
  const char* gap = "   ";
  if (IsFormTool(fields.type, fields.shape)) {
    shown = {&ToolRowFields::formName};
    format = nullptr;
  } else if (fields.type == kToolApt7) {
    shown = {&ToolRowFields::diameter, &ToolRowFields::cornerRadius, &ToolRowFields::height};
    format = "%12.4f";
  } else {
    for (const ValueLink& link : ValueLinks(fields.type, fields.shape)) shown.push_back(link.field);
    if (fields.shape == kShapeSquare || fields.shape == kShapeTriangle || fields.shape == kShapeGroove) gap = "      ";
  }
  std::string line = FormatText("%3s%02d%10s%15s%6s", "T", fields.number, "",
                                ToolListText(fields.type, fields.shape).c_str(), "");
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const std::string& text = fields.*shown[i];
    if (i > 0) line += gap;
    line += format != nullptr ? FormatText(format, std::atof(text.c_str())) : text;
  }
  return line;
}

ToolRowFields ToolRowOfSlot(const JobTool& slot) {
  ToolRowFields fields;
  fields.number = slot.number;
  fields.type = slot.type;
  fields.shape = slot.shape;
  for (const ValueLink& link : ValueLinks(slot.type, slot.shape)) fields.*link.field = FormatText("%12.4f", static_cast<double>(slot.*link.slot));
  fields.sides = std::to_string(slot.sides);
  fields.setLength = FormatText("%12.4f", static_cast<double>(slot.setLength));
  fields.formName.assign(slot.formName, strnlen(slot.formName, kToolNameSize));
  fields.holderName.assign(slot.holderName, strnlen(slot.holderName, kToolNameSize));
  return fields;
}

std::vector<std::string> ToolRowsOfJob(const GcodeJob& job, AptRowTail tail) {
  const int count = std::clamp(job.toolCount, 0, kJobTools);
  std::vector<std::string> rows;
  for (int i = 0; i < count; ++i) rows.push_back(ToolRowText(ToolRowOfSlot(job.tools[i]), tail));
  return rows;
}

bool WriteToolRow(GcodeJob& job, int slot, const std::string& row, AptRowTail tail) {
  if (slot < 0 || slot >= std::clamp(job.toolCount, 0, kJobTools)) return false;
  const ToolRowFields fields = ReadToolRow(row, tail);
  JobTool& tool = job.tools[slot];
  // A made-up tool the user has given values of their own is no longer made up.
  if (row != ToolRowText(ToolRowOfSlot(tool), tail)) tool.madeUp = false;
  tool.type = fields.type;
  tool.shape = fields.shape;
  for (const ValueLink& link : ValueLinks(fields.type, fields.shape)) {
    tool.*link.slot = static_cast<float>(std::atof((fields.*link.field).c_str()));
  }
  if (fields.type == kToolApt7 && tail == AptRowTail::kSides) tool.sides = std::atoi(fields.sides.c_str());
  if (fields.type == kToolApt7 && tail == AptRowTail::kSetLength)
    tool.setLength = static_cast<float>(std::atof(fields.setLength.c_str()));
  if (!fields.formName.empty()) SetToolName(tool.formName, fields.formName);
  if (IsKnownTool(fields.type, fields.shape)) SetToolName(tool.holderName, fields.holderName);
  return true;
}
