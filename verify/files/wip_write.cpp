// Writing WIP files: the whole file is formatted in memory, written beside
// the target and renamed over it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <ctime>
#include <string>

#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/solids_list.h"
#include "engine/verification_log.h"
#include "foundation/replaced_file.h"
#include "graphics/message_box.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "resources/string_table.h"
#include "verify/cut/verdict_model.h"
#include "verify/files/wip_file.h"
#include "verify/files/wip_format.h"

// WriteWip replaces the history kept here only once the new file is in place, so a failed save
// leaves the old text as the base for the next try.
NcWipState ncWip;

namespace {

// The part of a view's grid that is stored: its material rectangle clipped
// to the grid, or nothing.
struct WipRect {
  // The zero defaults stand for an empty rectangle. CheckWritable tests the width alone, which is
  // enough because StoredRect sets all four fields or none.
  int width = 0, height = 0, firstColumn = 0, firstRow = 0;
};

// Both ends of a range are inclusive, hence the + 1 in the sizes. With viewRect columns -3 to 120
// on a grid 100 wide, c0 is 0 and c1 is 99, which gives a width of 100 from column 0.
WipRect StoredRect(const ViewGraphicsContext* window) {
  const int c0 = std::max<int>(window->viewRect[0], 0);
  const int c1 = std::min<int>(window->viewRect[1], window->gridWidth - 1);
  const int r0 = std::max<int>(window->viewRect[2], 0);
  const int r1 = std::min<int>(window->viewRect[3], window->gridHeight - 1);
  if (c1 < c0 || r1 < r0) return {};
  return {c1 - c0 + 1, r1 - r0 + 1, c0, r0};
}

// Appends " ; path" to the history (or starts it), dropping the oldest
// entries while the text with its zero would not fit the cap.
std::string NextHistory() {
  // A first save starts from the tag text; later saves extend the stored history, so the file
  // carries the toolpaths of earlier saves too.
  std::string history = ncWip.history.empty() ? std::string(kWipTag) + " WIP" : ncWip.history;
  history += " ; " + ncWip.toolpathPath;
  // The text before the first separator is the tag. Erasing starts at this position, so the tag
  // survives while entries go.
  const std::size_t head = history.find(" ; ");
  while (history.size() + 1 > kWipHistoryCap) {
    // The search starts behind the three characters of the first separator, so it finds the end of
    // the oldest entry. "tag ; A ; B ; C" becomes "tag ; B ; C", and the loop then measures again.
    const std::size_t second = history.find(" ; ", head + 3);
    if (second == std::string::npos) {
      // One entry is left and is still too long, so its end is cut off. One byte of the cap stays
      // free for the closing zero.
      history.resize(kWipHistoryCap - 1);
      break;
    }
    history.erase(head, second - head);
  }
  return history;
}

int ListLength(const ViewGraphicsContext* window) {
  int count = 0;
  for (; window != nullptr; window = window->next) ++count;
  return count;
}

// The header carries this number and WriteWipSolids writes one record per node without skipping,
// so both must walk the same list.
std::uint32_t SolidCount() {
  std::uint32_t count = 0;
  for (const pslist* node = ncEngine.solids; node != nullptr; node = node->next) ++count;
  return count;
}

void FormatWipHeader(NcByteWriter& out, const std::string& history, const NcVerdictModel* model) {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  out.Text(FormatText("%s %s", kWipTag, kWipVersion), kWipVersionSize);
  out.Text(FormatText("%s %d/%d/%d %d:%02d", "Written", local->tm_mon + 1, local->tm_mday,
                      local->tm_year, local->tm_hour, local->tm_min),
           kWipTimeSize);
  // The length includes the closing zero and must match the size FormatWipFile passes when it
  // writes the history right behind the header.
  out.U16(static_cast<std::uint16_t>(history.size() + 1));
  out.Text(FormatText("%s %d", "ColorMode", ncEngine.colorModeInUse != 0 ? 24 : 8), kWipColorModeSize);
  out.Text(FormatText("%s %s", "CompressionMode", "RGB"), kWipCompressionSize);
  out.U16(static_cast<std::uint16_t>(ListLength(ncEngine.viewList)));
  out.U16(static_cast<std::uint16_t>(CurrentColorMap.entryCount));
  // The shift binds tighter than the or, so the layout mark sits above the grid count in one word.
  // The word is zero without a model, and in that case FormatWipFile appends no model section.
  out.U16(static_cast<std::uint16_t>(model != nullptr ? kWipModelRuns << kWipModelLayoutShift | model->gridCount : 0));
  out.U32(SolidCount());
}

// The fields carry no names or lengths of their own, so their order and widths are the format. The
// top edge, for one, follows the grid size and not the left edge.
void WriteWipWindow(NcByteWriter& out, const ViewGraphicsContext* window, const WipRect& rect) {
  int left = 0, top = 0;
  NcHost().ViewWindowPosition(window, left, top);
  out.U16(static_cast<std::uint16_t>(left));
  out.U16(static_cast<std::uint16_t>(window->gridWidth));
  out.U16(static_cast<std::uint16_t>(window->gridHeight));
  out.U16(static_cast<std::uint16_t>(top));
  for (float value : window->viewMatrix) out.F32(value);
  // The view a return to setup mode goes back to.
  for (float value : window->savedViewMatrix) out.F32(value);
  for (float value : {window->panX, window->panY, window->savedPanX, window->savedPanY}) out.F32(value);
  out.F32(window->viewScale);
  out.Zeros(4);
  out.U32(window->viewWords[0]);
  out.U32(window->viewWords[1]);
  out.U8(window->flippedView);
  // Together with the flag byte before them, these three zeros fill four bytes.
  out.Zeros(3);
  out.U32(window->viewFlags);
  out.U16(static_cast<std::uint16_t>(rect.width));
  out.U16(static_cast<std::uint16_t>(rect.height));
  out.U16(static_cast<std::uint16_t>(rect.firstColumn));
  out.U16(static_cast<std::uint16_t>(rect.firstRow));
}

// Cells are visited row by row, columns running fastest. Counts, segments and runs all go through
// here, which keeps their cell order the same.
template <class Visit>
void ForEachStoredCell(const ViewGraphicsContext* window, const WipRect& rect, Visit visit) {
  for (int row = rect.firstRow; row < rect.firstRow + rect.height; ++row)
    for (int column = rect.firstColumn; column < rect.firstColumn + rect.width; ++column)
      visit(GridCell(window, column, row));
}

// WriteWipGrid writes segments with nothing between cells, so these counts are what tells where a
// cell's chain ends. An empty cell still gets its entry, a zero.
void WriteWipCellCounts(NcByteWriter& out, const ViewGraphicsContext* window, const WipRect& rect) {
  ForEachStoredCell(window, rect, [&](const Dexblock* chain) {
    std::uint16_t count = 0;
    for (; chain != nullptr; chain = chain->next) ++count;
    out.U16(count);
  });
}

// With wholeTags false only the motion part of each tag is stored and the flags are dropped; with
// true the tag goes out unchanged.
void WriteSegment(NcByteWriter& out, const Dexblock* segment, bool wholeTags) {
  out.U16(segment->nearCode);
  out.U16(segment->farCode);
  out.F32(segment->nearDepth);
  out.F32(segment->farDepth);
  out.U32(wholeTags ? segment->nearTag : DexTagMotion(segment->nearTag));
  out.U32(wholeTags ? segment->farTag : DexTagMotion(segment->farTag));
}

// A view's faces keep their motion numbers.
void WriteWipGrid(NcByteWriter& out, const ViewGraphicsContext* window, const WipRect& rect) {
  ForEachStoredCell(window, rect, [&](const Dexblock* chain) {
    for (; chain != nullptr; chain = chain->next) WriteSegment(out, chain, false);
  });
}

std::uint64_t ChainLength(const Dexblock* chain) {
  std::uint64_t length = 0;
  for (; chain != nullptr; chain = chain->next) ++length;
  return length;
}

// Whether two chains hold the same segments, bit for bit.
bool SameChains(const Dexblock* a, const Dexblock* b) {
  for (; a != nullptr && b != nullptr; a = a->next, b = b->next)
    if (a->nearCode != b->nearCode || a->farCode != b->farCode || a->nearTag != b->nearTag ||
        a->farTag != b->farTag || std::memcmp(&a->nearDepth, &b->nearDepth, sizeof a->nearDepth) != 0 ||
        std::memcmp(&a->farDepth, &b->farDepth, sizeof a->farDepth) != 0)
      return false;
  // The loop stops when at least one chain has ended. The pointers are equal here only if both are
  // null, so a chain that is merely the start of a longer one does not match.
  return a == b;
}

// A run is its cell count, the segment count of one cell, then that cell's segments once. A run of
// 40 empty cells is just the numbers 40 and 0.
void WriteRun(NcByteWriter& out, const Dexblock* chain, std::uint64_t length) {
  out.Varint(length);
  out.Varint(ChainLength(chain));
  for (; chain != nullptr; chain = chain->next) WriteSegment(out, chain, true);
}

// The verdict model's cells as runs of equal cells; their faces keep their
// whole tags, whose flags tell fixture material whose near face was cut.
void WriteCellRuns(NcByteWriter& out, const ViewGraphicsContext* grid, const WipRect& rect) {
  // A null first is a valid value, the empty cell, so a length of zero is what marks that no run
  // has begun.
  const Dexblock* first = nullptr;
  std::uint64_t length = 0;
  ForEachStoredCell(grid, rect, [&](const Dexblock* chain) {
    // Each cell is compared with the first one of the run. A chain with more than
    // kWipMostRunSegments segments is never joined, so it is written as a run of one even beside
    // an equal neighbour. Cells A, A, B give the runs (2, A) and (1, B).
    if (length > 0 && SameChains(chain, first) && ChainLength(chain) <= kWipMostRunSegments) {
      ++length;
      return;
    }
    if (length > 0) WriteRun(out, first, length);
    first = chain;
    length = 1;
  });
  // The visitor writes a run only when a different cell follows, so the last one is still pending
  // here. An empty rectangle leaves the length at zero and writes nothing.
  if (length > 0) WriteRun(out, first, length);
}

void WriteFloats(NcByteWriter& out, const float* values, int count) {
  for (int i = 0; i < count; ++i) out.F32(values[i]);
}

void WriteProfile(NcByteWriter& out, const ProfilePrimitive* profile) {
  WriteFloats(out, profile->start, 3);
  WriteFloats(out, profile->end, 3);
  std::uint32_t points = 0;
  const SolidEdgeUse* ring = profile->ring;
  // The edge list may be closed or end in null, so the walk stops on either. The points are
  // counted first because their number precedes them; a null ring gives zero points.
  for (const SolidEdgeUse* e = ring; e != nullptr; e = e->next == ring ? nullptr : e->next) ++points;
  out.U32(points);
  for (const SolidEdgeUse* e = ring; e != nullptr; e = e->next == ring ? nullptr : e->next) {
    out.F32(e->vertex->point[0]);
    out.F32(e->vertex->point[1]);
  }
}

// A missing primitive is refused along with the other types, since WriteWipSolids dereferences the
// pointer without a test.
bool WritablePrimitive(const pslist* node) {
  const std::uint16_t type = node->primitiveType;
  return node->primitive != nullptr &&
         (type == kNcPrimBox || type == kNcPrimCylinder || type == kNcPrimProfile);
}

void WriteWipSolids(NcByteWriter& out) {
  for (const pslist* node = ncEngine.solids; node != nullptr; node = node->next) {
    out.U16(node->solidType);
    out.U16(node->primitiveType);
    // The last branch below casts whatever is neither box nor cylinder to a profile. That holds
    // only because CheckWritable has already turned other types away.
    if (node->primitiveType == kNcPrimBox) {
      const auto* box = static_cast<const BoxPrimitive*>(node->primitive);
      WriteFloats(out, box->first, 3);
      WriteFloats(out, box->second, 3);
    } else if (node->primitiveType == kNcPrimCylinder) {
      const auto* cylinder = static_cast<const CylinderPrimitive*>(node->primitive);
      WriteFloats(out, cylinder->first, 3);
      WriteFloats(out, cylinder->second, 3);
      out.F32(cylinder->radius);
    } else {
      WriteProfile(out, static_cast<const ProfilePrimitive*>(node->primitive));
    }
  }
}

// The verdict model as the run left it, so that a run continued from the
// file decides its errors on the stock as it was cut: its head and grids
// behind their byte count and checksum.
void WriteWipVerdictModel(NcByteWriter& out, const NcVerdictModel& model) {
  // The model is formatted into a buffer of its own because its size and checksum come before its
  // bytes and are not known until it is complete.
  NcByteWriter part;
  part.F32(model.cellSize);
  WriteFloats(part, model.fixtureLow, 3);
  WriteFloats(part, model.fixtureHigh, 3);
  for (int i = 0; i < model.gridCount; ++i) {
    const ViewGraphicsContext& grid = model.grids[i];
    // CheckWritable looks at the views and not at these grids, so a rectangle may be empty here.
    // It is then stored as four zeros with no runs behind it.
    const WipRect rect = StoredRect(&grid);
    part.U16(static_cast<std::uint16_t>(grid.gridWidth));
    part.U16(static_cast<std::uint16_t>(grid.gridHeight));
    WriteFloats(part, grid.viewMatrix, 16);
    for (float value : {grid.panX, grid.panY, grid.viewScale}) part.F32(value);
    for (int value : {rect.width, rect.height, rect.firstColumn, rect.firstRow})
      part.U16(static_cast<std::uint16_t>(value));
    WriteCellRuns(part, &grid, rect);
  }
  out.U32(static_cast<std::uint32_t>(part.bytes.size()));
  out.U32(NcCrc32(part.bytes.data(), part.bytes.size()));
  out.bytes.insert(out.bytes.end(), part.bytes.begin(), part.bytes.end());
}

// Refuses a state that cannot be written: an empty view or a primitive
// without a file form (an STL surface).
bool CheckWritable() {
  // Both checks run before any formatting, so a refused state costs no memory and leaves the
  // target file untouched.
  for (const ViewGraphicsContext* w = ncEngine.viewList; w != nullptr; w = w->next)
    if (StoredRect(w).width == 0) {
      WriteLogText(NcText(IDS_WIP_EMPTY_VIEW));
      return false;
    }
  for (const pslist* node = ncEngine.solids; node != nullptr; node = node->next)
    if (!WritablePrimitive(node)) {
      WriteLogText(NcText(IDS_WIP_INVALID_PRIMITIVE));
      return false;
    }
  return true;
}

std::vector<std::uint8_t> FormatWipFile(const std::string& history) {
  const NcVerdictModel* model = TheVerdictModel();
  NcByteWriter out;
  FormatWipHeader(out, history, model);
  out.Text(history, history.size() + 1);
  // All windows with their cell counts come first and the segments of all views follow in a second
  // pass over the same list. Merging the two loops would change the file layout.
  for (const ViewGraphicsContext* w = ncEngine.viewList; w != nullptr; w = w->next) {
    const WipRect rect = StoredRect(w);
    WriteWipWindow(out, w, rect);
    WriteWipCellCounts(out, w, rect);
  }
  for (const ViewGraphicsContext* w = ncEngine.viewList; w != nullptr; w = w->next)
    WriteWipGrid(out, w, StoredRect(w));
  WriteWipSolids(out);
  if (model != nullptr) WriteWipVerdictModel(out, *model);
  // A member of a local object is not moved on return by itself; without std::move the whole file
  // image would be copied.
  return std::move(out.bytes);
}

bool WriteWip(const std::string& path) {
  if (!CheckWritable()) return false;
  std::string history = NextHistory();
  std::vector<std::uint8_t> bytes;
  // The complete file is held in memory, and a large grid can exhaust it. The failure is reported
  // before the target has been touched.
  try {
    bytes = FormatWipFile(history);
  } catch (const std::bad_alloc&) {
    ReportMessage(NcText(IDS_OUT_OF_MEMORY));
    return false;
  }
  std::string reason;
  if (!ReplaceFileContents(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, reason)) {
    ReportMessage(FormatMessageText(IDS_WIP_FILE_WRITE_FAILED, path.c_str(), reason.c_str()));
    return false;
  }
  ncWip.history = std::move(history);
  return true;
}

}  // namespace

void NcSetWipName(const std::string& path) { ncEngine.currentWipName = path; }

bool WriteWipFile() {
  // A copy is taken, so the path stays the same throughout the save.
  const std::string path = ncEngine.currentWipName;
  SetWaitCursor(true);
  ShowStatusText(FormatMessageText(IDS_WIP_WRITING, path.c_str()));
  const bool written = WriteWip(path);
  // The status line is cleared only after success, while the wait cursor is reset either way.
  if (written) ShowStatusText("");
  SetWaitCursor(false);
  return written;
}

bool ConfirmWipOverwrite() {
  const std::string& name = ncEngine.currentWipName;
  std::error_code error;
  // The overload with an error code is used so that a failed check does not throw.
  if (std::filesystem::exists(name, error)) {
    const std::string question = FormatMessageText(IDS_WIP_OVERWRITE, name.c_str());
    // Cancelling returns false just as a failed save does, so the caller cannot tell the two
    // apart.
    if (ShowMessageBox(question, GetAppTitle(), kMbOkCancel | kMbIconQuestion) != kIdOk) return false;
  }
  return WriteWipFile();
}
