#include "apt/process_line.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "apt/apt_keywords.h"
#include "apt/post_words.h"
#include "apt/reader_state.h"
#include "apt/statement_fields.h"
#include "apt/statement_handlers.h"
#include "apt/statement_result.h"
#include "apt/stock_statements.h"
#include "apt/tool_group.h"
#include "engine/free_toolpath.h"
#include "engine/messages.h"
#include "engine/solids_list.h"
#include "engine/verification_log.h"
#include "resources/string_table.h"

namespace {

// A statement text this long or longer goes on its own line of the error
// report.
constexpr std::size_t kLongStatement = 60;

bool IgnoredLine(const char* line) { return line[0] == '\0' || line[0] == '\n' || line[0] == '!'; }

bool IsTrailingBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void CutTrailingBlanks(std::string& text) {
  while (!text.empty() && IsTrailingBlank(text.back())) text.pop_back();
}

// The text, its trailing blanks cut, ends in a single "$" (a "$$" at the
// end is no continuation mark).
bool EndsInContinuationMark(std::string_view text) {
  while (!text.empty() && IsTrailingBlank(text.back())) text.remove_suffix(1);
  const std::size_t size = text.size();
  return size > 0 && text[size - 1] == '$' && (size == 1 || text[size - 2] != '$');
}

// "$$" begins a comment. A comment whose line ends in a single "$" goes on
// as comment on the next line, as the coordinate-system notes that some CAM
// systems write at the head of a file do: true then.
bool CutComment(std::string& text) {
  const std::size_t dollar = text.find('$');
  if (dollar == std::string::npos || dollar + 1 >= text.size() || text[dollar + 1] != '$') return false;
  const bool continued = EndsInContinuationMark(std::string_view(text).substr(dollar));
  text.erase(dollar);
  return continued;
}

// The line's text before its "$$" comment; none for a line passed over
// whole: empty, ignored, or one a comment goes on to (commentOpen, which
// is set for the next line).
std::optional<std::string> TextOutsideComment(const char* line, bool& commentOpen) {
  if (commentOpen) {
    commentOpen = EndsInContinuationMark(line);
    return std::nullopt;
  }
  if (IgnoredLine(line)) return std::nullopt;
  std::string text(line);
  commentOpen = CutComment(text);
  return text;
}

// A single "$" at the end continues the statement on the next line.
bool HoldContinuedLine(std::string& text) {
  if (!EndsInContinuationMark(text)) return false;
  text.pop_back();
  aptReader.continuedText = std::move(text);
  aptReader.continued = true;
  return true;
}

// The record number leading the statement, else the input line number.
std::int32_t StatementClId() {
  const AptReaderState& r = aptReader;
  if (r.keywordIndex == 0) return r.inputLine;
  const char* first = r.fields.pointers[0];
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(first, first + std::strlen(first), value);
  return error == std::errc() ? value : r.inputLine;
}

void LogStatementError(const std::string& message) {
  LogRefusedStatement(message, aptReader.statementCount, aptReader.statementText);
}

std::int16_t ReportResult(std::int16_t result, AptRecordCode code) {
  switch (result) {
    case kAptMadeMotion:
      return kAptStopMotion;
    case kAptAccepted:
      return kAptStopAccepted;
    case kAptTooFewParameters:
      LogStatementError(FormatText(NcText(IDS_APT_TOO_FEW_PARAMETERS), AptRecordNames[code]));
      break;
    case kAptBadParameter:
      LogStatementError(FormatText(NcText(IDS_APT_BAD_PARAMETER), AptRecordNames[code]));
      break;
    case kAptOutOfMemory:
      LogStatementError("NcProcessLine: Out of memory");
      break;
    default:
      LogStatementError(FormatText(NcText(IDS_APT_UNKNOWN_KEYWORD), aptReader.fields.pointers[aptReader.keywordIndex]));
      break;
  }
  return code == kAptGoto ? kAptStopBadGoto : kAptStopRejected;
}

// Statements whose fields are all numbers or words the statement knows.
// The text statements (PPRINT, PARTNO, REMARK) and those accepted without
// effect read fields of their own kind, or none.
bool ReadsOnlyValues(AptRecordCode code) {
  switch (code) {
    case kAptNone:
    case kAptPprint:
    case kAptPartno:
    case kAptRemark:
      return false;
    default:
      return !IsAcceptedWithoutEffect(code);
  }
}

// A field written as a damaged number (IsDamagedAptNumber), or empty. A
// lone empty parameter is left to the statement, which may read it as
// no value given.
bool HoldsDamagedField() {
  const int count = aptReader.parameterCount;
  if (count == 1 && *AptParameter(1) == '\0') return false;
  for (int k = 1; k <= count; ++k)
    if (IsDamagedAptNumber(AptParameter(k))) return true;
  return false;
}

std::int16_t Dispatch(AptRecordCode code, bool buildSolids) {
  AptReaderState& r = aptReader;
  const std::int32_t clId = StatementClId();
  // Damage is refused wherever it stands, also in a field that the
  // statement would pass over or not read at all.
  if (ReadsOnlyValues(code) && HoldsDamagedField()) return kAptBadParameter;
  switch (code) {
    case kAptGoto:
    case kAptCont:
      return GotoStatement(clId);
    case kAptFrom:
      return FromStatement();
    case kAptGohome:
      return GohomeStatement(clId);
    case kAptGodlta:
      return GodltaStatement(clId);
    case kAptTrans:
      return TransStatement();
    case kAptThread:
      return ThreadStatement(clId);
    case kAptCircle:
    case kAptArcdat:
      return HoldCircleStatement(code);
    case kAptArcmov:
      return ArcmovStatement(clId);
    case kAptCall:
      return CallStatement(clId);
    case kAptCutter:
      return CutterStatement();
    case kAptLoadtl:
      return LoadtlStatement();
    case kAptTurret:
    case kAptTmark:
    case kAptStop:
      MarkToolChange();
      return kAptAccepted;
    case kAptPprint:
      return PprintStatement();
    case kAptPartno:
      return PartnoStatement();
    case kAptRemark:
      return kAptAccepted;
    case kAptCycle:
      return CycleStatement(r.keywordIndex, r.parameterCount);
    case kAptSpoly:
    case kAptHvert:
    case kAptIvert:
    case kAptSprof:
    case kAptSpprof:
    case kAptStvect:
    case kAptEnvect:
      return StockDefinitionStatement(code, buildSolids);
    default:
      return ProcessPostWord(code, r.keywordIndex == 1, r.parameterCount, buildSolids);
  }
}

}  // namespace

