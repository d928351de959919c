// The verification document: the one NC program being verified, shown by
// the verification views, the control panel and the zoom view. It tells
// the main frame while it exists.
#pragma once

#include "platform/doc_template.h"

class KolbraneDoc : public PlatformDocument {
 public:
  KolbraneDoc();
  ~KolbraneDoc() override;
};
