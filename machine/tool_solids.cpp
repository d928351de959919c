// The solids of the tool libraries: cutters, shanks and holders revolved
// from profiles made of their parameters, and tool assemblies that place a
// tool in its holder or read a model file.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "foundation/data_file_path.h"
#include "foundation/file_locations.h"
#include "foundation/session_logs.h"
#include "machine/assembly.h"
#include "machine/field_damage.h"
#include "machine/display_color.h"
#include "machine/model_file.h"
#include "machine/tool_libraries.h"
#include "machine/tool_records.h"
#include "modeller/arc.h"
#include "modeller/curve_list.h"
#include "modeller/graphics_settings.h"
#include "modeller/line.h"
#include "modeller/point_list.h"
#include "modeller/revolve_solid.h"

namespace {

void DeleteProfile(CurveList*& profile) {
  if (!profile) return;
  profile->DeleteAll();
  delete profile;
  profile = nullptr;
}

// An empty profile list in place of the old one.
CurveList* FreshProfile(CurveList*& profile, int capacity) {
  DeleteProfile(profile);
  profile = new CurveList(capacity);
  return profile;
}

void AddLine(CurveList& list, float x0, float y0, float x1, float y1) {
  list.Add(new Line(Line::FromPoints(Vector3(x0, y0, 0), Vector3(x1, y1, 0))));
}

void AddArc(CurveList& list, float x0, float y0, float x1, float y1, float cx, float cy) {
  list.Add(new Arc(Vector3(x0, y0, 0), Vector3(x1, y1, 0), Vector3(cx, cy, 0), Vector3(0, 0, 1)));
}

// assembly, made when missing or else emptied of its components.
Assembly* EmptyAssembly(Assembly*& assembly, const String& name, std::int32_t type) {
  if (!assembly) {
    assembly = new Assembly(name, 10, 10);
  } else {
    assembly->DeleteComponents();
  }
  assembly->type = type;
  return assembly;
}

// Revolves profile about +z into a component of assembly. The revolve's
// result; a failed solid is dropped.
std::int16_t AddRevolved(Assembly& assembly, const String& name, float axisLength,
                         CurveList* profile) {
  auto* solid = new RevolveSolid(name, Vector3(), axisLength, Vector3(0, 0, -1), profile);
  Model* model = nullptr;
  const std::int16_t result = solid->BuildModel(model);
  if (result != 1 || !model) {
    if (!model) model = solid->model;
    if (model) {
      model->solid = nullptr;
      delete model;
    }
    delete solid;
    return result == 1 ? -2 : result;
  }
  solid->profile = nullptr;
  model->ComputeBbox();
  model->owner = &assembly;
  assembly.components.Add(model);
  return 1;
}

void AddPart(Assembly& parent, Assembly* part) {
  part->owner = &parent;
  parent.children.Add(part);
}

Assembly* Take(Assembly*& assembly) {
  Assembly* taken = assembly;
  assembly = nullptr;
  return taken;
}

String ToolsPath(const String& fileName) {
  std::string directory = ToolsDirectory.Text();
  if (!directory.empty() && directory.back() != '/') directory += '/';
  const char* leaf = fileName.CharAt(0);
  return String(ResolveDataFileName(directory + (leaf ? leaf : "")).c_str());
}

}  // namespace

ToolRecord::~ToolRecord() {
  DeleteProfile(cutterProfile);
  DeleteProfile(shankProfile);
  delete assembly;
}

Assembly* ToolRecord::TakeAssembly() { return Take(assembly); }

std::int16_t ToolRecord::BuildCutterProfile() {
  CurveList& list = *FreshProfile(cutterProfile, 5);
  const float d = diameter, r = cornerRadius, e = eLength, f = fLength, h = height;
  if (!(d > 0.0f)) return -1;
  const double a = alphaAngle * std::numbers::pi / 180.0, b = betaAngle * std::numbers::pi / 180.0;
  float x, y;
  if (!(r > 0.0f)) {
    x = static_cast<float>(d / 2 * std::cos(a));
    y = static_cast<float>(d / 2 * std::sin(a));
    AddLine(list, 0, 0, x, y);
  } else if (r == d / 2) {
    x = d / 2;
    y = r;
    AddArc(list, 0, 0, x, y, 0, r);
  } else if (!(a > 0.0)) {
    AddLine(list, 0, 0, d / 2 - r, 0);
    x = d / 2;
    y = r;
    AddArc(list, d / 2 - r, 0, x, y, d / 2 - r, r);
  } else {
    const float x0 = static_cast<float>(e - r * std::sin(a));
    const float y0 = static_cast<float>(f - r * std::cos(a));
    AddLine(list, 0, 0, x0, y0);
    x = d / 2;
    y = static_cast<float>(f - r * std::sin(b));
    AddArc(list, x0, y0, x, y, e, f);
  }
  const float side = static_cast<float>(x + (h - y) * std::sin(b));
  AddLine(list, x, y, side, h);
  AddLine(list, side, h, 0, h);
  return 1;
}

