#include "gcode/dialogs/edit_tool_list_dlg.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "engine/engine_state.h"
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
// The turning pages by shape, Diamond first.
constexpr std::array<int, 6> kTurnPages = {577, 578, 569, 579, 570, 571};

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

struct FieldLink {
  int id;
  TextField text;
};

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

DialogItem Field(int id, std::string label) { return Row({Label(std::move(label), 20, id + kLabelIds), Edit(id, 12)}); }

std::vector<DialogItem> PageItems(int pageId) {
  switch (pageId) {
    case kToolPage:
      return {Row({Label("Tool Number", 20, kToolNumber + kLabelIds), Edit(kToolNumber, 4)}),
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
    case 571:
      return {Field(kFormName, "Form tool name")};
    case 577:
      return {Field(kNoseRadius, "Nose radius"), Field(kInscribed, "Inscribed circle dia"),
              Field(kNoseAngle, "Nose Angle"), Field(kMountingAngle, "Mounting angle")};
    case 578:
      return {Field(kInscribed, "Inscribed circle diameter")};
    case 569:
      return {Field(kNoseRadius, "Nose radius"), Field(kInscribed, "Width"), Field(kMountingAngle, "Mounting angle")};
    case 579:
      return {Field(kNoseRadius, "Nose radius"), Field(kInscribed, "Inscribed circle dia"),
              Field(kMountingAngle, "Mounting angle")};
    case 570:
      return {Field(kNoseRadius, "Nose radius"), Field(kGrooveWidth, "Width"), Field(kGrooveLength, "Length")};
    default:
      return {};
  }
}

int PageOfType(int type, int shape) {
  if (type == kToolApt7) return kApt7Page;
  if (type == kToolMillForm) return kMillFormPage;
  if (type == kToolTurning && shape >= kShapeDiamond && shape <= kShapeForm) return kTurnPages[shape - 1];
  return 0;
}

// The value fields on the page of a type.
std::vector<FieldLink> FieldsOfType(int type, int shape) {
  std::vector<FieldLink> links;
  for (const DialogItem& row : PageItems(PageOfType(type, shape)))
    for (const DialogItem& item : row.children)
      for (const FieldLink& link : kFieldLinks)
        if (item.kind == ControlKind::kEdit && item.id == link.id) links.push_back(link);
  return links;
}

std::string Fixed(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%12.4f", value);
  return text;
}

double WrapAngle(double angle) {
  while (angle > 360.0) angle -= 360.0;
  while (angle < -360.0) angle += 360.0;
  return angle;
}

std::string Name(unsigned id) { return std::string(LookupString(id)); }

}  // namespace

EditToolListDlg::EditToolListDlg(GcodeJob& job)
    : PlatformDialog({"Edit Tool List",
                      {Label("Tool      Type                Description"), ListBox(kToolList, 8, 70),
                       Label("", 0, kMainAnchor), Field(kHolderName, "Holder name"), OkCancelRow()}}),
      job_(job) {
  On(kToolList, ControlEvent::kSelChange, [this] { SelectRow(CurSel(kToolList)); });
  for (const int combo : {kToolTypeCombo, kMillTypeCombo, kTurnTypeCombo})
    On(combo, ControlEvent::kSelChange, [this, combo] { OnTypeCombo(combo); });
  std::vector<int> edits = {kToolNumber, kHolderName};
  for (const FieldLink& link : kFieldLinks) edits.push_back(link.id);
  for (const int id : edits) {
    On(id, ControlEvent::kChanged, [this] { OnFieldChanged(); });
    On(id, ControlEvent::kKillFocus, [this, id] { OnFieldLeft(id); });
  }
}

EditToolListDlg::~EditToolListDlg() = default;

bool EditToolListDlg::OnInitDialog() {
  initialised_ = true;
  MakePages();
  ResetContent(kToolList);
  rows_ = ToolRowsOfJob(job_);
  for (const std::string& row : rows_) AddString(kToolList, ToolListLine(ReadToolRow(row)));
  SetCurSel(kToolList, rows_.empty() ? -1 : 0);
  if (!rows_.empty()) SelectRow(0);
  modified_ = false;
  return true;
}

