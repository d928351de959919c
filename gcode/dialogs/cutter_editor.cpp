/*
 * Edits a list of tools, one text row per tool, inside a host dialog. Init takes the rows and
 * builds the pages; SelectRow parses the chosen row into fields_ and shows the page for its type.
 * Edits travel back from the controls through fields_ into the row text and its list line, and
 * WriteBack puts the rows into the job. Half-typed values may stand in a row; Exchange refuses
 * them when the dialog saves. Most handlers do nothing while no row is selected.
 */
#include "gcode/dialogs/cutter_editor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/engine_state.h"
#include "engine/messages.h"
#include "platform/data_exchange.h"
#include "resources/string_table.h"

namespace {

constexpr int kToolList = 1112;
constexpr int kMainAnchor = 4136;
constexpr int kMillAnchor = 4132;
constexpr int kTurnAnchor = 4119;
constexpr int kTypeAnchor = 4115;
constexpr int kMainSet = 503;
constexpr int kToolPage = 572;
constexpr int kMillSet = 576;
constexpr int kTurnSet = 568;
constexpr int kApt7Page = 547;
constexpr int kMillFormPage = 548;
constexpr int kDiamondPage = 577;
constexpr int kCirclePage = 578;
constexpr int kSquarePage = 569;
constexpr int kTrianglePage = 579;
constexpr int kGroovePage = 570;
constexpr int kTurnFormPage = 571;
// The turning pages by shape, Diamond first.
constexpr std::array<int, 6> kTurnPages = {kDiamondPage,  kCirclePage, kSquarePage,
                                           kTrianglePage, kGroovePage, kTurnFormPage};

constexpr int kToolNumber = 4121;
constexpr int kToolTypeCombo = 4117;
constexpr int kMillTypeCombo = 4129;
constexpr int kTurnTypeCombo = 4114;
constexpr int kDiameter = 4154;
constexpr int kCornerRadius = 4156;
constexpr int kELength = 1124;
constexpr int kFLength = 1125;
constexpr int kBottomAngle = 1122;
constexpr int kSideAngle = 1123;
constexpr int kHeight = 4159;
constexpr int kSides = 1126;
constexpr int kNoseRadius = 4122;
constexpr int kInscribed = 4131;
constexpr int kNoseAngle = 4123;
constexpr int kMountingAngle = 4128;
constexpr int kGrooveWidth = 4134;
constexpr int kGrooveLength = 4138;
constexpr int kFormName = 4147;
constexpr int kHolderName = 1127;
// Labels are addressed only to be shown and hidden with their page.
constexpr int kLabelIds = 20000;

using TextField = std::string ToolRowFields::*;

// Ties a control to the member of ToolRowFields that holds its text, so loops can copy, check and
// show fields without a case for each.
struct FieldLink {
  int id;
  TextField text;
};

// A value field has to be listed here as well as in PageItems, or it is shown but never read,
// checked or saved. Tool number and holder name are missing on purpose: they belong to no shape
// and are handled by name in ReadFields and ShowFields.
constexpr std::array<FieldLink, 15> kFieldLinks = {{{kDiameter, &ToolRowFields::diameter},
                                                    {kCornerRadius, &ToolRowFields::cornerRadius},
                                                    {kELength, &ToolRowFields::eLength},
                                                    {kFLength, &ToolRowFields::fLength},
                                                    {kBottomAngle, &ToolRowFields::bottomAngle},
                                                    {kSideAngle, &ToolRowFields::sideAngle},
                                                    {kHeight, &ToolRowFields::height},
                                                    {kSides, &ToolRowFields::sides},
                                                    {kNoseRadius, &ToolRowFields::noseRadius},
                                                    {kInscribed, &ToolRowFields::inscribedCircle},
                                                    {kNoseAngle, &ToolRowFields::noseAngle},
                                                    {kMountingAngle, &ToolRowFields::mountingAngle},
                                                    {kGrooveWidth, &ToolRowFields::grooveWidth},
                                                    {kGrooveLength, &ToolRowFields::grooveLength},
                                                    {kFormName, &ToolRowFields::formName}}};

DialogItem Field(int id, std::string label, int maxChars = 0) {
  // The label takes the field's id plus 20000, so field 4154 has label 24154 and the two cannot
  // clash.
  return Row({Label(std::move(label), 20, id + kLabelIds), Edit(id, 12, kStyleNone, maxChars)});
}

// A name field takes no more than a tool slot holds.
DialogItem NameField(int id, std::string label) { return Field(id, std::move(label), kToolNameSize - 1); }

// Serves two ends: MakePages builds the pages from it, and FieldsOfType asks it which values a
// tool type has. A change to a page here therefore also changes what is read, checked and shown.
// An unknown page gives no items.
std::vector<DialogItem> PageItems(int pageId) {
  switch (pageId) {
    case kToolPage:
      // The labels without text are anchors: the mill and turning page sets are placed by them.
      return {Row({Label("Tool Number", 20, kToolNumber + kLabelIds), Edit(kToolNumber, 4, kStyleNone, 3)}),
              Row({Label("Tool type", 20, kToolTypeCombo + kLabelIds), ComboBox(kToolTypeCombo, {}, 12)}),
              Label("", 0, kTypeAnchor), Label("", 0, kMillAnchor), Label("", 0, kTurnAnchor)};
    case kMillSet:
      return {Row({Label("Mill tool type", 20, kMillTypeCombo + kLabelIds), ComboBox(kMillTypeCombo, {}, 12)})};
    case kTurnSet:
      return {Row({Label("Turning tool type", 20, kTurnTypeCombo + kLabelIds), ComboBox(kTurnTypeCombo, {}, 12)})};
    case kApt7Page:
      return {Field(kDiameter, "Diameter"), Field(kCornerRadius, "Corner radius"), Field(kELength, "E length"),
              Field(kFLength, "F length"),  Field(kBottomAngle, "Bottom angle"),   Field(kSideAngle, "Side angle"),
              Field(kHeight, "Height"),     Field(kSides, "Tool Set Length")};
    case kMillFormPage:
    case kTurnFormPage:
      return {NameField(kFormName, "Form tool name")};
    case kDiamondPage:
      return {Field(kNoseRadius, "Nose radius"), Field(kInscribed, "Inscribed circle dia"),
              Field(kNoseAngle, "Nose Angle"), Field(kMountingAngle, "Mounting angle")};
    case kCirclePage:
      return {Field(kInscribed, "Inscribed circle diameter")};
    case kSquarePage:
      return {Field(kNoseRadius, "Nose radius"), Field(kInscribed, "Width"), Field(kMountingAngle, "Mounting angle")};
    case kTrianglePage:
      return {Field(kNoseRadius, "Nose radius"), Field(kInscribed, "Inscribed circle dia"),
              Field(kMountingAngle, "Mounting angle")};
    case kGroovePage:
      return {Field(kNoseRadius, "Nose radius"), Field(kGrooveWidth, "Width"), Field(kGrooveLength, "Length")};
    default:
      return {};
  }
}

// Gives 0 when a type or shape has no page; PageItems then has no items and ShowTypePage leaves
// the display alone. The index into kTurnPages relies on shapes counted from 1 in the order of
// that table.
int PageOfType(int type, int shape) {
  if (type == kToolApt7) return kApt7Page;
  if (type == kToolMillForm) return kMillFormPage;
  if (type == kToolTurning && shape >= kShapeDiamond && shape <= kShapeForm) return kTurnPages[shape - 1];
  return 0;
}

// The value fields on the page of a type; field 1126 holds the row's tail.
std::vector<FieldLink> FieldsOfType(int type, int shape, AptRowTail tail) {
  // Goes through the rows of the type's page and keeps the edit fields found in kFieldLinks, so
  // labels and combos drop out. The links are copies, which lets the one for 1126 be redirected
  // without changing the table.
  std::vector<FieldLink> links;
  for (const DialogItem& row : PageItems(PageOfType(type, shape)))
    for (const DialogItem& item : row.children)
      for (FieldLink link : kFieldLinks)
        if (item.kind == ControlKind::kEdit && item.id == link.id) {
          if (link.id == kSides && tail == AptRowTail::kSetLength) link.text = &ToolRowFields::setLength;
          links.push_back(link);
        }
  return links;
}

// Pads to 12 characters with four decimals: 0.5 becomes six blanks and 0.5000.
std::string Fixed(double value) { return FormatText("%12.4f", value); }

// Fields whose value is a length or a count and so never negative; the
// angles and the set length take either sign.
bool NeverNegative(int id, AptRowTail tail) {
  // Field 1126 changes meaning with the tail: as a number of sides it cannot be negative, as a set
  // length it can.
  switch (id) {
    case kBottomAngle:
    case kSideAngle:
    case kNoseAngle:
    case kMountingAngle:
      return false;
    case kSides:
      return tail == AptRowTail::kSides;
    default:
      return true;
  }
}

// The lengths: never negative, and not a count (the number of sides,
// which leaving the field holds to its range).
bool IsLength(int id, AptRowTail tail) { return NeverNegative(id, tail) && !(id == kSides && tail == AptRowTail::kSides); }

// The limit in both directions: fields that take a sign run from minus this value up to it, both
// ends included.
constexpr double kLargestValue = kLongestToolLength;

// The least value a field takes: not negative where the field cannot be.
double LeastValue(int id, AptRowTail tail) { return NeverNegative(id, tail) ? 0.0 : -kLargestValue; }

// A field's text is a number within the field's range.
bool NumberFits(int id, AptRowTail tail, const std::string& text) {
  double value = 0.0;
  // The text has to pass as a number first; value means nothing if it does not.
  return ReadDialogNumber(text, value) && value >= LeastValue(id, tail) && value <= kLargestValue;
}

// Every value field of a row holds a number within its range.
bool RowFits(const ToolRowFields& fields, AptRowTail tail) {
  // The form name is text and has no range. A type without a page has no fields and so fits.
  for (const FieldLink& link : FieldsOfType(fields.type, fields.shape, tail))
    if (link.id != kFormName && !NumberFits(link.id, tail, fields.*link.text)) return false;
  return true;
}

// Steps of 360 degrees towards -360..360, as many as needed: a whole turn
// beyond stays a whole turn (720 gives 360). Taken as a remainder, so that
// a huge value ends too; a value that is no number gives 0.
double WrapAngle(double angle) {
  // fmod has no usable result for an infinite value, so it is caught before.
  if (!std::isfinite(angle)) return 0.0;
  if (angle >= -360.0 && angle <= 360.0) return angle;
  // The remainder keeps the sign of the angle: 725 gives 5 and -400 gives -40. A remainder of 0
  // means whole turns, which the lines below turn into 360 or -360.
  const double rest = std::fmod(angle, 360.0);
  if (rest != 0.0) return rest;
  return angle > 0.0 ? 360.0 : -360.0;
}

std::string Name(unsigned id) { return std::string(LookupString(id)); }

}  // namespace

