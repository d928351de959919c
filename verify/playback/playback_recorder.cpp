// The playback recorder. Each block (the first block, then each step) is
// formatted in memory and written in one go to a file beside the target,
// which replaces the target when the recording ends; a short write ends
// the recording and leaves the previous file as it was.
#include "verify/playback/playback_recorder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "engine/dexblock.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/profile_segment.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "foundation/regular_file.h"
#include "foundation/replaced_file.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "graphics/pixel_transfer.h"
#include "resources/string_table.h"
#include "verify/files/byte_records.h"
#include "verify/playback/playback_format.h"
#include "verify/view/cell_shading.h"
#include "verify/view/stock_shading.h"

namespace {

struct PlaybackRecorder {
  std::string path;
  std::unique_ptr<ReplacedFile> replaced;  // the recording's file while open
  std::FILE* file = nullptr;
  std::string text;                        // the cut-error text of the step
  const ClTool* previousTool = nullptr;    // the tool of the previous step
  std::vector<std::int32_t> toolNumbers;   // of the tool records, in file order
  // The views recorded, in file order: views opened later are not in the
  // file, and a view's index stays its own while others come and go.
  std::vector<ViewGraphicsContext*> windows;
  NcByteWriter block;                      // the block being formatted
};

PlaybackRecorder recorder;

int RowBytes(const ViewGraphicsContext* window) { return window->gridWidth * NcPixelBytes(); }

bool HasImageCopy(const ViewGraphicsContext* window) {
  return window->playbackImage.size() == static_cast<std::size_t>(RowBytes(window)) * window->gridHeight &&
         !window->playbackImage.empty();
}

// A recorded view that is still open with its image copy. The view is
// looked for on the window list before it is touched: a closed one is gone.
bool StillRecorded(const ViewGraphicsContext* window) {
  for (const ViewGraphicsContext* w = ncEngine.viewList; w != nullptr; w = w->next)
    if (w == window) return HasImageCopy(w);
  return false;
}

bool HasImageCopies() {
  return std::any_of(recorder.windows.begin(), recorder.windows.end(), StillRecorded);
}

// Puts a finished recording in place of the target.
void CloseRecordFile() {
  recorder.file = nullptr;
  if (recorder.replaced == nullptr) return;
  if (!recorder.replaced->Commit())
    ReportMessage(FormatMessageText(IDS_PLAYBACK_WRITE_ERROR, recorder.path.c_str(), recorder.replaced->Error().c_str()));
  recorder.replaced.reset();
}

// Drops a recording that failed: the target keeps its previous contents.
void DiscardRecordFile() {
  recorder.file = nullptr;
  recorder.replaced.reset();
}

// Writes the formatted block; a short write ends the recording.
void FlushBlock() {
  std::vector<std::uint8_t>& bytes = recorder.block.bytes;
  if (recorder.file == nullptr) {
    bytes.clear();
    return;
  }
  errno = 0;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), recorder.file) == bytes.size() &&
                       std::fflush(recorder.file) == 0;
  bytes.clear();
  if (written) return;
  ReportMessage(FormatMessageText(IDS_PLAYBACK_WRITE_ERROR, recorder.path.c_str(), SystemErrorText(errno).c_str()));
  ncEngine.recording = 0;
  DiscardRecordFile();
}

// The code a cell shows in the recording: the background, its first
// segment's near face, or the blend of a translucent view.
std::uint16_t RecordedCode(const ViewGraphicsContext* window, int column, int row) {
  const Dexblock* chain = GridChain(window, column, row);
  if (chain == nullptr) return NcBackgroundCode();
  if ((window->viewFlags & kViewTranslucent) != 0) return ComputeBlendedShade(window, column, row, chain);
  return chain->nearCode;
}

// The pixels of columns c0..c1 of a row as the recording keeps them.
void RecordedPixels(const ViewGraphicsContext* window, int row, int c0, int c1, std::uint8_t* pixels) {
  const int bytes = NcPixelBytes();
  for (int c = c0; c <= c1; ++c, pixels += bytes) StorePixelColor(pixels, RecordedCode(window, c, row), 0);
}

std::uint8_t* ImageRow(ViewGraphicsContext* window, int row) {
  return window->playbackImage.data() + static_cast<std::size_t>(row) * RowBytes(window);
}

// The modal state in force.
const ClMotionAttr* PostRecord() { return ncEngine.currentPostRecord; }

