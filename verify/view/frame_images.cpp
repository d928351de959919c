/*
 * Saves the bitmap of each view to a numbered file: the prefix comes from the program's name, a
 * number is found by probing the current directory, and the bitmap goes through a DIB to disk. All
 * views draw on one session counter, so no two of them get the same number. A failure is told to
 * the user and ends that view only.
 */
#include "verify/view/frame_images.h"

#include <filesystem>

#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "engine/messages.h"
#include "graphics/color_map.h"
#include "graphics/dib_file.h"
#include "graphics/graphics_context.h"
#include "graphics/placeholder_text.h"
#include "resources/string_table.h"
#include "verify/view/view_flags.h"

namespace {

// The number of the next frame image; kept for the whole session.
int frameImageNumber = 1;

struct FrameImageNames {
  std::string toolChange;
  std::string error;
};

// The counter moves on before the test, so a number is used up even if saving fails later. Number
// 7 is written as 007, and 1000 takes four digits. A name whose check fails counts as free, since
// exists then returns false.
FrameImageNames NextFreeNames(const std::string& prefix) {
  for (;;) {
    const FrameImageNames names{FormatText("%s%3.3d.bmp", prefix.c_str(), frameImageNumber),
                                FormatText("%s%3.3de.bmp", prefix.c_str(), frameImageNumber)};
    ++frameImageNumber;
    std::error_code error;
    if (!std::filesystem::exists(names.toolChange, error) && !std::filesystem::exists(names.error, error))
      return names;
  }
}

unsigned SaveFailureText(int code) {
  switch (code) {
    case kDibLockError: return IDS_IMAGE_LOCK_FAILED;
    case kDibOpenError: return IDS_IMAGE_OPEN_FAILED;
    case kDibInvalidHandle: return IDS_IMAGE_BAD_HANDLE;
    default: return IDS_IMAGE_INTERNAL_ERROR;
  }
}

void WriteViewImage(ViewGraphicsContext& view, std::string_view errorText, const std::string& prefix) {
  const FrameImageNames names = NextFreeNames(prefix);
  const std::string& name = errorText.empty() ? names.toolChange : names.error;
  // Copied because a string view need not end in a null, which the %s format needs.
  const std::string text(errorText);
  ReportMessage(errorText.empty() ? FormatText(NcText(IDS_WRITING_IMAGE_FILE), name.c_str())
                                  : FormatText(NcText(IDS_ERROR_IMAGE_FILE), text.c_str(), name.c_str()));
  if (ncEngine.enhanceWrittenImage) {
    // Redrawn through the Enhance flag, which ends as it was.
    ToggleViewFlag(&view, kViewEnhanced);
    ToggleViewFlag(&view, kViewEnhanced);
  }
  if (view.bitmap == nullptr) {
    ReportMessage(NcText(IDS_IMAGE_CAPTURE_FAILED));
    return;
  }
  // A true-colour image needs no palette and gets an empty span; an indexed one takes the current
  // colour map.
  const auto palette = CurrentColorMap.trueColor ? std::span<const std::uint32_t>{} : CurrentColorMap.Entries();
  NcDibHandle dib = BitmapToDIB(*view.bitmap, palette);
  std::string reason;
  const int result = SaveDIB(dib.get(), name, &reason);
  if (result == kDibOpenError)
    ShowStatusText(FillPlaceholder(NcText(IDS_IMAGE_NOT_WRITTEN), name + ": " + reason));
  else if (result != 0)
    ShowStatusText(NcText(SaveFailureText(result)));
}

}  // namespace

// "jobs/bracket.v2.nc" gives "brac", and ".nc" gives an empty prefix.
std::string FrameImagePrefix(std::string_view programPath) {
  const std::size_t slash = programPath.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  return std::string(name.substr(0, 4));
}

void WriteFrameBitmapFiles(std::string_view errorText, std::string_view programPath) {
  SetWaitCursor(true);
  const std::string prefix = FrameImagePrefix(programPath);
  for (ViewGraphicsContext* view = ncEngine.viewList; view != nullptr; view = view->next)
    WriteViewImage(*view, errorText, prefix);
  ShowStatusText("");
  SetWaitCursor(false);
}
