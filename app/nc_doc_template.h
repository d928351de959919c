// The one document-template class of the application: a template holds
// at most one document, and opening a file through it reuses that
// document and, while the document has a view, that view's frame.
#pragma once

#include <string>

#include "platform/doc_template.h"

class NcDocTemplate : public PlatformDocTemplate {
 public:
  using PlatformDocTemplate::PlatformDocTemplate;

  PlatformDocument* OnlyDocument() const { return onlyDocument_; }
  // The document, or null when it could not be made or read.
  PlatformDocument* OpenDocumentFile(const std::string& path, bool makeVisible = true) override;
  // The document name of the template, or "Untitled" without one.
  void SetDefaultTitle(PlatformDocument& document) override;

 protected:
  void AddDocument(PlatformDocument& document) override { onlyDocument_ = &document; }
  void RemoveDocument(PlatformDocument& document) override {
    if (onlyDocument_ == &document) onlyDocument_ = nullptr;
  }

 private:
  PlatformDocument* onlyDocument_ = nullptr;
};