void WriteHeader(NcByteWriter& out, std::int32_t toolCount) {
  const ClMotion* motion = ncEngine.currentMotion;
  const ClMotionAttr* attr = PostRecord();
  out.Text(kPlaybackVersion, kPlaybackVersionSize);
  out.U32(NcPixelBytes() == 3 ? 24 : 8);
  out.Zeros(4);
  out.F64(ncEngine.machiningTime);
  out.F32(attr != nullptr ? attr->feedRate : 0.0f);
  for (int i = 0; i < 3; ++i) out.F32(motion != nullptr ? motion->tip[i] : 0.0f);
  for (int i = 0; i < 3; ++i) out.F32(motion != nullptr ? motion->axis[i] : 0.0f);
  out.U32(static_cast<std::uint32_t>(motion != nullptr ? motion->clId : 0));
  out.U32(static_cast<std::uint32_t>(recorder.windows.size()));
  out.U32(static_cast<std::uint32_t>(toolCount));
  out.U32(attr != nullptr ? attr->coolantState : kClStateNone);
  out.U32(attr != nullptr ? attr->feedUnit : kClFeedNone);
  out.U8(motion != nullptr && motion->attr != nullptr && motion->attr->rapid != 0);
  out.Zeros(7);
}

void WriteViewRecord(NcByteWriter& out, const ViewGraphicsContext* window) {
  for (float value : window->viewMatrix) out.F32(value);
  out.F32(window->panX);
  out.F32(window->panY);
  out.F32(window->viewScale);
  out.U32(static_cast<std::uint32_t>(window->gridWidth));
  out.U32(static_cast<std::uint32_t>(window->gridHeight));
  int left = 0, top = 0;
  NcHost().ViewWindowPosition(window, left, top);
  out.U32(static_cast<std::uint32_t>(left));
  out.U32(static_cast<std::uint32_t>(top));
}

// The point chain a tool piece was revolved from, or none.
const SolidEdgeUse* PieceRing(const pslist* piece) {
  return piece->primitiveType == kNcPrimRevolved ? static_cast<const SolidEdgeUse*>(piece->primitive) : nullptr;
}

template <class Visit>
void ForEachRingPoint(const SolidEdgeUse* first, Visit visit) {
  for (const SolidEdgeUse* p = first; p != nullptr; p = p->next == first ? nullptr : p->next) visit(p);
}

template <class Visit>
void ForEachSegment(const ProfileSegment* first, Visit visit) {
  for (const ProfileSegment* s = first; s != nullptr; s = s->next) visit(s);
}

// The loops a tool's record announces: a turning insert's outline, the
// rings of a cutter from the library, a turning tool's flat holder profile,
// or the rings of a milling tool's holder pieces. Every insert's outline is
// written, not only a form insert's, so that a replay can show the insert
// without the interpreter that made it.
struct ToolLoops {
  const ProfileNode* cutterProfile = nullptr;
  const pslist* cutterPieces = nullptr;
  const ProfileNode* holderProfile = nullptr;
  const pslist* holderPieces = nullptr;
};

ToolLoops LoopsOf(const ClTool* tool) {
  ToolLoops loops;
  if (tool->cutter == nullptr)
    loops.cutterPieces = tool->toolSolid;
  else if (tool->cutter->kind != kClCutterApt)
    loops.cutterProfile = tool->profile;
  if (tool->cutter != nullptr && tool->cutter->kind != kClCutterApt)
    loops.holderProfile = tool->holderProfile;
  else
    loops.holderPieces = tool->holderSolids;
  return loops;
}

std::int32_t CountProfiles(const ProfileNode* node) {
  std::int32_t count = 0;
  for (; node != nullptr; node = node->next) ++count;
  return count;
}

std::int32_t CountRings(const pslist* piece) {
  std::int32_t count = 0;
  for (; piece != nullptr; piece = piece->next) count += PieceRing(piece) != nullptr;
  return count;
}

void WriteProfileLoops(NcByteWriter& out, const ProfileNode* node, std::int32_t kind) {
  for (; node != nullptr; node = node->next) {
    std::uint32_t count = 0;
    ForEachSegment(node->first, [&](const ProfileSegment*) { ++count; });
    out.U32(static_cast<std::uint32_t>(kind));
    out.U32(count);
    ForEachSegment(node->first, [&](const ProfileSegment* s) {
      for (double value : {s->start[0], s->start[1], s->end[0], s->end[1], s->centre[0], s->centre[1]})
        out.F32(static_cast<float>(value));
      out.U16(s->type);
      out.Zeros(2);
    });
  }
}

