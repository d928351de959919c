/*
 * Builds the list of document templates, each pairing a document class with a view and a frame.
 * MakeTemplate wraps the three classes in factories, so documents, views and windows are created
 * when a factory is called, not when the list is built.
 */
#include "app/document_templates.h"

#include "app/child_frames.h"
#include "app/document_views.h"
#include "app/log_text_view.h"
#include "app/machine_document.h"
#include "app/machine_view.h"
#include "app/movie_view.h"
#include "app/playback_view.h"
#include "app/zoom_view.h"
#include "app/nc_doc_template.h"
#include "app/verification_document.h"

namespace {

// Instantiated per frame class to give a plain function that serves as frame factory; ownership of
// the view moves into the new frame.
template <typename Frame>
std::unique_ptr<PlatformChildFrame> MakeFrame(ChildFrameWindow& window, std::unique_ptr<PlatformView> view) {
  return std::make_unique<Frame>(window, std::move(view));
}

template <typename Document, typename View, typename Frame = NcChildFrame>
std::unique_ptr<PlatformDocTemplate> MakeTemplate(int resourceId, const char* documentString) {
  return std::make_unique<NcDocTemplate>(
      resourceId, documentString, [] { return std::make_unique<Document>(); },
      [] { return std::make_unique<View>(); }, MakeFrame<Frame>);
}

}  // namespace

// A template's position is its DocumentTemplateIndex, so a change of order here must be made in
// the enum too. In the playback, machine and log strings, newline-separated parts include the file
// filter and the extension.
std::vector<std::unique_ptr<PlatformDocTemplate>> MakeDocumentTemplates() {
  std::vector<std::unique_ptr<PlatformDocTemplate>> templates;
  templates.push_back(MakeTemplate<KolbraneDoc, KolbraneView>(110, "\nNcProgram\nNcPrograml\n"));
  templates.push_back(MakeTemplate<NcPlayDoc, NcPlayView, NcPlayFrame>(
      111, "\nPlayback\nPlayback\nPlayback Files (*.pla)\n.PLA\nPlayback.Document\nPlayback Document"));
  templates.push_back(
      MakeTemplate<KolbraneDoc, NcControlPanelView, NcControlPanelFrame>(112, "\nControl Panel\nControl Panel\n"));
  templates.push_back(MakeTemplate<NcMachineDoc, NcMachineView>(
      114, "\nMachine\nMachine\nMachine Files (*.mdl)\n.MDL\nMachine.Document\nMachine Document"));
  templates.push_back(MakeTemplate<GvMovieDoc, GvMovieView, NcPlayFrame>(163, ""));
  templates.push_back(MakeTemplate<CTextDoc, CTextView>(
      202, "\nLog\nLog\nLog Files (*.out)\n.OUT\nLog.Document\nLog Document"));
  templates.push_back(MakeTemplate<KolbraneDoc, NcZoomView>(203, "\nZoom View\nZoom View\n"));
  return templates;
}