void EditToolListDlg::MakePages() {
  const PageNotify notify = [this](int, int code, int pageId) {
    if (code == kPageCreated) FillCombo(pageId);
  };
  pages_ = std::make_unique<CutterParamPages>();
  pages_->Init(kMainSet, *this, kMainAnchor, kMainAnchor, notify);
  pages_->AddPage(kToolPage, kPageFrame, PageItems(kToolPage));
  auto mill = std::make_unique<TemplatePageSet>(kPageDiscardable);
  mill->Init(kMillSet, *this, kMillAnchor, kTypeAnchor, notify);
  for (const int page : {kMillSet, kApt7Page, kMillFormPage})
    mill->AddPage(page, page == kMillSet ? kPageFrame : kPageDiscardable, PageItems(page));
  auto turn = std::make_unique<TemplatePageSet>(kPageDiscardable);
  turn->Init(kTurnSet, *this, kTurnAnchor, kTypeAnchor, notify);
  turn->AddPage(kTurnSet, kPageFrame, PageItems(kTurnSet));
  for (const int page : kTurnPages) turn->AddPage(page, kPageDiscardable, PageItems(page));
  for (auto* set : {mill.get(), turn.get()}) {
    set->SetCacheLimits(1, 1);
    set->Show(false);
  }
  pages_->AddChildSet(std::move(mill));
  pages_->AddChildSet(std::move(turn));
}

void EditToolListDlg::FillCombo(int pageId) {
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
  ResetContent(combo);
  for (const unsigned name : names) AddString(combo, Name(name));
  SetCurSel(combo, 0);
}

void EditToolListDlg::SelectRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  current_ = row;
  fields_ = ReadToolRow(rows_[row]);
  const bool turning = fields_.type == kToolTurning;
  toolTypeIndex_ = turning ? 1 : 0;
  millTypeIndex_ = turning ? -1 : (fields_.type == kToolMillForm ? 1 : 0);
  turnTypeIndex_ = turning ? fields_.shape - 1 : -1;
  ShowTypePage();
  ShowFields();
}

void EditToolListDlg::ShowTypePage() {
  const int page = PageOfType(fields_.type, fields_.shape);
  if (page == 0) return;
  SetCurSel(kToolTypeCombo, toolTypeIndex_);
  if (toolTypeIndex_ == 0) {
    pages_->SelectChildPage(kMillSet, page);
    SetCurSel(kMillTypeCombo, millTypeIndex_);
  } else {
    pages_->SelectChildPage(kTurnSet, page);
    SetCurSel(kTurnTypeCombo, turnTypeIndex_);
  }
}

void EditToolListDlg::ReadFields() {
  fields_.number = std::atoi(ItemText(kToolNumber).c_str());
  for (const FieldLink& link : FieldsOfType(fields_.type, fields_.shape)) fields_.*link.text = ItemText(link.id);
  fields_.holderName = ItemText(kHolderName);
}

void EditToolListDlg::ShowFields() {
  SetItemText(kToolNumber, std::to_string(fields_.number));
  for (const FieldLink& link : FieldsOfType(fields_.type, fields_.shape)) SetItemText(link.id, fields_.*link.text);
  SetItemText(kHolderName, fields_.holderName);
}

void EditToolListDlg::RebuildRow() {
  if (current_ < 0) return;
  rows_[current_] = ToolRowText(fields_);
  DeleteString(kToolList, current_);
  InsertString(kToolList, current_, ToolListLine(fields_));
  SetCurSel(kToolList, current_);
  if (initialised_) modified_ = true;
}

void EditToolListDlg::RebuildAndShow() {
  RebuildRow();
  fields_ = ReadToolRow(rows_[current_]);
  ShowFields();
}

void EditToolListDlg::OnFieldChanged() {
  if (current_ < 0) return;
  ReadFields();
  RebuildRow();
}