void WriteRingLoops(NcByteWriter& out, const pslist* piece, bool asCutter) {
  for (; piece != nullptr; piece = piece->next) {
    const SolidEdgeUse* ring = PieceRing(piece);
    if (ring == nullptr) continue;
    std::uint32_t count = 0;
    ForEachRingPoint(ring, [&](const SolidEdgeUse*) { ++count; });
    out.U32(static_cast<std::uint32_t>(asCutter ? kPlaybackCutterLoop : piece->solidType));
    out.U32(count);
    ForEachRingPoint(ring, [&](const SolidEdgeUse* p) {
      out.F32(p->vertex->point[0]);
      out.F32(p->vertex->point[1]);
    });
  }
}

void WriteToolRecord(NcByteWriter& out, const ClTool* tool) {
  const ClCutter* c = tool->cutter;
  const ToolLoops loops = LoopsOf(tool);
  out.F32(c != nullptr ? c->D : 2.0f * tool->radius);
  out.F32(c != nullptr ? c->R : 0.0f);
  out.F32(c != nullptr ? c->H : tool->height);
  out.F32(c != nullptr ? c->A : 0.0f);
  out.F32(c != nullptr ? c->B : 0.0f);
  out.F32(c != nullptr ? c->inscribedCircle : 0.0f);
  out.F32(c != nullptr ? c->noseAngle : 0.0f);
  out.F32(c != nullptr ? c->mountAngle : 0.0f);
  out.F32(tool->radius);
  out.F32(tool->height);
  out.F32(tool->holderValues[0]);
  out.F32(tool->holderValues[1]);
  out.F32(tool->fluteLength);
  out.U32(static_cast<std::uint32_t>(CountProfiles(loops.cutterProfile) + CountRings(loops.cutterPieces)));
  out.U32(static_cast<std::uint32_t>(CountProfiles(loops.holderProfile) + CountRings(loops.holderPieces)));
  out.U32(static_cast<std::uint32_t>(c != nullptr ? c->kind : 0));
  out.U32(static_cast<std::uint32_t>(tool->toolId));
  WriteProfileLoops(out, loops.cutterProfile, kPlaybackCutterLoop);
  WriteRingLoops(out, loops.cutterPieces, true);
  WriteProfileLoops(out, loops.holderProfile, kPlaybackTurningHolderLoop);
  WriteRingLoops(out, loops.holderPieces, false);
}

void WriteWindowHead(NcByteWriter& out, int index, const ViewGraphicsContext* window) {
  out.U16(static_cast<std::uint16_t>(index));
  out.U16(window->flippedView != 0 ? 1 : 0);
  out.U16(0);
}

// The end mark and the length word of a block of `size` bytes before them.
void WriteTrailer(NcByteWriter& out, std::size_t size) {
  out.U16(kPlaybackEndMark);
  out.U16(0);
  out.U16(0);
  out.U32(static_cast<std::uint32_t>(size + kPlaybackTrailerSize));
}

// Fills every view's image copy from its grid and formats it as rows.
void WriteInitialImage(NcByteWriter& out) {
  int index = 0;
  for (ViewGraphicsContext* w : recorder.windows) {
    WriteWindowHead(out, index++, w);
    const int rowBytes = RowBytes(w);
    for (int row = 0; row < w->gridHeight; ++row) {
      std::uint8_t* copy = ImageRow(w, row);
      RecordedPixels(w, row, 0, w->gridWidth - 1, copy);
      out.U16(static_cast<std::uint16_t>(row));
      out.U16(0);
      out.U16(static_cast<std::uint16_t>(rowBytes));
      out.bytes.insert(out.bytes.end(), copy, copy + rowBytes);
    }
  }
}

bool AllocateImageCopies() {
  try {
    recorder.windows.clear();
    for (ViewGraphicsContext* w = ncEngine.viewList; w != nullptr; w = w->next) {
      w->playbackImage.assign(static_cast<std::size_t>(w->gridHeight) * RowBytes(w), 0);
      recorder.windows.push_back(w);
    }
  } catch (const std::bad_alloc&) {
    FreePlaybackBuffers();
    ReportMessage(NcText(IDS_OUT_OF_MEMORY));
    return false;
  }
  return true;
}

