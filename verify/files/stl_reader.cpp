#include "verify/files/stl_reader.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "foundation/regular_file.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/node_pools.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "foundation/bounded_line.h"
#include "foundation/decimal_number.h"
#include "resources/string_table.h"
#include "verify/view/view_drawing.h"

namespace {

constexpr long kHeaderBytes = 84;
constexpr long kTriangleBytes = 50;
constexpr std::uint32_t kMostBinaryTriangles = 100000;
constexpr std::size_t kMaxLine = 10000;

std::uint32_t LittleEndian32(const unsigned char* bytes) {
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t(bytes[3]) << 24);
}

float LittleEndianFloat(const unsigned char* bytes) {
  std::uint32_t bits = LittleEndian32(bytes);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Parses count decimal numbers within the range of a float from text,
// each after blanks; false when one is missing.
bool ParseNumbers(const char* text, float* values, int count) {
  for (int i = 0; i < count; ++i) {
    text += std::strspn(text, " \t");
    double value = 0;
    if (!ReadLeadingDecimal(text, value, &text) || !FitsFloat(value)) return false;
    values[i] = static_cast<float>(value);
  }
  return true;
}

class StlReader {
 public:
  StlReader(const std::string& path, std::uint16_t solidType, const float* transform)
      : path_(path), solidType_(solidType), transform_(transform) {}

  ~StlReader() {
    if (file_ != nullptr) std::fclose(file_);
  }

  void Read() {
    std::string reason;
    file_ = OpenRegularFile(path_, "rb", reason);
    if (file_ == nullptr) {
      ReportMessage(FormatMessageText(IDS_STL_OPEN_FAILED, path_.c_str(), reason.c_str()));
      return;
    }
    std::uint32_t count = 0;
    const bool finished = IsBinary(count) ? ReadBinary(count) : ReadAscii();
    FinishFace();
    DropEmptyNodes();
    if (!finished) return;
    ShowStatusText(FormatMessageText(IDS_STL_POLYGONS_READ, polygons_, path_.c_str()));
    if (ncEngine.engineMode == kNcModeSetup) RedrawAllWindows();
  }

 private:
  bool IsBinary(std::uint32_t& count) {
    if (std::fseek(file_, 0, SEEK_END) != 0) return false;
    const long size = std::ftell(file_);
    if (size < kHeaderBytes || std::fseek(file_, 80, SEEK_SET) != 0) return false;
    if (!ReadStlTriangleCount(file_, count) || count == 0) return false;
    return count <= kMostBinaryTriangles || kHeaderBytes + kTriangleBytes * static_cast<long long>(count) == size;
  }

  bool ReadBinary(std::uint32_t count) {
    if (!NewNode()) return false;
    node_->primitive = CopyOfPath();
    if (node_->primitive == nullptr) return OutOfMemory();
    for (std::uint32_t i = 0; i < count; ++i) {
      unsigned char record[kTriangleBytes];
      if (std::fread(record, 1, sizeof record, file_) != sizeof record) {
        ReportMessage(FormatMessageText(IDS_STL_SHORT_FILE, path_.c_str(), static_cast<int>(i),
                                        static_cast<int>(count)));
        return false;
      }
      float values[12];
      for (int v = 0; v < 12; ++v) {
        values[v] = LittleEndianFloat(record + 4 * v);
        if (!std::isfinite(values[v])) {
          ReportMessage(FormatMessageText(IDS_STL_BAD_NUMBER, path_.c_str(), static_cast<int>(i + 1)));
          return false;
        }
      }
      if (!NewFace(values)) return OutOfMemory();
      ++polygons_;
      for (int v = 1; v <= 3; ++v)
        if (!AppendVertex(values + 3 * v, false)) return OutOfMemory();
      FinishFace();
    }
    return true;
  }

  bool ReadAscii() {
    std::rewind(file_);
    std::string line;
    int lineNumber = 0;
    for (LineRead read; (read = ReadBoundedLine(file_, line, kMaxLine)) != LineRead::kEnd;) {
      ++lineNumber;
      if (read == LineRead::kTooLong) {
        ReportMessage(FormatMessageText(IDS_LINE_TOO_LONG, lineNumber, path_.c_str(), static_cast<int>(kMaxLine)));
        return false;
      }
      std::size_t first = line.find_first_not_of(" \t");
      if (first == std::string::npos) continue;
      std::string text = line.substr(first);
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      std::string_view view(text);
      if (view.starts_with("solid")) {
        FinishFace();
        if (!NewNode()) return false;
      } else if (view.starts_with("facet normal")) {
        if (node_ == nullptr) return Refuse(IDS_STL_FACET_BEFORE_SOLID, lineNumber);
        float normal[3];
        if (!ParseNumbers(text.c_str() + 12, normal, 3)) return Refuse(IDS_STL_UNKNOWN_DATA, lineNumber);
        FinishFace();
        if (!NewFace(normal)) return OutOfMemory();
        ++polygons_;
      } else if (view.starts_with("vertex")) {
        if (face_ == nullptr) return Refuse(IDS_STL_VERTEX_BEFORE_FACET, lineNumber);
        float point[3];
        if (!ParseNumbers(text.c_str() + 6, point, 3)) return Refuse(IDS_STL_UNKNOWN_DATA, lineNumber);
        if (!AppendVertex(point, true)) return OutOfMemory();
      }
    }
    return true;
  }

  bool Refuse(unsigned id, int lineNumber) {
    ReportMessage(FormatMessageText(id, lineNumber, path_.c_str()));
    return false;
  }

  bool OutOfMemory() {
    ReportMessage(NcText(IDS_OUT_OF_MEMORY));
    return false;
  }

  char* CopyOfPath() {
    auto* copy = static_cast<char*>(nc_malloc(path_.size() + 1));
    if (copy != nullptr) std::memcpy(copy, path_.c_str(), path_.size() + 1);
    return copy;
  }

  bool NewNode() {
    pslist* node = NcAllocZeroed<pslist>();
    if (node == nullptr) return OutOfMemory();
    node->primitiveType = kNcPrimStl;
    node->solidType = solidType_;
    node->userMade = 1;
    node->next = ncEngine.solids;
    ncEngine.solids = node;
    node_ = node;
    face_ = nullptr;
    return true;
  }

  // A face with the given normal at the head of the node's face list.
  bool NewFace(const float normal[3]) {
    float n[3] = {normal[0], normal[1], normal[2]};
    TransformDirection(n);
    face_ = NcNewFace(n[0], n[1], n[2]);
    if (face_ == nullptr) return false;
    face_->next = node_->solid;
    node_->solid = face_;
    return true;
  }

  // Binary files keep the file order; ASCII files link each further vertex
  // right after the first, so three vertices run 1, 3, 2.
  bool AppendVertex(const float point[3], bool afterFirst) {
    float p[3] = {point[0], point[1], point[2]};
    TransformPoint(p);
    SolidEdgeUse* first = face_->loop;
    const float* n = face_->normal;
    SolidEdgeUse* use = NcAppendVertex(face_, p[0], p[1], p[2], n[0], n[1], n[2]);
    if (use == nullptr) return false;
    if (afterFirst && first != nullptr && first->next != use) {
      // Move the new last node from before the first to right after it.
      use->previous->next = first;
      first->previous = use->previous;
      use->next = first->next;
      use->previous = first;
      first->next->previous = use;
      first->next = use;
    }
    return true;
  }

  // A facet of fewer than three vertices bounds nothing and is dropped; a
  // facet given with a zero normal takes the normal of its vertices.
  void FinishFace() {
    if (face_ == nullptr) return;
    SolidFace* face = face_;
    face_ = nullptr;
    if (CountEdgeUses(face) < 3) {
      node_->solid = face->next;
      face->next = nullptr;
      FreeFaceList(face);
      --polygons_;
      return;
    }
    float* n = face->normal;
    if (n[0] != 0.0f || n[1] != 0.0f || n[2] != 0.0f) return;
    SolidEdgeUse* a = face->loop;
    const float* p0 = a->vertex->point;
    const float* p1 = a->next->vertex->point;
    const float* p2 = a->next->next->vertex->point;
    const float u[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    const float v[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
    float c[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const float length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    if (!(length > 0.0f) || !std::isfinite(length)) return;
    for (int i = 0; i < 3; ++i) n[i] = c[i] / length;
    ForEachEdgeUse(face, [n](SolidEdgeUse* use) {
      for (int i = 0; i < 3; ++i) use->vertex->normal[i] = n[i];
    });
  }

  void TransformPoint(float p[3]) const {
    if (transform_ == nullptr) return;
    const float* m = transform_;
    const float x = p[0], y = p[1], z = p[2];
    for (int i = 0; i < 3; ++i) p[i] = x * m[i] + y * m[4 + i] + z * m[8 + i] + m[12 + i];
  }

  void TransformDirection(float d[3]) const {
    if (transform_ == nullptr) return;
    const float* m = transform_;
    const float x = d[0], y = d[1], z = d[2];
    for (int i = 0; i < 3; ++i) d[i] = x * m[i] + y * m[4 + i] + z * m[8 + i];
  }

  // A section without facets would leave a node that no solid can be
  // built for.
  void DropEmptyNodes() {
    pslist** link = &ncEngine.solids;
    while (*link != nullptr && *link != stopNode_) {
      pslist* node = *link;
      if (node->primitiveType == kNcPrimStl && node->solid == nullptr) {
        *link = node->next;
        FreeSolid(node);
      } else {
        link = &node->next;
      }
    }
  }

  std::string path_;
  std::uint16_t solidType_;
  const float* transform_;
  std::FILE* file_ = nullptr;
  pslist* stopNode_ = ncEngine.solids;  // the head before this file
  pslist* node_ = nullptr;
  SolidFace* face_ = nullptr;
  int polygons_ = 0;
};

}  // namespace

bool ReadStlTriangleCount(std::FILE* file, std::uint32_t& count) {
  unsigned char bytes[4];
  if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return false;
  count = LittleEndian32(bytes);
  return true;
}

void ReadStlFile(const std::string& path, std::uint16_t solidType, const float* transform) {
  SetWaitCursor(true);
  StlReader(path, solidType, transform).Read();
  SetWaitCursor(false);
}