void LogRefusedStatement(const std::string& message, std::int32_t statement, const std::string& text) {
  WriteLogText(message);
  const char separator = text.size() < kLongStatement ? ' ' : '\n';
  WriteLogText(FormatMessageText(IDS_APT_ERROR_LINE, statement, separator, text.c_str()));
}

std::int16_t MotionStatementResult(std::int16_t built) {
  switch (built) {
    case kAptBuildDone:
      return kAptMadeMotion;
    case kAptBuildNoSolid:
    case kAptBuildPastBound:
      return kAptBadParameter;
    default:
      return kAptOutOfMemory;
  }
}

std::int16_t NcProcessLine(char* line, int, bool buildSolids) {
  AptReaderState& r = aptReader;
  ++r.statementCount;
  if (line == nullptr) return kAptStopAccepted;
  std::optional<std::string> outside = TextOutsideComment(line, r.commentContinued);
  if (!outside) return kAptStopAccepted;

  std::string text = std::move(*outside);
  if (r.continued) {
    text.insert(0, r.continuedText);
    r.continuedText.clear();
    r.continued = false;
  }
  CutTrailingBlanks(text);
  if (HoldContinuedLine(text)) return kAptStopAccepted;

  const int count = SplitStatement(text, r.fields, r.keywordIndex);
  if (count == 0) return kAptStopAccepted;
  ++r.statementsRead;
  r.statementText = std::move(text);
  r.parameterCount = count - r.keywordIndex - 1;
  char* keyword = r.fields.pointers[r.keywordIndex];
  UpperCaseLine(keyword);
  const AptRecordCode code = AptRecordCodeOf(keyword);
  return ReportResult(Dispatch(code, buildSolids), code);
}

bool AptLineHoldsStatementText(const char* line, bool& commentOpen) {
  const std::optional<std::string> text = TextOutsideComment(line, commentOpen);
  return text && text->find_first_not_of(" \t\r\n") != std::string::npos;
}

void InitReaderTables() {
  FreeToolpath();
  FreeSolidsList();
  ResetCycleState(aptReader.cycle);
  aptReader = AptReaderState{};
  ResetReaderState();
}