void WriteFirstBlock() {
  NcByteWriter& out = recorder.block;
  recorder.toolNumbers.clear();
  for (const ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next)
    recorder.toolNumbers.push_back(tool->toolNumber);
  WriteHeader(out, static_cast<std::int32_t>(recorder.toolNumbers.size()));
  for (const ViewGraphicsContext* w : recorder.windows) WriteViewRecord(out, w);
  const std::size_t beforeTools = out.bytes.size();
  for (const ClTool* tool = ncEngine.toolpath; tool != nullptr; tool = tool->next) WriteToolRecord(out, tool);
  const std::size_t loopBytes =
      out.bytes.size() - beforeTools - kPlaybackToolSize * recorder.toolNumbers.size();
  WriteInitialImage(out);
  // The count leaves the tools' profile loops out.
  WriteTrailer(out, out.bytes.size() - loopBytes);
  recorder.previousTool = ncEngine.currentTool;
  recorder.text.clear();
  FlushBlock();
}

void StartRecording() {
  SetWaitCursor(true);
  if (!AllocateImageCopies()) {
    SetWaitCursor(false);
    return;
  }
  CloseRecordFile();
  recorder.replaced = std::make_unique<ReplacedFile>(recorder.path);
  recorder.file = recorder.replaced->Open();
  if (recorder.file == nullptr) {
    ReportMessage(FormatMessageText(IDS_PLAYBACK_CREATE_FAILED, recorder.path.c_str(), recorder.replaced->Error().c_str()));
    recorder.replaced.reset();
    FreePlaybackBuffers();
    SetWaitCursor(false);
    return;
  }
  ShowStatusText(NcText(IDS_PLAYBACK_WRITING_INITIAL));
  try {
    WriteFirstBlock();
  } catch (const std::bad_alloc&) {
    recorder.block.bytes.clear();
    ReportMessage(NcText(IDS_OUT_OF_MEMORY));
    ncEngine.recording = 0;
    DiscardRecordFile();
  }
  ShowStatusText("");
  SetWaitCursor(false);
}

// The tool's position among the tool records; the first when the tool
// came after the recording started.
std::int32_t RecordedToolNumber(const ClTool* tool) {
  if (tool == nullptr) return 0;
  const auto& numbers = recorder.toolNumbers;
  const auto found = std::find(numbers.begin(), numbers.end(), tool->toolNumber);
  return found != numbers.end() ? static_cast<std::int32_t>(found - numbers.begin()) : 0;
}

void WritePose(NcByteWriter& out, const ClMotion* motion) {
  static constexpr float kNoTip[3] = {0, 0, 0}, kNoAxis[3] = {0, 0, 1};
  const float* tip = motion != nullptr ? motion->tip : kNoTip;
  const float* axis = motion != nullptr ? motion->axis : kNoAxis;
  for (int i = 0; i < 3; ++i) out.F32(tip[i]);
  for (int i = 0; i < 3; ++i) out.F32(axis[i]);
}

void WriteStepRecord(NcByteWriter& out) {
  const NcEngineState& e = ncEngine;
  const ClMotion* start = e.currentTool != nullptr ? e.currentMotion : nullptr;
  const ClMotion* end = start != nullptr && start->next != nullptr ? start->next : nullptr;
  if (end == nullptr) start = nullptr;
  const ClMotionAttr* attr = PostRecord();
  const ClMotionAttr* motionAttr = start != nullptr ? start->attr : nullptr;
  out.F64(end != nullptr ? end->time : 0.0);
  out.F32(attr != nullptr ? attr->feedRate : 0.0f);
  out.F32(motionAttr != nullptr ? motionAttr->rotaryStep : 0.0f);
  out.U8(static_cast<std::uint8_t>(attr != nullptr ? attr->rotaryAxis : 0));
  out.Zeros(3);
  WritePose(out, start);
  WritePose(out, end);
  out.U32(static_cast<std::uint32_t>(end != nullptr ? end->clId : 0));
  out.U32(static_cast<std::uint32_t>(RecordedToolNumber(e.currentTool)));
  out.U16(attr != nullptr ? attr->coolantState : kClStateNone);
  out.U16(attr != nullptr ? attr->feedUnit : kClFeedNone);
  out.U16(static_cast<std::uint16_t>(recorder.text.size()));
  out.U8(end != nullptr && end->attr != nullptr && end->attr->rapid != 0);
  out.U8(e.currentTool != recorder.previousTool);
  out.Zeros(4);
}

