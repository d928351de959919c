// Reading a playback file: the header, the views (each opened as a playback
// view), the tools rebuilt from their records and loops, and the first
// image. Every size and count is checked against the bytes the file has
// left before it is used.
#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "foundation/regular_file.h"
#include "engine/elapsed_time.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "engine/mill_tool_solid.h"
#include "engine/profile_segment.h"
#include "engine/revolved_solids.h"
#include "engine/run_codes.h"
#include "engine/solid_builder.h"
#include "engine/solids_list.h"
#include "engine/toolpath.h"
#include "graphics/color_map.h"
#include "graphics/graphics_context.h"
#include "graphics/matrix_stack.h"
#include "graphics/pixel_image.h"
#include "graphics/pixel_transfer.h"
#include "resources/string_table.h"
#include "verify/files/byte_records.h"
#include "verify/grid/image_transform.h"
#include "verify/playback/playback_file.h"
#include "verify/playback/playback_format.h"
#include "verify/playback/playback_recorder.h"
#include "verify/playback/playback_state.h"
#include "verify/view/view_images.h"

NcPlaybackState ncPlayback;

namespace {

// The outcome of one step of the read: empty when it went well.
using ReadError = std::string;

constexpr int kMillToolSides = 12;
constexpr std::uint16_t kLastSegmentType = 7;

// A read that came short: the system's error, or a file cut short.
ReadError ShortRead() {
  const char* reason = errno != 0 ? SysErrorText() : NcText(IDS_PLAYBACK_ENDS_EARLY);
  return FormatText(NcText(IDS_PLAYBACK_READ_FAILED), ncPlayback.path.c_str(), reason);
}

ReadError Corrupted() { return NcText(IDS_PLAYBACK_CORRUPTED); }

long long BytesLeft() { return ncPlayback.fileSize - ncPlayback.position; }

// Reads the next `size` bytes; false when the file ends first.
bool TakeBytes(std::size_t size, std::vector<std::uint8_t>& bytes) {
  if (static_cast<long long>(size) > BytesLeft()) return false;
  bytes.resize(size);
  errno = 0;
  if (size > 0 && std::fread(bytes.data(), 1, size, ncPlayback.file) != size) return false;
  ncPlayback.position += static_cast<long long>(size);
  return true;
}

bool Finite(float value) { return std::isfinite(value); }

bool KnownVersion(const std::uint8_t* field) {
  const std::size_t length = strnlen(reinterpret_cast<const char*>(field), kPlaybackVersionSize);
  const std::string text(reinterpret_cast<const char*>(field), length);
  if (text == kPlaybackVersion) return true;
  for (const char* older : kPlaybackOlderVersions)
    if (text == older) return true;
  return false;
}

struct PlaybackHeader {
  double machiningTime = 0;
  float feed = 0, tip[3] = {}, axis[3] = {};
  std::int32_t clId = 0, windows = 0, tools = 0, coolant = 0, feedUnit = 0;
  std::uint8_t rapid = 0;
};

ReadError ReadHeader(PlaybackHeader& header) {
  std::vector<std::uint8_t> bytes;
  if (!TakeBytes(kPlaybackHeaderSize, bytes)) return ShortRead();
  const std::string title = GetAppTitle();
  if (!KnownVersion(bytes.data()))
    return FormatText(NcText(IDS_PLAYBACK_OTHER_VERSION), ncPlayback.path.c_str(), title.c_str());
  NcByteReader in(bytes.data(), bytes.size());
  in.Skip(kPlaybackVersionSize);
  if (in.U32() != static_cast<std::uint32_t>(PlaybackPixelBytes() == 3 ? 24 : 8))
    return FormatText(NcText(IDS_PLAYBACK_OTHER_COLOR_MODE), ncPlayback.path.c_str(), title.c_str());
  in.Skip(4);
  header.machiningTime = in.F64();
  header.feed = in.F32();
  for (float& value : header.tip) value = in.F32();
  for (float& value : header.axis) value = in.F32();
  header.clId = in.I32();
  header.windows = in.I32();
  header.tools = in.I32();
  header.coolant = in.I32();
  header.feedUnit = in.I32();
  header.rapid = in.U8();
  if (header.windows < 0 || header.windows > BytesLeft() / static_cast<long long>(kPlaybackViewSize) ||
      header.tools < 0 || header.tools > BytesLeft() / static_cast<long long>(kPlaybackToolSize) ||
      !IsShowableTime(header.machiningTime))
    return Corrupted();
  return {};
}

struct ViewRecord {
  float matrix[16] = {}, panX = 0, panY = 0, scale = 1;
  std::int32_t width = 0, height = 0, left = 0, top = 0;
};

bool ValidView(const ViewRecord& view) {
  for (float value : view.matrix)
    if (!Finite(value)) return false;
  return Finite(view.panX) && Finite(view.panY) && Finite(view.scale) && view.width >= 1 &&
         view.width <= kMaxGridColumns && view.height >= 1 && view.height <= kMaxGridRows;
}

// Gives a new playback view its image, its drawing set-up and its image
// rows, and links it at the tail of the playback list.
void InstallPlaybackView(ViewGraphicsContext* window, const ViewRecord& view) {
  SizeViewGrid(window, view.width, view.height);
  std::memcpy(window->viewMatrix, view.matrix, sizeof window->viewMatrix);
  window->panX = view.panX;
  window->panY = view.panY;
  window->viewScale = view.scale;
  if (window->memoryContext == nullptr) {
    window->memoryContext = CreateMemoryContext();
    window->bitmap = CreateWindowBitmap(window, view.width, view.height);
    window->previousBitmap = SelectBitmap(window->memoryContext, window->bitmap);
  }
  MakeCurrentWindow(window);
  Viewport(0, view.width - 1, 0, view.height - 1);
  SetOrtho(0.0f, static_cast<float>(view.width), 0.0f, static_cast<float>(view.height), -1e30f, 1e30f);
  SetImageTransform(window);
  window->playbackImage.assign(static_cast<std::size_t>(view.height) * view.width * PlaybackPixelBytes(), 0);
  ViewGraphicsContext** link = &ncEngine.playList;
  while (*link != nullptr) link = &(*link)->next;
  *link = window;
  window->next = nullptr;
  ncPlayback.windows.push_back({window});
}

ReadError ReadViews(int count) {
  std::vector<std::uint8_t> bytes;
  for (int k = 0; k < count; ++k) {
    if (!TakeBytes(kPlaybackViewSize, bytes)) return ShortRead();
    NcByteReader in(bytes.data(), bytes.size());
    ViewRecord view;
    for (float& value : view.matrix) value = in.F32();
    view.panX = in.F32();
    view.panY = in.F32();
    view.scale = in.F32();
    view.width = in.I32();
    view.height = in.I32();
    view.left = in.I32();
    view.top = in.I32();
    if (!ValidView(view)) return Corrupted();
    ViewGraphicsContext* window = NcHost().OpenPlaybackView(view.left, view.top, view.width, view.height);
    if (window == nullptr) return NcText(IDS_OUT_OF_MEMORY);
    InstallPlaybackView(window, view);
  }
  return {};
}

// One loop of a tool as the file holds it: a point ring or a profile.
struct ToolLoop {
  std::int32_t kind = 0;
  std::vector<float> points;               // x, y of each point
  std::vector<ProfileSegment> segments;    // without links
};

ReadError ReadLoop(bool asSegments, ToolLoop& loop) {
  std::vector<std::uint8_t> bytes;
  if (!TakeBytes(kPlaybackLoopHeadSize, bytes)) return ShortRead();
  NcByteReader head(bytes.data(), bytes.size());
  loop.kind = head.I32();
  const std::int32_t count = head.I32();
  const std::size_t itemSize = asSegments ? kPlaybackSegmentSize : kPlaybackPointSize;
  if (count < 0 || count > BytesLeft() / static_cast<long long>(itemSize)) return Corrupted();
  if (!TakeBytes(static_cast<std::size_t>(count) * itemSize, bytes)) return ShortRead();
  NcByteReader in(bytes.data(), bytes.size());
  for (std::int32_t k = 0; k < count; ++k) {
    if (!asSegments) {
      const float x = in.F32(), y = in.F32();
      if (!Finite(x) || !Finite(y)) return Corrupted();
      loop.points.insert(loop.points.end(), {x, y});
      continue;
    }
    float values[6];
    for (float& value : values) value = in.F32();
    ProfileSegment segment{};
    segment.type = in.U16();
    in.Skip(2);
    for (float value : values)
      if (!Finite(value)) return Corrupted();
    if (segment.type < 1 || segment.type > kLastSegmentType) return Corrupted();
    segment.start[0] = values[0], segment.start[1] = values[1];
    segment.end[0] = values[2], segment.end[1] = values[3];
    segment.centre[0] = values[4], segment.centre[1] = values[5];
    loop.segments.push_back(segment);
  }
  return {};
}

// A profile node list of the loops' segments.
ProfileNode* ProfileNodes(const std::vector<ToolLoop>& loops) {
  ProfileNode* first = nullptr;
  ProfileNode** nodeLink = &first;
  for (const ToolLoop& loop : loops) {
    ProfileNode* node = NcAllocZeroed<ProfileNode>();
    if (node == nullptr) break;
    *nodeLink = node;
    nodeLink = &node->next;
    ProfileSegment** link = &node->first;
    for (const ProfileSegment& values : loop.segments) {
      ProfileSegment* segment = NcAllocZeroed<ProfileSegment>();
      if (segment == nullptr) break;
      *segment = values;
      segment->next = nullptr;
      *link = segment;
      link = &segment->next;
    }
  }
  return first;
}

void AppendPieces(pslist*& list, pslist* pieces) {
  pslist** link = &list;
  while (*link != nullptr) link = &(*link)->next;
  *link = pieces;
}

// Flat pieces of a turning tool's loops between two heights.
bool BuildFlatPieces(const std::vector<ToolLoop>& loops, double lower, double upper, std::uint16_t type,
                     pslist*& into) {
  if (loops.empty()) return true;
  ProfileNode* nodes = ProfileNodes(loops);
  pslist* pieces = nullptr;
  const bool built = nodes != nullptr && MakeRevolvedSolid(nodes, lower, upper, type, &pieces);
  FreeProfileNodes(nodes);
  AppendPieces(into, pieces);
  return built;
}

// Revolved pieces of point rings; a ring that makes no solid is left out.
bool BuildRingPieces(const std::vector<ToolLoop>& loops, bool asCutter, pslist*& into) {
  for (const ToolLoop& loop : loops) {
    const auto type = static_cast<std::uint16_t>(asCutter ? kNcSolidCutting : loop.kind);
    pslist* node = NcNewToolNode(type);
    if (node == nullptr) return false;
    NcPointChain chain;
    bool built = true;
    for (std::size_t k = 0; built && k + 1 < loop.points.size(); k += 2)
      built = chain.Add(loop.points[k], loop.points[k + 1]) != nullptr;
    node->primitive = chain.first;
    if (!built) {
      FreeSolid(node);
      return false;
    }
    if (chain.first == nullptr || !RevolveProfileRing(chain.first, node, true, ncEngine.settings.FormToolTolr)) {
      FreeSolid(node);
      continue;
    }
    AppendPieces(into, node);
  }
  return true;
}

bool BuildToolSolids(NcPlaybackTool& tool, const std::vector<ToolLoop>& cutterLoops,
                     const std::vector<ToolLoop>& holderLoops) {
  const double cutterThick = ncEngine.settings.CutterThick;
  const double holderThick = ncEngine.settings.HolderThick;
  bool built = true;
  if (tool.formTool) {
    built = BuildFlatPieces(cutterLoops, -cutterThick, cutterThick, kNcSolidCutting, tool.cutterSolids) &&
            BuildFlatPieces(holderLoops, -(cutterThick + holderThick), holderThick, kNcSolidHolder,
                            tool.holderSolids);
  } else if (cutterLoops.empty()) {
    ClCutter cutter = tool.cutter;
    tool.cutterSolids = NcCreateMillToolSolid(&cutter, tool.holderValues[2], kMillToolSides, nullptr, nullptr);
  } else {
    built = BuildRingPieces(cutterLoops, true, tool.cutterSolids);
  }
  if (!tool.formTool) built = built && BuildRingPieces(holderLoops, false, tool.holderSolids);
  return built;
}

ReadError ReadLoops(std::int32_t count, bool asSegments, std::int32_t kind, bool kindIsSolidType,
                    std::vector<ToolLoop>& loops) {
  if (count < 0 || count > BytesLeft() / static_cast<long long>(kPlaybackLoopHeadSize)) return Corrupted();
  loops.resize(static_cast<std::size_t>(count));
  for (ToolLoop& loop : loops) {
    ReadError error = ReadLoop(asSegments, loop);
    if (!error.empty()) return error;
    const bool knownKind = kindIsSolidType ? loop.kind == kNcSolidAboveFlute || loop.kind == kNcSolidHolder
                                           : loop.kind == kind;
    if (!knownKind) return Corrupted();
  }
  return {};
}

ReadError ReadTool(NcPlaybackTool& tool) {
  std::vector<std::uint8_t> bytes;
  if (!TakeBytes(kPlaybackToolSize, bytes)) return ShortRead();
  NcByteReader in(bytes.data(), bytes.size());
  ClCutter& c = tool.cutter;
  float values[13];
  for (float& value : values) value = in.F32();
  const std::int32_t cutterLoopCount = in.I32(), holderLoopCount = in.I32();
  c.kind = in.I32();
  tool.toolId = in.I32();
  for (float value : values)
    if (!Finite(value)) return Corrupted();
  if (c.kind < kClCutterApt || c.kind > kClInsertForm) return Corrupted();
  c.D = c.D2 = values[0];
  c.R = values[1];
  c.H = c.H2 = values[2];
  c.A = values[3];
  c.B = values[4];
  c.inscribedCircle = values[5];
  c.noseAngle = values[6];
  c.mountAngle = values[7];
  tool.radius = values[8];
  tool.height = values[9];
  for (int k = 0; k < 3; ++k) tool.holderValues[k] = values[10 + k];
  tool.formTool = c.kind != kClCutterApt;
  std::vector<ToolLoop> cutterLoops, holderLoops;
  ReadError error = ReadLoops(cutterLoopCount, tool.formTool, kPlaybackCutterLoop, false, cutterLoops);
  if (error.empty())
    error = ReadLoops(holderLoopCount, tool.formTool, kPlaybackTurningHolderLoop, !tool.formTool, holderLoops);
  if (!error.empty()) return error;
  if (!BuildToolSolids(tool, cutterLoops, holderLoops)) return NcText(IDS_OUT_OF_MEMORY);
  return {};
}

ReadError ReadTools(int count) {
  ncPlayback.tools.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    ncPlayback.tools.emplace_back();
    ReadError error = ReadTool(ncPlayback.tools.back());
    if (!error.empty()) return error;
  }
  return {};
}