// Hooks the editor into the host's events through route; the handlers hold this, so the editor
// must live as long as the host can call them.
CutterEditor::CutterEditor(PlatformDialog& host, CutterEditorRules rules, const Route& route)
    : host_(host), rules_(rules) {
  route(kToolList, ControlEvent::kSelChange, [this] { SelectRow(host_.CurSel(kToolList)); });
  for (const int combo : {kToolTypeCombo, kMillTypeCombo, kTurnTypeCombo})
    route(combo, ControlEvent::kSelChange, [this, combo] { OnTypeCombo(combo); });
  std::vector<int> edits = {kToolNumber, kHolderName};
  for (const FieldLink& link : kFieldLinks) edits.push_back(link.id);
  // Two events for each field: every change is carried into the row at once, and leaving the field
  // applies the limits, so a number is not corrected while it is still being typed.
  for (const int id : edits) {
    route(id, ControlEvent::kChanged, [this] { OnFieldChanged(); });
    route(id, ControlEvent::kKillFocus, [this, id] { OnFieldLeft(id); });
  }
}

CutterEditor::~CutterEditor() = default;

std::vector<DialogItem> CutterEditor::HostItems() {
  // The headings stand over the columns of the list lines: the tool in the
  // first five characters, the type right-aligned to the 30th, the
  // description from the 37th.
  DialogItem headings = Label("Tool                      Type      Description");
  DialogItem list = ListBox(kToolList, 8, 70);
  // The columns are made with blanks, so headings and lines stand under each other only in a font
  // of fixed pitch.
  headings.style = list.style = kStyleFixedPitch;
  return {headings, list, Label("", 0, kMainAnchor), NameField(kHolderName, "Holder name")};
}

