/*
 * Carries out the statements that define tools and set marks for the motions that follow. Each
 * handler reads the fields already split into aptReader, checks them and returns a result code.
 * Tool statements build a complete group and append it last, so a rejected one leaves the toolpath
 * as it was. The others store values in aptReader and raise attributeFlag where the next motion
 * has to record them. CUTTER, TRUEC and LOADTL also steer each other through cutterDefined and
 * toolChangeSeen.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "apt/insert_outline.h"
#include "apt/reader_state.h"
#include "apt/statement_fields.h"
#include "apt/statement_handlers.h"
#include "apt/statement_result.h"
#include "apt/tool_group.h"
#include "apt/turning_insert.h"
#include "engine/engine_state.h"
#include "engine/free_toolpath.h"
#include "engine/messages.h"
#include "engine/node_pools.h"
#include "engine/profile_segment.h"
#include "engine/quantity_bounds.h"
#include "engine/tool_library.h"
#include "engine/toolpath.h"
#include "resources/string_table.h"

namespace {

constexpr int kCutterParameters = 7;

bool ToolGroupExists() { return aptReader.toolGroupDefined && aptReader.currentTool != nullptr; }

std::string Cut(std::string text, std::size_t size) {
  // The size counts the closing zero of the fixed field the text is meant for: with size 5,
  // "abcde" becomes "abcd".
  if (text.size() >= size) text.resize(size - 1);
  return text;
}

// D, R, E, F, A, B, H within the cutter limits of the settings.
void ClampCutter(float values[kCutterParameters]) {
  const SystemDefaults& s = ncEngine.settings;
  float& D = values[0];
  float& A = values[4];
  float& H = values[6];
  // Limits are applied silently. A length of 0 passes the check for negative values and is raised
  // here to the least length; D has a lower limit only.
  if (A < 0.0f) A = 0.0f;
  if (H < s.toolMinLength) H = s.toolMinLength;
  if (H > s.toolMaxLength) H = s.toolMaxLength;
  if (D < s.toolMinDia) D = s.toolMinDia;
}

// D, R and H are lengths: none may be negative.
bool CutterLengthsValid(const float values[kCutterParameters]) {
  // A value that is not a number fails these comparisons too and is refused.
  return values[0] >= 0.0f && values[1] >= 0.0f && values[6] >= 0.0f;
}

// A milling cutter group; a cutter that makes no solid adds no group.
std::int16_t MakeCutterToolGroup(float values[kCutterParameters]) {
  // Checked before clamping, which would otherwise lift a negative D or H to its minimum and
  // accept it.
  if (!CutterLengthsValid(values)) return kAptBadParameter;
  ClampCutter(values);
  ClCutter* cutter = NewAptCutter(values[0], values[1], values[2], values[3], values[4], values[5], values[6]);
  if (cutter == nullptr) return kAptOutOfMemory;
  ClTool* tool = NewToolGroup(cutter, NextCutterToolId());
  if (tool == nullptr) {
    // The group takes the cutter over only once it exists, so here the cutter is freed alone;
    // after that FreeToolGroup is used for both.
    NcFree(cutter);
    return kAptOutOfMemory;
  }
  const std::int16_t built = BuildMillingTool(tool);
  if (built != kAptBuildDone) {
    FreeToolGroup(tool);
    return built == kAptBuildNoSolid ? kAptBadParameter : kAptOutOfMemory;
  }
  AppendToolGroup(tool);
  aptReader.toolGroupDefined = true;
  aptReader.rapid = false;
  return kAptAccepted;
}

// PPRINT/TRUEC,d,r,e,f,a,b,h: the cutter parameters from parameter first.
std::int16_t TrueCutterStatement(int first) {
  // Counts the parameters from first on: TRUEC starts at 2 and needs 8 in all, TRUE,C starts at 3
  // and needs 9.
  if (aptReader.parameterCount - first + 1 < kCutterParameters) return kAptTooFewParameters;
  float values[kCutterParameters];
  for (int n = 0; n < kCutterParameters; ++n)
    if (!AptParameterNumber(first + n, values[n])) return kAptBadParameter;
  const std::int16_t result = MakeCutterToolGroup(values);
  if (result != kAptAccepted) return result;
  // Together these make CutterStatement skip CUTTER statements until the next tool change, so the
  // true cutter stays in force.
  aptReader.cutterDefined = true;
  aptReader.toolChangeSeen = false;
  return kAptAccepted;
}

// PPRINT/FORM,name: a form tool from the cutter library.
std::int16_t FormToolStatement(const char* name) {
  // The group has no cutter record; its radius and height come from the library profile.
  ClTool* tool = NewToolGroup(nullptr, NextCutterToolId());
  if (tool == nullptr) return kAptOutOfMemory;
  const std::int16_t built = BuildFormMillTool(tool, name, aptReader.holderName);
  if (built != kAptBuildDone) {
    FreeToolGroup(tool);
    return built == kAptBuildNoSolid ? kAptBadParameter : kAptOutOfMemory;
  }
  AppendToolGroup(tool);
  aptReader.toolGroupDefined = true;
  return kAptAccepted;
}

std::int16_t PprintColor() {
  std::int32_t color = 0;
  if (!AptParameterInteger(2, color)) return kAptBadParameter;
  if (color < 1 || color > 10) {
    ShowStatusText(FormatMessageText(IDS_APT_PPRINT_COLOR_RANGE, color));
    return kAptBadParameter;
  }
  aptReader.color = color;
  aptReader.attributeFlag = true;
  return kAptAccepted;
}

std::int16_t PprintWip() {
  AptReaderState& r = aptReader;
  if (r.parameterCount < 2) return kAptBadParameter;
  std::string name = AptParameter(2);
  // A file name with blanks or commas arrives as several parameters and is joined again with
  // single blanks.
  for (int k = 3; k <= r.parameterCount; ++k) name.append(" ").append(AptParameter(k));
  r.wipName = Cut(std::move(name), kAptWipNameSize);
  r.wip = true;
  r.attributeFlag = true;
  return kAptAccepted;
}

std::int16_t TurningInsertStatement() {
  // The keyword index is 1 when one field stands before the keyword, as in "7 PPRINT/TURN,...".
  switch (DefineTurningInsert(aptReader.keywordIndex == 1, aptReader.parameterCount)) {
    case kInsertBadParameter:
      return kAptBadParameter;
    case kInsertOutOfMemory:
      return kAptOutOfMemory;
    default:
      return kAptAccepted;
  }
}

}  // namespace

std::int16_t CutterStatement() {
  AptReaderState& r = aptReader;
  // Cutter defined and no tool change since means TRUEC has set the tool, and CUTTER is accepted
  // without effect. LOADTL sets both marks and so lets CUTTER through. CUTTER itself sets neither,
  // so several in a row each make a group.
  if (r.cutterDefined && !r.toolChangeSeen) return kAptAccepted;
  const int count = r.parameterCount;
  // No parameter, or 2 to 6 of them, is too few; those after the seventh are not read.
  if (count != 1 && count < kCutterParameters) return kAptTooFewParameters;
  // The default length counts when D stands alone: CUTTER/0.5 gives D = 0.5 and H = toolHeight,
  // the rest 0.
  float values[kCutterParameters] = {0, 0, 0, 0, 0, 0, ncEngine.settings.toolHeight};
  // D alone, or all seven; a word among them is no value.
  for (int n = 0; n < (count == 1 ? 1 : kCutterParameters); ++n)
    if (!AptParameterNumber(n + 1, values[n])) return kAptBadParameter;
  return MakeCutterToolGroup(values);
}

std::int16_t LoadtlStatement() {
  AptReaderState& r = aptReader;
  // Before the first group there is no tool to number, so the statement is accepted and its id is
  // not kept.
  if (!ToolGroupExists()) return kAptAccepted;
  std::int32_t toolId = 0;
  if (r.parameterCount >= 1) {
    if (!AptParameterInteger(1, toolId, kClToolNumberBound)) return kAptBadParameter;
    // The id goes to the current group and also waits for the next one, because the CUTTER
    // statement may follow LOADTL.
    r.pendingToolId = toolId;
    r.currentTool->toolId = toolId;
  }
  float value = 0.0f;
  if (r.parameterCount >= 3 && !AptParameterNumber(3, value)) return kAptBadParameter;
  MarkToolChange();
  return kAptAccepted;
}

void MarkToolChange() {
  aptReader.cutterDefined = true;
  aptReader.toolChangeSeen = true;
}

std::int16_t PprintStatement() {
  AptReaderState& r = aptReader;
  const char* word = AptParameter(1);
  if (word == nullptr || *word == '\0') return kAptAccepted;
  const std::string_view w(word);
  if (w == "COLOR") return PprintColor();
  if (w == "IMAGE" || w == "BREAK") {
    (w == "IMAGE" ? r.image : r.breakMark) = true;
    r.attributeFlag = true;
    return kAptAccepted;
  }
  if (w == "USE_XY_TURNING") {
    r.useXyTurning = true;
    return kAptAccepted;
  }
  if (w == "HOLDER") {
    // PPRINT/HOLDER without a name ends the holder in force. Groups made earlier keep their own
    // copy.
    r.holderName = r.parameterCount >= 2 ? Cut(AptParameter(2), kAptHolderNameSize) : std::string();
    return kAptAccepted;
  }
  if (w == "WIP") return PprintWip();
  if (w == "FORM") return r.parameterCount == 2 ? FormToolStatement(AptParameter(2)) : kAptBadParameter;
  if (w == "TURN") return TurningInsertStatement();
  if (w == "TRUEC") return TrueCutterStatement(2);
  // The word may arrive split as TRUE and C, which moves the cutter values one parameter on.
  if (w == "TRUE") return AptParameter(2) != nullptr && AptParameter(2)[0] == 'C' ? TrueCutterStatement(3) : kAptBadParameter;
  // Unknown words are accepted without effect, so plain remarks do not stop a program.
  return kAptAccepted;
}

// The title: the statement with its keyword in upper case, and the
// program's path.
std::int16_t PartnoStatement() {
  AptReaderState& r = aptReader;
  std::string title = r.statementText;
  for (char& c : title) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Control characters become blanks; bytes from 0x80 up are left alone, so UTF-8 text survives.
    if (u < 0x80 && (u < 0x20 || u == 0x7F)) c = ' ';
  }
  const auto separator = [](char c) { return c == ' ' || c == ',' || c == '/'; };
  std::size_t at = 0;
  // Walks to the keyword's field. For "7 partno/abc" with index 1 it passes "7" and raises the
  // letters of "partno" only.
  for (int field = 0; field <= r.keywordIndex; ++field) {
    while (at < title.size() && separator(title[at])) ++at;
    const std::size_t start = at;
    while (at < title.size() && !separator(title[at])) ++at;
    if (field == r.keywordIndex)
      for (std::size_t n = start; n < at; ++n)
        if (title[n] >= 'a' && title[n] <= 'z') title[n] = static_cast<char>(title[n] - 'a' + 'A');
  }
  r.title = Cut(title + " --- " + r.programPath, kAptTitleSize);
  r.attributeFlag = true;
  return kAptAccepted;
}
