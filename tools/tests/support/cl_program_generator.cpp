#include "tools/tests/support/cl_program_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <sstream>

std::uint64_t ProgramRandom::Next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

double ProgramRandom::Uniform(double low, double high) {
  return low + (high - low) * static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

int ProgramRandom::Below(int count) { return static_cast<int>(Next() % static_cast<std::uint64_t>(count)); }

int ClProgramWriter::Statement(const std::string& text) {
  text_ += text + "\n";
  return ++lines_;
}

int ClProgramWriter::Lengths(const std::string& keyword, std::initializer_list<double> values) {
  std::string line = keyword + "/";
  for (double v : values) line += (line.back() == '/' ? "" : ",") + Number(v * scale_);
  return Statement(line);
}

int ClProgramWriter::Goto(double x, double y, double z, double i, double j, double k) {
  const double n = std::sqrt(i * i + j * j + k * k);
  return Statement("GOTO/" + Number(x * scale_) + "," + Number(y * scale_) + "," + Number(z * scale_) + "," +
                   Number(i / n) + "," + Number(j / n) + "," + Number(k / n));
}

std::string ClProgramWriter::Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", v);
  return std::string(text) == "-0.0000" ? "0.0000" : text;
}

namespace {

constexpr double kPi = std::numbers::pi;

struct Box {
  double lo[3], hi[3];
  double Top() const { return hi[2]; }
};

struct Scene {
  ProgramRandom& random;
  ClProgramWriter& program;
  Box stock{};
  bool cylinder = false;  // a cylinder stock standing on z, inside the box
  bool jaw = false;       // a vise jaw against the stock's +x face
  double jawTop = 0.0;
  double toolRadius = 0.25;
  double safe = 0.0;  // a height above everything
};

// Offsets that put a motion a hair inside or outside a surface, or well
// clear of it: as written whatever the program's scale, since they are
// set by the verdict's resolution, not by the part.
double Near(ProgramRandom& random, const ClProgramWriter& program) {
  static constexpr double kHairs[] = {0.0, 0.0005, -0.0005, 0.001, -0.001, 0.002, -0.002,
                                      0.0021, -0.0021, 0.003, -0.003, 0.005, -0.005};
  if (random.Chance(0.25)) return program.Unscaled(random.Uniform(-0.05, 0.05));
  return program.Unscaled(kHairs[random.Below(static_cast<int>(std::size(kHairs)))]);
}

// A point of the stock's plan, margin inside its edges.
void PointInside(Scene& s, double margin, double& x, double& y) {
  for (int n = 0; n < 2; ++n) {
    const double low = s.stock.lo[n] + margin, high = s.stock.hi[n] - margin;
    (n == 0 ? x : y) = low < high ? s.random.Uniform(low, high) : (s.stock.lo[n] + s.stock.hi[n]) / 2;
  }
}

void MakeStock(Scene& s, bool allowCylinder) {
  ProgramRandom& r = s.random;
  const double origin[3] = {r.Chance(0.5) ? 0.0 : r.Uniform(-2, 2), r.Chance(0.5) ? 0.0 : r.Uniform(-2, 2),
                            r.Chance(0.6) ? 0.0 : r.Uniform(-1.5, 0.5)};
  const double size[3] = {r.Uniform(1.5, 4.5), r.Uniform(1.5, 4.0), r.Uniform(0.5, 1.5)};
  for (int n = 0; n < 3; ++n) {
    s.stock.lo[n] = origin[n];
    s.stock.hi[n] = origin[n] + size[n];
  }
  s.cylinder = allowCylinder && r.Chance(0.3);
  if (s.cylinder) {
    const double radius = std::min(size[0], size[1]) / 2;
    const double cx = origin[0] + radius, cy = origin[1] + radius;
    s.stock.hi[0] = cx + radius;
    s.stock.hi[1] = cy + radius;
    s.program.Lengths("CYL", {cx, cy, s.stock.lo[2], cx, cy, s.stock.hi[2], radius});
  } else {
    s.program.Lengths("CBOX", {s.stock.lo[0], s.stock.lo[1], s.stock.lo[2], s.stock.hi[0], s.stock.hi[1],
                               s.stock.hi[2]});
  }
}

// A vise jaw against the +x face, a clamp post on the top, a base plate,
// or none; a jaw for certain when asked.
void MakeFixtures(Scene& s, bool jawWanted) {
  ProgramRandom& r = s.random;
  const Box& b = s.stock;
  const int kind = jawWanted ? 0 : r.Below(5);
  if (kind == 0) {
    s.jaw = true;
    s.jawTop = b.hi[2] + r.Uniform(-0.3, 0.3);
    const double wide = r.Uniform(0.0, 0.5);
    s.program.Lengths("FCBOX", {b.hi[0], b.lo[1] - wide, b.lo[2], b.hi[0] + r.Uniform(0.3, 0.8), b.hi[1] + wide,
                                s.jawTop});
  } else if (kind == 1) {
    const double x = r.Chance(0.5) ? b.lo[0] + 0.3 : b.hi[0] - 0.3, y = r.Chance(0.5) ? b.lo[1] + 0.3 : b.hi[1] - 0.3;
    s.program.Lengths("FCYL", {x, y, b.hi[2], x, y, b.hi[2] + r.Uniform(0.2, 0.6), r.Uniform(0.15, 0.3)});
  } else if (kind == 2) {
    s.program.Lengths("FCBOX", {b.lo[0] - 0.5, b.lo[1] - 0.5, b.lo[2] - r.Uniform(0.2, 0.5), b.hi[0] + 0.5,
                                b.hi[1] + 0.5, b.lo[2]});
  }
}

// A milling cutter; tapered and library form cutters when allowed, a
// holder sometimes. The group's radius goes into the scene.
void MakeCutter(Scene& s, bool allowForm) {
  ProgramRandom& r = s.random;
  ClProgramWriter& p = s.program;
  if (r.Chance(0.3)) p.Statement(r.Chance(0.5) ? "PPRINT/HOLDER,COLLET" : "PPRINT/HOLDER,SHRINKFIT");
  const int kind = r.Below(allowForm ? 5 : 3);
  const double d = r.Uniform(0.125, 0.75), h = r.Uniform(1.0, 3.0);
  s.toolRadius = d / 2;
  switch (kind) {
    case 0:
      p.Lengths("CUTTER", {d, 0, 0, 0, 0, 0, h});
      break;
    case 1:
      p.Lengths("CUTTER", {d, d / 2, 0, 0, 0, 0, h});
      break;
    case 2:
      p.Lengths("CUTTER", {d, d * r.Uniform(0.1, 0.4), 0, 0, 0, 0, h});
      break;
    case 3: {
      // A taper mill: the side leans out (B < 0) or in (B > 0).
      const double taper = r.Chance(0.5) ? -r.Uniform(3, 12) : r.Uniform(3, 8);
      p.Statement("CUTTER/" + p.Length(d) + "," + p.Length(d * r.Uniform(0, 0.3)) + ",0,0,0," +
                  ClProgramWriter::Number(taper) + "," + p.Length(h));
      if (taper < 0) s.toolRadius += h * std::tan(-taper * kPi / 180);
      break;
    }
    default: {
      static constexpr const char* kForms[] = {"VBIT", "DOVETAIL", "BALLFORM"};
      static constexpr double kRadii[] = {0.25, 0.35, 0.2};
      const int form = r.Below(3);
      p.Statement(std::string("PPRINT/FORM,") + kForms[form]);
      s.toolRadius = kRadii[form];
      return;
    }
  }
  if (r.Chance(0.5)) p.Statement("LOADTL/" + std::to_string(1 + r.Below(9)));
}

// Up to the safe height, at rapid.
void Retract(Scene& s, double x, double y) {
  s.program.Rapid();
  s.program.Goto(x, y, s.safe);
}

// A slot fed in one to three pieces, then a rapid back along it at its
// depth or a hair off it.
void SlotRetracedAtRapid(Scene& s) {
  ProgramRandom& r = s.random;
  ClProgramWriter& p = s.program;
  double x0, y0;
  PointInside(s, 0.2, x0, y0);
  const double angle = r.Uniform(0, 2 * kPi), length = r.Uniform(0.5, 3.0);
  const double dx = std::cos(angle) * length, dy = std::sin(angle) * length;
  const double z = s.stock.Top() - r.Uniform(0.02, 0.6);
  p.Rapid();
  p.Goto(x0, y0, s.safe);
  p.Goto(x0, y0, z);
  const int pieces = 1 + r.Below(3);
  for (int n = 1; n <= pieces; ++n) {
    const double t = n == pieces ? 1.0 : r.Uniform(0.2, 0.9) * n / pieces;
    p.Goto(x0 + dx * t, y0 + dy * t, z);
  }
  const double back = r.Chance(0.3) ? r.Uniform(-0.3, 0.0) : r.Uniform(0.0, 0.9);
  const double side = r.Chance(0.5) ? 0.0 : Near(r, p), lift = r.Chance(0.5) ? 0.0 : Near(r, p);
  p.Rapid();
  p.Goto(x0 + dx * back - std::sin(angle) * side, y0 + dy * back + std::cos(angle) * side, z + lift);
  Retract(s, x0 + dx * back, y0 + dy * back);
}

// A hole pecked down: after each peck a rapid out and a rapid back down to
// the depth reached, or a hair off it.
void Pecks(Scene& s) {
  ProgramRandom& r = s.random;
  ClProgramWriter& p = s.program;
  double x, y;
  PointInside(s, 0.3, x, y);
  const double top = s.stock.Top(), above = top + r.Uniform(0.02, 0.1);
  const double step = r.Uniform(0.05, 0.3);
  const int pecks = 2 + r.Below(4);
  p.Rapid();
  p.Goto(x, y, s.safe);
  p.Rapid();
  p.Goto(x, y, above);
  double reached = top;
  for (int n = 0; n < pecks; ++n) {
    reached -= step;
    p.Goto(x, y, reached);
    p.Rapid();
    p.Goto(x, y, above);
    if (n + 1 < pecks) {
      const double jitter = r.Chance(0.3) ? Near(r, p) : 0.0;
      p.Rapid();
      p.Goto(x + jitter, y, reached + (r.Chance(0.5) ? 0.0 : Near(r, p)));
    }
  }
  Retract(s, x, y);
}

// A helix down into the stock by straight pieces, a circle at the bottom,
// then a rapid to the centre and out.
void Helix(Scene& s) {
  ProgramRandom& r = s.random;
  ClProgramWriter& p = s.program;
  const double radius = r.Uniform(0.05, 0.6);
  double cx, cy;
  PointInside(s, radius + 0.2, cx, cy);
  const double pitch = r.Uniform(0.02, 0.15), turns = r.Uniform(1.0, 3.0);
  const double step = (r.Chance(0.5) ? 10.0 : 25.0) * kPi / 180, start = r.Uniform(0, 2 * kPi);
  const double top = s.stock.Top() + 0.05, bottom = top - pitch * turns;
  p.Rapid();
  p.Goto(cx + radius * std::cos(start), cy + radius * std::sin(start), s.safe);
  p.Goto(cx + radius * std::cos(start), cy + radius * std::sin(start), top);
  const int pieces = static_cast<int>(std::ceil((turns + 1) * 2 * kPi / step));
  for (int n = 1; n <= pieces; ++n) {
    const double a = start + n * step, z = std::max(bottom, top - pitch * (n * step) / (2 * kPi));
    p.Goto(cx + radius * std::cos(a), cy + radius * std::sin(a), z);
  }
  p.Rapid();
  p.Goto(cx, cy, bottom + (r.Chance(0.5) ? 0.0 : Near(r, p)));
  Retract(s, cx, cy);
}

// A groove whose tool axis swings from one side to the other, a retract
// whose axis swings upright, and a rapid back along the groove.
void FiveAxisSwings(Scene& s) {
  ProgramRandom& r = s.random;
  ClProgramWriter& p = s.program;
  p.Statement("MULTAX/ON");
  double x0, y0;
  PointInside(s, 0.3, x0, y0);
  const double x1 = s.jaw ? s.stock.hi[0] - s.toolRadius + Near(r, p) : s.stock.lo[0] + r.Uniform(0.3, 0.9) *
                                                                                    (s.stock.hi[0] - s.stock.lo[0]);
  const double lean = r.Uniform(0.1, 0.7), z = s.stock.Top() - r.Uniform(0.02, 0.4);
  const bool alongX = r.Chance(0.7);
  p.Rapid();
  p.Goto(x0, y0, s.safe, -lean, 0, 1);
  p.Goto(x0, y0, z, -lean, 0, 1);
  const int points = 2 + r.Below(4);
  for (int n = 1; n <= points; ++n) {
    const double t = static_cast<double>(n) / points;
    const double x = alongX ? x0 + (x1 - x0) * t : x0, y = alongX ? y0 : y0 + r.Uniform(-0.3, 0.3) * n;
    p.Goto(x, y, z - r.Uniform(0, 0.05), -lean + 2 * lean * t, alongX ? 0 : lean * t, 1);
  }
  const double endX = alongX ? x1 : x0, endY = alongX ? y0 : y0 + r.Uniform(-0.3, 0.3) * points;
  if (r.Chance(0.5)) p.Rapid();
  p.Goto(endX, endY, z + r.Uniform(0.2, 0.8), 0, 0, 1);
  p.Rapid();
  p.Goto(x0 + (endX - x0) * r.Uniform(0, 0.5), y0, z + (r.Chance(0.5) ? 0.05 : Near(r, p)), r.Uniform(-lean, lean), 0,
         1);
  p.Rapid();
  p.Goto(x0, y0, s.safe, 0, 0, 1);
}

// A pocket cleared in rows, then rapids inside it at its floor or a hair
// above, and sometimes one out through its wall.
void Pocket(Scene& s) {
  ProgramRandom& r = s.random;
  ClProgramWriter& p = s.program;
  const double tool = s.toolRadius;
  double x0, y0;
  PointInside(s, tool + 0.3, x0, y0);
  const double width = r.Uniform(0.2, 1.2), depth = r.Uniform(0.3, 1.0);
  const double x1 = std::min(x0 + width, s.stock.hi[0] - tool), y1 = std::min(y0 + depth, s.stock.hi[1] - tool);
  const double floor = s.stock.Top() - r.Uniform(0.05, 0.4), stepover = 2 * tool * r.Uniform(0.5, 0.95);
  p.Rapid();
  p.Goto(x0, y0, s.safe);
  p.Goto(x0, y0, floor);
  bool right = true;
  for (double y = y0;; y = std::min(y + stepover, y1)) {
    p.Goto(right ? x1 : x0, y, floor);
    right = !right;
    if (y >= y1) break;
    p.Goto(right ? x0 : x1, std::min(y + stepover, y1), floor);
  }
  for (int n = 0, rapids = 1 + r.Below(3); n < rapids; ++n) {
    p.Rapid();
    p.Goto(r.Uniform(x0, x1), r.Uniform(y0, y1), floor + (r.Chance(0.5) ? 0.0 : std::fabs(Near(r, p))));
  }
  if (r.Chance(0.4)) {
    p.Rapid();
    p.Goto(x1 + tool + r.Uniform(0.0, 0.3), r.Uniform(y0, y1), floor + r.Uniform(0, 0.05));
  }
  Retract(s, x0, y0);
}

// Passes along the vise jaw's face a hair inside or outside it, one again
// along its own gouge, and one leaving the face at a slant.
void FixtureShave(Scene& s) {
  ProgramRandom& r = s.random;
  ClProgramWriter& p = s.program;
  const double face = s.stock.hi[0], tool = s.toolRadius;
  const double z = std::min(s.jawTop, s.stock.Top()) - r.Uniform(0.05, 0.5);
  const double y0 = s.stock.lo[1] + r.Uniform(0.1, 0.5), y1 = s.stock.hi[1] - r.Uniform(0.1, 0.5);
  const double x = face - tool + Near(r, p);
  p.Rapid();
  p.Goto(x, y0, s.safe);
  p.Goto(x, y0, z);
  p.Goto(x, y1, z);
  if (r.Chance(0.5)) {
    p.Rapid();
    p.Goto(x - (r.Chance(0.5) ? 0.0 : std::fabs(Near(r, p))), y0 + r.Uniform(0, 0.3), z);
  } else {
    p.Goto(x, y0 + r.Uniform(0, 0.3), z + r.Uniform(0, 0.1));
  }
  const double slant = r.Uniform(0.05, 0.6);
  p.Goto(x - 0.02, y1 - slant, z);
  p.Goto(x - slant, y1 - slant / 2, z);
  Retract(s, x - slant, y1 - slant / 2);
}

// Deep cuts that reach the part above the flute or the holder, a form
// cutter leaning over the stock, and straight retracts up its axis.
void FormCuts(Scene& s) {
  ProgramRandom& r = s.random;
  ClProgramWriter& p = s.program;
  double x0, y0, x1, y1;
  PointInside(s, 0.2, x0, y0);
  PointInside(s, 0.2, x1, y1);
  const double z = s.stock.Top() - r.Uniform(0.05, 1.6);
  p.Rapid();
  p.Goto(x0, y0, s.safe);
  p.Goto(x0, y0, z);
  p.Goto(x1, y1, z);
  Retract(s, x1, y1);
  if (r.Chance(0.6)) {
    // Leaning: the tip passes a little above the top, or a hair into it.
    const double lean = r.Uniform(0.2, 0.8), clear = r.Chance(0.5) ? r.Uniform(0.1, 0.4) : Near(r, p);
    p.Statement("MULTAX/ON");
    p.Rapid();
    p.Goto(x0, y1, s.safe + 1, lean, 0, 1);
    p.Goto(x0, y1, s.stock.Top() + clear, lean, 0, 1);
    p.Goto(x1, y0, s.stock.Top() + clear, lean, 0, 1);
    const double up = r.Uniform(0.3, 1.0);
    const double n = std::sqrt(lean * lean + 1);
    p.Rapid();
    p.Goto(x1 + up * lean / n, y0, s.stock.Top() + clear + up / n, lean, 0, 1);
    p.Statement("MULTAX/OFF");
    p.Rapid();
    p.Goto(x1, y0, s.safe + 1);
  }
}

// A random rapid across the stock at any height: some pass over it, some
// through it.
void WildRapid(Scene& s) {
  ProgramRandom& r = s.random;
  double x0, y0, x1, y1;
  PointInside(s, -0.5, x0, y0);
  PointInside(s, -0.5, x1, y1);
  const double z = s.stock.Top() + (r.Chance(0.5) ? r.Uniform(-0.3, 0.3) : Near(r, s.program));
  s.program.Rapid();
  s.program.Goto(x0, y0, s.safe);
  s.program.Rapid();
  s.program.Goto(x0, y0, z);
  s.program.Rapid();
  s.program.Goto(x1, y1, z);
  Retract(s, x1, y1);
}

// A bar turned on the z axis: facing, turning passes each followed by a
// rapid back along the turned face or a hair off it, and a groove plunged
// and left at rapid; a chuck behind the bar sometimes.
void Turning(ProgramRandom& r, ClProgramWriter& p) {
  const double radius = r.Uniform(0.5, 1.5), length = r.Uniform(2.0, 4.0);
  p.Lengths("CYL", {0, 0, 0, 0, 0, length, radius});
  if (r.Chance(0.4)) p.Lengths("FCYL", {0, 0, -1.0, 0, 0, r.Uniform(0.0, 0.05), radius + 0.5});
  switch (r.Below(5)) {
    case 0:
      p.Statement("PPRINT/TURN,DIAMOND," + p.Length(r.Uniform(0.01, 0.05)) + "," + p.Length(r.Uniform(0.25, 0.5)) +
                  "," + ClProgramWriter::Number(r.Chance(0.5) ? 55 : 35) + "," + ClProgramWriter::Number(r.Uniform(30, 60)));
      break;
    case 1:
      p.Statement("PPRINT/TURN,SQUARE," + p.Length(r.Uniform(0.01, 0.05)) + "," + p.Length(r.Uniform(0.25, 0.5)) +
                  "," + ClProgramWriter::Number(r.Uniform(0, 45)));
      break;
    case 2:
      p.Statement("PPRINT/TURN,TRIANGLE," + p.Length(r.Uniform(0.01, 0.05)) + "," + p.Length(r.Uniform(0.25, 0.5)) +
                  "," + ClProgramWriter::Number(r.Uniform(0, 60)));
      break;
    case 3:
      p.Statement("PPRINT/TURN,CIRCLE," + p.Length(r.Uniform(0.1, 0.4)));
      break;
    default:
      p.Statement("PPRINT/TURN,GROOVE," + p.Length(r.Uniform(0.005, 0.02)) + "," + p.Length(r.Uniform(0.06, 0.2)) +
                  "," + p.Length(r.Uniform(0.3, 0.6)));
      break;
  }
  const double out = radius + 0.2, end = length + 0.1;
  const double face = length - r.Uniform(0.01, 0.1);
  p.Rapid();
  p.Goto(out, 0, end);
  p.Goto(out, 0, face);
  p.Goto(-0.02, 0, face);
  p.Goto(-0.02, 0, end);
  double x = radius;
  for (int pass = 0, passes = 1 + r.Below(3); pass < passes; ++pass) {
    x -= r.Uniform(0.02, 0.2);
    const double to = r.Uniform(0.3, 0.8) * length;
    p.Rapid();
    p.Goto(x + 0.05, 0, end);
    p.Goto(x, 0, face + 0.05);
    p.Goto(x, 0, to);
    p.Goto(x + 0.05, 0, to);
    p.Rapid();
    p.Goto(x + (r.Chance(0.5) ? 0.0 : Near(r, p)), 0, r.Chance(0.5) ? face + 0.05 : to + r.Uniform(0, 0.5));
    p.Rapid();
    p.Goto(out, 0, end);
  }
  const double at = r.Uniform(0.2, 0.6) * length;
  p.Rapid();
  p.Goto(out, 0, at);
  p.Goto(x - r.Uniform(0.05, 0.3), 0, at);
  p.Rapid();
  p.Goto(out + (r.Chance(0.5) ? 0.0 : Near(r, p)), 0, at + (r.Chance(0.6) ? 0.0 : Near(r, p)));
}

enum class Kind { kSlot, kPecks, kHelix, kFiveAxis, kPocket, kFixtureShave, kFormCutter, kTurning, kCount };

constexpr const char* kKindNames[] = {"slot", "pecks", "helix", "five-axis", "pocket", "fixture", "form", "turning"};

// A milling program of the kind: stock, fixtures, a cutter, the kind's
// motions, sometimes a second piece of them and a wild rapid.
void MillingProgram(Kind kind, ProgramRandom& r, ClProgramWriter& p) {
  Scene s{r, p};
  MakeStock(s, kind != Kind::kFixtureShave);
  MakeFixtures(s, kind == Kind::kFixtureShave);
  s.safe = std::max(s.stock.Top(), s.jawTop) + r.Uniform(0.2, 1.0);
  MakeCutter(s, kind == Kind::kFormCutter);
  p.Rapid();
  p.Goto(s.stock.lo[0] - 1, s.stock.lo[1] - 1, s.safe);
  for (int round = 0, rounds = r.Chance(0.3) ? 2 : 1; round < rounds; ++round) {
    switch (kind) {
      case Kind::kSlot: SlotRetracedAtRapid(s); break;
      case Kind::kPecks: Pecks(s); break;
      case Kind::kHelix: Helix(s); break;
      case Kind::kFiveAxis: FiveAxisSwings(s); break;
      case Kind::kPocket: Pocket(s); break;
      case Kind::kFixtureShave: FixtureShave(s); break;
      default: FormCuts(s); break;
    }
  }
  if (r.Chance(0.4)) WildRapid(s);
}

// A library's text with every number of its entries, all of them
// lengths, multiplied by the scale; its comment lines as they are.
std::string ScaledNumbers(const std::string& text, double scale) {
  std::istringstream lines(text);
  std::string scaled;
  for (std::string line; std::getline(lines, line); scaled += "\n") {
    if (line.starts_with("!")) {
      scaled += line;
      continue;
    }
    std::istringstream words(line);
    std::string word;
    for (bool first = true; words >> word; first = false) {
      char* rest = nullptr;
      const double value = std::strtod(word.c_str(), &rest);
      scaled += (first ? "" : " ") + (*rest == '\0' ? ClProgramWriter::Number(value * scale) : word);
    }
  }
  return scaled;
}

}  // namespace

