#include "gcode/block_words.h"

#include <cctype>
#include <climits>
#include <cmath>

#include "engine/messages.h"
#include "gcode/gcode_text.h"

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsNumberChar(char c) { return IsDigit(c) || c == '.' || c == '+' || c == '-'; }

void PassBlanks(const std::string& text, std::size_t& pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
}

// The run of number characters at pos, with an exponent part taken along
// so that "1e30" is seen whole (and refused) rather than read as 1.
std::string NumberRun(const std::string& text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && IsNumberChar(text[pos])) ++pos;
  if (pos > start && pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    std::size_t after = pos + 1;
    if (after < text.size() && (text[after] == '+' || text[after] == '-')) ++after;
    if (after < text.size() && IsDigit(text[after])) {
      pos = after;
      while (pos < text.size() && IsDigit(text[pos])) ++pos;
    }
  }
  return text.substr(start, pos - start);
}

// An optional sign, digits and at most one point, with at least one digit.
bool IsPlainNumber(const std::string& number) {
  std::size_t i = number[0] == '+' || number[0] == '-' ? 1 : 0;
  int digits = 0, points = 0;
  for (; i < number.size(); ++i) {
    if (IsDigit(number[i])) {
      ++digits;
    } else if (number[i] == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digits > 0 && points <= 1;
}

}  // namespace

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

BlockWords ReadBlockWords(const std::string& text, const std::function<bool(char)>& startsComment,
                          char commentStart, char commentEnd, char blockSkip) {
  BlockWords block;
  std::size_t pos = 0;
  PassBlanks(text, pos);
  if (pos < text.size() && blockSkip != 0 && text[pos] == blockSkip) {
    ++pos;
    PassBlanks(text, pos);
  }
  const auto isControl = [](char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte >= 0x7f;
  };
  while (pos < text.size()) {
    const char c = text[pos];
    if (startsComment(c)) {
      const bool closes = c == commentStart && commentEnd != 0;
      const std::size_t end = closes ? text.find(commentEnd, pos + 1) : std::string::npos;
      block.comments.push_back(text.substr(pos, end == std::string::npos ? end : end + 1 - pos));
      if (closes && end == std::string::npos) {
        block.notes.push_back(std::string("comment without its closing ") + commentEnd +
                              "; the comment runs to the end of the line");
      }
      if (end == std::string::npos) break;
      pos = end + 1;
      PassBlanks(text, pos);
      continue;
    }
    if (c == kBlockEnd) {
      // The end of the block: what follows on the line is never run, and
      // is named when there is any (a ";" closing every block is the
      // listing form of the dialect).
      std::size_t end = text.size();
      while (end > pos + 1 && IsBlank(text[end - 1])) --end;
      if (end > pos + 1) {
        block.notes.push_back("text " + text.substr(pos, end - pos) + " skipped: the block ends at " + kBlockEnd);
      }
      break;
    }
    if (isControl(c)) {
      block.error = FormatText("control character 0x%02X in the block", static_cast<unsigned char>(c));
      break;
    }
    if (!IsLetter(c)) {
      // Punctuation and digits outside a word carry nothing: passed over,
      // but named.
      const std::size_t start = pos;
      while (pos < text.size() && !IsLetter(text[pos]) && !startsComment(text[pos]) && !isControl(text[pos])) ++pos;
      std::size_t end = pos;
      while (end > start && IsBlank(text[end - 1])) --end;
      block.notes.push_back("text " + text.substr(start, end - start) + " outside a word skipped");
      continue;
    }
    ++pos;
    BlockWord word;
    word.letter = c;
    PassBlanks(text, pos);
    word.number = NumberRun(text, pos);
    if (!word.number.empty()) {
      if (!IsPlainNumber(word.number)) {
        block.error = std::string("bad number ") + c + word.number;
        break;
      }
      word.value = LeadingNumber(word.number);
      if (!(std::fabs(word.value) <= kLargestWordValue)) {
        block.error = std::string("number out of range ") + c + word.number;
        break;
      }
    }
    PassBlanks(text, pos);
    word.end = pos;
    block.words.push_back(word);
  }
  if (!block.error.empty()) block.words.clear();
  return block;
}

int IntegerOf(const BlockWord& word) {
  if (word.value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (word.value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(word.value);
}