// Has to run before the other methods are of use: it creates the pages, fills the list and selects
// the first row. An empty list leaves nothing selected, and current_ stays -1.
void CutterEditor::Init(std::vector<std::string> rows) {
  initialised_ = true;
  MakePages();
  host_.ResetContent(kToolList);
  rows_ = std::move(rows);
  // No row is current while the list is filled, so a change event arriving meanwhile is ignored by
  // the handlers instead of being written into a row.
  current_ = -1;
  for (const std::string& row : rows_) host_.AddString(kToolList, ToolListLine(ReadToolRow(row, rules_.tail)));
  host_.SetCurSel(kToolList, rows_.empty() ? -1 : 0);
  if (!rows_.empty()) SelectRow(0);
  // Reset last, because showing the first row sets the fields, and any change event from that
  // would count as an edit.
  modified_ = false;
}

// Builds two levels: the main set holds the tool page, and below it a mill set and a turning set
// each hold a frame page with their type combo and the value pages. ShowTypePage later picks one
// value page through its set.
void CutterEditor::MakePages() {
  // Combos are filled when their page is created rather than once in Init, so a page that is made
  // again gets its entries again.
  const PageNotify notify = [this](int, int code, int pageId) {
    if (code == kPageCreated) FillCombo(pageId);
  };
  pages_ = std::make_unique<CutterParamPages>();
  pages_->Init(kMainSet, host_, kMainAnchor, kMainAnchor, notify);
  pages_->AddPage(kToolPage, kPageFrame, PageItems(kToolPage));
  auto mill = std::make_unique<TemplatePageSet>(kPageDiscardable);
  mill->Init(kMillSet, host_, kMillAnchor, kTypeAnchor, notify);
  for (const int page : {kMillSet, kApt7Page, kMillFormPage})
    mill->AddPage(page, page == kMillSet ? kPageFrame : kPageDiscardable, PageItems(page));
  auto turn = std::make_unique<TemplatePageSet>(kPageDiscardable);
  turn->Init(kTurnSet, host_, kTurnAnchor, kTypeAnchor, notify);
  turn->AddPage(kTurnSet, kPageFrame, PageItems(kTurnSet));
  for (const int page : kTurnPages) turn->AddPage(page, kPageDiscardable, PageItems(page));
  for (auto* set : {mill.get(), turn.get()}) {
    // Both sets start hidden until a row's type picks one. This must come before the sets are
    // moved into pages_, after which mill and turn are null.
    set->SetCacheLimits(1, 1);
    set->Show(false);
  }
  pages_->AddChildSet(std::move(mill));
  pages_->AddChildSet(std::move(turn));
}

