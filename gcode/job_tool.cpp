#include "gcode/job_tool.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "gcode/gcode_text.h"

namespace {

struct ShapeRow {
  const char* family;
  const char* shape;
  JobToolType type;
  JobToolShape toolShape;
  int completeWords;
};

const ShapeRow kShapes[] = {
    {"Mill", "Apt7", kToolApt7, kShapeNone, 13},         {"Mill", "Form", kToolMillForm, kShapeNone, 7},
    {"Turn", "Diamond", kToolTurning, kShapeDiamond, 10}, {"Turn", "Circle", kToolTurning, kShapeCircle, 7},
    {"Turn", "Square", kToolTurning, kShapeSquare, 9},   {"Turn", "Triangle", kToolTurning, kShapeTriangle, 9},
    {"Turn", "Groove", kToolTurning, kShapeGroove, 9},   {"Turn", "Form", kToolTurning, kShapeForm, 7}};

// A value of a tool line: where it goes, and whether it is a length (never
// negative) or an angle or set length (either sign).
struct ToolValue {
  float* value;
  bool length;
};

// The values of each shape in tool-line order.
std::vector<ToolValue> ValuesOf(JobTool& t) {
  switch (t.shape) {
    case kShapeDiamond:
      return {{&t.cornerRadius, true}, {&t.inscribedDiameter, true}, {&t.noseAngleOrWidth, false},
              {&t.mountingAngleOrLength, false}, {&t.setLength, false}};
    case kShapeCircle: return {{&t.inscribedDiameter, true}, {&t.setLength, false}};
    case kShapeSquare:
    case kShapeTriangle:
      return {{&t.cornerRadius, true}, {&t.inscribedDiameter, true}, {&t.mountingAngleOrLength, false},
              {&t.setLength, false}};
    case kShapeGroove:
      return {{&t.cornerRadius, true}, {&t.noseAngleOrWidth, true}, {&t.mountingAngleOrLength, true},
              {&t.setLength, false}};
    default: break;
  }
  if (t.type == kToolApt7) {
    return {{&t.diameter, true},   {&t.cornerRadius, true}, {&t.eLength, true}, {&t.fLength, true},
            {&t.bottomAngle, false}, {&t.sideAngle, false}, {&t.height, true}, {&t.setLength, false}};
  }
  return {{&t.setLength, false}};  // form tools
}

bool IsForm(const JobTool& t) { return t.type == kToolMillForm || t.shape == kShapeForm; }

}  // namespace

void SetToolName(char (&target)[kToolNameSize], const std::string& text) {
  std::size_t n = text.size() < kToolNameSize - 1 ? text.size() : kToolNameSize - 1;
  std::memcpy(target, text.data(), n);
  target[n] = '\0';
}

std::string ReadToolLine(JobTool& tool, const std::string& family, const std::string& line) {
  const std::vector<std::string> words = SplitTokens(WithoutLineEnd(line), " \t");
  if (words.size() < 3) return {};
  const ShapeRow* row = nullptr;
  for (const ShapeRow& candidate : kShapes) {
    if (EqualsNoCase(family, candidate.family) && EqualsNoCase(words[2], candidate.shape)) row = &candidate;
  }
  if (row == nullptr) return {};
  JobTool read = tool;
  read.type = row->type;
  read.shape = row->toolShape;
  read.number = 0;
  if (words.size() < 4) return "no tool number";
  if (std::string problem = ReadRecordInteger(words[3], kJobNumberBound, read.number); !problem.empty())
    return "tool number " + problem;
  // A record cut short would leave its last values, the set length among
  // them, at 0: the tool would cut where it is not.
  const std::vector<ToolValue> values = ValuesOf(read);
  if (words.size() < 4 + values.size())
    return values.size() == 1 ? "no value" : "fewer than " + std::to_string(values.size()) + " values";
  std::size_t next = 4;
  for (const ToolValue& value : values) {
    const std::string problem =
        ReadRecordNumber(words[next], value.length ? kToolLengthBound : kToolSignedBound, *value.value);
    if (!problem.empty()) return "value " + std::to_string(next - 3) + " " + problem;
    ++next;
  }
  tool = read;
  const bool complete = static_cast<int>(words.size()) >= row->completeWords;
  const std::string last = complete ? words[row->completeWords - 1] : std::string();
  if (IsForm(tool)) {
    SetToolName(tool.formName, words.size() >= 6 ? words[5] : std::string());
    SetToolName(tool.holderName, complete ? last : std::string());
  } else if (tool.type == kToolApt7) {
    const unsigned char first = last.empty() ? 0 : static_cast<unsigned char>(last[0]);
    if (!complete) {
      SetToolName(tool.holderName, std::string());
    } else if (std::isalnum(first) || first == '_') {
      SetToolName(tool.holderName, last);
    }
  } else {
    SetToolName(tool.holderName, last);
  }
  return {};
}

void WriteToolLine(std::FILE* file, const JobTool* tools, int count) {
  if (file == nullptr || tools == nullptr) return;
  for (int i = 0; i < count; ++i) {
    const JobTool& t = tools[i];
    if (t.type == kToolApt7) {
      std::fprintf(file, "Tool Mill Apt7\t%d\t%f %f %f %f %f %f %f %f %s\n", t.number, t.diameter, t.cornerRadius,
                   t.eLength, t.fLength, t.bottomAngle, t.sideAngle, t.height, t.setLength, t.holderName);
    } else if (t.type == kToolMillForm) {
      std::fprintf(file, "Tool Mill Form\t%d\t%f\t%s\t%s\n", t.number, t.setLength, t.formName, t.holderName);
    } else if (t.type != kToolTurning) {
      continue;
    } else if (t.shape == kShapeDiamond) {
      std::fprintf(file, "Tool Turn Diamond\t%d\t%f %f %f %f %f %s\n", t.number, t.cornerRadius, t.inscribedDiameter,
                   t.noseAngleOrWidth, t.mountingAngleOrLength, t.setLength, t.holderName);
    } else if (t.shape == kShapeCircle) {
      std::fprintf(file, "Tool Turn Circle\t%d\t%f\t%f %s\n", t.number, t.inscribedDiameter, t.setLength, t.holderName);
    } else if (t.shape == kShapeSquare || t.shape == kShapeTriangle) {
      std::fprintf(file, t.shape == kShapeSquare ? "Tool Turn Square\t%d\t%f %f %f %f %s\n"
                                                 : "Tool Turn Triangle\t%d\t%f %f %f %f %s\n",
                   t.number, t.cornerRadius, t.inscribedDiameter, t.mountingAngleOrLength, t.setLength, t.holderName);
    } else if (t.shape == kShapeGroove) {
      std::fprintf(file, "Tool Turn Groove\t%d\t%f %f %f %f %s\n", t.number, t.cornerRadius, t.noseAngleOrWidth,
                   t.mountingAngleOrLength, t.setLength, t.holderName);
    } else if (t.shape == kShapeForm) {
      std::fprintf(file, "Tool Turn form\t%d\t%f\t%s\t%s\n", t.number, t.setLength, t.formName, t.holderName);
    }
  }
}

double CutHeight(const JobTool& tool) { return tool.height == 0.0f ? 3.0 : FloatDigits(tool.height); }
