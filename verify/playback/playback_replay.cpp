// Stepping through a playback file. A step is read and checked whole (its
// windows, rows, runs, tool and length) before any of it is applied, so a
// bad step stops the replay and leaves the images as they were.
#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "engine/elapsed_time.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/run_codes.h"
#include "engine/toolpath.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "resources/string_table.h"
#include "verify/files/byte_records.h"
#include "verify/grid/image_transform.h"
#include "verify/playback/playback_file.h"
#include "verify/playback/playback_format.h"
#include "verify/playback/playback_state.h"

namespace {

// One stretch of changed bytes in an image row. The field first is a byte offset within the row,
// not a column, and each difference is the new byte minus the old one, modulo 256.
struct StepRun {
  std::uint16_t row = 0, first = 0;
  std::vector<std::uint8_t> differences;
};

struct StepWindow {
  std::uint16_t index = 0, flipped = 0;
  std::vector<StepRun> runs;
};

// A step decoded into memory. In start and end the first three values are the tip and the last
// three the axis, the order in which WritePose puts them out.
struct PlaybackStepData {
  double time = 0;
  float feed = 0, rotaryStep = 0;
  char rotaryAxis = 0;
  float start[6] = {}, end[6] = {};
  std::int32_t clId = 0, tool = 0;
  std::uint16_t coolant = 0, feedUnit = 0;
  std::uint8_t rapid = 0, toolChanged = 0;
  std::string text;
  std::vector<StepWindow> windows;
};

// kEnd means that not even the fixed-size step record could be read; a failure after that record
// gives kCorrupted.
enum class StepRead { kDone, kEnd, kCorrupted };

// The backward targets are taken as one unbroken range of values, so a target added between these
// two will run backwards as well.
bool Backward(std::int32_t target) { return target >= kNcGotoBeginning && target <= kNcGotoPreviousError; }

bool ReadAt(long long at, std::size_t size, std::vector<std::uint8_t>& bytes) {
  // Comparing with the bytes that remain cannot overflow as at + size could, and doing so before
  // the resize keeps a wrong count from allocating more than the file holds.
  if (at < 0 || static_cast<long long>(size) > ncPlayback.fileSize - at) return false;
  bytes.resize(size);
  if (std::fseek(ncPlayback.file, static_cast<long>(at), SEEK_SET) != 0) return false;
  return size == 0 || std::fread(bytes.data(), 1, size, ncPlayback.file) == size;
}

// The recorder writes tool 0 when it has no tool to name, so 0 must pass even when the file has no
// tool records.
bool ValidTool(std::int32_t tool) {
  const auto count = static_cast<std::int32_t>(ncPlayback.tools.size());
  return tool >= 0 && (tool < count || (count == 0 && tool == 0));
}

// The order of reads must match WriteStepRecord field by field. The four zero bytes that close the
// record are left unread.
void ReadStepRecord(const std::vector<std::uint8_t>& bytes, PlaybackStepData& step) {
  NcByteReader in(bytes.data(), bytes.size());
  step.time = in.F64();
  step.feed = in.F32();
  step.rotaryStep = in.F32();
  step.rotaryAxis = static_cast<char>(in.U8());
  in.Skip(3);
  for (float& value : step.start) value = in.F32();
  for (float& value : step.end) value = in.F32();
  step.clId = in.I32();
  step.tool = in.I32();
  step.coolant = in.U16();
  step.feedUnit = in.U16();
  // Only the length is known here; ReadStep reads that many bytes after the record and fills the
  // text in.
  step.text.resize(in.U16());
  step.rapid = in.U8();
  step.toolChanged = in.U8();
}

bool ValidStepRecord(const PlaybackStepData& step) {
  for (float value : step.start)
    if (!std::isfinite(value)) return false;
  for (float value : step.end)
    if (!std::isfinite(value)) return false;
  if (!IsShowableTime(step.time) || !std::isfinite(step.feed) || !std::isfinite(step.rotaryStep)) return false;
  // The axis letter matters only when the table turns, so a step without a turn may carry any
  // value here.
  if (step.rotaryStep != 0 && step.rotaryAxis != 'x' && step.rotaryAxis != 'y' && step.rotaryAxis != 'z')
    return false;
  return ValidTool(step.tool);
}

// Reads the runs of one window up to the head with count 0 that ends them;
// that head is returned through next.
bool ReadWindowRuns(long long& at, StepWindow& window, std::uint16_t next[2]) {
  // The index is used unchecked: ReadStep has already compared it with the number of windows.
  const ViewGraphicsContext* context = ncPlayback.windows[window.index].context;
  const int rowBytes = context->gridWidth * PlaybackPixelBytes();
  std::vector<std::uint8_t> bytes;
  for (;;) {
    if (!ReadAt(at, kPlaybackHeadSize, bytes)) return false;
    at += static_cast<long long>(kPlaybackHeadSize);
    NcByteReader head(bytes.data(), bytes.size());
    StepRun run;
    run.row = head.U16();
    run.first = head.U16();
    const std::uint16_t count = head.U16();
    // A run has at least one byte, so a zero count marks a head of another kind: the next
    // window's, or the end mark. Its first two words are handed back because the reader has
    // already moved past them.
    if (count == 0) {
      next[0] = run.row;
      next[1] = run.first;
      return true;
    }
    // ApplyRuns writes without bounds checks and relies on this test. With 100 columns of 3 bytes
    // a row has 300 bytes: a run at 297 with count 3 fits, one with count 6 is refused.
    if (run.row >= context->gridHeight || run.first + count > rowBytes) return false;
    if (!ReadAt(at, std::size_t{count} * 2, bytes)) return false;
    at += static_cast<long long>(count) * 2;
    run.differences.resize(count);
    // A difference takes two bytes in the file but fits in one, so only the first of each pair is
    // kept.
    for (std::size_t k = 0; k < count; ++k) run.differences[k] = bytes[2 * k];
    window.runs.push_back(std::move(run));
  }
}

// Reads and checks the whole step that starts at `at`; end gets the
// position after it.
StepRead ReadStep(long long at, PlaybackStepData& step, long long& end) {
  const long long start = at;
  std::vector<std::uint8_t> bytes;
  if (!ReadAt(at, kPlaybackStepSize, bytes)) return StepRead::kEnd;
  at += static_cast<long long>(kPlaybackStepSize);
  ReadStepRecord(bytes, step);
  if (!ValidStepRecord(step) || !ReadAt(at, step.text.size(), bytes)) return StepRead::kCorrupted;
  step.text.assign(bytes.begin(), bytes.end());
  at += static_cast<long long>(step.text.size());
  if (!ReadAt(at, kPlaybackHeadSize, bytes)) return StepRead::kCorrupted;
  at += static_cast<long long>(kPlaybackHeadSize);
  NcByteReader head(bytes.data(), bytes.size());
  // Braces evaluate their items from left to right, which ensures that the window index is read
  // before the flipped flag.
  std::uint16_t next[2] = {head.U16(), head.U16()};
  if (head.U16() != 0) return StepRead::kCorrupted;
  // Each pass starts from the head that ended the previous window's runs. A step without windows
  // has the end mark at once and skips the loop.
  while (next[0] != kPlaybackEndMark) {
    if (next[0] >= ncPlayback.windows.size() || next[1] > 1) return StepRead::kCorrupted;
    step.windows.push_back({next[0], next[1], {}});
    if (!ReadWindowRuns(at, step.windows.back(), next)) return StepRead::kCorrupted;
  }
  // The end mark and its two zero words were consumed as a head, so only the length word of the
  // trailer is left.
  if (!ReadAt(at, 4, bytes)) return StepRead::kCorrupted;
  at += 4;
  NcByteReader length(bytes.data(), bytes.size());
  // The length covers the whole step, this word included, so that PreviousStepStart can go back by
  // it. A 12-byte text and no windows give 88 + 12 + 6 + 4 = 110.
  if (length.U32() != static_cast<std::uint64_t>(at - start)) return StepRead::kCorrupted;
  end = at;
  return StepRead::kDone;
}

void Report(unsigned id) { ReportMessage(NcText(id)); }

void StopCorrupted() {
  Report(IDS_PLAYBACK_CORRUPTED);
  StopPlaybackRun();
}

void ResetChangedRects() {
  for (NcPlaybackWindow& window : ncPlayback.windows) window.changed = EmptyCellRect();
}

void SetReplayMotion(const PlaybackStepData& step, bool forward) {
  ClMotion& motion = ncPlayback.motion;
  // Going forward leaves the tool at the end of the motion, going backward at its start; the other
  // values are the step's own in both directions.
  const float* pose = forward ? step.end : step.start;
  for (int i = 0; i < 3; ++i) motion.tip[i] = pose[i];
  for (int i = 0; i < 3; ++i) motion.axis[i] = pose[3 + i];
  motion.clId = step.clId;
  ClMotionAttr& state = ncPlayback.motionState;
  state.coolantState = step.coolant;
  state.feedUnit = step.feedUnit;
  state.rapid = step.rapid;
  state.feedRate = step.feed;
  ncPlayback.currentTool = ncPlayback.tools.empty() ? -1 : step.tool;
}

void ApplyRuns(const StepWindow& change, bool forward) {
  NcPlaybackWindow& window = ncPlayback.windows[change.index];
  ViewGraphicsContext* context = window.context;
  context->flippedView = static_cast<std::uint8_t>(change.flipped);
  const int pixelBytes = PlaybackPixelBytes();
  const std::size_t rowBytes = static_cast<std::size_t>(context->gridWidth) * pixelBytes;
  for (const StepRun& run : change.runs) {
    std::uint8_t* bytes = context->playbackImage.data() + run.row * rowBytes + run.first;
    // Adding and subtracting modulo 256 undo each other: 250 to 10 is stored as 16, forward 250 +
    // 16 wraps to 10, and back 10 - 16 wraps to 250. This holds only if the image is exactly the
    // one next to this step, so steps cannot be skipped or applied twice.
    for (std::size_t k = 0; k < run.differences.size(); ++k)
      bytes[k] = static_cast<std::uint8_t>(forward ? bytes[k] + run.differences[k] : bytes[k] - run.differences[k]);
    const int lastByte = run.first + static_cast<int>(run.differences.size()) - 1;
    // Byte offsets become columns by division: with 3-byte pixels, a run at 6 with 6 bytes ends at
    // byte 11 and covers columns 2 to 3.
    WidenCellRect(window.changed, {run.first / pixelBytes, lastByte / pixelBytes, run.row, run.row});
  }
  CopyImageBlock(window, window.changed);
}

void ShowReplayTimes() {
  FormatElapsedTime(true);
  UpdateStatusBar(&ncPlayback.motion, nullptr);
}

// Applies a step that was read and checked.
void ApplyStep(const PlaybackStepData& step, bool forward) {
  ResetChangedRects();
  // The tools are erased while ncPlayback still holds the old pose and tool, which the next call
  // overwrites.
  EraseAllPlaybackTools();
  SetReplayMotion(step, forward);
  if (!step.text.empty()) ReportMessage(step.text);
  // Forward, the table turns before the runs are added; backward, the runs are taken off first and
  // the table turns back near the end, so the two orders mirror each other.
  if (forward && step.rotaryStep != 0) TurnPlaybackTable(step.rotaryStep, step.rotaryAxis);
  for (const StepWindow& change : step.windows) ApplyRuns(change, forward);
  for (NcPlaybackWindow& window : ncPlayback.windows) {
    // The extent is taken after the new pose is set, so the final repaint also covers the place
    // where the tool now stands.
    WidenCellRect(window.changed, PlaybackToolExtent(window));
    DrawPlaybackTool(window.context);
  }
  ncEngine.simulatedTime += forward ? step.time : -step.time;
  ShowReplayTimes();
  if (!forward) {
    ncPlayback.atEnd = false;
    if (step.rotaryStep != 0) TurnPlaybackTable(-step.rotaryStep, step.rotaryAxis);
  }
  for (NcPlaybackWindow& window : ncPlayback.windows) RepaintPlaybackWindow(window, window.changed);
}

// Where the step before the current position starts; -1 when the length
// word before it does not lead to a step boundary.
long long PreviousStepStart() {
  std::vector<std::uint8_t> bytes;
  if (!ReadAt(ncPlayback.position - 4, 4, bytes)) return -1;
  NcByteReader in(bytes.data(), bytes.size());
  const long long length = in.U32();
  const long long start = ncPlayback.position - length;
  // No step is shorter than its record and trailer. Without this test a length of 0 would give the
  // current position again, and a large one would lead into the first block.
  if (length < static_cast<long long>(kPlaybackStepSize + kPlaybackTrailerSize) || start < ncPlayback.firstStep)
    return -1;
  return start;
}

bool StopsAfter(const PlaybackStepData& step) {
  switch (ncEngine.runTarget) {
    case kNcGotoNextError:
    case kNcGotoPreviousError: return !step.text.empty();
    case kNcGotoNextClPoint:
    case kNcGotoPreviousClPoint: return true;
    // The next-tool target is missing here because Step tests it before the step is applied.
    case kNcGotoPreviousTool: return step.toolChanged != 0;
    default: return false;
  }
}

// Handles one step and returns true once the run has stopped. The position moves only after a step
// was applied, so it stays on a step boundary when a step is refused.
bool Step() {
  const bool forward = !Backward(ncEngine.runTarget);
  long long start = ncPlayback.position;
  if (forward && start >= ncPlayback.fileSize) {
    ncPlayback.atEnd = true;
    StopPlaybackRun();
    Report(IDS_PLAYBACK_END);
    return true;
  }
  if (!forward) {
    if (start <= ncPlayback.firstStep) {
      Report(IDS_PLAYBACK_BEGINNING);
      StopPlaybackRun();
      return true;
    }
    start = PreviousStepStart();
    if (start < 0) {
      StopCorrupted();
      return true;
    }
  }
  PlaybackStepData step;
  long long end = 0;
  const StepRead read = ReadStep(start, step, end);
  if (read == StepRead::kEnd && forward) {
    ncPlayback.atEnd = true;
    Report(IDS_PLAYBACK_END);
    StopPlaybackRun();
    return true;
  }
  // A step found by going back must also end exactly at the current position; otherwise the length
  // word pointed to the wrong place.
  if (read != StepRead::kDone || (!forward && end != ncPlayback.position)) {
    StopCorrupted();
    return true;
  }
  // The run stops in front of the step that changes the tool and leaves it unapplied. The next run
  // starts with that same step, and firstStepOfRun lets it through; without the flag the replay
  // could not get past it.
  if (forward && ncEngine.runTarget == kNcGotoNextTool && step.toolChanged && !ncPlayback.firstStepOfRun) {
    StopPlaybackRun();
    return true;
  }
  ApplyStep(step, forward);
  ncPlayback.position = forward ? end : start;
  ncPlayback.firstStepOfRun = false;
  if (StopsAfter(step)) {
    StopPlaybackRun();
    return true;
  }
  return false;
}

}  // namespace

