#include "settings/settings_store.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string_view>
#include <variant>

#include "settings/ini_file.h"
#include "settings/system_defaults.h"

ShellSettings shellSettings;

namespace {

constexpr const char* kResources = "KolbraneResources";
constexpr const char* kToolDefaults = "KolbraneToolDefaults";

// Where a setting lives: a text, a switch (byte or 32-bit, read as 0 or 1),
// an integer (32- or 16-bit) or a real.
struct Text { std::string SystemDefaults::*member; };
struct ByteSwitch { std::uint8_t SystemDefaults::*member; };
struct WordSwitch { std::int32_t SystemDefaults::*member; };
struct Integer { std::int32_t SystemDefaults::*member; };
struct ShortInteger { std::int16_t SystemDefaults::*member; };
struct Real { float SystemDefaults::*member; };
struct ShellSwitch { std::uint8_t ShellSettings::*member; };
using Storage = std::variant<Text, ByteSwitch, WordSwitch, Integer, ShortInteger, Real, ShellSwitch>;

// Fallback texts of the settings that have one.
enum class Fallback { None, CurrentDirectory, LogFile, AptExtensions, GcodeExtensions, Controller };

struct Setting {
  const char* section;
  const char* key;
  Storage storage;
  Fallback fallback = Fallback::None;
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
    {kResources, "CircInterpTolr", Real{&S::CircInterpTolr}},
    {kResources, "FormToolTolr", Real{&S::FormToolTolr}},
    {kResources, "TurnToolTolr", Real{&S::TurnToolTolr}},
    {kResources, "GammaTolr", Real{&S::GammaTolr}},
    {kResources, "CompTolr", Real{&S::CompTolr}},
    {kResources, "TurnRevSides", Integer{&S::TurnRevSides}},
    {kResources, "CycleEpsilon", Real{&S::CycleEpsilon}},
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
constexpr std::size_t kFirstWrittenRows = std::size(kFirstWritten);

const Setting& kInterruptResponseTime = kSettings[std::size(kSettings) - 1];

std::string CurrentDirectory() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::current_path(error);
  return error ? std::string() : path.string();
}

std::string FallbackText(Fallback fallback) {
  switch (fallback) {
    case Fallback::CurrentDirectory: return CurrentDirectory();
    case Fallback::LogFile: return CurrentDirectory() + "/kolbrane.out";
    case Fallback::AptExtensions: return "apt,cl,acl";
    case Fallback::GcodeExtensions: return "nc";
    case Fallback::Controller: return "ISO";
    case Fallback::None: break;
  }
  return "";
}

// The text after leading blanks and one sign; negative tells the sign.
// A second sign leaves no number.
std::string_view UnsignedPart(std::string_view text, bool& negative) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) return {};
  return text;
}

// The leading decimal integer of a text (after blanks), or 0. One beyond
// the range of any setting gives a value just as far beyond it.
long long LeadingInteger(std::string_view text) {
  constexpr unsigned long long kBeyondAnySetting = 1ULL << 32;
  bool negative = false;
  text = UnsignedPart(text, negative);
  unsigned long long magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error == std::errc::result_out_of_range || magnitude > kBeyondAnySetting) magnitude = kBeyondAnySetting;
  else if (error != std::errc{}) return 0;
  return negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
}

// An integer is stored only when the setting can hold it; the setting
// keeps its value otherwise.
template <class Int>
void StoreInteger(Int& member, long long value) {
  if (value >= std::numeric_limits<Int>::min() && value <= std::numeric_limits<Int>::max())
    member = static_cast<Int>(value);
}

// The leading finite decimal number of a text (after blanks), or 0.0;
// "nan", "inf" and hexadecimal numbers count as no number.
float LeadingReal(std::string_view text) {
  bool negative = false;
  text = UnsignedPart(text, negative);
  text = text.substr(0, text.find_first_not_of(".0123456789eE+-"));
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  const float single = static_cast<float>(negative ? -value : value);
  return error == std::errc{} && std::isfinite(single) ? single : 0.0f;
}

void Store(SystemDefaults& s, const Setting& setting, const std::string& text) {
  std::visit(
      [&](const auto& where) {
        using Kind = std::decay_t<decltype(where)>;
        if constexpr (std::is_same_v<Kind, Text>) s.*where.member = text;
        if constexpr (std::is_same_v<Kind, ByteSwitch>) s.*where.member = LeadingInteger(text) != 0;
        if constexpr (std::is_same_v<Kind, WordSwitch>) s.*where.member = LeadingInteger(text) != 0;
        if constexpr (std::is_same_v<Kind, ShellSwitch>) shellSettings.*where.member = LeadingInteger(text) != 0;
        if constexpr (std::is_same_v<Kind, Integer> || std::is_same_v<Kind, ShortInteger>)
          StoreInteger(s.*where.member, LeadingInteger(text));
        if constexpr (std::is_same_v<Kind, Real>) s.*where.member = LeadingReal(text);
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
          return std::to_string(shellSettings.*where.member);
        } else if constexpr (std::is_same_v<Kind, Real>) {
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

}  // namespace

void GetSettingsSections(std::string& resources, std::string& toolDefaults) {
  resources = kResources;
  toolDefaults = kToolDefaults;
}

std::string ReadSystemDefaults(SystemDefaults& settings) {
  NcIniFile profile;
  const std::string path = ProfilePath();
  profile.Load(path);
  for (const Setting& setting : kSettings) {
    std::string text = profile.GetString(setting.section, setting.key);
    if (text.empty()) text = FallbackText(setting.fallback);
    if (!text.empty()) Store(settings, setting, text);
  }
  float& interval = settings.InterruptResponseTime;
  if (!(interval > 0.0f && interval <= 60.0f)) {
    interval = kDefaultInterruptResponseTime;
    profile.WriteString(kResources, kInterruptResponseTime.key, Formatted(settings, kInterruptResponseTime));
    profile.Save(path);
  }
  return profile.Refusal().empty() ? profile.SaveError() : profile.Refusal();
}

void SetStoreDefaults(SystemDefaults& settings) {
  for (const Setting& setting : kSettings) {
    if (setting.fallback != Fallback::None) Store(settings, setting, FallbackText(setting.fallback));
  }
}

std::string WriteSystemDefaults(const SystemDefaults& settings, std::int32_t colorMode) {
  NcIniFile profile;
  const std::string path = ProfilePath();
  profile.Load(path);
  const auto write = [&](const Setting& setting) {
    const std::string_view key = setting.key;
    const std::string text = key == "LastOpenDir" ? CurrentDirectory()
                             : key == "ColorMode" ? std::to_string(colorMode)
                                                  : Formatted(settings, setting);
    profile.WriteString(setting.section, setting.key, text);
  };
  for (int row : kFirstWritten) write(kSettings[row - 1]);
  for (std::size_t i = kFirstWrittenRows; i < std::size(kSettings); ++i) write(kSettings[i]);
  profile.Save(path);
  return profile.SaveError();
}