GeneratedProgram GenerateClProgram(std::uint64_t seed, int index, double scale) {
  ProgramRandom random(seed ^ (0x9e3779b97f4a7c15ull * static_cast<std::uint64_t>(index + 1)));
  const Kind kind = static_cast<Kind>(index % static_cast<int>(Kind::kCount));
  const bool metric = kind != Kind::kFormCutter && random.Chance(0.2);
  ClProgramWriter p(metric, scale);
  char name[64];
  std::snprintf(name, sizeof name, "%04d-%s", index, kKindNames[static_cast<int>(kind)]);
  p.Statement(std::string("PARTNO GENERATED ") + name);
  p.Statement(metric ? "UNITS/MM" : "UNITS/INCHES");
  if (kind == Kind::kTurning)
    Turning(random, p);
  else
    MillingProgram(kind, random, p);
  p.Statement("FINI");
  return {name, p.Text()};
}

std::string GeneratedCutterLibrary(double scale) {
  return ScaledNumbers("! form cutters of the generated programs, in inches\n"
                       "Name VBIT flute 0.8\nPoint 0 0\nPoint 0.25 0.25\nPoint 0.25 2\nPoint 0 2\n"
                       "Name DOVETAIL flute 0.6\nPoint 0 0\nPoint 0.35 0\nPoint 0.2 0.25\nPoint 0.2 2\nPoint 0 2\n"
                       "Name BALLFORM flute 1.2\nPoint 0 0\nArc 0 0.2 0.2\nPoint 0.2 0.2\nPoint 0.2 2.5\nPoint 0 2.5\n",
                       scale);
}

std::string GeneratedHolderLibrary(double scale) {
  return ScaledNumbers("! holders of the generated programs, in inches\n"
                       "Name COLLET MountingLength 0.9\nPoint 0 0\nPoint 0.6 0\nPoint 0.6 1.5\nPoint 0 1.5\n"
                       "Name SHRINKFIT MountingLength 0.7\nPoint 0 0\nPoint 0.3 0\nPoint 0.6 1.2\nPoint 0 1.2\n",
                       scale);
}
