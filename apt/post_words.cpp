#include "apt/post_words.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "apt/feed_unit_code.h"
#include "apt/reader_state.h"
#include "apt/statement_fields.h"
#include "apt/statement_handlers.h"
#include "apt/statement_result.h"
#include "apt/stock_statements.h"
#include "engine/engine_state.h"
#include "engine/messages.h"
#include "engine/quantity_bounds.h"
#include "engine/toolpath.h"
#include "engine/verification_log.h"
#include "resources/string_table.h"

namespace {

constexpr int kFewestSides = 6;
constexpr int kMostSides = 100;

// The first parameter, upper-cased in place: none when absent, "" when
// empty.
char* UpperFirstParameter() {
  char* word = AptParameter(1);
  if (word != nullptr) UpperCaseLine(word);
  return word;
}

// A state word: parameter 1 upper-cased, or parameter 2 as written.
std::int16_t CoolantStatement() {
  char* first = UpperFirstParameter();
  if (first == nullptr) return kAptTooFewParameters;
  if (*first == '\0') return kAptBadParameter;
  const std::pair<const char*, std::uint16_t> words[] = {
      {"ON", kClStateOn}, {"OFF", kClStateOff}, {"FLOOD", kClCoolantFlood}, {"MIST", kClCoolantMist}};
  for (const auto& [word, state] : words)
    if (std::strcmp(first, word) == 0) {
      aptReader.coolantState = state;
      aptReader.attributeFlag = true;
      return kAptAccepted;
    }
  for (int n = 0; n < 3; ++n)
    if (AptParameterIs(2, words[n].first)) {
      aptReader.coolantState = words[n].second;
      aptReader.attributeFlag = true;
      return kAptAccepted;
    }
  return kAptBadParameter;
}

// FEDRAT/f[,unit] or FEDRAT/unit,f.
std::int16_t FeedrateStatement(int count) {
  char* rate = UpperFirstParameter();
  if (rate == nullptr) return kAptTooFewParameters;
  if (*rate == '\0') return kAptBadParameter;
  char* unit = AptParameter(2);
  if (unit != nullptr) {
    UpperCaseLine(unit);
    if (rate[0] == 'I' || rate[0] == 'M') std::swap(rate, unit);
  }
  std::uint16_t code = kClFeedIpm;
  if (count >= 2) {
    code = static_cast<std::uint16_t>(FeedUnitCode(unit));
    if (code == kClFeedNone) code = kClFeedOtherWord;
  }
  float value = 0.0f;
  if (!ReadAptNumber(rate, value, kClFeedRateBound)) return kAptBadParameter;
  AptReaderState& r = aptReader;
  r.feedUnit = code;
  r.feedRate = value;
  r.attributeFlag = true;
  r.rapid = r.modalRapid = false;
  return kAptAccepted;
}

std::int16_t RapidStatement() {
  AptReaderState& r = aptReader;
  const char* first = AptParameter(1);
  r.rapid = true;
  r.attributeFlag = true;
  r.modalRapid = first != nullptr && first[0] == '*';
  return kAptAccepted;
}

std::uint16_t SpindleDirection(int k, std::uint16_t otherwise) {
  if (AptParameterIs(k, "CLW")) return kClSpindleClockwise;
  if (AptParameterIs(k, "CCW")) return kClSpindleCounterClockwise;
  return otherwise;
}

// SPINDL/ON, /OFF, /CLW,s, /CCW,s, /RPM,s, /RPM,CLW,s, /s, each speed
// optionally followed by RPM and a direction.
std::int16_t SpindleStatement(int count) {
  char* first = UpperFirstParameter();
  if (first == nullptr) return kAptTooFewParameters;
  if (*first == '\0') return kAptBadParameter;
  AptReaderState& r = aptReader;
  const std::string_view word(first);
  std::uint16_t state = kClSpindleClockwise;
  if (word == "ON" || word == "OFF") {
    r.spindleState = word == "ON" ? kClStateOn : kClStateOff;
  } else {
    int speedAt = 1;
    if (word == "CLW" || word == "CCW") {
      state = SpindleDirection(1, state);
      speedAt = 2;
    } else if (word == "RPM") {
      state = SpindleDirection(2, kClSpindleClockwise);
      speedAt = AptParameterIs(2, "CLW") || AptParameterIs(2, "CCW") ? 3 : 2;
    }
    if (count < speedAt) return kAptTooFewParameters;
    float speed = 0.0f;
    if (!AptParameterNumber(speedAt, speed)) return kAptBadParameter;
    int next = speedAt + 1;
    if (AptParameterIs(next, "RPM")) ++next;
    r.spindleSpeed = speed;
    r.spindleState = SpindleDirection(next, state);
  }
  r.spindleSeen = true;
  r.attributeFlag = true;
  return kAptAccepted;
}

std::int16_t ToolAxisStatement(int count) {
  if (count < 3) return kAptTooFewParameters;
  float axis[3];
  for (int n = 0; n < 3; ++n)
    if (!AptParameterNumber(n + 1, axis[n])) return kAptBadParameter;
  if (axis[0] == 0.0f && axis[1] == 0.0f && axis[2] == 0.0f) return kAptBadParameter;
  for (int n = 0; n < 3; ++n) aptReader.toolAxis[n] = aptReader.tlaxisAxis[n] = axis[n];
  return kAptAccepted;
}

// ROTABL/ATANGL,a[,axis] turns the table to an absolute angle,
// ROTABL/INCR,a[,axis] by an angle; the step goes with the next motion.
std::int16_t RotaryTableStatement(int count) {
  if (count < 2) return kAptTooFewParameters;
  char* word = UpperFirstParameter();
  if (*word == '\0') return kAptBadParameter;
  char letter = 'y';
  if (count >= 3) letter = AptParameterIs(3, "AAXIS") ? 'x' : AptParameterIs(3, "CAXIS") ? 'z' : 'y';
  const int axis = letter - 'x';
  float value = 0.0f;
  const bool number = AptParameterNumber(2, value);
  AptReaderState& r = aptReader;
  if (number && std::strcmp(word, "ATANGL") == 0) {
    r.rotaryStep[axis] = value - r.rotaryAngle[axis];
    r.rotaryAngle[axis] = value;
  } else if (number && std::strcmp(word, "INCR") == 0) {
    r.rotaryStep[axis] = value;
    r.rotaryAngle[axis] += value;
  } else {
    return kAptBadParameter;
  }
  r.rotaryAxis = letter;
  r.attributeFlag = true;
  return kAptAccepted;
}

std::int16_t UnitsStatement() {
  char* word = UpperFirstParameter();
  if (word == nullptr) return kAptTooFewParameters;
  const bool inches = std::strcmp(word, "INCHES") == 0;
  if (!inches && std::strcmp(word, "MM") != 0) return kAptBadParameter;
  SystemDefaults& s = ncEngine.settings;
  if ((s.InchUnits != 0) != inches) {
    s.InchUnits = inches ? 1 : 0;
    ConvertSettingsUnits();
  }
  return kAptAccepted;
}

std::int16_t SidesStatement() {
  const char* first = AptParameter(1);
  if (first == nullptr || *first == '\0') {
    WriteLogText(FormatMessageText(IDS_APT_NSIDES_UNCHANGED, aptReader.polygonSides));
    return kAptAccepted;
  }
  std::int32_t sides = 0;
  if (!AptParameterInteger(1, sides) || sides < kFewestSides || sides > kMostSides) return kAptBadParameter;
  aptReader.polygonSides = sides;
  return kAptAccepted;
}

std::int16_t ColorStatement(int count) {
  if (count < 1) return kAptTooFewParameters;
  std::int32_t color = 0;
  if (!AptParameterInteger(1, color)) return kAptBadParameter;
  if (color < 1 || color > 10) {
    ShowStatusText(FormatMessageText(IDS_APT_COLOR_RANGE, color));
    return kAptBadParameter;
  }
  aptReader.color = color;
  aptReader.attributeFlag = true;
  return kAptAccepted;
}

// TOOLNO/n gives the tool id of the next tool group, and of the current
// one; every form is a tool change.
std::int16_t ToolNumberStatement(int count) {
  AptReaderState& r = aptReader;
  MarkToolChange();
  if (count != 1) return kAptAccepted;
  std::int32_t toolId = 0;
  if (!AptParameterInteger(1, toolId, kClToolNumberBound)) return kAptBadParameter;
  r.pendingToolId = toolId;
  if (r.toolGroupDefined && r.currentTool != nullptr) r.currentTool->toolId = r.pendingToolId;
  return kAptAccepted;
}

std::int16_t MultiAxisStatement() {
  char* word = UpperFirstParameter();
  if (word == nullptr) return kAptTooFewParameters;
  if (std::strcmp(word, "ON") != 0 && std::strcmp(word, "OFF") != 0) return kAptBadParameter;
  aptReader.multiAxisStatements = std::strcmp(word, "ON") == 0;
  // The points after MULTAX/OFF are three-axis ones, along the TLAXIS axis.
  if (!aptReader.multiAxisStatements)
    for (int n = 0; n < 3; ++n) aptReader.toolAxis[n] = aptReader.tlaxisAxis[n];
  return kAptAccepted;
}

std::int16_t UnknownWord() {
  const AptReaderState& r = aptReader;
  return std::strncmp(r.fields.pointers[0], "PPRINT", 6) == 0 ? kAptAccepted : kAptUnknownKeyword;
}

}  // namespace

