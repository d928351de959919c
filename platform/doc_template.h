// Documents, their views and the child frames that show them, and the
// document templates that make all three: a template knows its resource
// id, its document string and how to make its document and view.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class ChildFrameWindow;
class PlatformChildFrame;
class PlatformDocTemplate;
class PlatformDocument;

class PlatformView {
 public:
  PlatformView() = default;
  virtual ~PlatformView();
  PlatformView(const PlatformView&) = delete;
  PlatformView& operator=(const PlatformView&) = delete;

  PlatformDocument* Document() const { return document_; }
  PlatformChildFrame* Frame() const { return frame_; }
  QWidget* Widget() const { return widget_; }

  // After the frame is made, before it shows.
  virtual void OnInitialUpdate() {}

 protected:
  // The view's window inside its frame; the base makes a plain one.
  virtual QWidget* MakeWidget();

 private:
  friend class PlatformChildFrame;
  friend class PlatformDocument;
  PlatformDocument* document_ = nullptr;
  PlatformChildFrame* frame_ = nullptr;
  QWidget* widget_ = nullptr;
};

class PlatformDocument {
 public:
  PlatformDocument() = default;
  virtual ~PlatformDocument();
  PlatformDocument(const PlatformDocument&) = delete;
  PlatformDocument& operator=(const PlatformDocument&) = delete;

  // A new, empty document; false refuses it.
  virtual bool OnNewDocument() { return true; }
  // Reads a file into the document; false refuses it.
  virtual bool OnOpenDocument(const std::string& path);

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title);
  const std::string& PathName() const { return pathName_; }
  void SetPathName(std::string path);
  const std::vector<PlatformView*>& Views() const { return views_; }
  PlatformDocTemplate* Template() const { return template_; }

  void AddView(PlatformView& view);
  void RemoveView(PlatformView& view);

 private:
  friend class PlatformDocTemplate;
  std::string title_;
  std::string pathName_;
  std::vector<PlatformView*> views_;
  PlatformDocTemplate* template_ = nullptr;
};

// An MDI child window holding one view. It lives as long as its window.
class PlatformChildFrame {
 public:
  ~PlatformChildFrame();
  PlatformChildFrame(const PlatformChildFrame&) = delete;
  PlatformChildFrame& operator=(const PlatformChildFrame&) = delete;

  PlatformView* ActiveView() const { return view_.get(); }
  // Makes it the active child and brings it to the top.
  void Activate();
  void Show();
  void Close();
  bool IsIconic() const;
  int X() const;
  int Y() const;
  int WindowWidth() const;
  int WindowHeight() const;
  // Moves and sizes the frame in the MDI area without changing its order.
  void SetWindowRect(int x, int y, int width, int height);
  void SetTitle(const std::string& title);
  std::string Title() const;

  // Called by its window when it closes.
  void OnWindowClosed();

 private:
  friend class PlatformDocTemplate;
  PlatformChildFrame(ChildFrameWindow& window, std::unique_ptr<PlatformView> view);
  ChildFrameWindow& window_;
  std::unique_ptr<PlatformView> view_;
};

class PlatformDocTemplate {
 public:
  using DocumentFactory = std::function<std::unique_ptr<PlatformDocument>()>;
  using ViewFactory = std::function<std::unique_ptr<PlatformView>()>;

  PlatformDocTemplate(int resourceId, std::string documentString, DocumentFactory makeDocument,
                      ViewFactory makeView);
  virtual ~PlatformDocTemplate();
  PlatformDocTemplate(const PlatformDocTemplate&) = delete;
  PlatformDocTemplate& operator=(const PlatformDocTemplate&) = delete;

  int ResourceId() const { return resourceId_; }
  // Field n of the document string ("\n" separated): 0 window title,
  // 1 document name, 2 new-file name, 3 filter name, 4 filter extension,
  // 5 file type id, 6 file type name; empty when missing.
  std::string DocString(int index) const;

  // A new document with a frame and view: empty for an empty path, else
  // read from the file. Null when it could not be made or read.
  virtual PlatformDocument* OpenDocumentFile(const std::string& path, bool makeVisible = true);
  // A new frame with a view of this template for a document, in the main
  // frame's child area; null when there is no main frame.
  PlatformChildFrame* CreateNewFrame(PlatformDocument& document);
  // Runs the view's initial update and shows the frame.
  void InitialUpdateFrame(PlatformChildFrame& frame, bool makeVisible);

  std::vector<PlatformDocument*> Documents() const;
  // Removes and frees a document (its frames stay with no document).
  void CloseDocument(PlatformDocument& document);

 private:
  int resourceId_;
  std::string documentString_;
  DocumentFactory makeDocument_;
  ViewFactory makeView_;
  std::vector<std::unique_ptr<PlatformDocument>> documents_;
  int untitledCount_ = 0;
};