// The order of the names carries meaning, as other methods work with the bare index: 0 is mill and
// 1 turning, 0 is APT7 and 1 a mill form, and a turning shape is its index plus 1. Pages without a
// combo are passed over.
void CutterEditor::FillCombo(int pageId) {
  std::vector<unsigned> names;
  int combo = 0;
  if (pageId == kToolPage) {
    combo = kToolTypeCombo;
    names = {IDS_TOOL_TYPE_MILL, IDS_TOOL_TYPE_TURN};
  } else if (pageId == kMillSet) {
    combo = kMillTypeCombo;
    names = {IDS_TOOL_SHAPE_APT7, IDS_TOOL_SHAPE_FORM};
  } else if (pageId == kTurnSet) {
    combo = kTurnTypeCombo;
    names = {IDS_TOOL_SHAPE_DIAMOND,  IDS_TOOL_SHAPE_CIRCLE, IDS_TOOL_SHAPE_SQUARE,
             IDS_TOOL_SHAPE_TRIANGLE, IDS_TOOL_SHAPE_GROOVE, IDS_TOOL_SHAPE_FORM};
  } else {
    return;
  }
  host_.ResetContent(combo);
  for (const unsigned name : names) host_.AddString(combo, Name(name));
  host_.SetCurSel(combo, 0);
}

