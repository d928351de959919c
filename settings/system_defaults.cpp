/*
 * Fills a settings struct with the values in force before a profile is read. Numbers and file
 * names are constants; the editor comes from the environment and two directories from the current
 * directory, both looked up during the call. A later change to either shows only after another
 * call. DefaultDir, LastOpenDir, LogFile, the two extension lists and ControllerName are left as
 * the caller had them.
 */
#include "settings/system_defaults.h"

#include <cstdlib>
#include <filesystem>

namespace {

// The editor the user's environment names: $VISUAL, else $EDITOR, else
// the desktop's opener.
std::string DefaultEditor() {
  for (const char* name : {"VISUAL", "EDITOR"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset: VISUAL="" with EDITOR=vi gives vi.
    if (value != nullptr && *value != '\0') return value;
  }
  return "xdg-open";
}

// A directory below the one that is current when the defaults are set.
std::string StartDirectoryEntry(const char* leaf) {
  std::error_code error;
  // The error_code overload does not throw. If the current directory cannot be determined, the
  // bare leaf is returned, a relative path such as "gv".
  const std::filesystem::path start = std::filesystem::current_path(error);
  return error ? std::string(leaf) : (start / leaf).string();
}

}  // namespace

void SetBuiltInDefaults(SystemDefaults& s) {
  s.InchUnits = 1;
  s.CircInterpTolr = 0.01f;
  s.FormToolTolr = 0.01f;
  s.TurnToolTolr = 0.002f;
  s.CompTolr = 0.01f;
  s.CycleEpsilon = 0.01f;
  s.GammaTolr = 0.5f;
  s.BboxOffset = 0.5f;
  s.FitFraction = 0.9f;
  s.CutterThick = 0.1f;
  s.HolderThick = 0.5f;
  s.SelectRadius = 3;
  s.OptmzSmallMove = 1;
  s.Beep = 1;
  // Must lie within kTurnRevSidesBound, 65 to 500.
  s.TurnRevSides = 72;
  s.MachineType = kNcMachineVertical;
  s.Multax = 1;
  s.OriginAxesLength = 1.0f;
  s.CornerAxesLength = 37;
  s.WindowRotateSize = 150;
  s.MarkerRadius = 20;
  s.VersionNumber = 301;
  s.ColorMode = 0;
  s.RunTimeRead = 0;
  s.HolderFile = "holder.lib";
  s.CutterFile = "tools.lib";
  s.DefMillForm = "MillFormTool_1";
  s.DefTurnForm = "TurnFormTool_2";
  s.DefFormHolder = "MillHolder_1";
  s.toolAxisX = 0.0f;
  s.toolAxisY = 0.0f;
  s.toolAxisZ = 1.0f;
  s.toolMinLength = 0.2f;
  s.toolMaxLength = 100.0f;
  s.toolMinDia = 0.01f;
  s.toolMaxFeed = 100000.0f;
  s.toolDia = 1.0f;
  s.toolRadius = 0.0f;
  s.toolElength = 0.0f;
  s.toolFlength = 0.0f;
  s.toolAlpha = 0.0f;
  s.toolBeta = 0.0f;
  s.toolHeight = 3.0f;
  s.DiamondNoseRad = s.SquareNoseRad = s.TriangleNoseRad = s.GrooveNoseRad = 0.03125f;
  s.DiamondInscribedCircle = s.CircleInscribedCircle = 0.5f;
  s.SquareInscribedCircle = s.TriangleInscribedCircle = 0.5f;
  s.DiamondNoseAngle = 55.0f;
  s.DiamondMountAngle = s.SquareMountAngle = s.TriangleMountAngle = 45.0f;
  s.GrooveWidth = 0.5f;
  s.GrooveHeight = 5.0f;
  s.InterruptResponseTime = 2.0f;
  s.Editor = DefaultEditor();
  s.GantroveDir = StartDirectoryEntry("gv");
  s.PelmoraDir = StartDirectoryEntry("pl");
}
