/*
 * Writes the engine's toolpath and solids as plain text. The tool groups come first, each followed
 * by its motions and their attributes, then one line for each solid. Everything is read from
 * ncEngine and nothing is changed. Optional parts appear only when they are set, which keeps the
 * lines short.
 */
#include "apt/toolpath_listing.h"

#include <cmath>

#include "engine/engine_state.h"
#include "engine/messages.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"

namespace {

// Values below a millionth print as 0, so that rounding noise of the arc
// builders does not show.
double Shown(float value) { return std::fabs(value) < 1e-6f ? 0.0 : value; }

std::string Triple(const float v[3]) { return FormatText("(%g, %g, %g)", Shown(v[0]), Shown(v[1]), Shown(v[2])); }

// The cutter part is left out for groups without a cutter record, such as form tools.
std::string ToolLine(const ClTool& tool) {
  std::string line = FormatText("tool %d id %d sides %d radius %g height %g", tool.toolNumber, tool.toolId,
                                tool.sides, tool.radius, tool.height);
  if (const ClCutter* c = tool.cutter)
    line += FormatText(" cutter %d D %g R %g A %g B %g", c->kind, c->D, c->R, c->A, c->B);
  if (tool.turningInsert) line += " insert";
  if (tool.formName != nullptr) line += FormatText(" form '%s'", tool.formName);
  if (tool.holderName != nullptr) line += FormatText(" holder '%s'", tool.holderName);
  if (tool.toolSolid == nullptr) line += " no-solid";
  return line + "\n";
}

std::string AttrLine(const ClMotionAttr& a) {
  std::string line = FormatText("    attr rapid %u feed %u %g spindle %u %u %g coolant %u", a.rapid, a.feedUnit,
                                a.feedRate, a.spindleSeen, a.spindleState, a.spindleSpeed, a.coolantState);
  if (a.breakMark) line += " break";
  if (a.image) line += " image";
  if (a.wip) line += FormatText(" wip '%s'", ClMotionWipName(a));
  if (a.color != 0) line += FormatText(" color %d", a.color);
  // The axis letter is printed only with a step, as it has no effect without one.
  if (a.rotaryStep != 0.0f) line += FormatText(" rotary %c %g", a.rotaryAxis, a.rotaryStep);
  if (ClMotionTitle(a)[0] != '\0') line += FormatText(" title '%s'", ClMotionTitle(a));
  return line + "\n";
}

std::string MotionLines(const ClMotion& m) {
  std::string line = FormatText("  motion %d clid %d tip %s axis %s", m.number, m.clId, Triple(m.tip).c_str(),
                                Triple(m.axis).c_str());
  // A dwell of 0 is left out, so plain moves show only tip and axis.
  if (m.dwell != 0.0f) line += FormatText(" dwell %g", m.dwell);
  line += "\n";
  if (m.attr != nullptr) line += AttrLine(*m.attr);
  return line;
}

const char* SolidTypeName(std::uint16_t type) {
  // A type that is neither stock nor fixture is shown as design.
  return type == kNcSolidStock ? "stock" : type == kNcSolidFixture ? "fixture" : "design";
}

int CountRing(const SolidEdgeUse* first) {
  int count = 0;
  // The uses normally form a ring, so the walk stops on coming back to the first; an open chain
  // stops at null. Either way each use counts once, and an empty ring gives 0.
  for (const SolidEdgeUse* use = first; use != nullptr; use = use->next == first ? nullptr : use->next) ++count;
  return count;
}

std::string PrimitiveLine(const pslist& node) {
  std::string line = FormatText("solid %s ", SolidTypeName(node.solidType));
  // The primitive pointer has no type of its own, so primitiveType must match what it points to.
  // Box, cylinder and profile nodes must have a primitive; an empty face list prints as 0 faces.
  switch (node.primitiveType) {
    case kNcPrimBox: {
      const auto* box = static_cast<const BoxPrimitive*>(node.primitive);
      return line + "box " + Triple(box->first) + " " + Triple(box->second) + "\n";
    }
    case kNcPrimCylinder: {
      const auto* cylinder = static_cast<const CylinderPrimitive*>(node.primitive);
      return line + "cylinder " + Triple(cylinder->first) + " " + Triple(cylinder->second) +
             FormatText(" radius %g\n", cylinder->radius);
    }
    case kNcPrimProfile: {
      const auto* profile = static_cast<const ProfilePrimitive*>(node.primitive);
      return line + FormatText("profile %d points ", CountRing(profile->ring)) + Triple(profile->start) + " " +
             Triple(profile->end) + "\n";
    }
    case kNcPrimFaceList: {
      int faces = 0;
      int vertices = 0;
      for (const SolidFace* face = static_cast<const SolidFace*>(node.primitive); face != nullptr; face = face->next) {
        ++faces;
        // Vertices are counted for each loop, so a shared corner counts once per face: a box of
        // six four-sided faces gives 24, not 8. The outer loop also takes in a face's further
        // loops.
        for (const SolidEdgeUse* loop = face->loop; loop != nullptr; loop = loop->nextLoop) vertices += CountRing(loop);
      }
      return line + FormatText("faces %d vertices %d\n", faces, vertices);
    }
    default:
      // Other kinds show their number, so that they still appear in the listing.
      return line + FormatText("primitive %u\n", node.primitiveType);
  }
}

}  // namespace

std::string ToolpathListing() {
  std::string text;
  for (const ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next) {
    text += ToolLine(*tool);
    for (const ClMotion* motion = tool->firstMotion; motion != nullptr; motion = motion->next)
      text += MotionLines(*motion);
  }
  // The solids belong to no tool and are listed after all groups, in list order. With no toolpath
  // and no solids the text is empty.
  for (const pslist* node = ncEngine.solids; node != nullptr; node = node->next) text += PrimitiveLine(*node);
  return text;
}