// Loads a row into fields_ and shows it; an index outside the list, such as -1 for no selection,
// changes nothing. Nothing needs saving first, since each change has already gone into the row
// that is being left.
void CutterEditor::SelectRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  current_ = row;
  fields_ = ReadToolRow(rows_[row], rules_.tail);
  const bool turning = fields_.type == kToolTurning;
  // The combo that does not apply gets -1, so OnTypeCombo does not take its first entry for a
  // repeated choice.
  toolTypeIndex_ = turning ? 1 : 0;
  millTypeIndex_ = turning ? -1 : (fields_.type == kToolMillForm ? 1 : 0);
  turnTypeIndex_ = turning ? fields_.shape - 1 : -1;
  // The page comes first: the value controls that ShowFields fills belong to the page of this
  // type.
  ShowTypePage();
  ShowFields();
}

// Called for both directions; the numbers are checked only when saving, and over all rows, not
// just the one on show.
void CutterEditor::Exchange(DataExchange& dx) {
  if (current_ >= 0) dx.Text(kToolNumber, fields_.number);
  if (dx.Saving()) CheckNumberFields(dx);
}

// The selected row is asked from its controls, which hold exactly what was typed; other rows have
// no controls and are asked from their text. A field the row's type lacks gives "".
std::string CutterEditor::FieldText(int row, int id) const {
  if (row == current_) return host_.ItemText(id);
  const ToolRowFields fields = ReadToolRow(rows_[row], rules_.tail);
  for (const FieldLink& link : FieldsOfType(fields.type, fields.shape, rules_.tail))
    if (link.id == id) return fields.*link.text;
  return {};
}

// Stops at the first bad field in list order, so the user corrects one at a time.
void CutterEditor::CheckNumberFields(DataExchange& dx) {
  for (int row = 0; row < static_cast<int>(rows_.size()) && !dx.Failed(); ++row) {
    const ToolRowFields fields = row == current_ ? fields_ : ReadToolRow(rows_[row], rules_.tail);
    for (const FieldLink& link : FieldsOfType(fields.type, fields.shape, rules_.tail)) {
      if (link.id == kFormName || NumberFits(link.id, rules_.tail, FieldText(row, link.id))) continue;
      // The row in error is shown, and its field refused as the exchange
      // refuses any number.
      if (row != current_) {
        host_.SetCurSel(kToolList, row);
        SelectRow(row);
      }
      // The text is already known to be bad; handing it to the exchange makes it fail there with
      // the exchange's own message and on the right control. The row has been selected above
      // because that control exists only for the row on show.
      dx.NumberText(link.id, FieldText(row, link.id), LeastValue(link.id, rules_.tail), kLargestValue);
      return;
    }
  }
}

