// The graphics defaults file: "GraphicsMode", "ChordHeight" and the named
// colours, one key a line, the last line of a key winning.
#include <cstring>
#include <string>

#include "foundation/decimal_number.h"
#include "foundation/file_locations.h"
#include "foundation/text_file.h"
#include "modeller/graphics_settings.h"

namespace {

// The next token as a number; false when the line has no more tokens or the
// token is no number.
bool NextNumber(TextFile& file, double& value) {
  const String token = file.NextToken();
  return token.Length() > 0 && ReadLeadingDecimal(token.Text(), value);
}

// A channel value, truncated; values outside 0..255 would wrap into another
// colour and are refused.
bool IsChannel(double value) { return value >= 0.0 && value < 256.0; }

bool NextChannel(TextFile& file, std::uint8_t& channel) {
  double value;
  if (!NextNumber(file, value) || !IsChannel(value)) return false;
  channel = static_cast<std::uint8_t>(value);
  return true;
}

// Green, blue and the other plain colours: three channel values.
void ReadRgb(TextFile& file, Color& color) {
  Color read;
  if (NextChannel(file, read.red) && NextChannel(file, read.green) &&
      NextChannel(file, read.blue)) {
    color = read;
  }
}

// The tool, holder, stock, fixture and highlight colours: three channel
// values or the name of another colour.
void ReadRgbOrName(TextFile& file, Color& color) {
  float first;
  String name;
  if (!file.NextNumberOrName(first, name)) {
    if (name.Length() > 0) color = LookupColor(name.Text());
    return;
  }
  Color read;
  if (!IsChannel(first)) return;
  read.red = static_cast<std::uint8_t>(first);
  if (NextChannel(file, read.green) && NextChannel(file, read.blue)) color = read;
}

void ReadGraphicsMode(TextFile& file) {
  double value;
  if (NextNumber(file, value) && (value == kPaletteGraphics || value == kTrueColorGraphics)) {
    GraphicsMode = static_cast<std::int16_t>(value);
  }
}

// A chord height of 0 or less cannot facet a curve.
void ReadChordHeight(TextFile& file) {
  double value;
  if (NextNumber(file, value) && value > 0.0 && FitsFloat(value)) {
    ChordHeight = static_cast<float>(value);
  }
}

constexpr struct {
  const char* key;
  ColorIndex index;
} kRgbKeys[] = {{"Green", kGreen},   {"Blue", kBlue},     {"Cyan", kCyan},
                {"Magenta", kMagenta}, {"Yellow", kYellow}, {"Purple", kPurple},
                {"Olive", kOlive},   {"Gray", kGray},     {"Brown", kBrown}};

constexpr struct {
  const char* key;
  ColorIndex index;
} kRgbOrNameKeys[] = {{"ToolColor", kToolColor},
                      {"HolderColor", kHolderColor},
                      {"StockColor", kStockColor},
                      {"FixtureColor", kFixtureColor},
                      {"HighlightColor", kHighlightColor}};

void ReadGraphicsLine(TextFile& file) {
  const String key = file.FirstToken();
  if (key == "GraphicsMode") return ReadGraphicsMode(file);
  if (key == "ChordHeight") return ReadChordHeight(file);
  for (const auto& entry : kRgbKeys) {
    if (key == entry.key) return ReadRgb(file, GraphicsColors[entry.index]);
  }
  for (const auto& entry : kRgbOrNameKeys) {
    if (key == entry.key) return ReadRgbOrName(file, GraphicsColors[entry.index]);
  }
}

}  // namespace

int ReadGraphicsDef() {
  std::string path = DefaultsDirectory.Text();
  if (path.empty() || path.back() != '/') path += '/';
  path += "graphics.def";
  TextFile file(path.c_str());
  if (!file.Open("r")) return -1;
  while (file.ReadLine(250, true)) {
    // A value cut short by the line limit is not the value written.
    if (file.LineIsWhole()) ReadGraphicsLine(file);
  }
  file.Close();
  return 1;
}