ReadError ReadInitialImage() {
  std::vector<std::uint8_t> bytes;
  if (!TakeBytes(kPlaybackHeadSize, bytes)) return ShortRead();
  NcByteReader head(bytes.data(), bytes.size());
  std::uint16_t index = head.U16(), flipped = head.U16();
  if (head.U16() != 0) return Corrupted();
  while (index != kPlaybackEndMark) {
    if (index >= ncPlayback.windows.size() || flipped > 1) return Corrupted();
    ViewGraphicsContext* window = ncPlayback.windows[index].context;
    window->flippedView = static_cast<std::uint8_t>(flipped);
    const int rowBytes = window->gridWidth * PlaybackPixelBytes();
    for (;;) {
      if (!TakeBytes(kPlaybackHeadSize, bytes)) return ShortRead();
      NcByteReader rowHead(bytes.data(), bytes.size());
      const std::uint16_t row = rowHead.U16(), first = rowHead.U16(), count = rowHead.U16();
      if (count == 0) {
        index = row;
        flipped = first;
        break;
      }
      if (row >= window->gridHeight || first != 0 || count != rowBytes) return Corrupted();
      if (!TakeBytes(count, bytes)) return ShortRead();
      std::memcpy(window->playbackImage.data() + static_cast<std::size_t>(row) * rowBytes, bytes.data(), count);
    }
  }
  return TakeBytes(4, bytes) ? ReadError{} : ShortRead();
}

