#include "apt/turning_insert.h"

#include <cstring>

#include "apt/insert_outline.h"
#include "apt/reader_state.h"
#include "apt/statement_arguments.h"
#include "apt/tool_group.h"
#include "apt/tool_profile.h"
#include "engine/engine_state.h"
#include "engine/free_toolpath.h"
#include "engine/node_pools.h"
#include "engine/revolved_solids.h"
#include "engine/tool_library.h"
#include "engine/toolpath.h"

namespace {

// The insert kinds by their words, with the number of values each takes.
struct InsertWord {
  const char* word;
  std::int32_t kind;
  int values;
};
constexpr InsertWord kInsertWords[] = {
    {"SQUARE", kClInsertSquare, 3},     {"DIAMOND", kClInsertDiamond, 4}, {"CIRCLE", kClInsertCircle, 1},
    {"TRIANGLE", kClInsertTriangle, 3}, {"GROOVE", kClInsertGroove, 3},   {"FORM", kClInsertForm, 1},
};

const InsertWord* FindInsertWord(const char* word) {
  for (const InsertWord& entry : kInsertWords)
    if (std::strcmp(word, entry.word) == 0) return &entry;
  return nullptr;
}

// The cutter of the insert from the values after the kind word.
void FillInsertCutter(const InsertWord& kind, const StatementArguments& p, ClCutter& cutter) {
  cutter.kind = kind.kind;
  switch (kind.kind) {
    case kClInsertSquare:
    case kClInsertTriangle:
      cutter.R = p.Number(3);
      cutter.inscribedCircle = p.Number(4);
      cutter.mountAngle = p.Number(5);
      if (kind.kind == kClInsertSquare) cutter.noseAngle = 90.0f;
      break;
    case kClInsertDiamond:
      cutter.R = p.Number(3);
      cutter.inscribedCircle = p.Number(4);
      cutter.noseAngle = p.Number(5);
      cutter.mountAngle = p.Number(6);
      break;
    case kClInsertCircle:
      cutter.inscribedCircle = p.Number(3);
      cutter.R = cutter.inscribedCircle / 2.0f;
      break;
    case kClInsertGroove:
      cutter.R = p.Number(3);
      cutter.noseAngle = p.Number(4);   // width
      cutter.mountAngle = p.Number(5);  // height
      break;
    default:
      break;
  }
}

// The insert's flat solid between -CutterThick and +CutterThick.
std::int16_t BuildInsertSolid(ClTool* tool) {
  const double thickness = ncEngine.settings.CutterThick;
  return MakeRevolvedSolid(tool->profile, -thickness, thickness, kNcSolidCutting, &tool->toolSolid)
             ? kInsertDone
             : kInsertOutOfMemory;
}

}  // namespace

std::int16_t BuildInsertTool(ClTool* tool, const char* formName, double& referenceX, double& referenceY) {
  if (tool->cutter->kind != kClInsertForm) {
    const std::int16_t made = MakeToolProfile(tool->cutter, tool, &referenceX, &referenceY);
    return made != kInsertDone ? made : BuildInsertSolid(tool);
  }
  tool->formName = NcCopyText(formName);
  if (tool->formName == nullptr) return kInsertOutOfMemory;
  return LoadFormCutterSolid(tool->formName, tool, &referenceX, &referenceY) ? kInsertDone : kInsertBadParameter;
}

std::int16_t AddInsertHolder(ClTool* tool, std::string_view holderName, double referenceX, double referenceY) {
  if (holderName.empty()) return kInsertDone;
  tool->holderName = NcCopyText(holderName);
  if (tool->holderName == nullptr) return kInsertOutOfMemory;
  return LoadFormHolderSolid(tool->holderName, tool, referenceX, referenceY) ? kInsertDone : kInsertBadParameter;
}

std::int16_t DefineTurningInsert(bool recordNumberPresent, int parameterCount) {
  const StatementArguments p(recordNumberPresent ? 1 : 0, parameterCount);
  const InsertWord* kind = FindInsertWord(p.Text(2));
  if (kind == nullptr || p.Count() < 2 + kind->values || p.HoldsDamagedNumber()) return kInsertBadParameter;
  // FORM takes a name where the others take their first number.
  if (kind->kind != kClInsertForm && !p.AreNumbers(3, kind->values)) return kInsertBadParameter;
  ClCutter values{};
  FillInsertCutter(*kind, p, values);
  if (!InsertShapeValid(InsertShapeOf(values))) return kInsertBadParameter;

  ClCutter* cutter = NcAllocZeroed<ClCutter>();
  if (cutter == nullptr) return kInsertOutOfMemory;
  *cutter = values;
  ClTool* tool = NewToolGroup(cutter, aptReader.toolCounter + 1);
  if (tool == nullptr) {
    NcFree(cutter);
    return kInsertOutOfMemory;
  }
  tool->turningInsert = 1;
  double referenceX = 0.0;
  double referenceY = 0.0;
  const std::int16_t built = BuildInsertTool(tool, p.Text(3), referenceX, referenceY);
  if (built != kInsertDone) {
    FreeToolGroup(tool);
    return built;
  }
  AppendToolGroup(tool);
  aptReader.toolGroupDefined = true;
  return AddInsertHolder(tool, aptReader.holderName, referenceX, referenceY);
}