void StartPlaybackRun() {
  if (ncEngine.playbackActive || ncPlayback.file == nullptr) return;
  ncEngine.playbackActive = 1;
  // The target is copied for the run, so a later change of gotoTarget does not redirect a run
  // under way.
  ncEngine.runTarget = ncEngine.gotoTarget;
  ncPlayback.firstStepOfRun = true;
}

void StopPlaybackRun() { ncEngine.playbackActive = 0; }

bool PlaybackStep() {
  if (!ncEngine.playbackActive || ncPlayback.file == nullptr) {
    StopPlaybackRun();
    return true;
  }
  try {
    return Step();
  } catch (const std::bad_alloc&) {
    Report(IDS_OUT_OF_MEMORY);
    StopPlaybackRun();
    return true;
  }
}

void TurnPlaybackTable(float angle, char axisLetter) {
  NcEngineState& e = ncEngine;
  switch (axisLetter) {
    case 'x': e.tableAngleX += angle; break;
    case 'y': e.tableAngleY += angle; break;
    case 'z': e.tableAngleZ += angle; break;
    default: return;
  }
  e.tableAxis = axisLetter;
  // The matrix turns by the negated angle rounded to tenths, while the table angle above keeps the
  // full value: 12.34 gives -123.
  const auto tenths = static_cast<std::int16_t>(std::lround(-angle * 10.0f));
  for (NcPlaybackWindow& window : ncPlayback.windows) {
    ViewGraphicsContext* context = window.context;
    float* m = context->viewMatrix;
    RotateMatrixAxis(m, tenths, axisLetter);
    // Dividing by the length of the first row brings the rotation part back to unit scale, so
    // rounding does not build up over many turns. One row stands for all three, which assumes
    // equal lengths.
    const float length = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    if (length > 0)
      for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) m[row * 4 + column] /= length;
    // The shift left in the matrix moves into the pan, scaled to the view: a shift of 2 at scale 5
    // takes 10 off. It is then cleared, or the next turn would count it again.
    context->panX -= m[12] * context->viewScale;
    context->panY -= m[13] * context->viewScale;
    m[12] = m[13] = m[14] = 0.0f;
    SetImageTransform(context);
    // A turn affects the whole view, so all of it is repainted; the bounds are inclusive.
    RepaintPlaybackWindow(window, {0, context->gridWidth - 1, 0, context->gridHeight - 1});
  }
}
