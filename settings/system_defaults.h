// The system defaults: every value of the settings store, named by its
// key. The engine and the interpreter read them; lengths are in the
// current unit system.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/decimal_number.h"

// Machine types (MachineType).
inline constexpr std::int32_t kNcMachineHorizontal = 0;
inline constexpr std::int32_t kNcMachineVertical = 1;

// The bounds a profile and the settings dialogs share: a tolerance (a
// length in the current unit) is above 0 and within the reach of the
// solids; a revolved solid has more than 64 sides, and few enough that
// building one stays quick.
inline constexpr QuantityBound kToleranceBound{1e-6, 1e6};
inline constexpr QuantityBound kTurnRevSidesBound{65, 500};

struct SystemDefaults {
  std::uint8_t InchUnits;
  float CircInterpTolr;
  float FormToolTolr;
  float TurnToolTolr;
  float CompTolr;
  float CycleEpsilon;
  float GammaTolr;
  float BboxOffset;
  float FitFraction;
  float CutterThick;
  float HolderThick;
  std::int16_t SelectRadius;
  std::uint8_t OptmzSmallMove;
  std::int32_t Beep;
  std::int32_t TurnRevSides;
  std::int32_t MachineType;
  std::int32_t Multax;
  float OriginAxesLength;
  std::int16_t CornerAxesLength;
  std::int16_t WindowRotateSize;
  std::int16_t MarkerRadius;
  std::int32_t VersionNumber;
  std::int32_t ColorMode;
  std::uint8_t RunTimeRead;
  std::string HolderFile;
  std::string CutterFile;
  std::string DefMillForm;
  std::string DefTurnForm;
  std::string DefFormHolder;
  float toolAxisX;
  float toolAxisY;
  float toolAxisZ;
  float toolMinLength;
  float toolMaxLength;
  float toolMinDia;
  float toolMaxFeed;
  float toolDia;
  float toolRadius;
  float toolElength;
  float toolFlength;
  float toolAlpha;
  float toolBeta;
  float toolHeight;
  float DiamondNoseRad;
  float SquareNoseRad;
  float TriangleNoseRad;
  float GrooveNoseRad;
  float DiamondInscribedCircle;
  float CircleInscribedCircle;
  float SquareInscribedCircle;
  float TriangleInscribedCircle;
  float DiamondNoseAngle;
  float DiamondMountAngle;
  float SquareMountAngle;
  float TriangleMountAngle;
  float GrooveWidth;
  float GrooveHeight;
  float InterruptResponseTime;
  std::string Editor;
  std::string GantroveDir;
  std::string PelmoraDir;
  // Defaults of these come from the settings store itself.
  std::string DefaultDir;
  std::string LastOpenDir;
  std::string LogFile;
  std::string AptExtensions;
  std::string GcodeExtensions;
  std::string ControllerName;
};

// Every built-in default of the settings table, before the store reads the
// profile: the editor from $VISUAL or $EDITOR, the Gantrove and Pelmora
// directories below the directory that is current now.
void SetBuiltInDefaults(SystemDefaults& settings);
