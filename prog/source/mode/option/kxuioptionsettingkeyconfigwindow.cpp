#include "mode/option/kxuioptionsettingkeyconfigwindow.h"

#include <algorithm>

#include "kxframework.h"
#include "kxscreeninputmanager.h"
#include "math/zokxmatrix.h"
#include "mode/option/kxkeyconfigtables.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "ui/kxmessagetext.h"
#include "kxkernelmemory.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "zokxhash.h"

namespace {

// The logical buttons of the row values 0-13.
constexpr int32_t kKeyConfigLogicalButtons[14] = {3, 2, 0, 1, 4, 6, 5, 7, 19, 18, 13, 11, 12, 10};
// The page glyphs: L1 and R1.
constexpr int32_t kKeyConfigPageButtons[2] = {5, 4};
constexpr float kKeyConfigGlyphScale = 0.75f;
constexpr int32_t kKeyConfigLayer = 1;

void KeyConfigRewind(kxUiAnm* anm) {
  if (anm == nullptr) return;
  anm->SetTime(0);
  anm->Hold();
}

}  // namespace

namespace {

constexpr const char* kKeyConfigPlateNames[9] = {
    "cmn_menu_window01_center", "cmn_menu_window01_up",  "cmn_menu_window01_down",
    "cmn_menu_window01_left",   "cmn_menu_window01_lup", "cmn_menu_window01_ldown",
    "cmn_menu_window01_right",  "cmn_menu_window01_rup", "cmn_menu_window01_rdown",
};

struct KeyConfigPlateTable {
  kxUiOptionSettingKeyConfigTitleWindow::PlatePart parts[9];
  KeyConfigPlateTable() {
    for (int i = 0; i < 9; ++i) parts[i] = {kKeyConfigPlateNames[i], NameCrc32String(kKeyConfigPlateNames[i])};
  }
};

// Column 0 of a node's first local row is its scale along x, column 3 its
// move along x.
void KeyConfigMoveNode(kxUiClump* clump, const kxUiOptionSettingKeyConfigTitleWindow::PlatePart& part, int column,
                       float value) {
  if (clump == nullptr) return;
  zokxTransformNode* node = clump->FindNode(zokxChunkKey::Make(part.name));
  if (node == nullptr) return;
  zokxMatrix44 m = node->local;
  m.m[0][column] = value;
  node->SetMatrix(m);
}

}  // namespace

int32_t kxUiOptionSettingKeyConfigWindow::LogicalButtonOfValue(int32_t value) {
  return value >= 0 && value < 14 ? kKeyConfigLogicalButtons[value] : -1;
}

kxUiOptionSettingKeyConfigWindow::kxUiOptionSettingKeyConfigWindow() : kxUiSelectWindowApp() {}

kxUiOptionSettingKeyConfigWindow::~kxUiOptionSettingKeyConfigWindow() {
  // The base destructor no longer reaches this class's release.
  DeleteRowTexts();
  glyphElements.Clear();
}

void kxUiOptionSettingKeyConfigWindow::DeleteRowTexts() {
  for (kxUiScrollFontApp* t : rowScrollTexts) {
    if (t == nullptr) continue;
    t->Release();
    kxDelete(t);
  }
  rowScrollTexts.clear();
}

void kxUiOptionSettingKeyConfigWindow::OnCreated() {
  kxUiSelectWindowApp::OnCreated();
  keyBar = glyphElements.CreateClump(kFile, kKeyBarNode, kKeyConfigLayer);
  if (keyBar != nullptr) {
    keyBar->SetPosition(10.0f, 10.0f, -600.0f);
    keyBar->SetScale(0.5f, 0.475f, 1.0f);
    keyBar->SetVisible(0);
  }
  for (auto& column : glyphs) {
    for (kxUiClump*& glyph : column) {
      glyph = glyphElements.CreateClump(kxUiKeyHelpIcon::kFile, kxUiKeyHelpIcon::kNode, kKeyConfigLayer);
      if (glyph == nullptr) continue;
      glyph->SetScale(kKeyConfigGlyphScale, kKeyConfigGlyphScale, 1.0f);
      glyph->SetVisible(0);
    }
  }
  pagePlate = glyphElements.CreateClump(kFile, kTitlePart, kKeyConfigLayer);
  if (pagePlate != nullptr) {
    pagePlate->SetScale(1.0f, 1.15f, 1.0f);
    pagePlate->SetVisible(0);
  }
  for (kxUiClump*& glyph : pageGlyphs) {
    glyph = glyphElements.CreateClump(kxUiKeyHelpIcon::kFile, kxUiKeyHelpIcon::kNode, kKeyConfigLayer);
    if (glyph != nullptr) glyph->SetVisible(0);
  }
  for (int32_t i = 0; i < 2; ++i) {
    kxUiAnm* arrow = glyphElements.CreateAnm(kFile, kArrowPart, kKeyConfigLayer);
    pageArrows[i] = arrow;
    if (arrow == nullptr) continue;
    KeyConfigRewind(arrow);
    arrow->SetVisible(0);
    if (i == 0) {
      // The left arrow is the right one turned half round.
      zokxMatrix44 m = arrow->GetMatrix();
      m.m[0][0] = -1.0f;
      m.m[1][1] = -1.0f;
      arrow->SetMatrix(m);
    }
  }
}

