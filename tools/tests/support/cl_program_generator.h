// Short APT CL programs made from a seed, for runs that compare the error
// lists of different view sets: box and cylinder stocks, vise jaws, clamp
// posts and base plates as fixtures, flat, ball, bull-nose, tapered and
// library form cutters (some in holders), slots retraced at rapid, pecks,
// helices, five-axis swings, pockets, fixture shaves and turning. Many
// motions pass within a few thousandths of the stock or a fixture, where
// a verdict that hangs on sampling shows. The same seed and index always
// give the same program.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

// A small deterministic generator (splitmix64), the same on every
// platform and library.
class ProgramRandom {
 public:
  explicit ProgramRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // Uniform in [low, high).
  double Uniform(double low, double high);
  // Uniform in 0 .. count - 1.
  int Below(int count);
  bool Chance(double probability) { return Uniform(0.0, 1.0) < probability; }

 private:
  std::uint64_t state_;
};

// A program being written, one statement a line: lengths are given in
// inches, multiplied by the program's scale and written in its units.
// Counts its lines, whose numbers are the CL IDs of its statements.
class ClProgramWriter {
 public:
  explicit ClProgramWriter(bool metric = false, double scale = 1.0)
      : scale_((metric ? 25.4 : 1.0) * scale), shrink_(scale) {}

  // The statement's line number.
  int Statement(const std::string& text);
  // KEYWORD/a,b,...: every value a length.
  int Lengths(const std::string& keyword, std::initializer_list<double> values);
  int Rapid() { return Statement("RAPID"); }
  int Goto(double x, double y, double z) { return Lengths("GOTO", {x, y, z}); }
  // A five-axis point: the axis is a direction, written as a unit vector.
  int Goto(double x, double y, double z, double i, double j, double k);
  std::string Length(double v) const { return Number(v * scale_); }
  // The length to give for v inches to be written whatever the scale.
  double Unscaled(double v) const { return v / shrink_; }
  // Four decimals, as CL files give them.
  static std::string Number(double v);
  const std::string& Text() const { return text_; }

 private:
  double scale_, shrink_;
  std::string text_;
  int lines_ = 0;
};

struct GeneratedProgram {
  std::string name;  // "NNNN-kind", a file name without its extension
  std::string text;  // the program, one statement a line
};

// Program number index of the corpus of the seed; its kind goes round the
// kinds in turn. At a scale below 1 the program is the same one drawn
// smaller: stock, fixtures, cutters and motions shrink, the hair-wide
// offsets from surfaces do not (the verdict's resolution does not shrink
// with the part), so its cases stay while the runs cost far less.
GeneratedProgram GenerateClProgram(std::uint64_t seed, int index, double scale = 1.0);

// The cutter and holder libraries that the generated programs' PPRINT/FORM
// and PPRINT/HOLDER statements name, in inches at the programs' scale: to
// be written as tools.lib and holder.lib where the run looks for its
// libraries.
std::string GeneratedCutterLibrary(double scale = 1.0);
std::string GeneratedHolderLibrary(double scale = 1.0);

// The seed that the tests and the corpus script use unless told otherwise.
inline constexpr std::uint64_t kCorpusSeed = 20261213;
// The scale of the tests' short programs; the corpus script's are full size.
inline constexpr double kShortProgramScale = 0.25;
