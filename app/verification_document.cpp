#include "app/verification_document.h"

#include "app/main_frame.h"

KolbraneDoc::KolbraneDoc() {
  if (NcMainFrame* frame = MainFrame()) frame->SetCurrentDocument(this);
}

KolbraneDoc::~KolbraneDoc() {
  NcMainFrame* frame = MainFrame();
  if (frame != nullptr && frame->CurrentDocument() == this) frame->SetCurrentDocument(nullptr);
}
