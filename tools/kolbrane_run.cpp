// Runs one NC program headless, as the shell's Simulate > Start does, in
// one or more off-screen views: loads the program (and a box stock when
// one is given), enters simulation mode, runs it in turbo mode to the end,
// and writes the verification log, each view's final image as a bitmap and
// a checksum of each view's dexel grid.
//
//   kolbrane_run [--views top,iso] [--size WxH] [--stock x0,y0,z0,x1,y1,z1]
//                [--out PREFIX] [--true-color] [--run-time] [--show-tool]
//                [--motions N] program.apt|program.inc

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apt/process_line.h"
#include "engine/dexblock.h"
#include "engine/display_colors.h"
#include "engine/engine_state.h"
#include "engine/verification_log.h"
#include "graphics/color_map.h"
#include "graphics/dib_file.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "graphics/pixel_image.h"
#include "graphics/pixel_transfer.h"
#include "verify/playback/playback_file.h"
#include "verify/run/run_control.h"
#include "verify/run/simulation_input.h"
#include "verify/solids/solids_fit.h"
#include "verify/solids/stock_commands.h"
#include "verify/view/view_images.h"

namespace {

struct Options {
  std::vector<std::string> views{"top", "iso"};
  int width = 640, height = 480;
  std::vector<float> stock;  // six corner values, or none
  std::string out = "kolbrane_run";
  bool trueColor = false;
  bool runTime = false;
  bool showTool = false;
  int motionLimit = 0;  // 0: run to the end
  std::string program;
};

std::vector<std::string> SplitList(const std::string& text, char separator) {
  std::vector<std::string> items;
  std::stringstream stream(text);
  for (std::string item; std::getline(stream, item, separator);) items.push_back(item);
  return items;
}

bool ParseNumbers(const std::string& text, char separator, std::size_t count, std::vector<float>& out) {
  out.clear();
  for (const std::string& item : SplitList(text, separator)) {
    char* end = nullptr;
    const float value = std::strtof(item.c_str(), &end);
    if (item.empty() || *end != '\0') return false;
    out.push_back(value);
  }
  return out.size() == count;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    std::vector<float> numbers;
    if (arg == "--views" && hasValue) {
      o.views = SplitList(argv[++i], ',');
    } else if (arg == "--size" && hasValue && ParseNumbers(argv[++i], 'x', 2, numbers)) {
      o.width = static_cast<int>(numbers[0]);
      o.height = static_cast<int>(numbers[1]);
    } else if (arg == "--stock" && hasValue && ParseNumbers(argv[++i], ',', 6, numbers)) {
      o.stock = numbers;
    } else if (arg == "--out" && hasValue) {
      o.out = argv[++i];
    } else if (arg == "--true-color") {
      o.trueColor = true;
    } else if (arg == "--show-tool") {
      o.showTool = true;
    } else if (arg == "--motions" && hasValue && ParseNumbers(argv[++i], ',', 1, numbers) && numbers[0] >= 1) {
      o.motionLimit = static_cast<int>(numbers[0]);
    } else if (arg == "--run-time") {
      o.runTime = true;
    } else if (arg.rfind("--", 0) != 0 && o.program.empty()) {
      o.program = arg;
    } else {
      return false;
    }
  }
  return !o.program.empty() && !o.views.empty() && o.width > 1 && o.height > 1 &&
         o.width <= kMaxGridColumns && o.height <= kMaxGridRows;
}

// The view matrix of a named view: "top" looks down the z axis, "iso" from
// above the +x, -y, +z corner, "front" along +y.
bool PlaceView(const std::string& name, float m[16]) {
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::copy(identity, identity + 16, m);
  if (name == "top") return true;
  if (name == "front") {
    RotateMatrixAxis(m, -900, 'x');
    return true;
  }
  if (name == "iso") {
    // The turn about z acts first, then the tilt about x.
    RotateMatrixAxis(m, -547, 'x');
    RotateMatrixAxis(m, -450, 'z');
    return true;
  }
  return false;
}

std::unique_ptr<ViewGraphicsContext> MakeView(const std::string& name, const Options& o) {
  auto view = std::make_unique<ViewGraphicsContext>();
  if (!PlaceView(name, view->viewMatrix)) return nullptr;
  std::copy(view->viewMatrix, view->viewMatrix + 16, view->savedViewMatrix);
  SizeViewGrid(view.get(), o.width, o.height);
  view->memoryContext = CreateMemoryContext();
  view->bitmap = CreateWindowBitmap(view.get(), o.width, o.height);
  view->previousBitmap = SelectBitmap(view->memoryContext, view->bitmap);
  view->toolShown = o.showTool;
  MakeCurrentWindow(view.get());
  Viewport(0, o.width - 1, 0, o.height - 1);
  SetOrtho(0.0f, static_cast<float>(o.width), 0.0f, static_cast<float>(o.height), -1e30f, 1e30f);
  return view;
}