void kxUiOptionSettingKeyConfigWindow::OnReleased() {
  DeleteRowTexts();
  glyphElements.Clear();
  keyBar = nullptr;
  pagePlate = nullptr;
  for (auto& column : glyphs)
    for (kxUiClump*& glyph : column) glyph = nullptr;
  pageGlyphs[0] = pageGlyphs[1] = nullptr;
  pageArrows[0] = pageArrows[1] = nullptr;
  kxUiSelectWindowApp::OnReleased();
}

void kxUiOptionSettingKeyConfigWindow::SetRowTexts(const char* const* textIds, int32_t count) {
  rowTexts.clear();
  for (int32_t i = 0; i < count; ++i) rowTexts.push_back(textIds[i]);
  DeleteRowTexts();
  if (rowTextsOn == 0 || list == nullptr) return;
  const int32_t visible = std::min(list->GetRowCount(), count);
  for (int32_t i = 0; i < visible; ++i) {
    kxUiScrollFontApp* t = kxNew<kxUiScrollFontApp>();
    if (t == nullptr) continue;
    // No frame; scrolls only while its row is under the cursor.
    t->Create(2, 1, kKeyConfigLayer);
    t->areaWidth = kRowTextWidth;
    t->SetScrollEnable(0);
    t->transition.Open();
    rowScrollTexts.push_back(t);
  }
}

void kxUiOptionSettingKeyConfigWindow::PlayPageArrow(int32_t right) {
  kxUiAnm* arrow = pageArrows[right != 0 ? 1 : 0];
  if (arrow == nullptr) return;
  arrow->SetTime(0);
  arrow->SetSpeed(1.0f);
  arrow->Play();
}

bool kxUiOptionSettingKeyConfigWindow::GetKeyAnchor(int32_t item, zokxVector2* out) const {
  if (list == nullptr || item < 0 || item >= list->itemCount) return false;
  const int32_t first = list->cursor - list->windowRow;
  const int32_t k = item - first;
  if (k < 0 || k >= list->GetRowCount()) return false;
  *out = zokxVector2(position.x + kKeyAnchorX, list->valueOffset.y + static_cast<float>(k) * list->pitch);
  return true;
}

void kxUiOptionSettingKeyConfigWindow::PlaceRows() {
  if (list == nullptr) return;
  // Labels from the list's left edge, the key column right of the centre.
  const float top = list->positions.empty() ? position.y : list->positions[0].y;
  list->SetLabelOffset(position.x - kListWidth / 2.0f, top);
  list->SetValueOffset(position.x + kKeyAnchorX, top);
}

void kxUiOptionSettingKeyConfigWindow::UpdateRowTexts() {
  if (rowTextsOn == 0 || list == nullptr) return;
  const int32_t first = list->cursor - list->windowRow;
  for (int32_t i = 0; i < static_cast<int32_t>(rowScrollTexts.size()); ++i) {
    kxUiScrollFontApp* t = rowScrollTexts[static_cast<size_t>(i)];
    const int32_t item = first + i;
    if (t == nullptr) continue;
    t->SetPosition(list->labelOffset.x, list->labelOffset.y + static_cast<float>(i) * list->pitch, position.z - 1.0f);
    t->SetText(item < static_cast<int32_t>(rowTexts.size()) ? kxGetText(rowTexts[static_cast<size_t>(item)]) : nullptr);
    t->SetScrollEnable(item == list->cursor ? 1 : 0);
    t->Ctrl();
  }
}

uint32_t kxUiOptionSettingKeyConfigWindow::GlyphPattern(int32_t value, int32_t column) const {
  const int32_t button = LogicalButtonOfValue(value);
  if (button < 0) return 0;
  const kxUiManager* manager = kxUiManager::Get();
  // Device 1 asks for the pad's glyph, 2 for the key cap of the array.
  const int32_t pattern = manager != nullptr
                              ? manager->GetKeyIconNumber(button, 0, menuFlag, playerIndex, column, 0,
                                                          keyboardFlag != 0 ? 2 : 1, bindings[column & 1])
                              : 0;
  return pattern != 0 ? static_cast<uint32_t>(pattern) : kUnknownGlyph;
}