void SetReplayMotion(const PlaybackHeader& header) {
  ClMotion& motion = ncPlayback.motion;
  motion = ClMotion{};
  motion.attr = &ncPlayback.motionState;
  motion.clId = header.clId;
  for (int i = 0; i < 3; ++i) motion.tip[i] = header.tip[i];
  for (int i = 0; i < 3; ++i) motion.axis[i] = header.axis[i];
  ClMotionAttr& state = ncPlayback.motionState;
  state = ClMotionAttr{};
  state.feedRate = header.feed;
  state.coolantState = static_cast<std::uint16_t>(header.coolant);
  state.feedUnit = static_cast<std::uint16_t>(header.feedUnit);
  state.rapid = header.rapid;
  ncPlayback.currentTool = ncPlayback.tools.empty() ? -1 : 0;
}

ReadError ReadContents() {
  PlaybackHeader header;
  ReadError error = ReadHeader(header);
  if (error.empty()) error = ReadViews(header.windows);
  if (error.empty()) error = ReadTools(header.tools);
  if (error.empty()) error = ReadInitialImage();
  if (!error.empty()) return error;
  NcEngineState& e = ncEngine;
  e.simulatedTime = 0.0;
  e.machiningTime = header.machiningTime;
  e.tableAngleX = e.tableAngleY = e.tableAngleZ = 0.0f;
  e.tableAxis = 'y';
  SetReplayMotion(header);
  FormatElapsedTime(true);
  UpdateStatusBar(&ncPlayback.motion, nullptr);
  for (NcPlaybackWindow& window : ncPlayback.windows) {
    const NcCellRect whole{0, window.context->gridWidth - 1, 0, window.context->gridHeight - 1};
    CopyImageBlock(window, whole);
    RepaintPlaybackWindow(window, whole);
  }
  ncPlayback.firstStep = ncPlayback.position;
  ncPlayback.atEnd = false;
  return {};
}

