/*
 * Makes documents, views and MDI child frames, and keeps the pointers between them in step when
 * one of them goes away. A template owns its documents and a frame owns its view, while a document
 * and its views only point at each other, so each destructor clears the other side. Opening goes
 * from document to content to title to frame and view, and a failure on the way frees the document
 * again. When a window closes, its frame has the template free the document if no other view shows
 * it.
 */
#include "platform/doc_template.h"

#include <algorithm>

#include <QMdiArea>
#include <QWidget>

#include "platform/application.h"
#include "platform/frame_window.h"
#include "platform/mdi_frame.h"
#include "platform/view_widget.h"

PlatformView::~PlatformView() {
  if (document_ != nullptr) document_->RemoveView(*this);
}

QWidget* PlatformView::MakeWidget() { return new PlatformViewWidget(*this); }

int PlatformView::ClientWidth() const { return widget_ == nullptr ? 0 : widget_->width(); }
int PlatformView::ClientHeight() const { return widget_ == nullptr ? 0 : widget_->height(); }

void PlatformView::Invalidate() {
  if (widget_ != nullptr) widget_->update();
}

PlatformDocument::~PlatformDocument() {
  // Clears the pointers directly, since RemoveView would erase from the list being walked. A view
  // destroyed later then finds no document to leave.
  for (PlatformView* view : views_) view->document_ = nullptr;
}

bool PlatformDocument::OnOpenDocument(const std::string&) { return true; }

void PlatformDocument::SetTitle(std::string title) {
  title_ = std::move(title);
  // While a document is being opened it has no views yet, so this only stores the title;
  // CreateNewFrame puts it on the caption later.
  for (PlatformView* view : views_)
    if (view->Frame() != nullptr && view->Frame()->WindowStyle().addToTitle) view->Frame()->SetTitle(title_);
}

void PlatformDocument::SetPathName(std::string path) { pathName_ = std::move(path); }

void PlatformDocument::AddView(PlatformView& view) {
  // A view is in one document's list at most. Adding it again to the same document moves it to the
  // end instead of listing it twice.
  if (view.document_ != nullptr) view.document_->RemoveView(view);
  views_.push_back(&view);
  view.document_ = this;
}

void PlatformDocument::RemoveView(PlatformView& view) {
  std::erase(views_, &view);
  if (view.document_ == this) view.document_ = nullptr;
}

PlatformChildFrame::PlatformChildFrame(ChildFrameWindow& window, std::unique_ptr<PlatformView> view)
    : window_(window), view_(std::move(view)) {
  // Set before MakeWidget so that an override can reach its frame. The document is still null
  // then, as CreateNewFrame attaches it after the frame is built.
  view_->frame_ = this;
  view_->widget_ = view_->MakeWidget();
  window_.setWidget(view_->widget_);
}

// Called once the frame is fully built, because WindowStyle is virtual and the base constructor
// would not reach an override.
void PlatformChildFrame::ApplyWindowStyle() {
  const Style style = WindowStyle();
  Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
  if (style.maximizeBox) flags |= Qt::WindowMaximizeButtonHint;
  window_.setWindowFlags(flags);
  if (!style.sizingBorder) window_.setOption(QMdiSubWindow::RubberBandResize, false);
  window_.SetFixedSizeFrame(!style.sizingBorder);
}

PlatformChildFrame::~PlatformChildFrame() {
  // The view's window belongs to the frame window, which is going.
  view_->widget_ = nullptr;
  // The view itself is destroyed after this body, so its destructor already sees neither widget
  // nor frame, and Invalidate does nothing.
  view_->frame_ = nullptr;
}

void PlatformChildFrame::Activate() {
  if (QMdiArea* area = window_.mdiArea()) area->setActiveSubWindow(&window_);
  window_.raise();
}

void PlatformChildFrame::Show() { window_.show(); }

void PlatformChildFrame::Minimize() { window_.showMinimized(); }

void PlatformChildFrame::ShowNormal() { window_.showNormal(); }

void PlatformChildFrame::Close() { window_.close(); }

void PlatformChildFrame::Destroy() { window_.DestroyFrame(); }

bool PlatformChildFrame::IsIconic() const { return window_.isMinimized(); }

int PlatformChildFrame::X() const { return window_.x(); }
int PlatformChildFrame::Y() const { return window_.y(); }
int PlatformChildFrame::WindowWidth() const { return window_.width(); }
int PlatformChildFrame::WindowHeight() const { return window_.height(); }

int PlatformChildFrame::HorizontalBorder() const {
  const QMargins frame = window_.contentsMargins();
  return frame.left() + frame.right();
}

void PlatformChildFrame::SetWindowRect(int x, int y, int width, int height) {
  // The limits must be fresh before setGeometry, which holds the size to the window's minimum and
  // maximum.
  UpdateSizeLimits();
  window_.setGeometry(x, y, width, height);
}

void PlatformChildFrame::SetClientRect(int x, int y, int width, int height) {
  const QMargins frame = window_.contentsMargins();
  // With margins of 4 left, right and bottom and 30 on top, a 200 by 100 client area gives a 208
  // by 134 window.
  SetWindowRect(x, y, width + frame.left() + frame.right(), height + frame.top() + frame.bottom());
}

void PlatformChildFrame::UpdateSizeLimits() {
  // A frame without a sizing border is not asked for limits and keeps whatever size it is given.
  if (!WindowStyle().sizingBorder) return;
  FrameSizeLimits limits;
  OnGetMinMaxInfo(limits);
  constexpr int kNoLimit = QWIDGETSIZE_MAX;
  window_.setMinimumSize(limits.minWidth, limits.minHeight);
  window_.setMaximumSize(limits.maxWidth > 0 ? limits.maxWidth : kNoLimit,
                         limits.maxHeight > 0 ? limits.maxHeight : kNoLimit);
}

