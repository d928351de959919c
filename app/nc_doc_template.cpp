/*
 * Opens a file, or a new document for an empty path, in the template's single document slot.
 * OpenDocumentFile takes the present document or creates one, finds or makes its frame, loads the
 * contents and only then runs the frame's initial update. On failure it returns null; a document
 * made by the call is given up again, while one that was there before stays.
 */
#include "app/nc_doc_template.h"

#include "app/app_message.h"
#include "app/kolbrane_app.h"
#include "app/log_text_view.h"
#include "engine/host_services.h"
#include "graphics/message_box.h"
#include "platform/desktop_services.h"
#include "resources/string_table.h"

namespace {

void ReportCreateFailure() {
  ShowAppMessage(LookupString(IDS_FAILED_TO_CREATE_DOCUMENT), kMbIconExclamation);
}

// "/jobs/part.nc" gives "part.nc"; a path without a slash is returned whole.
std::string FileTitle(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void NcDocTemplate::SetDefaultTitle(PlatformDocument& document) {
  const std::string name = DocString(1);
  document.SetTitle(name.empty() ? std::string(LookupString(IDS_UNTITLED)) : name);
}

PlatformDocument* NcDocTemplate::OpenDocumentFile(const std::string& path, bool makeVisible) {
  PlatformDocument* document = onlyDocument_;
  PlatformChildFrame* frame = nullptr;
  bool created = false;
  if (document != nullptr) {
    // Asked before anything is touched: a refusal leaves the document and its frame as they were.
    if (!document->SaveModified()) return nullptr;
    if (!document->Views().empty()) frame = document->Views().front()->Frame();
  } else {
    document = CreateNewDocument();
    created = true;
  }
  if (document == nullptr) {
    ReportCreateFailure();
    return nullptr;
  }
  bool frameCreated = false;
  if (frame == nullptr) {
    frame = CreateNewFrame(*document);
    if (frame == nullptr) {
      ReportCreateFailure();
      // There is no frame whose destruction would take the new document along, so it is closed
      // directly.
      if (created) CloseDocument(*document);
      return nullptr;
    }
    frameCreated = true;
  }
  if (path.empty()) {
    SetDefaultTitle(*document);
    if (!document->OnNewDocument()) {
      // The frame goes, and with it the document made here.
      if (frameCreated && created) frame->Destroy();
      return nullptr;
    }
  } else {
    BeginWaitCursor();
    const bool wasModified = document->IsModified();
    // Cleared so that after a failed load the flag tells whether the old contents were touched.
    // Still clear, they are intact and the earlier flag is put back; set, the document is emptied
    // into a new one with the default title.
    document->SetModifiedFlag(false);
    if (!document->OnOpenDocument(path)) {
      if (created) {
        frame->Destroy();
      } else if (!document->IsModified()) {
        document->SetModifiedFlag(wasModified);
      } else {
        SetDefaultTitle(*document);
        document->OnNewDocument();
      }
      EndWaitCursor();
      return nullptr;
    }
    document->SetPathName(path);
    document->SetTitle(FileTitle(path));
    // The logs the user looks at are not programs to open again.
    KolbraneApp* application = KolbraneApplication();
    if (application != nullptr && dynamic_cast<CTextDoc*>(document) == nullptr) application->AddToRecentFileList(path);
    EndWaitCursor();
  }
  InitialUpdateFrame(*frame, makeVisible);
  return document;
}
