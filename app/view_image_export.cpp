/*
 * Asks the user for a path, turns the image into a DIB, saves it and tells the outcome in a
 * message box. WriteViewImageFile only picks the bitmap and palette of a view; the whole sequence
 * is in WriteImageFile. A cancelled dialog ends it without a message.
 */
#include "app/view_image_export.h"

#include <string>

#include "app/file_command_extension.h"
#include "engine/engine_state.h"
#include "engine/host_services.h"
#include "graphics/color_map.h"
#include "graphics/dib_file.h"
#include "graphics/graphics_context.h"
#include "app/app_message.h"
#include "graphics/placeholder_text.h"
#include "platform/file_dialog.h"
#include "resources/string_table.h"
#include "settings/settings_store.h"

namespace {

std::string StartDirectory() {
  const SystemDefaults& settings = ncEngine.settings;
  return shellSettings.UseLastDir ? settings.LastOpenDir : settings.DefaultDir;
}

unsigned SaveResultText(int result) {
  switch (result) {
    case kDibLockError: return IDS_IMAGE_LOCK_FAILED;
    case kDibOpenError: return IDS_IMAGE_OPEN_FAILED;
    case kDibInvalidHandle: return IDS_IMAGE_BAD_HANDLE;
    default: return IDS_IMAGE_INTERNAL_ERROR;
  }
}

}  // namespace

void WriteViewImageFile(const ViewGraphicsContext* context) {
  // With a true-colour map the palette stays empty; only an indexed image needs the map's entries
  // to give its pixels colours.
  const auto palette = CurrentColorMap.trueColor ? std::span<const std::uint32_t>{} : CurrentColorMap.Entries();
  WriteImageFile(context == nullptr ? nullptr : context->bitmap, palette);
}

void WriteImageFile(const NcImage* image, std::span<const std::uint32_t> palette) {
  FileDialogRequest request;
  request.save = true;
  request.title = LookupString(IDS_SAVE_IMAGE_TITLE);
  request.filter = "BitMap files (*.bmp) | *.bmp ||";
  request.defaultExtension = "bmp";
  request.fileName = "*.bmp";
  request.initialDirectory = StartDirectory();
  request.overwritePrompt = true;
  const FileDialogAnswer answer = RunFileDialog(request);
  if (!answer.ok) return;
  if (!HasCommandFileExtension(answer.path, "bmp")) {
    ShowAppMessage(LookupString(IDS_IMAGE_EXTENSION_REQUIRED), kMbIconExclamation);
    return;
  }
  // Tested after the dialog, so a user who cancels hears nothing of a missing image.
  if (image == nullptr) {
    ShowAppMessage(LookupString(IDS_IMAGE_CAPTURE_FAILED), kMbIconStop);
    return;
  }
  SetWaitCursor(true);
  NcDibHandle dib = BitmapToDIB(*image, palette);
  std::string reason;
  // The -1 only fills the result when there is no DIB; the test of dib below comes first, so it is
  // not looked up as a save error.
  const int result = dib ? SaveDIB(dib.get(), answer.path, &reason) : -1;
  SetWaitCursor(false);
  // An open error is told apart from the other save errors because its message also carries the
  // path and the reason; the rest go through SaveResultText.
  if (!dib)
    ShowAppMessage(LookupString(IDS_IMAGE_CAPTURE_FAILED), kMbIconStop);
  else if (result == 0)
    ShowAppMessage(FillPlaceholder(LookupString(IDS_IMAGE_SAVED), answer.path), kMbIconInformation);
  else if (result == kDibOpenError)
    ShowAppMessage(FillPlaceholder(LookupString(IDS_IMAGE_NOT_WRITTEN), answer.path + ": " + reason), kMbIconStop);
  else
    ShowAppMessage(LookupString(SaveResultText(result)), kMbIconStop);
}