// Ends a recording under way; a replay cannot record itself.
void StopRecording() {
  if (!ncEngine.recording) return;
  ncEngine.recording = 0;
  WritePlaybackFile();
  FreePlaybackBuffers();
}

ReadError OpenAndRead() {
  // Read only: a recording on a write-protected medium still replays.
  std::string reason;
  ncPlayback.file = OpenRegularFile(ncPlayback.path, "rb", reason);
  if (ncPlayback.file == nullptr)
    return FormatText(NcText(IDS_PLAYBACK_OPEN_FAILED), ncPlayback.path.c_str(), reason.c_str());
  errno = 0;
  if (std::fseek(ncPlayback.file, 0, SEEK_END) != 0) return ShortRead();
  ncPlayback.fileSize = std::ftell(ncPlayback.file);
  if (ncPlayback.fileSize < 0 || std::fseek(ncPlayback.file, 0, SEEK_SET) != 0) return ShortRead();
  ncPlayback.position = 0;
  try {
    return ReadContents();
  } catch (const std::bad_alloc&) {
    return NcText(IDS_OUT_OF_MEMORY);
  }
}

void ReleaseTool(NcPlaybackTool& tool) {
  FreeSolidChain(tool.cutterSolids);
  FreeSolidChain(tool.holderSolids);
  tool.cutterSolids = tool.holderSolids = nullptr;
}

