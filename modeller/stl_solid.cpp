#include "modeller/stl_solid.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/bounded_line.h"
#include "foundation/decimal_number.h"
#include "modeller/face_builders.h"
#include "modeller/length_units.h"
#include "modeller/model.h"
#include "modeller/point_tolerance.h"
#include "modeller/vertex.h"

namespace {

const char* UnitWord(std::int32_t unit) {
  switch (unit) {
    case 1:
      return "mm";
    case 2:
      return "cm";
    case 3:
      return "Meter";
    case 4:
      return "Feet";
    default:
      return "Inch";
  }
}

// The file's lines, counted as they are read.
class StlLines {
 public:
  StlLines(const char* path, std::int32_t& lineNumber) : in_(path), lineNumber_(lineNumber) {}
  bool IsOpen() const { return in_.is_open(); }

  // The words of the next line; false past the end of the file and from a
  // line longer than kMaxLine on.
  bool Next(std::vector<std::string>& words) {
    words.clear();
    if (tooLong_) return false;
    ++lineNumber_;
    std::string line;
    const LineRead read = ReadBoundedLine(in_, line, kMaxLine);
    tooLong_ = read == LineRead::kTooLong;
    if (read != LineRead::kLine) return false;
    std::string word;
    for (const char c : line) {
      if (std::isspace(static_cast<unsigned char>(c))) {
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
      } else {
        word += c;
      }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return true;
  }

 private:
  static constexpr std::size_t kMaxLine = 10000;

  std::ifstream in_;
  std::int32_t& lineNumber_;
  bool tooLong_ = false;
};

// Whether the first word begins with keyword, in any case.
bool Begins(const std::vector<std::string>& words, const char* keyword) {
  if (words.empty()) return false;
  const std::string& word = words[0];
  for (size_t i = 0; keyword[i] != '\0'; ++i) {
    if (i >= word.size() ||
        std::toupper(static_cast<unsigned char>(word[i])) != static_cast<unsigned char>(keyword[i])) {
      return false;
    }
  }
  return true;
}

// The word at index as a finite decimal number; false when it is missing or
// no number.
bool Number(const std::vector<std::string>& words, size_t index, double& value) {
  value = 0.0;
  return index < words.size() && ReadLeadingDecimal(words[index].c_str(), value);
}

// The facet normal as written; a missing one, or none at all, leaves the
// face to take its side from the order of its vertices.
Vector3 FacetNormal(const std::vector<std::string>& words, Vertex* const corners[3]) {
  double n[3];
  for (int i = 0; i < 3; ++i) Number(words, 2 + i, n[i]);
  Vector3 normal(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]));
  if (normal.Dot(normal) > 0.0) return normal;
  const Vector3& a = corners[0]->point;
  return corners[1]->point.Subtract(a).Cross(corners[2]->point.Subtract(a));
}

// Finds a facet corner among the vertices read so far as the model's
// vertex search would (the last one within the point tolerance), through a
// grid of cells no smaller than the tolerance, so that large files do not
// search every vertex for every corner.
class CornerIndex {
 public:
  explicit CornerIndex(Model* model) : model_(model) {}

  Vertex* FindOrAdd(const Vector3& point) {
    const Cell home = CellOf(point);
    int found = -1;
    for (double dx = -1; dx <= 1; ++dx) {
      for (double dy = -1; dy <= 1; ++dy) {
        for (double dz = -1; dz <= 1; ++dz) {
          const auto cell = cells_.find(Cell{home.x + dx, home.y + dy, home.z + dz});
          if (cell == cells_.end()) continue;
          for (const int index : cell->second) {
            if (index > found && Coincides(model_->vertices.GetAt(index)->point, point)) {
              found = index;
            }
          }
        }
      }
    }
    if (found >= 0) return model_->vertices.GetAt(found);
    Vertex* vertex;
    VertexFindOrAdd(model_, point, vertex, false);
    cells_[home].push_back(model_->vertices.GetCount() - 1);
    return vertex;
  }

 private:
  struct Cell {
    double x, y, z;
    bool operator==(const Cell&) const = default;
  };
  struct CellHash {
    size_t operator()(const Cell& c) const {
      const std::hash<double> h;
      return h(c.x) ^ (h(c.y) * 31) ^ (h(c.z) * 131);
    }
  };
  static constexpr double kCellSize = 2.0 * kPointTolerance;

  static Cell CellOf(const Vector3& p) {
    return Cell{std::floor(p.x / kCellSize), std::floor(p.y / kCellSize),
                std::floor(p.z / kCellSize)};
  }

  Model* model_;
  std::unordered_map<Cell, std::vector<int>, CellHash> cells_;
};

}  // namespace

StlSolid::StlSolid(String name, const char* fileName, std::int32_t unit)
    : Solid(name), fileName(fileName), unit(unit) {
  state = 1;
}

void StlSolid::Dump(std::FILE* stream, int) { WriteDump(stream, "Sla Model Dump\n", ""); }

void StlSolid::WriteStatement(std::FILE* out) {
  const char* file = fileName.CharAt(0);
  std::fprintf(out, "\t%s = StlSolid(%s, %s)\n", NameText(), file ? file : "", UnitWord(unit));
  WritePlacement(out);
}

std::int16_t StlSolid::BuildModel(Model*& out) {
  lineNumber = 0;
  const char* path = fileName.CharAt(0);
  StlLines lines(path ? path : "", lineNumber);
  std::vector<std::string> words;
  if (!lines.IsOpen() || !lines.Next(words) || !Begins(words, "SOLID")) return -2;

  const double factor = LengthUnitFactor(unit);
  auto* built = new Model(100, 100, 100, 100);
  Adopt(built);
  CornerIndex corners(built);
  // The lines after a facet line: "outer loop", three vertices, then the
  // endloop and endfacet lines, which are not looked at.
  const auto readFacetBody = [&](const std::vector<std::string>& facet) {
    std::vector<std::string> words;
    if (!lines.Next(words) || !Begins(words, "OUTER")) return false;
    Vertex* facetCorners[3];
    for (Vertex*& corner : facetCorners) {
      double x, y, z;
      if (!lines.Next(words) || !Begins(words, "VERTEX") || !Number(words, 1, x) ||
          !Number(words, 2, y) || !Number(words, 3, z)) {
        return false;
      }
      const Vector3 point(static_cast<float>(x * factor), static_cast<float>(y * factor),
                          static_cast<float>(z * factor));
      if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        return false;
      }
      corner = corners.FindOrAdd(point);
    }
    // A facet whose corners merged into one another makes no face.
    Face* face;
    MakeTriangleFace(built, facetCorners[0], facetCorners[1], facetCorners[2],
                     FacetNormal(facet, facetCorners), face);
    lines.Next(words);
    lines.Next(words);
    return true;
  };

  while (lines.Next(words)) {
    if (Begins(words, "ENDSOLID")) {
      // The box is needed by the interference test's first filter.
      built->ComputeBbox();
      out = built;
      return 1;
    }
    if (!Begins(words, "FACET") || !readFacetBody(words)) break;
  }
  Discard(built);
  return -2;
}
