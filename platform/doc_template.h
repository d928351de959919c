// Documents, their views and the child frames that show them, and the
// document templates that make all three: a template knows its resource
// id, its document string and how to make its document, frame and view.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/command_ui.h"

class QWidget;
class ChildFrameWindow;
class PlatformChildFrame;
class PlatformDocTemplate;
class PlatformDocument;

// Mouse messages of a view, in client pixels with rows from the top.
enum class ViewMouseEvent { kLButtonDown, kLButtonUp, kRButtonDown, kRButtonUp, kMouseMove };

class PlatformView {
 public:
  PlatformView() = default;
  virtual ~PlatformView();
  PlatformView(const PlatformView&) = delete;
  PlatformView& operator=(const PlatformView&) = delete;

  PlatformDocument* Document() const { return document_; }
  PlatformChildFrame* Frame() const { return frame_; }
  QWidget* Widget() const { return widget_; }
  // The view's commands, asked before the main frame's while its frame is
  // the active one.
  CommandMap& Commands() { return commands_; }

  // After the frame is made, before it shows.
  virtual void OnInitialUpdate() {}
  // Message handlers of the view's window.
  virtual void OnDraw() {}
  virtual void OnMouse(ViewMouseEvent, int, int) {}
  // true when the key was used.
  virtual bool OnKeyDown(int) { return false; }
  virtual void OnSetFocus() {}
  virtual void OnSize(int, int) {}

  int ClientWidth() const;
  int ClientHeight() const;
  // Mouse capture: moves and the release keep coming to the view that
  // pressed a button.
  void SetCapture() { capture_ = true; }
  void ReleaseCapture() { capture_ = false; }
  bool HasCapture() const { return capture_; }
  // Asks for the window to be painted again.
  void Invalidate();

 protected:
  // The view's window inside its frame; the base makes one that passes its
  // paint, mouse, key, focus and size messages to the view.
  virtual QWidget* MakeWidget();

 private:
  friend class PlatformChildFrame;
  friend class PlatformDocument;
  PlatformDocument* document_ = nullptr;
  PlatformChildFrame* frame_ = nullptr;
  QWidget* widget_ = nullptr;
  CommandMap commands_;
  bool capture_ = false;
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
  // Whether the document may be replaced; false keeps it as it is.
  virtual bool SaveModified() { return true; }
  // Whether a frame showing the document may close.
  virtual bool CanCloseFrame(PlatformChildFrame&) { return true; }

  const std::string& Title() const { return title_; }
  virtual void SetTitle(std::string title);
  const std::string& PathName() const { return pathName_; }
  void SetPathName(std::string path);
  bool IsModified() const { return modified_; }
  void SetModifiedFlag(bool modified = true) { modified_ = modified; }
  const std::vector<PlatformView*>& Views() const { return views_; }
  PlatformDocTemplate* Template() const { return template_; }

  void AddView(PlatformView& view);
  void RemoveView(PlatformView& view);

 private:
  friend class PlatformDocTemplate;
  std::string title_;
  std::string pathName_;
  bool modified_ = false;
  std::vector<PlatformView*> views_;
  PlatformDocTemplate* template_ = nullptr;
};

// Size limits of a child frame's window, asked before it is sized.
struct FrameSizeLimits {
  int minWidth = 0, minHeight = 0;
  int maxWidth = 0, maxHeight = 0;  // 0: no limit
};

// An MDI child window holding one view. It lives as long as its window.
// Frame classes derive from it for their window style and size rules.
class PlatformChildFrame {
 public:
  virtual ~PlatformChildFrame();
  PlatformChildFrame(const PlatformChildFrame&) = delete;
  PlatformChildFrame& operator=(const PlatformChildFrame&) = delete;

  // The window's decoration.
  struct Style {
    bool sizingBorder = true;
    bool maximizeBox = true;
    bool addToTitle = true;  // the caption follows the document's title
  };
  virtual Style WindowStyle() const { return {}; }
  // Fills in the limits; the default leaves them open.
  virtual void OnGetMinMaxInfo(FrameSizeLimits&) {}
  // After the window changed its size.
  virtual void OnSize() {}

  PlatformView* ActiveView() const { return view_.get(); }
  // Makes it the active child and brings it to the top.
  void Activate();
  void Show();
  void Minimize();
  void ShowNormal();
  // Asks the document, then closes.
  void Close();
  // Closes without asking; the frame object is gone afterwards.
  void Destroy();
  bool IsIconic() const;
  int X() const;
  int Y() const;
  int WindowWidth() const;
  int WindowHeight() const;
  // The window's width beside its client area: the borders left and right.
  int HorizontalBorder() const;
  // Moves and sizes the frame in the MDI area without changing its order;
  // the frame's size limits apply.
  void SetWindowRect(int x, int y, int width, int height);
  // The same for a client area (the view's window) of a size.
  void SetClientRect(int x, int y, int width, int height);
  void SetTitle(const std::string& title);
  std::string Title() const;
  // Asks the frame for its size limits again and holds the window to them.
  void UpdateSizeLimits();

  // Called by its window: whether it may close, and that it has closed.
  bool CanClose();
  void OnWindowClosed();

 protected:
  PlatformChildFrame(ChildFrameWindow& window, std::unique_ptr<PlatformView> view);

 private:
  friend class PlatformDocTemplate;
  void ApplyWindowStyle();
  ChildFrameWindow& window_;
  std::unique_ptr<PlatformView> view_;
};

class PlatformDocTemplate {
 public:
  using DocumentFactory = std::function<std::unique_ptr<PlatformDocument>()>;
  using ViewFactory = std::function<std::unique_ptr<PlatformView>()>;
  using FrameFactory =
      std::function<std::unique_ptr<PlatformChildFrame>(ChildFrameWindow&, std::unique_ptr<PlatformView>)>;

  PlatformDocTemplate(int resourceId, std::string documentString, DocumentFactory makeDocument,
                      ViewFactory makeView, FrameFactory makeFrame = {});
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
  // The title of a new document.
  virtual void SetDefaultTitle(PlatformDocument& document);

  std::vector<PlatformDocument*> Documents() const;
  // Removes and frees a document (its frames stay with no document).
  void CloseDocument(PlatformDocument& document);

 protected:
  // A new document of the template's class, held by the template; null
  // when it could not be made.
  PlatformDocument* CreateNewDocument();
  // Told when a document joins or leaves the template.
  virtual void AddDocument(PlatformDocument&) {}
  virtual void RemoveDocument(PlatformDocument&) {}

 private:
  int resourceId_;
  std::string documentString_;
  DocumentFactory makeDocument_;
  ViewFactory makeView_;
  FrameFactory makeFrame_;
  std::vector<std::unique_ptr<PlatformDocument>> documents_;
  int untitledCount_ = 0;
};
