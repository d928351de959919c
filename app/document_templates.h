// The seven document templates, in registration order.
#pragma once

#include <memory>
#include <vector>

#include "platform/doc_template.h"

enum DocumentTemplateIndex {
  kVerifyTemplate = 0,  // verification document, 3-D view
  kPlaybackTemplate,  // playback files (".pla")
  kControlPanelTemplate,  // the verification document in the control panel
  kMachineTemplate,  // machine models (".mdl")
  kMovieTemplate,  // movies
  kLogTemplate,  // the verification log (".out")
  kZoomTemplate,  // the verification document in the zoom view
  kDocumentTemplateCount
};

std::vector<std::unique_ptr<PlatformDocTemplate>> MakeDocumentTemplates();
