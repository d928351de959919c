#include "machine/statement_words.h"

#include <cstring>

#include "machine/field_damage.h"

std::string StatementWords::Next(const char* separators) {
  const auto isSeparator = [separators](char c) { return std::strchr(separators, c) != nullptr; };
  while (position_ < text_.size() && isSeparator(text_[position_])) ++position_;
  const std::size_t start = position_;
  while (position_ < text_.size() && !isSeparator(text_[position_])) ++position_;
  std::string word = text_.substr(start, position_ - start);
  if (position_ < text_.size()) ++position_;
  return word;
}

bool StatementWords::Number(const char* separators, float& value, double factor, const QuantityBound& bound) {
  const std::string word = Next(separators);
  return !word.empty() && ReadMachineField(word, bound, factor, value);
}