// Row n goes to slot n of the job. Without Init there are no rows to trust, so the job is left
// alone.
void CutterEditor::WriteBack(GcodeJob& job) const {
  if (!initialised_) return;
  for (int slot = 0; slot < static_cast<int>(rows_.size()); ++slot) WriteToolRow(job, slot, rows_[slot], rules_.tail);
}

void CutterEditor::ShowTypePage() {
  const int page = PageOfType(fields_.type, fields_.shape);
  if (page == 0) return;
  host_.SetCurSel(kToolTypeCombo, toolTypeIndex_);
  if (toolTypeIndex_ == 0) {
    // The page must be selected before its combo is set: selecting may create the page, and
    // FillCombo then puts the combo back to its first entry.
    pages_->SelectChildPage(kMillSet, page);
    host_.SetCurSel(kMillTypeCombo, millTypeIndex_);
  } else {
    pages_->SelectChildPage(kTurnSet, page);
    host_.SetCurSel(kTurnTypeCombo, turnTypeIndex_);
  }
}

// Reads only the fields of the current type, because the controls of other pages may not exist. A
// tool number that does not start with digits becomes 0.
void CutterEditor::ReadFields() {
  fields_.number = std::atoi(host_.ItemText(kToolNumber).c_str());
  for (const FieldLink& link : FieldsOfType(fields_.type, fields_.shape, rules_.tail))
    fields_.*link.text = host_.ItemText(link.id);
  fields_.holderName = host_.ItemText(kHolderName);
}

void CutterEditor::ShowFields() {
  host_.SetItemText(kToolNumber, std::to_string(fields_.number));
  for (const FieldLink& link : FieldsOfType(fields_.type, fields_.shape, rules_.tail))
    host_.SetItemText(link.id, fields_.*link.text);
  host_.SetItemText(kHolderName, fields_.holderName);
}

// Writes fields_ back into the row text and the list line. It does not read the controls, so
// ReadFields has to come first when they have changed.
void CutterEditor::RebuildRow() {
  if (current_ < 0) return;
  // The row keeps what was typed, for OK to refuse; the list line shows
  // the tool's last values that were numbers in range.
  rows_[current_] = ToolRowText(fields_, rules_.tail);
  if (initialised_) modified_ = true;
  if (!RowFits(fields_, rules_.tail)) return;
  // A line is changed by deleting it and inserting the new one at the same place; the selection is
  // then set again because it went with the old line.
  host_.DeleteString(kToolList, current_);
  host_.InsertString(kToolList, current_, ToolListLine(fields_));
  host_.SetCurSel(kToolList, current_);
}

// Parses the new row text again so that the controls show what the row really keeps. Needs a
// selected row, which both callers have checked.
void CutterEditor::RebuildAndShow() {
  RebuildRow();
  fields_ = ReadToolRow(rows_[current_], rules_.tail);
  ShowFields();
}

void CutterEditor::OnFieldChanged() {
  if (current_ < 0) return;
  ReadFields();
  RebuildRow();
}

