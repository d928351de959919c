/*
 * Moves the settings between the profile and the two structures SystemDefaults and shellSettings.
 * One table, kSettings, drives both directions: each row ties a section and key to a pointer to
 * the member that holds the value. Store converts a text into that member and Formatted turns the
 * member back into text, both choosing their branch by the kind of pointer. defaultLogFile carries
 * the log path the store chose from reading, or from SetStoreDefaults, to WriteSystemDefaults, so
 * one of the two has to run before the write for that path to be recognised.
 */
#include "settings/settings_store.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <string_view>
#include <variant>

#include "foundation/regular_file.h"
#include "settings/ini_file.h"
#include "settings/system_defaults.h"

// Store and Formatted reach this object directly for ShellSwitch rows, whichever SystemDefaults
// they are given, so reading any settings also changes it.
ShellSettings shellSettings;

namespace {

constexpr const char* kResources = "KolbraneResources";
constexpr const char* kToolDefaults = "KolbraneToolDefaults";

// Where a setting lives: a text, a switch (byte or 32-bit, read as 0 or 1),
// an integer (32- or 16-bit) or a real.
struct Text { std::string SystemDefaults::*member; };
struct ByteSwitch { std::uint8_t SystemDefaults::*member; };
// Has the same member type as Integer but must stay a type of its own: Store picks its branch by
// the type, and a text of "5" becomes 1 here and 5 in an Integer.
struct WordSwitch { std::int32_t SystemDefaults::*member; };
struct Integer { std::int32_t SystemDefaults::*member; };
struct ShortInteger { std::int16_t SystemDefaults::*member; };
struct Real { float SystemDefaults::*member; };
struct ShellSwitch { std::uint8_t ShellSettings::*member; };
using Storage = std::variant<Text, ByteSwitch, WordSwitch, Integer, ShortInteger, Real, ShellSwitch>;

// Fallback texts of the settings that have one.
enum class Fallback { None, CurrentDirectory, LogFile, AptExtensions, GcodeExtensions, Controller };

// A row of the table. The fallback stands in for a missing or empty text; with None the member
// keeps the value it had before reading. The bound is optional and is looked at only for numbers.
struct Setting {
  const char* section;
  const char* key;
  Storage storage;
  Fallback fallback = Fallback::None;
  const QuantityBound* bound = nullptr;  // a number's bound besides its width
};

using S = SystemDefaults;

// In reading order.
const Setting kSettings[] = {
    {kResources, "DefaultDir", Text{&S::DefaultDir}, Fallback::CurrentDirectory},
    {kResources, "LastOpenDir", Text{&S::LastOpenDir}, Fallback::CurrentDirectory},
    {kResources, "LogFile", Text{&S::LogFile}, Fallback::LogFile},
    {kResources, "AptExtensions", Text{&S::AptExtensions}, Fallback::AptExtensions},
    {kResources, "GcodeExtensions", Text{&S::GcodeExtensions}, Fallback::GcodeExtensions},
    {kResources, "ControllerName", Text{&S::ControllerName}, Fallback::Controller},
    {kResources, "UseLastDir", ShellSwitch{&ShellSettings::UseLastDir}},
    {kResources, "RunTimeRead", ByteSwitch{&S::RunTimeRead}},
    {kResources, "ColorMode", Integer{&S::ColorMode}},
    {kResources, "MachineType", Integer{&S::MachineType}},
    {kResources, "CircInterpTolr", Real{&S::CircInterpTolr}, Fallback::None, &kToleranceBound},
    {kResources, "FormToolTolr", Real{&S::FormToolTolr}, Fallback::None, &kToleranceBound},
    {kResources, "TurnToolTolr", Real{&S::TurnToolTolr}, Fallback::None, &kToleranceBound},
    {kResources, "GammaTolr", Real{&S::GammaTolr}, Fallback::None, &kToleranceBound},
    {kResources, "CompTolr", Real{&S::CompTolr}, Fallback::None, &kToleranceBound},
    {kResources, "TurnRevSides", Integer{&S::TurnRevSides}, Fallback::None, &kTurnRevSidesBound},
    {kResources, "CycleEpsilon", Real{&S::CycleEpsilon}, Fallback::None, &kToleranceBound},
    {kResources, "OptmzSmallMove", ByteSwitch{&S::OptmzSmallMove}},
    {kResources, "InchUnits", ByteSwitch{&S::InchUnits}},
    {kResources, "VersionNumber", Integer{&S::VersionNumber}},
    {kResources, "BboxOffset", Real{&S::BboxOffset}},
    {kResources, "Beep", WordSwitch{&S::Beep}},
    {kResources, "CornerAxesLength", ShortInteger{&S::CornerAxesLength}},
    {kResources, "CutterThick", Real{&S::CutterThick}},
    {kResources, "FitFraction", Real{&S::FitFraction}},
    {kResources, "HolderThick", Real{&S::HolderThick}},
    {kResources, "MarkerRadius", ShortInteger{&S::MarkerRadius}},
    {kResources, "Multax", WordSwitch{&S::Multax}},
    {kResources, "OriginAxesLength", Real{&S::OriginAxesLength}},
    {kResources, "WindowRotateSize", ShortInteger{&S::WindowRotateSize}},
    {kResources, "SelectRadius", ShortInteger{&S::SelectRadius}},
    {kToolDefaults, "toolAxisX", Real{&S::toolAxisX}},
    {kToolDefaults, "toolAxisY", Real{&S::toolAxisY}},
    {kToolDefaults, "toolAxisZ", Real{&S::toolAxisZ}},
    {kToolDefaults, "toolMinLength", Real{&S::toolMinLength}},
    {kToolDefaults, "toolMaxLength", Real{&S::toolMaxLength}},
    {kToolDefaults, "toolMinDia", Real{&S::toolMinDia}},
    {kToolDefaults, "toolMaxFeed", Real{&S::toolMaxFeed}},
    {kToolDefaults, "toolDia", Real{&S::toolDia}},
    {kToolDefaults, "toolRadius", Real{&S::toolRadius}},
    {kToolDefaults, "toolElength", Real{&S::toolElength}},
    {kToolDefaults, "toolFlength", Real{&S::toolFlength}},
    {kToolDefaults, "toolAlpha", Real{&S::toolAlpha}},
    {kToolDefaults, "toolBeta", Real{&S::toolBeta}},
    {kToolDefaults, "toolHeight", Real{&S::toolHeight}},
    {kToolDefaults, "DiamondNoseRad", Real{&S::DiamondNoseRad}},
    {kToolDefaults, "DiamondInscribedCircle", Real{&S::DiamondInscribedCircle}},
    {kToolDefaults, "DiamondNoseAngle", Real{&S::DiamondNoseAngle}},
    {kToolDefaults, "DiamondMountAngle", Real{&S::DiamondMountAngle}},
    {kToolDefaults, "CircleInscribedCircle", Real{&S::CircleInscribedCircle}},
    {kToolDefaults, "SquareNoseRad", Real{&S::SquareNoseRad}},
    {kToolDefaults, "SquareInscribedCircle", Real{&S::SquareInscribedCircle}},
    {kToolDefaults, "SquareMountAngle", Real{&S::SquareMountAngle}},
    {kToolDefaults, "TriangleNoseRad", Real{&S::TriangleNoseRad}},
    {kToolDefaults, "TriangleInscribedCircle", Real{&S::TriangleInscribedCircle}},
    {kToolDefaults, "TriangleMountAngle", Real{&S::TriangleMountAngle}},
    {kToolDefaults, "GrooveNoseRad", Real{&S::GrooveNoseRad}},
    {kToolDefaults, "GrooveWidth", Real{&S::GrooveWidth}},
    {kToolDefaults, "GrooveHeight", Real{&S::GrooveHeight}},
    {kToolDefaults, "DefMillForm", Text{&S::DefMillForm}},
    {kToolDefaults, "DefTurnForm", Text{&S::DefTurnForm}},
    {kToolDefaults, "DefFormHolder", Text{&S::DefFormHolder}},
    {kToolDefaults, "HolderFile", Text{&S::HolderFile}},
    {kToolDefaults, "CutterFile", Text{&S::CutterFile}},
    {kResources, "GantroveDir", Text{&S::GantroveDir}},
    {kResources, "PelmoraDir", Text{&S::PelmoraDir}},
    {kResources, "Editor", Text{&S::Editor}},
    {kResources, "InterruptResponseTime", Real{&S::InterruptResponseTime}},
};

// The settings of "KolbraneResources" up to SelectRadius (rows 1 to 31
// of the table above, counted from 1) in the order they are written; the
// rest follow in table order.
constexpr int kFirstWritten[] = {20, 3,  1,  4,  5,  6,  2,  7,  8,  10, 9,  11, 12, 13, 15, 14,
                                 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
// The writer goes on after the list at this index, so rows 1 to 31 come from the list and
// toolAxisX, row 32, is the first from the table. A row put in among the first 31 shifts the
// numbers behind it, and the list has to follow to keep its order. The order shows only for keys
// new to the profile, as WriteString changes an existing key in its place.
constexpr std::size_t kFirstWrittenRows = std::size(kFirstWritten);

// Taken by position: InterruptResponseTime must stay the last row, or ReadSystemDefaults would
// write back another setting's key and value when it mends the interval.
const Setting& kInterruptResponseTime = kSettings[std::size(kSettings) - 1];

// The log the store gave when the profile chose none (or one that cannot
// be written): "kolbrane.out" in the folder current then. It is written
// back as no choice, so that each start logs in its own folder.
std::string defaultLogFile;

std::string CurrentDirectory() {
  // With an error_code current_path does not throw. A folder that cannot be found out gives an
  // empty text, which ReadSystemDefaults passes over for the directory settings, leaving them as
  // they were.
  std::error_code error;
  const std::filesystem::path path = std::filesystem::current_path(error);
  return error ? std::string() : path.string();
}

std::string FallbackText(Fallback fallback) {
  switch (fallback) {
    case Fallback::CurrentDirectory: return CurrentDirectory();
    case Fallback::LogFile: return CurrentDirectory() + "/kolbrane.out";
    case Fallback::AptExtensions: return "apt,cl,acl";
    case Fallback::GcodeExtensions: return kDefaultGcodeExtensions;
    case Fallback::Controller: return "ISO";
    case Fallback::None: break;
  }
  return "";
}

// The bound of an integer setting: what its width holds, narrowed by the
// setting's own bound.
template <class Int>
QuantityBound IntegerBound(const Setting& setting) {
  // A 16-bit setting starts from -32768 to 32767. A double holds the limits of both widths used
  // here exactly, so nothing is rounded at the edges. The setting's own bound can only narrow this
  // range, never widen it.
  QuantityBound bound{static_cast<double>(std::numeric_limits<Int>::min()),
                      static_cast<double>(std::numeric_limits<Int>::max())};
  if (setting.bound != nullptr) {
    bound.lowest = std::max(bound.lowest, setting.bound->lowest);
    bound.highest = std::min(bound.highest, setting.bound->highest);
  }
  return bound;
}

// Converts a profile text into its setting; a number that is damaged or
// outside its bound leaves the setting as it was and gives the fault.
NumberFault Store(SystemDefaults& s, const Setting& setting, const std::string& text) {
  // The branch is chosen at compile time for each kind of row, so a new kind in Storage that is no
  // plain integer needs a branch here and in Formatted. A text is stored as it stands and gives no
  // fault.
  return std::visit(
      [&](const auto& where) {
        using Kind = std::decay_t<decltype(where)>;
        long long integer = 0;
        double real = 0.0;
        NumberFault fault = NumberFault::None;
        if constexpr (std::is_same_v<Kind, Text>) {
          s.*where.member = text;
        } else if constexpr (std::is_same_v<Kind, Real>) {
          // Read and checked as a double, and narrowed to float only once there is no fault, so
          // that a refused number never touches the member.
          fault = ReadDecimalField(text.c_str(), setting.bound != nullptr ? *setting.bound : kAnyFloat, real);
          if (fault == NumberFault::None) s.*where.member = static_cast<float>(real);
        } else if constexpr (std::is_same_v<Kind, ShellSwitch>) {
          fault = ReadIntegerField(text.c_str(), IntegerBound<std::int32_t>(setting), integer);
          if (fault == NumberFault::None) shellSettings.*where.member = integer != 0;
        } else if constexpr (std::is_same_v<Kind, ByteSwitch> || std::is_same_v<Kind, WordSwitch>) {
          // Checked against the 32-bit range even for a byte, then reduced to 0 or 1. So "256"
          // switches a ByteSwitch on, where cutting it to a byte would have given 0.
          fault = ReadIntegerField(text.c_str(), IntegerBound<std::int32_t>(setting), integer);
          if (fault == NumberFault::None) s.*where.member = integer != 0;
        } else {
          using Int = std::remove_reference_t<decltype(s.*where.member)>;
          fault = ReadIntegerField(text.c_str(), IntegerBound<Int>(setting), integer);
          if (fault == NumberFault::None) s.*where.member = static_cast<Int>(integer);
        }
        return fault;
      },
      setting.storage);
}

std::string Formatted(const SystemDefaults& s, const Setting& setting) {
  return std::visit(
      [&](const auto& where) -> std::string {
        using Kind = std::decay_t<decltype(where)>;
        if constexpr (std::is_same_v<Kind, Text>) {
          return s.*where.member;
        } else if constexpr (std::is_same_v<Kind, ShellSwitch>) {
          // The byte is promoted to int, so the text is "0" or "1" and not a character.
          return std::to_string(shellSettings.*where.member);
        } else if constexpr (std::is_same_v<Kind, Real>) {
          // Room for the longest float: 39 digits before the point, a sign, the point and six
          // decimals make 47 characters. to_chars ignores the locale, so the decimal sign is a
          // point and 0.5 is written as "0.500000".
          char text[64];
          const auto [end, error] =
              std::to_chars(text, text + sizeof text, static_cast<double>(s.*where.member), std::chars_format::fixed, 6);
          return error == std::errc{} ? std::string(text, end) : "0.000000";
        } else {
          return std::to_string(s.*where.member);
        }
      },
      setting.storage);
}

constexpr float kDefaultInterruptResponseTime = 2.0f;

// Why a log could not be written at path: its folder is missing or no
// folder, or the file is no regular file (a device, a pipe, a folder).
// Empty when the log can be made there.
std::string LogFileProblem(const std::string& path) {
  std::error_code error;
  const std::filesystem::path file(path);
  // A bare file name has an empty parent path, which is_directory would not accept; it is looked
  // up in the current folder instead.
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  if (!std::filesystem::is_directory(folder, error)) return "its folder " + folder.string() + " does not exist";
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  // A log that does not exist yet is no problem, as its folder was found above; only something
  // already there of another kind is.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return NotRegularFileText(path);
  return {};
}

}  // namespace

void GetSettingsSections(std::string& resources, std::string& toolDefaults) {
  resources = kResources;
  toolDefaults = kToolDefaults;
}

// The structure must come in holding the built-in defaults, since rows with neither a text nor a
// fallback, and rows with a faulty number, leave their member untouched. The table is read first,
// then the log path and the interval are checked on the values that resulted.
std::string ReadSystemDefaults(SystemDefaults& settings) {
  NcIniFile profile;
  const std::string path = ProfilePath();
  // The result is not needed here: after a failed load the profile is empty, each row takes its
  // fallback or keeps its default, and a refusal is reported at the end.
  profile.Load(path);
  std::string notes;
  const auto note = [&](const std::string& text) {
    notes += (notes.empty() ? "" : "\n") + ("The settings file '" + path + "' gives " + text);
  };
  // Cleared first, so that a path remembered from an earlier read cannot make WriteSystemDefaults
  // drop a log the profile now names.
  defaultLogFile.clear();
  for (const Setting& setting : kSettings) {
    std::string text = profile.GetString(setting.section, setting.key);
    // GetString gives an empty text both for a missing key and for "key=", so the two are treated
    // alike.
    if (text.empty()) {
      text = FallbackText(setting.fallback);
      if (setting.fallback == Fallback::LogFile) defaultLogFile = text;
    }
    if (text.empty()) continue;
    // Store has left the member alone on a fault, so Formatted shows the default that stays in
    // force.
    if (const NumberFault fault = Store(settings, setting, text); fault != NumberFault::None)
      note(std::string(setting.key) + " \"" + text + "\": " + NumberFaultText(fault) + "; the default " +
           Formatted(settings, setting) + " is used.");
  }
  if (const std::string problem = LogFileProblem(settings.LogFile); !problem.empty()) {
    const std::string fallback = FallbackText(Fallback::LogFile);
    note("LogFile \"" + settings.LogFile + "\": " + problem + "; the log is written to " + fallback + ".");
    settings.LogFile = fallback;
    // Remembering the replacement makes WriteSystemDefaults write LogFile as empty, so the
    // unusable path does not stay in the profile after the next write.
    defaultLogFile = fallback;
  }
  float& interval = settings.InterruptResponseTime;
  // Written as a negated range so that a NaN, for which both comparisons are false, is replaced
  // too. 60 is kept, while 0 and 60.5 become 2.
  if (!(interval > 0.0f && interval <= 60.0f)) {
    interval = kDefaultInterruptResponseTime;
    // Puts "2.000000" into the profile that was just read and saves it at once, with its other
    // lines kept.
    profile.WriteString(kResources, kInterruptResponseTime.key, Formatted(settings, kInterruptResponseTime));
    profile.Save(path);
  }
  // The refusal comes first because Save leaves SaveError empty for a refused profile. A failed
  // save, in turn, takes the place of the collected notes.
  if (!profile.Refusal().empty()) return profile.Refusal();
  return profile.SaveError().empty() ? notes : profile.SaveError();
}

void SetStoreDefaults(SystemDefaults& settings) {
  for (const Setting& setting : kSettings) {
    // The rows with a fallback are all Text rows, for which Store gives no fault, so its result
    // can be ignored. Unlike in ReadSystemDefaults, an empty fallback text is stored as well.
    if (setting.fallback != Fallback::None) Store(settings, setting, FallbackText(setting.fallback));
  }
  // Lets WriteSystemDefaults recognise the log as the store's own choice even when no profile was
  // read.
  defaultLogFile = settings.LogFile;
}

std::string WriteSystemDefaults(const SystemDefaults& settings, std::int32_t colorMode) {
  NcIniFile profile;
  const std::string path = ProfilePath();
  // The file is loaded again so that its comments, its unknown keys and the order of its lines
  // survive the save; only the keys of the table are replaced.
  profile.Load(path);
  const auto write = [&](const Setting& setting) {
    const std::string_view key = setting.key;
    // Three keys do not simply take the member's value. LastOpenDir is the folder current at this
    // moment, whatever settings.LastOpenDir holds, and ColorMode is the argument. LogFile is left
    // empty only while it equals the path the store chose; any other path is written out.
    const std::string text = key == "LastOpenDir" ? CurrentDirectory()
                             : key == "ColorMode" ? std::to_string(colorMode)
                             : key == "LogFile" && settings.LogFile == defaultLogFile ? std::string()
                                                  : Formatted(settings, setting);
    profile.WriteString(setting.section, setting.key, text);
  };
  // The list counts rows from 1 and the array from 0, hence row - 1: the first entry, 20, is
  // kSettings[19], VersionNumber.
  for (int row : kFirstWritten) write(kSettings[row - 1]);
  for (std::size_t i = kFirstWrittenRows; i < std::size(kSettings); ++i) write(kSettings[i]);
  profile.Save(path);
  return profile.SaveError();
}