// Closes the file and frees the tools, without a word to the shell.
void ReleasePlaybackState() {
  if (ncPlayback.file != nullptr) std::fclose(ncPlayback.file);
  ncPlayback.file = nullptr;
  for (NcPlaybackTool& tool : ncPlayback.tools) ReleaseTool(tool);
  ncPlayback.tools.clear();
  ncPlayback.currentTool = -1;
  ncEngine.playbackActive = 0;
  ncPlayback.atEnd = true;
  ncPlayback.position = ncPlayback.firstStep = ncPlayback.fileSize = 0;
}

}  // namespace

int PlaybackPixelBytes() { return CurrentColorMap.trueColor ? 3 : 1; }

void SetPlaybackReadPath(std::string_view path) { ncPlayback.path = path; }

int ReadPlaybackFile(std::string* message) {
  SetWaitCursor(true);
  ncEngine.engineMode = kNcModePlayback;
  StopRecording();
  ncEngine.runState = kNcRunOrdinary;
  FreePlaybackState();
  DeletePlaybackWindows();
  const ReadError error = OpenAndRead();
  if (!error.empty()) {
    FreePlaybackState();
    DeletePlaybackWindows();
    ReportMessage(error);
    if (message != nullptr) *message = error;
  }
  SetWaitCursor(false);
  return error.empty() ? 1 : -1;
}

void FreePlaybackState() {
  ReleasePlaybackState();
  ShowStatusText("");
}

void DeletePlaybackWindows() {
  while (ViewGraphicsContext* window = ncEngine.playList) {
    ncEngine.playList = window->next;
    window->next = nullptr;
    FreeDexelGridCells(window);
    SizeViewGrid(window, 0, 0);
    window->rowBuffer.clear();
    window->playbackImage.clear();
    if (CurrentGraphicsContext == window) CurrentGraphicsContext = nullptr;
    if (!NcHost().DeleteViewBitmap(window)) ReportMessage(NcText(IDS_PLAYBACK_BITMAP_DELETION));
    NcHost().ClosePlaybackView(window);
  }
  ncPlayback.windows.clear();
}

void ClosePlayback() {
  if (ncEngine.engineMode != kNcModePlayback) return;
  StopPlaybackRun();
  FreePlaybackState();
}

void ResetPlaybackGlobals() {
  ReleasePlaybackState();
  ncEngine.playList = nullptr;
  ncPlayback.windows.clear();
}