void StartEngine(const Options& o) {
  InitEngineGlobals();
  ncEngine.settings.ColorMode = o.trueColor ? 1 : 0;
  ncEngine.settings.LogFile = o.out + ".out";
  ncEngine.settings.RunTimeRead = o.runTime;
  ncEngine.settings.Beep = 0;
  ApplyLoadedSettings();
  LogSessionTimeStamp();
  BuildColorMaps();
  InitEngineTables();
  ResetPlaybackGlobals();
  InitReaderTables();
  SetCutColorIndex(1);
  ncEngine.continueFlag = 1;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A box stock from the options joins the program's solids, and the views
// are fitted to them again.
void AddStockFromOptions(const Options& o) {
  if (o.stock.empty()) return;
  ncEngine.currentSolidType = kNcSolidStock;
  std::copy(o.stock.begin(), o.stock.end(), ncEngine.boxCorners);
  NcCreateBox();
  for (ViewGraphicsContext* w = ncEngine.viewList; w != nullptr; w = w->next) SolidsBoundingBox(w);
}

// Runs as the shell's run loop does, without pumping: to the end, or for
// the given number of motions.
void Run(int motionLimit) {
  ncEngine.turbo = 1;
  ncEngine.gotoTarget = kNcGotoEnd;
  StartSimulationRun();
  for (int calls = 1; !SimulateNextMotion() && (motionLimit == 0 || calls < motionLimit); ++calls) {
  }
  StopSimulationRun();
}

// FNV-1a over every segment of the grid, cell by cell.
std::uint64_t GridChecksum(const ViewGraphicsContext* view) {
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  for (std::size_t cell = 0; cell < view->cells.size(); ++cell)
    for (const Dexblock* s = view->cells[cell]; s != nullptr; s = s->next) {
      mix(&cell, sizeof cell);
      mix(&s->nearDepth, sizeof s->nearDepth);
      mix(&s->farDepth, sizeof s->farDepth);
      mix(&s->nearCode, sizeof s->nearCode);
      mix(&s->farCode, sizeof s->farCode);
    }
  return hash;
}

bool WriteViewImage(ViewGraphicsContext* view, const std::string& path) {
  const auto palette = ncEngine.colorModeInUse ? std::span<const std::uint32_t>{} : CurrentColorMap.Entries();
  NcDibHandle dib = BitmapToDIB(*view->bitmap, palette);
  const int result = SaveDIB(dib.get(), path);
  if (result != 0) std::fprintf(stderr, "%s: %s\n", path.c_str(), DIBErrorText(result));
  return result == 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: kolbrane_run [--views top,iso,front] [--size WxH] [--stock x0,y0,z0,x1,y1,z1]\n"
                 "                    [--out PREFIX] [--true-color] [--run-time] [--show-tool]\n"
                 "                    [--motions N] program.apt|program.inc\n");
    return 2;
  }
  StartEngine(o);
  std::vector<std::unique_ptr<ViewGraphicsContext>> views;
  ViewGraphicsContext** link = &ncEngine.viewList;
  for (const std::string& name : o.views) {
    views.push_back(MakeView(name, o));
    if (views.back() == nullptr) {
      std::fprintf(stderr, "unknown view '%s'\n", name.c_str());
      return 2;
    }
    *link = views.back().get();
    link = &views.back()->next;
  }

  ncEngine.loadingProgram = 1;
  const bool inc = EndsWith(o.program, ".inc") || EndsWith(o.program, ".INC");
  if (!ReadToolpathForSimulation(o.program, inc ? kNcInputInc : kNcInputClText))
    std::fprintf(stderr, "%s: read with errors, see %s\n", o.program.c_str(), ncEngine.settings.LogFile.c_str());
  ncEngine.loadingProgram = 0;
  AddStockFromOptions(o);
  if (ncEngine.solids == nullptr) {
    std::fprintf(stderr, "%s: no stock; give one with --stock\n", o.program.c_str());
    return 1;
  }
  NcSimMode();
  Run(o.motionLimit);

  int failures = 0;
  for (std::size_t n = 0; n < views.size(); ++n) {
    const std::string image = o.out + "-" + o.views[n] + ".bmp";
    if (WriteViewImage(views[n].get(), image))
      std::printf("image: %s\n", image.c_str());
    else
      ++failures;
    std::printf("grid checksum %s: %016llx\n", o.views[n].c_str(),
                static_cast<unsigned long long>(GridChecksum(views[n].get())));
  }
  std::printf("log: %s\n", ncEngine.settings.LogFile.c_str());
  CloseLogFile();
  for (auto& view : views) DestroyWindowContext(view.get());
  InitReaderTables();
  return failures == 0 ? 0 : 1;
}
