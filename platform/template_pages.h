// Sets of control pages that take turns in one place of a host dialog: the
// controls of each page are added to the host right after an anchor
// control, and one page of a set is shown at a time. A page set may hold
// further sets (CutterParamPages), of which one is shown at a time. Every
// control of a page carries an id of its own within the host; a set lives
// no longer than its host dialog is open.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/dialog_layout.h"

class PlatformDialog;

// Page flags.
inline constexpr unsigned kPageDiscardable = 1;  // its controls may go while another page is current
inline constexpr unsigned kPageFrame = 2;        // created and shown at once, at the frame anchor

// What a set tells its host about a page's controls.
inline constexpr int kPageCreated = 1;     // right after they were added
inline constexpr int kPageDestroying = 2;  // just before a discardable page's go
using PageNotify = std::function<void(int setId, int code, int pageId)>;

class TemplatePageSet {
 public:
  explicit TemplatePageSet(unsigned flags = 0);
  virtual ~TemplatePageSet();
  TemplatePageSet(const TemplatePageSet&) = delete;
  TemplatePageSet& operator=(const TemplatePageSet&) = delete;

  // Selected pages go after anchorId, frame pages after frameAnchorId.
  virtual int Init(int setId, PlatformDialog& host, int anchorId, int frameAnchorId, PageNotify notify);
  // Keeps at most high pages' controls, trimming down to low, whenever
  // 1 <= low <= high; trims at once.
  virtual int SetCacheLimits(int low, int high);
  // The new page count, or 0 when the page has a control without an id or
  // a frame page's controls cannot be added.
  virtual int AddPage(int pageId, unsigned flags, std::vector<DialogItem> items);
  // 1 when the page is current and shown in place of the previous one; 0
  // for an unknown page or one whose controls cannot be added.
  virtual int SelectPage(int pageId);
  // Shows or hides the current page and the frame page; hiding forgets the
  // current page. 0 when there was no current page.
  virtual int Show(bool visible);

  unsigned Flags() const { return flags_; }
  int SetId() const { return setId_; }
  int CurrentPage() const { return current_; }
  bool IsCreated(int pageId) const;

 private:
  struct Page;

  Page* FindPage(int pageId);
  bool CreateControls(Page& page, int anchorId);
  void DestroyControls(Page& page);
  void ShowControls(Page& page, bool visible);
  void Trim();

  unsigned flags_;
  int setId_ = 0;
  PlatformDialog* host_ = nullptr;
  int anchorId_ = 0;
  int frameAnchorId_ = 0;
  PageNotify notify_;
  int created_ = 0;
  int low_ = 0;
  int high_ = 0;
  int current_ = -1;
  std::vector<std::unique_ptr<Page>> pages_;
};

// A page set that also holds child sets, one of them shown at a time.
class CutterParamPages : public TemplatePageSet {
 public:
  using TemplatePageSet::TemplatePageSet;

  // Takes the set; the new count of child sets.
  int AddChildSet(std::unique_ptr<TemplatePageSet> set);
  // Shows the page of a child set, hiding the child set shown before. The
  // child's SelectPage result; 0 for an unknown set.
  int SelectChildPage(int setId, int pageId);
  int CurrentChildSet() const { return currentChild_; }
  TemplatePageSet* ChildSet(int setId);

 private:
  int currentChild_ = -1;
  std::vector<std::unique_ptr<TemplatePageSet>> children_;
};
