// Damaged fields of the machine's files (model, stock and fixture, setup,
// machine data, axis and tool library files). The reader of a file marks
// it as the file being read; a field that is no number, is followed by
// text or lies outside its quantity's bound is then reported with that
// file's name, its current line and the reason. The statement or line is
// refused by its reader; the reports are kept so that a load can say the
// machine was not read as written.
#pragma once

#include <string>
#include <vector>

#include "engine/quantity_bounds.h"
#include "foundation/decimal_number.h"

class TextFile;

// Lengths of the machine's solids and axes share the bound of every
// solid's coordinates; other quantities (angles, directions, feeds, costs)
// need only be finite floats.
inline constexpr QuantityBound kMachineLengthBound = kNcCoordinateBound;

// While alive, damaged fields are reported as lines of file. Places nest:
// the previous file is the place again once a nested file is read.
class FieldDamagePlace {
 public:
  explicit FieldDamagePlace(const TextFile& file);
  ~FieldDamagePlace();
  FieldDamagePlace(const FieldDamagePlace&) = delete;
  FieldDamagePlace& operator=(const FieldDamagePlace&) = delete;

 private:
  const TextFile* previous_;
};

// Reads field (a whole token) as a number within bound once multiplied by
// factor. On damage value keeps what it was, the damage is reported and
// the result is false.
bool ReadMachineField(const std::string& field, const QuantityBound& bound, double factor, float& value);

// After the values a key or statement takes, next is the word that follows
// ("" when none does): true when it is empty, else the line gave more
// values than taken, which is reported as damage, and false.
bool NoFurtherValue(const std::string& next, int taken);
// The line's next token as the one value of its key: false, value as it
// was and the damage reported, when the value is missing or damaged or
// another value follows it.
bool ReadOnlyField(TextFile& file, const QuantityBound& bound, double factor, float& value);

// The code of a length unit word, in any case (inch 0, mm 1, cm 2, meter 3,
// feet 4). False, code as it was and the damage reported, for another word
// or none: lengths read in a unit other than the one meant are not the
// lengths written.
bool ReadUnitWord(const std::string& word, int& code);
// Reports key, the first word of the line being read (or of line, where
// given), as one the file's format does not have: the value it was meant
// to give would be left at its default without a word.
void ReportUnknownKey(const std::string& key, int line = 0);

// Logs "Error: FILE line N: REASON" to the output log and keeps it.
void ReportFieldDamage(const std::string& reason);
// The same for a line other than the current one of the file being read.
void ReportFieldDamageAtLine(int line, const std::string& reason);
// Logs "Error: TEXT" and keeps TEXT, for damage that no one line holds.
void ReportFieldDamageText(const std::string& text);
// Keeps "FILE line N: REASON" where the reader has logged it in its words.
void KeepFieldDamage(const std::string& reason);

// The pieces of a line longer than a reader takes: none of its values is
// the value written, so the line is reported once and passed over.
class LongLines {
 public:
  // True, reporting the line at its first piece, when the line just read
  // is a piece of such a line.
  bool PassOver(const TextFile& file, int longest);

 private:
  bool continuing_ = false;
};

// The reports since the last ClearFieldDamage, oldest first; at most a
// screenful is kept, the count goes on.
const std::vector<std::string>& FieldDamageReports();
int FieldDamageCount();
// Clears the load errors below as well.
void ClearFieldDamage();

// Load errors: what a load goes on past, leaving the machine other than
// its files describe (a statement refused, an assembly joined to nothing,
// an axis file not read, a tool not mounted), as the files' rules say.
// A check of the files fails on them; the window's load does not.
// Logs "Error: TEXT" and keeps TEXT.
void ReportLoadError(const std::string& text);
// Keeps "FILE line N: REASON" for the line being read, or the text as it
// is, where the reader has logged it in its words.
void KeepLoadError(const std::string& reason);
void KeepLoadErrorText(const std::string& text);
const std::vector<std::string>& LoadErrorReports();
int LoadErrorCount();