bool IsAcceptedWithoutEffect(AptRecordCode code) {
  switch (code) {
    case kAptMachin:
    case kAptSeqno:
    case kAptInclud:
    case kAptInsert:
    case kAptRewind:
    case kAptPostn:
    case kAptOpskip:
    case kAptRetrct:
    case kAptPaint:
    case kAptEnd:
      return true;
    default:
      return false;
  }
}

std::int16_t ProcessPostWord(AptRecordCode code, bool, int parameterCount, bool buildSolids) {
  AptReaderState& r = aptReader;
  switch (code) {
    case kAptCoolnt:
      return CoolantStatement();
    case kAptFedrat:
      return FeedrateStatement(parameterCount);
    case kAptRapid:
      return RapidStatement();
    case kAptSpindl:
      return SpindleStatement(parameterCount);
    case kAptTlaxis:
      return ToolAxisStatement(parameterCount);
    case kAptRotabl:
      return RotaryTableStatement(parameterCount);
    case kAptUnits:
      return UnitsStatement();
    case kAptNsides:
      return SidesStatement();
    case kAptColor:
      return ColorStatement(parameterCount);
    case kAptImage:
    case kAptBreak:
      (code == kAptImage ? r.image : r.breakMark) = true;
      r.attributeFlag = true;
      return kAptAccepted;
    case kAptToolno:
      return ToolNumberStatement(parameterCount);
    case kAptMultax:
      return MultiAxisStatement();
    case kAptFini:
      r.finiRead = true;
      r.rapid = false;
      r.translationOn = false;
      return kAptAccepted;
    case kAptBox:
    case kAptFbox:
    case kAptCbox:
    case kAptFcbox:
    case kAptCyl:
    case kAptFcyl:
      return StockPrimitiveStatement(code, buildSolids);
    default:
      return IsAcceptedWithoutEffect(code) ? kAptAccepted : UnknownWord();
  }
}