std::int16_t ToolRecord::BuildShankProfile() {
  CurveList& list = *FreshProfile(shankProfile, 4);
  const float r = shankDia / 2, top = height + shankLength;
  AddLine(list, 0, height, r, height);
  AddLine(list, r, height, r, top);
  AddLine(list, r, top, 0, top);
  return 1;
}

std::int16_t ToolRecord::BuildAssembly() {
  Assembly& built = *EmptyAssembly(assembly, name, kToolPart);
  BuildCutterProfile();
  std::int16_t result = AddRevolved(built, name + "Cutter", height, cutterProfile);
  BuildShankProfile();
  result = AddRevolved(built, name + "Shank", height, shankProfile);
  built.SetColor(DisplayColor(kToolColor));
  return result;
}

HolderRecord::~HolderRecord() {
  DeleteProfile(profile);
  delete assembly;
}

Assembly* HolderRecord::TakeAssembly() { return Take(assembly); }

std::int16_t HolderRecord::BuildProfile() {
  CurveList& list = *FreshProfile(profile, 15);
  if (!(diameter > 0.0f)) return -1;
  const float r = diameter / 2, l = length, fr = flangeDiameter / 2, fl = flangeLength;
  const float z = mountPoint.z;
  const float points[][2] = {{0, 0},
                             {r, 0},
                             {r, l},
                             {fr, l},
                             {fr, l + 0.25f * fl},
                             {fr - 0.15f * fl, l + 0.4f * fl},
                             {fr - 0.15f * fl, l + 0.6f * fl},
                             {fr, l + 0.75f * fl},
                             {fr, l + fl},
                             {maxTaperDiameter / 2, l + fl},
                             {maxTaperDiameter / 2, z},
                             {minTaperDiameter / 2, z + taperLength}};
  PointList polyline(12);
  for (const auto& point : points) polyline.Add(new Vector3(point[0], point[1], 0));
  list.AddPolyline(polyline);
  polyline.DeleteAll();
  return 1;
}

std::int16_t HolderRecord::BuildAssembly() {
  Assembly& built = *EmptyAssembly(assembly, name, kHolderPart);
  BuildProfile();
  const std::int16_t result = AddRevolved(built, name + "_H", 1.0f, profile);
  built.SetColor(DisplayColor(kHolderColor));
  built.Translate(0, 0, -mountPoint.z);
  return result;
}

ToolAssembly::~ToolAssembly() { delete assembly; }

Assembly* ToolAssembly::TakeAssembly() { return Take(assembly); }

std::int16_t ToolAssembly::ReadModelFile(const String& path) {
  TextFile file(path.Text());
  if (!file.Open("r")) return -1;
  FieldDamagePlace place(file);
  AssemblyList assemblies(10);
  ModelList models(25);
  int unit = 0;
  std::string line;
  while (ReadModelLine(file, line)) {
    if (ReadUnitStatement(line, unit)) continue;
    String log;
    ParseAssemblyBlock(assembly, line.c_str(), assembly, assemblies, models, unit, log);
  }
  file.Close();
  return 1;
}

std::int16_t ToolAssembly::Build(ToolLibraries& libraries) {
  if (hasFileName && fileName.Length() == 0) return -1;
  delete assembly;
  assembly = new Assembly(name, 10, 10);
  assembly->type = kToolAssemblyPart;
  if (hasFileName) {
    assembly->SetColor(DisplayColor(kToolColor));
    if (ReadModelFile(ToolsPath(fileName)) != 1) {
      delete assembly;
      assembly = nullptr;
      return -1;
    }
    return 0;
  }
  // Each part is built afresh and owned by this assembly alone, so that no
  // other tool assembly shares it.
  ToolRecord* cutter = libraries.tools.Find(tool);
  if (!cutter && tool.Length() > 0) {
    // The holder is mounted alone; the log must not let it pass for the tool.
    ReportLoadError("Tool assembly " + std::string(name.Text()) + ": its cutter " + tool.Text() +
                    " is not in the tool library; the holder is mounted without it");
  }
  if (cutter) {
    cutter->BuildAssembly();
    Assembly* part = cutter->TakeAssembly();
    if (setLength != 0.0f) part->Translate(0, 0, -setLength);
    AddPart(*assembly, part);
  }
  if (HolderRecord* holding = libraries.holders.Find(holder)) {
    holding->BuildAssembly();
    AddPart(*assembly, holding->TakeAssembly());
  } else if (holder.Length() > 0) {
    ReportLoadError("Tool assembly " + std::string(name.Text()) + ": its holder " + holder.Text() +
                    " is not in the holder library; the cutter is mounted without it");
  }
  return 0;
}
