/*
 * Lets pages of controls take turns in a host dialog, making a page's controls only when they are
 * first needed. AddPage stores the layout and a flat list of its controls; SelectPage hides the
 * old page, creates the new one if its key is 0, and shows it. Creating a page can push the number
 * of created pages over the cache limit, and Trim then destroys discardable ones. CutterParamPages
 * applies the same turn-taking to whole child sets. Init must come before any page is created,
 * because creation needs the host.
 */
#include "platform/template_pages.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/dialog.h"

namespace {

struct PageControl {
  int id;
  ControlKind kind;
  std::string text;  // what a label or button shows
};

}  // namespace

struct TemplatePageSet::Page {
  int id = 0;
  unsigned flags = 0;
  std::vector<DialogItem> items;
  std::vector<PageControl> controls;  // in layout order
  int key = 0;                        // of its controls in the host; 0 while they are not made
};

namespace {

// Rows only lay out; every other item must be addressable to be shown and
// hidden.
bool CollectControls(const std::vector<DialogItem>& items, std::vector<PageControl>& controls) {
  // Walks depth first, so a group box is listed before the controls inside it, and the children of
  // rows join the same flat list.
  for (const DialogItem& item : items) {
    if (item.kind != ControlKind::kRow) {
      if (item.id == 0) return false;
      controls.push_back({item.id, item.kind, item.text});
    }
    if (!CollectControls(item.children, controls)) return false;
  }
  return true;
}

// Fields keep what the user put in while hidden; labels, buttons and
// group boxes get their layout texts back when shown.
bool KeepsText(ControlKind kind) {
  switch (kind) {
    case ControlKind::kLabel:
    case ControlKind::kButton:
    case ControlKind::kCheckBox:
    case ControlKind::kRadio:
    case ControlKind::kGroup:
      return false;
    default:
      return true;
  }
}

}  // namespace

TemplatePageSet::TemplatePageSet(unsigned flags) : flags_(flags) {}

TemplatePageSet::~TemplatePageSet() {
  // Needs the host still alive, since the controls are removed through it.
  for (const std::unique_ptr<Page>& page : pages_)
    if (page->key != 0) DestroyControls(*page);
}

int TemplatePageSet::Init(int setId, PlatformDialog& host, int anchorId, int frameAnchorId, PageNotify notify) {
  setId_ = setId;
  host_ = &host;
  anchorId_ = anchorId;
  frameAnchorId_ = frameAnchorId;
  notify_ = std::move(notify);
  return 1;
}

int TemplatePageSet::SetCacheLimits(int low, int high) {
  low_ = low;
  high_ = high;
  Trim();
  return 1;
}

int TemplatePageSet::AddPage(int pageId, unsigned flags, std::vector<DialogItem> items) {
  auto page = std::make_unique<Page>();
  page->id = pageId;
  page->flags = flags;
  page->items = std::move(items);
  // A layout with an unaddressable control is refused before anything is stored or added to the
  // host.
  if (!CollectControls(page->items, page->controls)) return 0;
  if ((flags & kPageFrame) != 0) {
    if (!CreateControls(*page, frameAnchorId_)) return 0;
    ShowControls(*page, true);
  }
  // Stored before the notification, so a receiver that asks IsCreated already gets true for this
  // page.
  pages_.push_back(std::move(page));
  if ((flags & kPageFrame) != 0) {
    if (notify_) notify_(setId_, kPageCreated, pageId);
    Trim();
  }
  return static_cast<int>(pages_.size());
}

int TemplatePageSet::SelectPage(int pageId) {
  Page* page = FindPage(pageId);
  if (page == nullptr) return 0;
  if (pageId == current_) return 1;
  if (Page* old = FindPage(current_)) ShowControls(*old, false);
  // Set before the controls are made, so that the Trim below counts the new page as current and
  // keeps it.
  current_ = pageId;
  if (page->key == 0) {
    if (!CreateControls(*page, anchorId_)) {
      // The old page is already hidden, so after a failure no page is current.
      current_ = -1;
      return 0;
    }
    if (notify_) notify_(setId_, kPageCreated, pageId);
    Trim();
  }
  ShowControls(*page, true);
  return 1;
}

int TemplatePageSet::Show(bool visible) {
  // The frame page is found by the set's own id: only a page added under that id follows the set's
  // visibility.
  if (Page* frame = FindPage(setId_); frame != nullptr && frame->key != 0) ShowControls(*frame, visible);
  Page* page = FindPage(current_);
  if (page == nullptr) return 0;
  ShowControls(*page, visible);
  // The controls stay created, so selecting the page again only has to show them.
  if (!visible) current_ = -1;
  return 1;
}

bool TemplatePageSet::IsCreated(int pageId) const {
  return std::any_of(pages_.begin(), pages_.end(),
                     [pageId](const std::unique_ptr<Page>& page) { return page->id == pageId && page->key != 0; });
}

TemplatePageSet::Page* TemplatePageSet::FindPage(int pageId) {
  for (const std::unique_ptr<Page>& page : pages_)
    if (page->id == pageId) return page.get();
  return nullptr;
}

bool TemplatePageSet::CreateControls(Page& page, int anchorId) {
  // Without a host the key stays 0, which reports failure just as a refusal by the host does.
  if (host_ != nullptr) page.key = host_->AddControls(anchorId, page.items);
  if (page.key == 0) return false;
  ++created_;
  return true;
}

void TemplatePageSet::DestroyControls(Page& page) {
  host_->RemoveControls(page.key);
  page.key = 0;
  --created_;
}

void TemplatePageSet::ShowControls(Page& page, bool visible) {
  for (const PageControl& control : page.controls) {
    if (visible) {
      if (!KeepsText(control.kind)) host_->SetItemText(control.id, control.text);
      host_->ShowItem(control.id, true);
    } else {
      host_->ShowItem(control.id, false);
      // Text that comes from the layout is blanked while hidden and restored from the list on
      // showing; input fields are left alone.
      if (!KeepsText(control.kind)) host_->SetItemText(control.id, "");
    }
  }
}

void TemplatePageSet::Trim() {
  // Nothing goes until the count exceeds high. With low 2 and high 4, the fifth created page
  // starts a trim that removes pages in the order they were added until 2 remain, or more if the
  // rest must be kept.
  if (low_ < 1 || low_ > high_ || created_ <= high_) return;
  for (const std::unique_ptr<Page>& page : pages_) {
    if (created_ == low_) return;
    const bool keep = page->id == current_ || (page->flags & kPageFrame) != 0 || (page->flags & kPageDiscardable) == 0;
    if (keep || page->key == 0) continue;
    // Sent while the controls still exist, so the host can read their values first.
    if (notify_) notify_(setId_, kPageDestroying, page->id);
    DestroyControls(*page);
  }
}

int CutterParamPages::AddChildSet(std::unique_ptr<TemplatePageSet> set) {
  children_.push_back(std::move(set));
  return static_cast<int>(children_.size());
}

TemplatePageSet* CutterParamPages::ChildSet(int setId) {
  for (const std::unique_ptr<TemplatePageSet>& child : children_)
    if (child->SetId() == setId) return child.get();
  return nullptr;
}

int CutterParamPages::SelectChildPage(int setId, int pageId) {
  TemplatePageSet* child = ChildSet(setId);
  if (child == nullptr) return 0;
  if (setId != currentChild_) {
    if (TemplatePageSet* shown = ChildSet(currentChild_)) shown->Show(false);
    currentChild_ = setId;
    // A set hidden earlier has no current page, so this brings back just its frame page;
    // SelectPage then shows the requested one.
    child->Show(true);
  }
  return child->SelectPage(pageId);
}
