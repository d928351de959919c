/*
 * Shows program and memory information and edits the CL range, the print scaling and the collision
 * options. Values are held in members while a dialog is open and move to and from the controls
 * through DoDataExchange. The CL range and collision dialogs pass them on only in OnOK, after a
 * successful exchange. Their tables of control ids are in the same order as the values they show,
 * so an index into one is an index into the other.
 */
#include "app/dialogs/small_dialogs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <string_view>

#include "app/app_version.h"
#include "app/system_memory.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "platform/data_exchange.h"
#include "resources/string_table.h"
#include "verify/run/run_commands.h"
#include "verify/view/view_commands.h"

namespace {

// About.
constexpr int kIdTitle = 33445;
constexpr int kIdFreeMemory = 32768;
constexpr int kIdVersion = 33446;
constexpr int kIdFreeDisk = 32767;
// CL range.
constexpr int kIdFirstClId = 2403;
constexpr int kIdLastClId = 2407;
constexpr int kIdEntireRange = 1045;
// Memory status: load, total, available physical; total, available swap;
// total, available virtual.
constexpr int kIdMemoryFigures[7] = {2410, 2412, 33760, 33761, 33762, 33763, 1162};
constexpr int kIdPoll = 32938;
// Print: the first radio of the scaling choice, the two factors.
constexpr int kIdBestFit = 407;
constexpr int kIdStretchToPage = 427;
constexpr int kIdScale = 428;
constexpr int kIdXScale = 429;
constexpr int kIdYScale = 430;
constexpr int kScaleDigits = 5;
// Collision options in the order of their bytes.
constexpr int kIdCollisionChecks[kCollisionOptionCount] = {426, 420, 421, 411, 412, 413, 414, 415, 416,
                                                           417, 418, 419, 423, 424, 425, 404, 405};
// The pairs' grid: a row for each first group, a check box for each
// second group, in the order of the bytes; then the two checking modes.
constexpr int kCollisionGridColumns = 4;
// The modes take the last two entries of kIdCollisionChecks, 404 and 405; the grid's 4 + 4 + 4 + 3
// = 15 boxes take the entries before them.
constexpr int kCollisionModes = 2;
constexpr const char* kCollisionRows[] = {"Tool(s) and", "Tool Holder(s) and", "Head(s) and", "Axes and"};
// A null text marks a cell without a check box. The last row has one because it offers only three
// pairs.
constexpr const char* kCollisionColumns[][kCollisionGridColumns] = {
    {"Stock", "Fixtures", "Head Components", "Axes"},
    {"Stock", "Fixtures", "Head Components", "Axes"},
    {"Stock", "Fixtures", "Other Head Components", "Axes"},
    {"Stock", "Fixtures", "Other Axes", nullptr}};
constexpr const char* kCollisionModeTexts[kCollisionModes] = {"Discrete", "Continous"};
constexpr int kCollisionRowLabelWidth = 16;
constexpr int kCollisionColumnWidth = 24;

// An open end of the CL range.
constexpr std::int32_t kOpenEnd = -1;

// Whether a range end's text is the word for its open end, in any case and
// with blanks around it.
bool IsOpenEndWord(const std::string& text, std::string_view word) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  // Cuts from the first to the last character that is not blank: in " Last " these are at 1 and 4,
  // so four characters are kept. A text of blanks alone has already returned false.
  const std::string_view trimmed =
      std::string_view(text).substr(first, text.find_last_not_of(" \t") - first + 1);
  // Passing both ends of both ranges makes a different length a mismatch, so "Las" is not taken
  // for "Last". The casts are needed because std::tolower is undefined for negative char values.
  return std::equal(trimmed.begin(), trimmed.end(), word.begin(), word.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

std::vector<DialogItem> FigureRow(const char* label, int id) { return {Label(label, 12), Label("", 16, id)}; }

}  // namespace

// Puts the number in place of the first "%lu": "%lu KB" with 2048 becomes "2048 KB". No printf is
// involved, so the full 64 bits are written even where long has 32. A text without the mark is
// returned unchanged.
std::string WithNumber(std::string_view text, std::uint64_t number) {
  const std::size_t at = text.find("%lu");
  if (at == std::string_view::npos) return std::string(text);
  return std::string(text.substr(0, at)) + std::to_string(number) + std::string(text.substr(at + 3));
}

AboutDlg::AboutDlg()
    : PlatformDialog({std::string(LookupString(IDS_ABOUT_CAPTION)),
                      {Label("", 30, kIdTitle), Label("", 30, kIdVersion), Label("NC program verification and machine simulation."),
                       Row({Label("Memory:", 10), Label("", 20, kIdFreeMemory)}),
                       Row({Label("Disk space:", 10), Label("", 20, kIdFreeDisk)}),
                       Row({Label({}, 0), Button(kDlgOk, "OK", kStyleDefault)})}}) {}

bool AboutDlg::OnInitDialog() {
  PlatformDialog::OnInitDialog();
  SetItemText(kIdTitle, GetAppTitle());
  SetItemText(kIdVersion, std::string("Version ") + kKolbraneVersion);
  SetItemText(kIdFreeMemory, WithNumber(LookupString(IDS_MEMORY_KB_FREE), ReadSystemMemory().availablePhysical));
  // With an error code, current_path returns an empty path on failure instead of throwing. The
  // figure is for the disk of the current directory, and the "unavailable" text appears when
  // FreeDiskKilobytes yields no value.
  std::error_code error;
  const auto disk = FreeDiskKilobytes(std::filesystem::current_path(error).string());
  SetItemText(kIdFreeDisk, disk ? WithNumber(LookupString(IDS_DISK_KB_FREE), *disk)
                                : std::string(LookupString(IDS_UNAVAILABLE)));
  return true;
}

ClRangeDlg::ClRangeDlg()
    : PlatformDialog({"Set CL ID range",
                      {Row({Label("Start CL-ID", 12), Edit(kIdFirstClId, 10)}),
                       Row({Label("End CL-ID", 12), Edit(kIdLastClId, 10)}),
                       Row({Button(kIdEntireRange, "Entire")}), OkCancelRow()}}) {
  On(kIdEntireRange, ControlEvent::kClicked, [this] {
    // Both ends become open and the fields then show "First" and "Last". The engine's range
    // changes only with OK.
    first_ = last_ = kOpenEnd;
    UpdateData(false);
  });
}

bool ClRangeDlg::OnInitDialog() {
  first_ = ncEngine.clRangeLow;
  last_ = ncEngine.clRangeHigh;
  return PlatformDialog::OnInitDialog();
}

// Converts between an open end and its word. When saving, "first" in any case becomes -1; when
// showing, -1 becomes "First". Anything else goes through the ordinary number exchange, which also
// handles a text that is neither the word nor a number.
void ClRangeDlg::ExchangeRangeEnd(DataExchange& dx, int id, std::int32_t& value, std::string_view openWord) {
  if (dx.Saving() && IsOpenEndWord(ItemText(id), openWord)) {
    value = kOpenEnd;
  } else if (!dx.Saving() && value == kOpenEnd) {
    // dx.Text needs a string variable to work on, so the word is copied into a local one; value
    // itself stays -1.
    std::string word(openWord);
    dx.Text(id, word);
  } else {
    dx.Text(id, value);
  }
}

void ClRangeDlg::DoDataExchange(DataExchange& dx) {
  ExchangeRangeEnd(dx, kIdFirstClId, first_, "First");
  ExchangeRangeEnd(dx, kIdLastClId, last_, "Last");
}

void ClRangeDlg::OnOK() {
  if (!UpdateData(true)) return;
  // The range is stored before ReportActiveMotions, which takes no arguments and so cannot be told
  // the new ends.
  NcSetClRange(first_, last_);
  ReportActiveMotions();
  EndDialog(kDlgOk);
}

MemoryStatusDlg::MemoryStatusDlg()
    : PlatformDialog({"Memory Status",
                      {Group("Physical memory", {Row(FigureRow("Load", kIdMemoryFigures[0])),
                                                 Row(FigureRow("Total", kIdMemoryFigures[1])),
                                                 Row(FigureRow("Available", kIdMemoryFigures[2]))}),
                       Group("Page file", {Row(FigureRow("Total", kIdMemoryFigures[3])),
                                           Row(FigureRow("Available", kIdMemoryFigures[4]))}),
                       Group("Virtual memory", {Row(FigureRow("Total", kIdMemoryFigures[5])),
                                                Row(FigureRow("Available", kIdMemoryFigures[6]))}),
                       Row({Button(kIdPoll, "Poll"), Button(kDlgOk, "OK", kStyleDefault)})}}) {
  // "Poll" and the opening of the dialog share ShowFigures, so both fill the same fields from a
  // new reading.
  On(kIdPoll, ControlEvent::kClicked, [this] { ShowFigures(); });
}

bool MemoryStatusDlg::OnInitDialog() {
  PlatformDialog::OnInitDialog();
  ShowFigures();
  return true;
}

void MemoryStatusDlg::ShowFigures() {
  // One reading supplies all seven figures, so they belong to the same moment. The texts must stay
  // in the order of kIdMemoryFigures, since the loop pairs them by index.
  const SystemMemory memory = ReadSystemMemory();
  const std::string_view kb = LookupString(IDS_MEMORY_KB);
  const std::string texts[7] = {WithNumber(LookupString(IDS_MEMORY_IN_USE), memory.LoadPercent()),
                                WithNumber(kb, memory.totalPhysical),
                                WithNumber(LookupString(IDS_MEMORY_KB_FREE), memory.availablePhysical),
                                WithNumber(kb, memory.totalSwap),
                                WithNumber(kb, memory.freeSwap),
                                WithNumber(kb, memory.commitLimit),
                                WithNumber(kb, memory.AvailableVirtual())};
  for (int i = 0; i < 7; ++i) SetItemText(kIdMemoryFigures[i], texts[i]);
}

NcPrintDialog::NcPrintDialog()
    : PlatformDialog({"Print",
                      {Group("Scaling", {Radio(kIdBestFit, "&Best Fit"), Radio(kIdStretchToPage, "Stretch to &Page"),
                                         Radio(kIdScale, "Sca&le"),
                                         Row({Label("X scale", 7), Edit(kIdXScale, 6, kStyleNone, kScaleDigits),
                                              Label("Y scale", 7), Edit(kIdYScale, 6, kStyleNone, kScaleDigits)})}),
                       OkCancelRow()}}) {}

// Each opening starts again at "Best Fit" with both factors 1; earlier choices are not kept. The
// members are set before the base call, as nothing afterwards writes them to the fields.
bool NcPrintDialog::OnInitDialog() {
  scaling_ = 0;
  xScale_ = 1;
  yScale_ = 1;
  return PlatformDialog::OnInitDialog();
}

// scaling_ is the radio's place in the group, not an offset from its id: 407, 427 and 428 are not
// consecutive. Each range check directly follows the transfer of its own field. Both factors are
// checked whichever radio is chosen, so they must lie in range even for "Best Fit".
void NcPrintDialog::DoDataExchange(DataExchange& dx) {
  dx.Radio(kIdBestFit, scaling_);
  dx.Text(kIdXScale, xScale_);
  dx.MinMax(kIdXScale, xScale_, 1, kLargestScale);
  dx.Text(kIdYScale, yScale_);
  dx.MinMax(kIdYScale, yScale_, 1, kLargestScale);
}

namespace {

std::vector<DialogItem> CollisionPairRows() {
  std::vector<DialogItem> rows;
  // Counts on across the rows, so the boxes take the ids in reading order: row 0 uses entries 0 to
  // 3, row 1 4 to 7, row 2 8 to 11 and row 3 12 to 14. A skipped cell does not advance it, which
  // keeps the boxes in step with the option bytes.
  int option = 0;
  for (std::size_t row = 0; row < std::size(kCollisionRows); ++row) {
    std::vector<DialogItem> items{Label(kCollisionRows[row], kCollisionRowLabelWidth)};
    for (const char* column : kCollisionColumns[row]) {
      if (column == nullptr) continue;
      items.push_back(CheckBox(kIdCollisionChecks[option++], column));
      items.back().width = kCollisionColumnWidth;
    }
    rows.push_back(Row(std::move(items)));
  }
  return rows;
}

}  // namespace

// options_ refers to the caller's array, which must therefore outlive the dialog. The layout is
// built by a function called on the spot, because the base class needs it before this class's
// members exist.
CollisionOptionsDlg::CollisionOptionsDlg(std::uint8_t (&options)[kCollisionOptionCount])
    : PlatformDialog({"Collision Options",
                      [] {
                        std::vector<DialogItem> modes;
                        for (int i = 0; i < kCollisionModes; ++i)
                          modes.push_back(CheckBox(kIdCollisionChecks[kCollisionOptionCount - kCollisionModes + i],
                                                   kCollisionModeTexts[i]));
                        return std::vector<DialogItem>{Group("Check Collision between:", CollisionPairRows()),
                                                       Group("Checking mode", std::move(modes)), OkCancelRow()};
                      }()}),
      options_(options) {
  // The dialog edits this copy, so the caller's bytes stay untouched until OnOK. Any byte other
  // than 0 opens as checked.
  for (int i = 0; i < kCollisionOptionCount; ++i) checks_[i] = options_[i] != 0;
}

void CollisionOptionsDlg::DoDataExchange(DataExchange& dx) {
  for (int i = 0; i < kCollisionOptionCount; ++i) dx.Check(kIdCollisionChecks[i], checks_[i]);
}

void CollisionOptionsDlg::OnOK() {
  if (!UpdateData(true)) return;
  // Stores plain 0 or 1, so a byte that came in as 5 and stayed checked goes back as 1.
  for (int i = 0; i < kCollisionOptionCount; ++i) options_[i] = checks_[i] != 0;
  EndDialog(kDlgOk);
}
