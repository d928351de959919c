// Writing WIP files: the whole file is formatted in memory, written beside
// the target and renamed over it.
#include <algorithm>
#include <cstdio>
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

NcWipState ncWip;

namespace {

// The part of a view's grid that is stored: its material rectangle clipped
// to the grid, or nothing.
struct WipRect {
  int width = 0, height = 0, firstColumn = 0, firstRow = 0;
};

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
  std::string history = ncWip.history.empty() ? std::string(kWipTag) + " WIP" : ncWip.history;
  history += " ; " + ncWip.toolpathPath;
  const std::size_t head = history.find(" ; ");
  while (history.size() + 1 > kWipHistoryCap) {
    const std::size_t second = history.find(" ; ", head + 3);
    if (second == std::string::npos) {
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
  out.U16(static_cast<std::uint16_t>(history.size() + 1));
  out.Text(FormatText("%s %d", "ColorMode", ncEngine.colorModeInUse != 0 ? 24 : 8), kWipColorModeSize);
  out.Text(FormatText("%s %s", "CompressionMode", "RGB"), kWipCompressionSize);
  out.U16(static_cast<std::uint16_t>(ListLength(ncEngine.viewList)));
  out.U16(static_cast<std::uint16_t>(CurrentColorMap.entryCount));
  out.U16(static_cast<std::uint16_t>(model != nullptr ? model->gridCount : 0));
  out.U32(SolidCount());
}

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
  out.Zeros(3);
  out.U32(window->viewFlags);
  out.U16(static_cast<std::uint16_t>(rect.width));
  out.U16(static_cast<std::uint16_t>(rect.height));
  out.U16(static_cast<std::uint16_t>(rect.firstColumn));
  out.U16(static_cast<std::uint16_t>(rect.firstRow));
}

template <class Visit>
void ForEachStoredCell(const ViewGraphicsContext* window, const WipRect& rect, Visit visit) {
  for (int row = rect.firstRow; row < rect.firstRow + rect.height; ++row)
    for (int column = rect.firstColumn; column < rect.firstColumn + rect.width; ++column)
      visit(GridCell(window, column, row));
}

void WriteWipCellCounts(NcByteWriter& out, const ViewGraphicsContext* window, const WipRect& rect) {
  ForEachStoredCell(window, rect, [&](const Dexblock* chain) {
    std::uint16_t count = 0;
    for (; chain != nullptr; chain = chain->next) ++count;
    out.U16(count);
  });
}

// A view's faces keep their motion numbers; the verdict model's keep their
// whole tags, whose flags tell fixture material whose near face was cut.
void WriteWipGrid(NcByteWriter& out, const ViewGraphicsContext* window, const WipRect& rect, bool wholeTags = false) {
  ForEachStoredCell(window, rect, [&](const Dexblock* chain) {
    for (; chain != nullptr; chain = chain->next) {
      out.U16(chain->nearCode);
      out.U16(chain->farCode);
      out.F32(chain->nearDepth);
      out.F32(chain->farDepth);
      out.U32(wholeTags ? chain->nearTag : DexTagMotion(chain->nearTag));
      out.U32(wholeTags ? chain->farTag : DexTagMotion(chain->farTag));
    }
  });
}

void WriteFloats(NcByteWriter& out, const float* values, int count) {
  for (int i = 0; i < count; ++i) out.F32(values[i]);
}

void WriteProfile(NcByteWriter& out, const ProfilePrimitive* profile) {
  WriteFloats(out, profile->start, 3);
  WriteFloats(out, profile->end, 3);
  std::uint32_t points = 0;
  const SolidEdgeUse* ring = profile->ring;
  for (const SolidEdgeUse* e = ring; e != nullptr; e = e->next == ring ? nullptr : e->next) ++points;
  out.U32(points);
  for (const SolidEdgeUse* e = ring; e != nullptr; e = e->next == ring ? nullptr : e->next) {
    out.F32(e->vertex->point[0]);
    out.F32(e->vertex->point[1]);
  }
}

bool WritablePrimitive(const pslist* node) {
  const std::uint16_t type = node->primitiveType;
  return node->primitive != nullptr &&
         (type == kNcPrimBox || type == kNcPrimCylinder || type == kNcPrimProfile);
}

void WriteWipSolids(NcByteWriter& out) {
  for (const pslist* node = ncEngine.solids; node != nullptr; node = node->next) {
    out.U16(node->solidType);
    out.U16(node->primitiveType);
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
// file decides its errors on the stock as it was cut.
void WriteWipVerdictModel(NcByteWriter& out, const NcVerdictModel& model) {
  out.F32(model.cellSize);
  WriteFloats(out, model.fixtureLow, 3);
  WriteFloats(out, model.fixtureHigh, 3);
  for (int i = 0; i < model.gridCount; ++i) {
    const ViewGraphicsContext& grid = model.grids[i];
    const WipRect rect = StoredRect(&grid);
    out.U16(static_cast<std::uint16_t>(grid.gridWidth));
    out.U16(static_cast<std::uint16_t>(grid.gridHeight));
    WriteFloats(out, grid.viewMatrix, 16);
    for (float value : {grid.panX, grid.panY, grid.viewScale}) out.F32(value);
    for (int value : {rect.width, rect.height, rect.firstColumn, rect.firstRow})
      out.U16(static_cast<std::uint16_t>(value));
    WriteWipCellCounts(out, &grid, rect);
    WriteWipGrid(out, &grid, rect, true);
  }
}

// Refuses a state that cannot be written: an empty view or a primitive
// without a file form (an STL surface).
bool CheckWritable() {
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
  for (const ViewGraphicsContext* w = ncEngine.viewList; w != nullptr; w = w->next) {
    const WipRect rect = StoredRect(w);
    WriteWipWindow(out, w, rect);
    WriteWipCellCounts(out, w, rect);
  }
  for (const ViewGraphicsContext* w = ncEngine.viewList; w != nullptr; w = w->next)
    WriteWipGrid(out, w, StoredRect(w));
  WriteWipSolids(out);
  if (model != nullptr) WriteWipVerdictModel(out, *model);
  return std::move(out.bytes);
}

bool WriteWip(const std::string& path) {
  if (!CheckWritable()) return false;
  std::string history = NextHistory();
  std::vector<std::uint8_t> bytes;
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
  const std::string path = ncEngine.currentWipName;
  SetWaitCursor(true);
  ShowStatusText(FormatMessageText(IDS_WIP_WRITING, path.c_str()));
  const bool written = WriteWip(path);
  if (written) ShowStatusText("");
  SetWaitCursor(false);
  return written;
}

bool ConfirmWipOverwrite() {
  const std::string& name = ncEngine.currentWipName;
  std::error_code error;
  if (std::filesystem::exists(name, error)) {
    const std::string question = FormatMessageText(IDS_WIP_OVERWRITE, name.c_str());
    if (ShowMessageBox(question, GetAppTitle(), kMbOkCancel | kMbIconQuestion) != kIdOk) return false;
  }
  return WriteWipFile();
}