void kxUiOptionSettingKeyConfigWindow::UpdateGlyphs() {
  const float textHeight = GetRowTextHeight();
  for (int32_t c = 0; c < 2; ++c) {
    for (int32_t k = 0; k < kRows; ++k) {
      kxUiClump* glyph = glyphs[c][k];
      if (glyph == nullptr) continue;
      const int32_t item = kxKeyConfigTables::ItemOfRow(k, keyboardFlag);
      zokxVector2 anchor;
      if (active == 0 || item < 0 || (keyboardFlag == 0 && c == 1) || !GetKeyAnchor(item, &anchor)) {
        glyph->SetVisible(0);
        continue;
      }
      const float dx = (keyboardFlag != 0 ? static_cast<float>(c) : 0.5f) * kColumnStep;
      glyph->SetPosition(anchor.x + dx, anchor.y + 0.575f * textHeight, position.z - 2.0f);
      const uint32_t pattern = GlyphPattern(list->GetSelectedValueId(item), c);
      if (pattern == 0) {
        glyph->SetVisible(0);
        continue;
      }
      if (zokxClump* clump = glyph->GetClump()) clump->SetModelPattern(pattern);
      glyph->SetVisible(1);
    }
  }
}

void kxUiOptionSettingKeyConfigWindow::UpdateKeyBar() {
  if (keyBar == nullptr || list == nullptr) return;
  zokxVector2 anchor;
  if (active == 0 || list->cursor == 0 || !GetKeyAnchor(list->cursor, &anchor)) {
    keyBar->SetVisible(0);
    return;
  }
  const float dx = keyboardFlag != 0 ? static_cast<float>(shownSet) * kColumnStep : kColumnStep / 2.0f;
  keyBar->SetPosition(anchor.x + kKeyBarOffset + dx, anchor.y + 0.575f * GetRowTextHeight(), position.z - 3.0f);
  keyBar->SetScale(0.5f, 0.475f, 1.0f);
  keyBar->SetVisible(1);
}

void kxUiOptionSettingKeyConfigWindow::UpdatePageTitle() {
  const bool shown = menuFlag != 0 && GetPhase() != kClosed;
  const float alpha = GetFrameAlpha();
  zokxVector2 o;
  GetOrigin(&o, 0);
  const float x = o.x + requestedSize.x / 2.0f;
  const float y = o.y + GetTitleExtra() + kPagePlateY;
  const float z = position.z;
  const float w = kListWidth / 2.0f;
  if (pagePlate != nullptr) {
    pagePlate->SetVisible(shown ? 1 : 0);
    pagePlate->SetPosition(x, y, z);
    // The middle column stretched to the list, the side columns at its ends.
    const kxUiOptionSettingKeyConfigTitleWindow::PlatePart* plate =
        kxUiOptionSettingKeyConfigTitleWindow::GetPlateParts();
    for (int i = 0; i < 3; ++i) KeyConfigMoveNode(pagePlate, plate[i], 0, w);
    for (int i = 3; i < 6; ++i) KeyConfigMoveNode(pagePlate, plate[i], 3, 1.0f - w);
    for (int i = 6; i < 9; ++i) KeyConfigMoveNode(pagePlate, plate[i], 3, w - 1.0f);
    pagePlate->MarkDirty();
    pagePlate->SetAlpha(alpha);
  }
  for (int32_t i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    if (kxUiClump* glyph = pageGlyphs[i]) {
      glyph->SetVisible(shown ? 1 : 0);
      glyph->SetPosition(x + side * (w + kPageGlyphGap), y, z - 1.0f);
      glyph->SetScale(0.8f, 0.8f, 1.0f);
      glyph->SetAlpha(alpha);
      const kxUiManager* manager = kxUiManager::Get();
      const int32_t pattern =
          manager != nullptr ? manager->GetKeyIconNumber(kKeyConfigPageButtons[i], 0, 1, playerIndex, -1, 1, 0, nullptr)
                             : 0;
      if (zokxClump* clump = glyph->GetClump())
        clump->SetModelPattern(pattern != 0 ? static_cast<uint32_t>(pattern) : kUnknownGlyph);
    }
    if (kxUiAnm* arrow = pageArrows[i]) {
      arrow->SetVisible(shown ? 1 : 0);
      arrow->SetPosition(x + side * (w + kPageArrowGap), y, z - 2.0f);
      arrow->SetAlpha(alpha);
    }
  }
  kxUiFontApp* text = list != nullptr ? list->GetTextElement() : nullptr;
  if (shown && pageTitle != nullptr && text != nullptr && text->GetTextObject() != nullptr) {
    const int32_t savedAnchor = text->GetAnchor();
    text->SetAnchor(3);
    text->SetColorBytes(0xFFFFFFFFu, 1);
    text->SetPosition(x, y - list->GetRowTextOffset(), z - 1.0f);
    text->Print(pageTitle);
    text->SetAnchor(savedAnchor);
  }
}