// The change runs of one row: each run of changed pixels (a pixel changed
// when any of its bytes did) as a head and one difference per byte.
void WriteRowRuns(NcByteWriter& out, int row, int firstColumn, const std::vector<std::uint8_t>& pixels,
                  const std::uint8_t* copy) {
  const std::size_t bytes = static_cast<std::size_t>(NcPixelBytes());
  const auto changed = [&](std::size_t pixel) {
    return !std::equal(copy + pixel * bytes, copy + (pixel + 1) * bytes, pixels.begin() + pixel * bytes);
  };
  const std::size_t count = pixels.size() / bytes;
  for (std::size_t p = 0; p < count;) {
    if (!changed(p)) {
      ++p;
      continue;
    }
    std::size_t end = p + 1;
    while (end < count && changed(end)) ++end;
    out.U16(static_cast<std::uint16_t>(row));
    out.U16(static_cast<std::uint16_t>((firstColumn + p) * bytes));
    out.U16(static_cast<std::uint16_t>((end - p) * bytes));
    for (std::size_t b = p * bytes; b < end * bytes; ++b) out.U16(static_cast<std::uint8_t>(pixels[b] - copy[b]));
    p = end;
  }
}

// The rectangle of a view that a step compares: the changed rectangle
// widened by a cell, clipped to the view; the whole view when full or when
// the rectangle is empty.
void StepRect(const ViewGraphicsContext* w, bool full, int& c0, int& c1, int& r0, int& r1) {
  c0 = 0, c1 = w->gridWidth - 1, r0 = 0, r1 = w->gridHeight - 1;
  const std::int16_t* d = w->dirtyRect;
  if (full || d[1] < d[0] || d[3] < d[2]) return;
  c0 = std::max(c0, d[0] - 1);
  c1 = std::min(c1, d[1] + 1);
  r0 = std::max(r0, d[2] - 1);
  r1 = std::min(r1, d[3] + 1);
  if (c1 < c0 || r1 < r0) c0 = 0, c1 = w->gridWidth - 1, r0 = 0, r1 = w->gridHeight - 1;
}

void FormatStep(bool full) {
  NcByteWriter& out = recorder.block;
  WriteStepRecord(out);
  out.bytes.insert(out.bytes.end(), recorder.text.begin(), recorder.text.end());
  for (std::size_t index = 0; index < recorder.windows.size(); ++index) {
    ViewGraphicsContext* w = recorder.windows[index];
    if (!StillRecorded(w)) continue;
    WriteWindowHead(out, static_cast<int>(index), w);
    int c0, c1, r0, r1;
    StepRect(w, full, c0, c1, r0, r1);
    WritePlaybackRows(w, r0, r1, c0, c1);
  }
  WriteTrailer(out, out.bytes.size());
}

}  // namespace

void SetPlaybackRecordPath(std::string_view path) { recorder.path = path; }

void NcSetRecording(bool on) { ncEngine.recording = on ? 1 : 0; }

const std::string& PlaybackRecordPath() { return recorder.path; }

bool PlaybackRecordingOpen() { return recorder.file != nullptr; }

void WritePlaybackFile() {
  if (!ncEngine.recording) {
    CloseRecordFile();
    return;
  }
  if (HasImageCopies() && recorder.file != nullptr)
    WritePlaybackStep(true);
  else
    StartRecording();
}

void FreePlaybackBuffers() {
  for (ViewGraphicsContext* w = ncEngine.viewList; w != nullptr; w = w->next) {
    w->playbackImage.clear();
    w->playbackImage.shrink_to_fit();
  }
  recorder.windows.clear();
}

void WritePlaybackStep(bool full) {
  if (recorder.file == nullptr || !HasImageCopies()) return;
  recorder.block.bytes.clear();
  try {
    FormatStep(full);
  } catch (const std::bad_alloc&) {
    recorder.block.bytes.clear();
    ReportMessage(NcText(IDS_OUT_OF_MEMORY));
    return;
  }
  recorder.previousTool = ncEngine.currentTool;
  recorder.text.clear();
  FlushBlock();
}

void WritePlaybackRows(ViewGraphicsContext* window, int firstRow, int endRow, int firstColumn, int endColumn) {
  if (!HasImageCopy(window)) return;
  firstRow = std::max(firstRow, 0), endRow = std::min(endRow, window->gridHeight - 1);
  firstColumn = std::max(firstColumn, 0), endColumn = std::min(endColumn, window->gridWidth - 1);
  if (endColumn < firstColumn) return;
  const int bytes = NcPixelBytes();
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(endColumn - firstColumn + 1) * bytes);
  for (int row = firstRow; row <= endRow; ++row) {
    RecordedPixels(window, row, firstColumn, endColumn, pixels.data());
    std::uint8_t* copy = ImageRow(window, row) + static_cast<std::size_t>(firstColumn) * bytes;
    WriteRowRuns(recorder.block, row, firstColumn, pixels, copy);
    std::copy(pixels.begin(), pixels.end(), copy);
  }
}

void SetPlaybackText(std::string_view text) { recorder.text = text.substr(0, 0xFFFF); }