bool PlatformChildFrame::CanClose() {
  PlatformDocument* document = view_->Document();
  return document == nullptr || document->CanCloseFrame(*this);
}

void PlatformChildFrame::SetTitle(const std::string& title) { window_.setWindowTitle(QString::fromStdString(title)); }

std::string PlatformChildFrame::Title() const { return window_.windowTitle().toStdString(); }

void PlatformChildFrame::OnWindowClosed() {
  // A document goes with the last frame that shows it.
  PlatformDocument* document = view_->Document();
  // The closing frame's view is still listed here, so a size of 1 means no other view is left.
  // With more views the document stays, and this view leaves the list when it is destroyed.
  if (document != nullptr && document->Views().size() == 1 && document->Template() != nullptr)
    document->Template()->CloseDocument(*document);
}

PlatformDocTemplate::PlatformDocTemplate(int resourceId, std::string documentString, DocumentFactory makeDocument,
                                         ViewFactory makeView, FrameFactory makeFrame)
    : resourceId_(resourceId),
      documentString_(std::move(documentString)),
      makeDocument_(std::move(makeDocument)),
      makeView_(std::move(makeView)),
      makeFrame_(std::move(makeFrame)) {}

PlatformDocTemplate::~PlatformDocTemplate() = default;

// Skips one newline per field, then cuts at the next one or at the end. For "Frame\nDoc\nFiles"
// and index 1, start becomes 6 and end 9, which gives "Doc"; index 3 runs out of newlines and
// gives an empty string.
std::string PlatformDocTemplate::DocString(int index) const {
  std::size_t start = 0;
  for (int field = 0; field < index; ++field) {
    start = documentString_.find('\n', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  const std::size_t end = documentString_.find('\n', start);
  return documentString_.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

PlatformDocument* PlatformDocTemplate::CreateNewDocument() {
  std::unique_ptr<PlatformDocument> document = makeDocument_();
  if (!document) return nullptr;
  // Set before AddDocument runs, so an override finds the document linked to its template and
  // already in the list.
  document->template_ = this;
  documents_.push_back(std::move(document));
  AddDocument(*documents_.back());
  return documents_.back().get();
}

void PlatformDocTemplate::SetDefaultTitle(PlatformDocument& document) {
  // Counts from 1 and does not go back when a document closes: "Doc" gives "Doc1", then "Doc2".
  document.SetTitle(DocString(1) + std::to_string(++untitledCount_));
}

PlatformDocument* PlatformDocTemplate::OpenDocumentFile(const std::string& path, bool makeVisible) {
  PlatformDocument* opened = CreateNewDocument();
  if (opened == nullptr) return nullptr;
  const bool read = path.empty() ? opened->OnNewDocument() : opened->OnOpenDocument(path);
  if (!read) {
    // Goes through CloseDocument so that RemoveDocument balances the AddDocument call made on
    // creation.
    CloseDocument(*opened);
    return nullptr;
  }
  if (path.empty()) {
    SetDefaultTitle(*opened);
  } else {
    // The path is stored only after a successful read, so OnOpenDocument must use its argument.
    // The title is the part after the last slash: "maps/a.txt" gives "a.txt".
    opened->SetPathName(path);
    const std::size_t slash = path.find_last_of('/');
    opened->SetTitle(slash == std::string::npos ? path : path.substr(slash + 1));
  }
  PlatformChildFrame* frame = CreateNewFrame(*opened);
  if (frame == nullptr) {
    CloseDocument(*opened);
    return nullptr;
  }
  InitialUpdateFrame(*frame, makeVisible);
  return opened;
}

PlatformChildFrame* PlatformDocTemplate::CreateNewFrame(PlatformDocument& document) {
  PlatformApplication* application = PlatformApplication::Current();
  if (application == nullptr || application->MainWindow() == nullptr) return nullptr;
  std::unique_ptr<PlatformView> view = makeView_();
  if (!view) return nullptr;
  auto* window = new ChildFrameWindow;
  // Taken before the view is moved into the frame, because AddView needs it afterwards.
  PlatformView& made = *view;
  // The plain frame is built with new because its constructor is protected and open to this class
  // as a friend, but not to std::make_unique.
  window->Adopt(makeFrame_ ? makeFrame_(*window, std::move(view))
                           : std::unique_ptr<PlatformChildFrame>(new PlatformChildFrame(*window, std::move(view))));
  window->Owner()->ApplyWindowStyle();
  document.AddView(made);
  application->MainWindow()->MdiArea().addSubWindow(window);
  if (window->Owner()->WindowStyle().addToTitle) window->Owner()->SetTitle(document.Title());
  return window->Owner();
}

void PlatformDocTemplate::InitialUpdateFrame(PlatformChildFrame& frame, bool makeVisible) {
  // Runs even when the frame is to stay hidden, so the view is ready whenever it is shown later.
  frame.ActiveView()->OnInitialUpdate();
  if (!makeVisible) return;
  frame.Show();
  frame.Activate();
}

std::vector<PlatformDocument*> PlatformDocTemplate::Documents() const {
  std::vector<PlatformDocument*> documents;
  for (const auto& document : documents_) documents.push_back(document.get());
  return documents;
}

void PlatformDocTemplate::CloseDocument(PlatformDocument& document) {
  // Told first, while the document is still alive; the erase then destroys it, its destructor
  // detaches the views, and the reference must not be used again.
  RemoveDocument(document);
  std::erase_if(documents_, [&](const auto& held) { return held.get() == &document; });
}