// Applies the limits of the field just left. Most cases set changed, and the end of the method
// then rebuilds the row and shows it; cases that always rewrite their field rebuild the row
// themselves and return.
void CutterEditor::OnFieldLeft(int id) {
  if (current_ < 0 || rows_.empty()) return;
  ReadFields();
  // The rules hold numbers to their range; a text that is no number, and
  // a length that is negative or too long, stays as typed, for OK to
  // refuse. Angles are wrapped whatever their size.
  const auto number = [this](int field) {
    double typed = 0.0;
    return ReadDialogNumber(host_.ItemText(field), typed);
  };
  const auto fits = [this](int field) { return NumberFits(field, rules_.tail, host_.ItemText(field)); };
  // The two names are exempt, being plain text.
  if (id != kHolderName && id != kFormName && !number(id)) return;
  // A number of sides is not a length here, so one out of range goes on to be clamped instead of
  // being left for OK.
  if (IsLength(id, rules_.tail) && !fits(id)) return;
  const auto value = [this](int field) { return std::atof(host_.ItemText(field).c_str()); };
  // Raises a field to its least value: whether it changed.
  const auto atLeast = [&](int field, double least) {
    if (value(field) >= least) return false;
    host_.SetItemText(field, Fixed(least));
    return true;
  };
  bool changed = false;
  switch (id) {
    case kDiameter:
    case kCornerRadius: {
      // A diameter of 0 becomes 0.001. Leaving the corner radius does not touch the diameter.
      changed = id == kDiameter ? atLeast(kDiameter, 0.001) : false;
      // The limit below needs both values, and the field that was not left may still hold a text
      // that is no number.
      if (!fits(kDiameter) || !fits(kCornerRadius)) break;
      // The corner cannot be larger than half the diameter: with diameter 0.5 a radius of 0.4
      // becomes 0.25. Leaving the diameter runs this too, so a smaller cutter also pulls its
      // corner radius down.
      const double half = value(kDiameter) / 2.0;
      const double radius = value(kCornerRadius);
      const double limited = radius < 0.0 && id == kCornerRadius ? 0.0 : (radius > half ? half : radius);
      if (limited != radius) {
        host_.SetItemText(kCornerRadius, Fixed(limited));
        changed = true;
      }
      break;
    }
    case kBottomAngle:
    case kSideAngle:
      // Rewritten even when the angle is in range, so it always ends up with four decimals: 450
      // becomes 90.0000.
      host_.SetItemText(id, Fixed(WrapAngle(value(id))));
      ReadFields();
      RebuildRow();
      return;
    case kELength:
    case kFLength:
      // Puts the length into four decimals: 1.5 becomes 1.5000.
      host_.SetItemText(id, Fixed(value(id) < 0.0 ? 0.0 : value(id)));
      ReadFields();
      RebuildRow();
      return;
    case kHeight:
      changed = atLeast(kHeight, 0.1);
      break;
    case kSides:
      if (rules_.tail == AptRowTail::kSetLength) return;  // a set length takes any value
      // Held between 3 and 60, with any fraction cut off: 2 becomes 3, 18.7 becomes 18 and 100
      // becomes 60.
      host_.SetItemText(id, std::to_string(std::clamp(std::atoi(host_.ItemText(id).c_str()), 3, 60)));
      ReadFields();
      RebuildRow();
      return;
    case kInscribed:
      // The smallest value that four decimals can still show, so a raised 0 does not read as 0
      // again.
      changed = atLeast(kInscribed, 0.0001);
      break;
    case kGrooveLength:
      changed = atLeast(kGrooveLength, 0.01);
      break;
    case kNoseAngle:
    case kMountingAngle:
      // Unlike the bottom and side angles, these are left as typed unless wrapping changes them.
      changed = WrapAngle(value(id)) != value(id);
      if (changed) host_.SetItemText(id, Fixed(WrapAngle(value(id))));
      break;
    case kHolderName:
    case kFormName:
      RebuildRow();
      return;
    default:
      // The remaining fields have no limit of their own here; what was typed already reached the
      // row when the field changed.
      return;
  }
  if (!changed) return;
  ReadFields();
  RebuildAndShow();
}