void kxUiOptionSettingKeyConfigWindow::OnCtrl() {
  PlaceRows();
  kxUiSelectWindowApp::OnCtrl();
  // The list has a fixed width.
  if (requestedSize.x != kListWidth + 2.0f * kSideMargin) SetSize(kListWidth + 2.0f * kSideMargin, requestedSize.y);
  UpdatePageTitle();
  if (GetPhase() != kClosed && CurrentPhase() == kOpened && list != nullptr) {
    UpdateGlyphs();
    UpdateKeyBar();
    UpdateRowTexts();
  } else {
    for (auto& column : glyphs)
      for (kxUiClump* glyph : column)
        if (glyph != nullptr) glyph->SetVisible(0);
    if (keyBar != nullptr) keyBar->SetVisible(0);
  }
  glyphElements.CtrlAll();
}

void kxUiOptionSettingKeyConfigWindow::OnDraw() {
  kxUiSelectWindowApp::OnDraw();
  if (GetPhase() == kClosed) return;
  glyphElements.RequestDrawAll();
  if (CurrentPhase() == kOpened && rowTextsOn != 0)
    for (kxUiScrollFontApp* t : rowScrollTexts)
      if (t != nullptr) t->Draw();
}

void kxUiOptionSettingKeyConfigWindow::HandlePointer() {
  rowClicked = 0;
  if (inputEnabled == 0 || pointer == nullptr || list == nullptr || pointer->IsActive() == 0) return;
  if (list->enabled == 0 || (list->flags & kxUiSelectListApp::kDecide) == 0) return;
  const int32_t clicked = pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0 ? 1 : 0;
  const float e = list->pitch / 2.0f;
  const float left = position.x - kListWidth / 2.0f, right = position.x + kListWidth / 2.0f;
  const int32_t first = list->cursor - list->windowRow;
  for (int32_t k = 0; k < list->GetRowCount() && first + k < list->itemCount; ++k) {
    const int32_t row = first + k;
    zokxVector2 anchor;
    if (!GetKeyAnchor(row, &anchor)) continue;
    const float mid = anchor.y + 0.575f * GetRowTextHeight();
    if (pointer->IsInRect(static_cast<int32_t>(left), static_cast<int32_t>(mid - e), static_cast<int32_t>(right),
                          static_cast<int32_t>(mid + e)) == 0)
      continue;
    if (row == 0) {
      // The device row steps its choice on a click.
      if (clicked != 0) list->StepValue(row, 0);
      list->PointerSelect(row, 0);
      continue;
    }
    list->PointerSelect(row, 0);
    rowClicked = clicked;
    if (keyboardFlag != 0 && clicked != 0) shownSet = pointer->GetPointerX() >= anchor.x + kSecondSetClickX ? 1 : 0;
  }
}

const kxUiOptionSettingKeyConfigTitleWindow::PlatePart* kxUiOptionSettingKeyConfigTitleWindow::GetPlateParts() {
  static const KeyConfigPlateTable table;
  return table.parts;
}

kxUiOptionSettingKeyConfigTitleWindow::kxUiOptionSettingKeyConfigTitleWindow() : kxUiWindowApp() {}

kxUiOptionSettingKeyConfigTitleWindow::~kxUiOptionSettingKeyConfigTitleWindow() = default;

void kxUiOptionSettingKeyConfigTitleWindow::Layout() {
  kxUiWindowApp::Layout();
  if (frame == nullptr) return;
  const float width = currentSize.x > 0.0f ? currentSize.x : requestedSize.x;
  const float bound = frame->GetWidth();
  const float s = std::max(0.0f, width - bound / 2.0f) / 2.0f;
  const PlatePart* parts = GetPlateParts();
  for (int i = 0; i < 3; ++i) KeyConfigMoveNode(frame, parts[i], 0, s);
  for (int i = 3; i < 6; ++i) KeyConfigMoveNode(frame, parts[i], 3, 1.0f - s);
  for (int i = 6; i < 9; ++i) KeyConfigMoveNode(frame, parts[i], 3, s - 1.0f);
  frame->MarkDirty();
}
