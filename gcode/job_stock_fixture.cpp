#include "gcode/job_stock_fixture.h"

#include <vector>

#include "engine/engine_state.h"
#include "engine/messages.h"
#include "engine/node_pools.h"
#include "engine/primitive_solids.h"
#include "engine/solids_list.h"
#include "gcode/gcode_job.h"
#include "gcode/gcode_text.h"

pslist* pendingJobSolids = nullptr;

namespace {

enum class RecordShape { kBox, kCylinder };

struct RecordKey {
  const char* name;
  RecordShape shape;
  std::uint16_t solidType;
};

constexpr RecordKey kRecordKeys[] = {
    {"StockBox", RecordShape::kBox, kNcSolidStock},
    {"FixtureBox", RecordShape::kBox, kNcSolidFixture},
    {"StockCylinder", RecordShape::kCylinder, kNcSolidStock},
    {"FixtureCylinder", RecordShape::kCylinder, kNcSolidFixture},
};

const RecordKey* KeyOfLine(const std::string& line) {
  const std::vector<std::string> pieces = SplitTokens(line, " =(,)\t\n");
  if (pieces.empty()) return nullptr;
  for (const RecordKey& key : kRecordKeys)
    if (EqualsNoCase(pieces[0], key.name)) return &key;
  return nullptr;
}

template <class Primitive>
pslist* AddPendingSolid(const Primitive& values, std::uint16_t primitiveType, std::uint16_t solidType,
                        SolidFace* (*build)(const Primitive*)) {
  auto* primitive = NcAllocZeroed<Primitive>();
  auto* node = NcAllocZeroed<pslist>();
  if (primitive == nullptr || node == nullptr) {
    if (primitive != nullptr) NcFree(primitive);
    if (node != nullptr) NcFree(node);
    return nullptr;
  }
  *primitive = values;
  node->primitive = primitive;
  node->primitiveType = primitiveType;
  node->solidType = solidType;
  node->solid = build(primitive);
  if (node->solid == nullptr) {
    FreeSolid(node);
    return nullptr;
  }
  // Records come in in the job's order, so that a job saved again keeps it.
  pslist** tail = &pendingJobSolids;
  while (*tail != nullptr) tail = &(*tail)->next;
  *tail = node;
  return node;
}

std::string BoxLine(const char* key, const BoxPrimitive& box) {
  return FormatText("%s\t%f\t%f\t%f\t%f\t%f\t%f \n", key, box.first[0], box.first[1], box.first[2], box.second[0],
                    box.second[1], box.second[2]);
}

std::string CylinderLine(const char* key, const CylinderPrimitive& cylinder) {
  return FormatText("%s\t%f\t%f\t%f \t%f\t%f\t%f\t%f\n", key, cylinder.first[0], cylinder.first[1], cylinder.first[2],
                    cylinder.second[0], cylinder.second[1], cylinder.second[2], cylinder.radius);
}

// The record lines of the engine's solids of one type, in list order.
void AddEngineRecords(std::uint16_t solidType, const char* boxKey, const char* cylinderKey,
                      std::vector<std::string>& lines) {
  for (const pslist* node = ncEngine.solids; node != nullptr; node = node->next) {
    if (node->solidType != solidType || node->primitive == nullptr) continue;
    if (node->primitiveType == kNcPrimBox)
      lines.push_back(BoxLine(boxKey, *static_cast<BoxPrimitive*>(node->primitive)));
    if (node->primitiveType == kNcPrimCylinder)
      lines.push_back(CylinderLine(cylinderKey, *static_cast<CylinderPrimitive*>(node->primitive)));
  }
}

}  // namespace

void ClearPendingJobSolids() {
  FreeSolidChain(pendingJobSolids);
  pendingJobSolids = nullptr;
}

void MovePendingJobSolidsToEngine() {
  NcPrependSolids(pendingJobSolids);
  pendingJobSolids = nullptr;
}

pslist* AddJobBox(const float (&values)[6], std::uint16_t solidType) {
  BoxPrimitive box;
  for (int i = 0; i < 3; ++i) {
    box.first[i] = values[i];
    box.second[i] = values[i + 3];
  }
  return AddPendingSolid(box, kNcPrimBox, solidType, NcCreateBoxSolid);
}

pslist* AddJobCylinder(const float (&values)[7], std::uint16_t solidType) {
  CylinderPrimitive cylinder;
  for (int i = 0; i < 3; ++i) {
    cylinder.first[i] = values[i];
    cylinder.second[i] = values[i + 3];
  }
  cylinder.radius = values[6];
  return AddPendingSolid(cylinder, kNcPrimCylinder, solidType, NcCreateCylinderSolid);
}

bool AddJobLine(GcodeJob& job, const std::string& text) { return job.AddStockLine(text); }

std::string GetJobLine(const GcodeJob& job, int index) {
  if (index < 0 || index >= job.stockLineCount || index >= kJobStockLines) return {};
  return job.stockLines[index];
}

std::string ReadJobStockFixture(const GcodeJob& job) {
  for (int i = 0; i < job.stockLineCount && i < kJobStockLines; ++i) {
    const std::string line = GetJobLine(job, i);
    const RecordKey* key = KeyOfLine(line);
    if (key == nullptr) continue;
    const std::vector<std::string> words = SplitTokens(line, kJobNumberSeparators);
    float values[7] = {};
    for (std::size_t n = 0; n < 7 && n + 1 < words.size(); ++n)
      values[n] = static_cast<float>(LeadingNumber(words[n + 1]));
    pslist* built = nullptr;
    if (key->shape == RecordShape::kBox) {
      float corners[6];
      for (int n = 0; n < 6; ++n) corners[n] = values[n];
      built = AddJobBox(corners, key->solidType);
    } else {
      built = AddJobCylinder(values, key->solidType);
    }
    if (built == nullptr) return std::string(key->name) + " record " + std::to_string(i + 1) + ": no solid was built from it";
  }
  return {};
}

void WriteJobStockFixture(GcodeJob& job) {
  std::vector<std::string> lines;
  AddEngineRecords(kNcSolidStock, "StockBox", "StockCylinder", lines);
  AddEngineRecords(kNcSolidFixture, "FixtureBox", "FixtureCylinder", lines);
  if (lines.empty()) return;
  // Records of other keys stay; the old stock and fixture records give
  // way to the engine's.
  std::vector<std::string> kept;
  for (int i = 0; i < job.stockLineCount && i < kJobStockLines; ++i)
    if (KeyOfLine(job.stockLines[i]) == nullptr) kept.push_back(job.stockLines[i]);
  job.stockLineCount = 0;
  for (const std::string& line : kept) AddJobLine(job, line);
  for (const std::string& line : lines) AddJobLine(job, line);
}