void EditToolListDlg::OnFieldLeft(int id) {
  if (current_ < 0 || rows_.empty()) return;
  ReadFields();
  const auto value = [this](int field) { return std::atof(ItemText(field).c_str()); };
  // Raises a field to its least value: whether it changed.
  const auto atLeast = [&](int field, double least) {
    if (value(field) >= least) return false;
    SetItemText(field, Fixed(least));
    return true;
  };
  bool changed = false;
  switch (id) {
    case kDiameter:
    case kCornerRadius: {
      changed = id == kDiameter ? atLeast(kDiameter, 0.001) : false;
      const double half = value(kDiameter) / 2.0;
      const double radius = value(kCornerRadius);
      const double limited = radius < 0.0 && id == kCornerRadius ? 0.0 : (radius > half ? half : radius);
      if (limited != radius) {
        SetItemText(kCornerRadius, Fixed(limited));
        changed = true;
      }
      break;
    }
    case kBottomAngle:
    case kSideAngle:
      SetItemText(id, Fixed(WrapAngle(value(id))));
      ReadFields();
      RebuildRow();
      return;
    case kELength:
    case kFLength:
      SetItemText(id, Fixed(value(id) < 0.0 ? 0.0 : value(id)));
      ReadFields();
      RebuildRow();
      return;
    case kHeight:
      changed = atLeast(kHeight, 0.1);
      break;
    case kSides:
      SetItemText(id, std::to_string(std::clamp(std::atoi(ItemText(id).c_str()), 3, 60)));
      ReadFields();
      RebuildRow();
      return;
    case kInscribed:
      changed = atLeast(kInscribed, 0.0001);
      break;
    case kGrooveLength:
      changed = atLeast(kGrooveLength, 0.01);
      break;
    case kNoseAngle:
    case kMountingAngle:
      changed = WrapAngle(value(id)) != value(id);
      if (changed) SetItemText(id, Fixed(WrapAngle(value(id))));
      break;
    case kHolderName:
    case kFormName:
      RebuildRow();
      return;
    default:
      return;
  }
  if (!changed) return;
  ReadFields();
  RebuildAndShow();
}

void EditToolListDlg::OnTypeCombo(int comboId) {
  if (current_ < 0) return;
  const int index = CurSel(comboId);
  if (comboId == kToolTypeCombo) {
    if (index == toolTypeIndex_ || index < 0) return;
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
    fields_.shape = index + 1;
  }
  ShowTypePage();
  TakeTypeDefaults();
  RebuildAndShow();
}

void EditToolListDlg::TakeTypeDefaults() {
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
  } else if (fresh.type == kToolMillForm) {
    fresh.formName = s.DefMillForm;
  } else {
    switch (fresh.shape) {
      case kShapeDiamond:
        fresh.noseRadius = Fixed(s.DiamondNoseRad);
        fresh.inscribedCircle = Fixed(s.DiamondInscribedCircle);
        fresh.noseAngle = Fixed(s.DiamondNoseAngle);
        fresh.mountingAngle = Fixed(s.DiamondMountAngle);
        break;
      case kShapeCircle:
        fresh.inscribedCircle = Fixed(s.CircleInscribedCircle);
        break;
      case kShapeSquare:
      case kShapeTriangle:
        fresh.noseRadius = Fixed(s.SquareNoseRad);
        fresh.inscribedCircle = Fixed(s.SquareInscribedCircle);
        fresh.mountingAngle = Fixed(s.SquareMountAngle);
        break;
      case kShapeGroove:
        fresh.noseRadius = Fixed(s.GrooveNoseRad);
        fresh.grooveWidth = Fixed(s.GrooveWidth);
        fresh.grooveLength = Fixed(s.GrooveHeight);
        break;
      default:
        fresh.formName = s.DefTurnForm;
        break;
    }
  }
  fields_ = fresh;
}

void EditToolListDlg::OnOK() {
  if (initialised_ && modified_ && !rows_.empty())
    for (int slot = 0; slot < static_cast<int>(rows_.size()); ++slot) WriteToolRow(job_, slot, rows_[slot]);
  EndDialog(kDlgOk);
}