// Choosing another type replaces the tool's values with defaults. The comparison with the
// remembered index therefore matters: choosing the same entry again must not wipe what the user
// has entered.
void CutterEditor::OnTypeCombo(int comboId) {
  if (current_ < 0) return;
  const int index = host_.CurSel(comboId);
  if (comboId == kToolTypeCombo) {
    if (index == toolTypeIndex_ || index < 0) return;
    // A new tool type starts at the first entry of its own combo, APT7 for mills and Diamond for
    // turning; the other combo goes to -1.
    toolTypeIndex_ = index;
    millTypeIndex_ = index == 0 ? 0 : -1;
    turnTypeIndex_ = index == 0 ? -1 : 0;
    fields_.type = index == 0 ? kToolApt7 : kToolTurning;
    fields_.shape = index == 0 ? kShapeNone : kShapeDiamond;
  } else if (comboId == kMillTypeCombo) {
    if (index == millTypeIndex_ || index < 0) return;
    millTypeIndex_ = index;
    fields_.type = index == 0 ? kToolApt7 : kToolMillForm;
  } else {
    if (index == turnTypeIndex_ || index < 0) return;
    turnTypeIndex_ = index;
    // The third entry, Square, has index 2 and becomes shape 3, which PageOfType turns back into
    // index 2 of the page table.
    fields_.shape = index + 1;
  }
  // The new page must be up before RebuildAndShow fills its fields, and the defaults must be in
  // fields_ before the row is built from them.
  ShowTypePage();
  TakeTypeDefaults();
  RebuildAndShow();
}

// Starts from empty fields and carries over only number, type and shape, so no value of the former
// type lingers in the row. Values for turning tools and form names come from the engine's
// settings; those for an APT7 cutter are fixed here.
void CutterEditor::TakeTypeDefaults() {
  const SystemDefaults& s = ncEngine.settings;
  ToolRowFields fresh;
  fresh.number = fields_.number;
  fresh.type = fields_.type;
  fresh.shape = fields_.shape;
  if (fresh.type == kToolApt7) {
    fresh.diameter = "0.5";
    fresh.cornerRadius = fresh.eLength = fresh.fLength = fresh.bottomAngle = fresh.sideAngle = "0.0";
    fresh.height = "2.0";
    fresh.sides = "18";
    // Number of sides and set length are both filled in; the tail in the rules decides which of
    // them the page shows.
    fresh.setLength = "0.0";
  } else if (fresh.type == kToolMillForm) {
    fresh.formName = s.DefMillForm;
  } else {
    switch (fresh.shape) {
      case kShapeDiamond:
        fresh.noseRadius = DefaultText(s.DiamondNoseRad);
        fresh.inscribedCircle = DefaultText(s.DiamondInscribedCircle);
        fresh.noseAngle = DefaultText(s.DiamondNoseAngle);
        fresh.mountingAngle = DefaultText(s.DiamondMountAngle);
        break;
      case kShapeCircle:
        fresh.inscribedCircle = DefaultText(s.CircleInscribedCircle);
        break;
      case kShapeSquare:
        fresh.noseRadius = DefaultText(s.SquareNoseRad);
        fresh.inscribedCircle = DefaultText(s.SquareInscribedCircle);
        fresh.mountingAngle = DefaultText(s.SquareMountAngle);
        break;
      case kShapeTriangle:
        fresh.noseRadius = DefaultText(s.TriangleNoseRad);
        fresh.inscribedCircle = DefaultText(s.TriangleInscribedCircle);
        fresh.mountingAngle = DefaultText(s.TriangleMountAngle);
        break;
      case kShapeGroove:
        fresh.noseRadius = DefaultText(s.GrooveNoseRad);
        fresh.grooveWidth = DefaultText(s.GrooveWidth);
        fresh.grooveLength = DefaultText(s.GrooveHeight);
        break;
      default:
        fresh.formName = s.DefTurnForm;
        break;
    }
  }
  // Without this rule the holder name ends up empty, as it is not carried over from the old
  // fields.
  if (rules_.holderFromDefaults) fresh.holderName = s.DefFormHolder;
  fields_ = fresh;
}

// Uses the format given by the rules, so defaults may look different from values that Fixed has
// rewritten.
std::string CutterEditor::DefaultText(double value) const { return FormatText(rules_.defaultsFormat, value); }

