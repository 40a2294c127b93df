#include "mode/customize/kxuicustomize.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <utility>

#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxscreeninputmanager.h"
#include "memory/zokxmemory.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "mode/customize/kxcustomizeselection.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "savedata/kxsavedata.h"
#include "system/ui/cmn/kxuidialogapp.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollbarapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kCzCmn = "data/ui/cmn/cmn.tgbin";
constexpr const char* kCzKeys = "data/ui/cmn/PLAT/cmn_key.tgbin";
constexpr const char* kCzLayout = "data/ui/customize/customize.tgbin";
constexpr const char* kCzText = "data/ui/customize/LANG/customize_txt.tgbin";
constexpr const char* kCzTauntLayout = "kxCustomizeSetProvoke";
constexpr const char* kCzVictoryLayout = "kxCustomizeSetWin";
constexpr const char* kCzMedalLayout = "kxSceneCustomizeMenu";

constexpr int32_t kCzAnm = kxUiPartDesc::kAnm, kCzClump = kxUiPartDesc::kClump, kCzFree = kxUiPartDesc::kNoParent;

struct CzElementTable {
  kxUiPartDesc rows[kxUiCustomize::kElementCount];
};

// One slot window (taunt at 8, victory at 11) from row `first` on.
void CzFillSlotWindow(kxUiPartDesc* rows, int32_t first, int32_t window, const char* title, const int32_t* icons) {
  static const char* const kLists[3] = {"dmy_list00", "dmy_list01", "dmy_list02"};
  static const char* const kIcons[3] = {"dmy_icon00", "dmy_icon01", "dmy_icon02"};
  int32_t n = first;
  rows[n++] = {kCzLayout, "customize_bar00", "dmy_title", kCzAnm, window, 0, 1, 1, 0};
  rows[n++] = {kCzText, title, "dmy_title", kCzAnm, window, 0, 1, 1, 0};
  rows[n++] = {kCzLayout, "customize_cursor02", "dmy_title", kCzAnm, window, 0, 1, 1, 0};
  rows[n++] = {kCzCmn, "cmn_arrow00", "dmy_arrow_l", kCzAnm, first, 0, 1, 1, 0};
  rows[n++] = {kCzCmn, "cmn_arrow00", "dmy_arrow_r", kCzAnm, first, 0, 1, 1, 0};
  for (int32_t i = 0; i < 3; ++i) rows[n++] = {kCzLayout, "customize_bar01", kLists[i], kCzClump, window, 0, 1, 1, 0};
  for (int32_t i = 0; i < 3; ++i)
    rows[n++] = {kCzLayout, "customize_type_icon", kIcons[i], kCzAnm, window, 0, 1, 1, icons[i]};
  for (int32_t i = 0; i < 3; ++i) rows[n++] = {kCzLayout, "customize_cursor01", kLists[i], kCzAnm, window, 0, 1, 1, 0};
}

const CzElementTable& CzElements() {
  static const CzElementTable table = [] {
    CzElementTable t{};
    kxUiPartDesc* r = t.rows;
    r[0] = {kCzCmn, "dmy_cmn_title_in", nullptr, kCzAnm, kCzFree, 0, 1, 1, -1};
    r[1] = {kCzText, "customize_txt_sub_title00", "dmy_title", kCzClump, 0, 0, 1, 1, -1};
    r[2] = {kCzLayout, "dmy_customize_menu_top_name_in", nullptr, kCzAnm, kCzFree, 0, 1, 1, -1};
    r[3] = {kCzKeys, "cmn_key_#000", "dmy_l1", kCzClump, 2, 0, 1, 1, -1};
    r[4] = {kCzKeys, "cmn_key_#000", "dmy_r1", kCzClump, 2, 0, 1, 1, -1};
    r[5] = {kCzCmn, "cmn_arrow00", "dmy_arrow_l", kCzAnm, 2, 0, 1, 1, 0};
    r[6] = {kCzCmn, "cmn_arrow00", "dmy_arrow_r", kCzAnm, 2, 0, 1, 1, 0};
    r[7] = {kCzLayout, "dmy_customize_menu_top_window00_in", nullptr, kCzAnm, kCzFree, 0, 1, 1, 0};
    for (int32_t w = 0; w < 2; ++w) {
      const char* node = w == 0 ? "dmy_window00" : "dmy_window01";
      r[8 + 3 * w] = {kCzLayout, "customize_window00", node, kCzClump, 7, 0, 1, 1, 0};
      r[9 + 3 * w] = {kCzLayout, "customize_window00_eff", node, kCzAnm, 7, 0, 1, 1, 0};
      r[10 + 3 * w] = {kCzLayout, "customize_window00_black", node, kCzClump, 7, 0, 1, 1, 0};
    }
    static const int32_t kTauntIcons[3] = {0, 3, 2};
    static const int32_t kVictoryIcons[3] = {0, 1, 2};
    CzFillSlotWindow(r, 14, 8, "customize_txt_set_provocation", kTauntIcons);
    CzFillSlotWindow(r, 28, 11, "customize_txt_set_victory", kVictoryIcons);
    r[42] = {kCzLayout, "dmy_customize_menu_top_window01_in", nullptr, kCzAnm, kCzFree, 0, 1, 1, 0};
    r[43] = {kCzLayout, "customize_window01", "dmy_window02", kCzClump, 42, 0, 1, 1, 0};
    static const char* const kRows[7] = {"dmy_txt_00", "dmy_txt_01", "dmy_txt_02", "dmy_txt_03",
                                         "dmy_txt_04", "dmy_txt_05", "dmy_txt_06"};
    for (int32_t i = 0; i < 7; ++i) {
      r[44 + i] = {kCzLayout, "customize_cursor01", kRows[i], kCzAnm, 43, 0, 1, 0, 0};
      r[51 + i] = {kCzLayout, "customize_bar01", kRows[i], kCzClump, 43, 0, 1, 0, 0};
    }
    r[58] = {kCzLayout, "customize_window02", "dmy_window02", kCzClump, 42, 0, 1, 1, 0};
    static const char* const kMedals[5] = {"dmy_medal_01", "dmy_medal_02", "dmy_medal_03", "dmy_medal_04",
                                           "dmy_medal_05"};
    static const char* const kIcons[5] = {"customize_icon_provocation_a", "customize_icon_provocation_b",
                                          "customize_icon_provocation_c", "customize_icon_provocation_d",
                                          "customize_icon_provocation_e"};
    for (int32_t i = 0; i < 5; ++i) {
      r[59 + i] = {kCzLayout, kIcons[i], kMedals[i], kCzAnm, 58, 0, 1, 1, 0};
      r[65 + i] = {kCzLayout, "customize_cursor00", kMedals[i], kCzAnm, 58, 0, 0, 0, 0};
      r[70 + i] = {kCzLayout, "customize_icon_off", kMedals[i], kCzClump, 58, 0, 0, 1, 0};
    }
    r[64] = {kCzLayout, "customize_bar01", "dmy_list", kCzClump, 58, 0, 1, 1, 0};
    return t;
  }();
  return table;
}

// The node each text object follows: element and node.
struct CzTextPlace {
  int32_t element;
  const char* node;
  float size;
};
const CzTextPlace kCzTextPlaces[kxUiCustomize::kTextCount] = {
    {2, "dmy_txt_title", 24}, {8, "dmy_list00", 20},  {8, "dmy_list01", 20},  {8, "dmy_list02", 20},
    {11, "dmy_list00", 20},   {11, "dmy_list01", 20}, {11, "dmy_list02", 20}, {43, "dmy_txt_title", 24},
    {43, "dmy_txt_00", 20},   {43, "dmy_txt_01", 20}, {43, "dmy_txt_02", 20}, {43, "dmy_txt_03", 20},
    {43, "dmy_txt_04", 20},   {43, "dmy_txt_05", 20}, {43, "dmy_txt_06", 20}, {58, "dmy_list", 24},
};

std::string CzText(const char* id) {
  const char* text = kxGetText(id);
  return text != nullptr ? text : "";
}

std::string CzFormat(const char* id, const char* value) {
  const std::string pattern = CzText(id);
  char out[128];
  std::snprintf(out, sizeof out, pattern.find("%s") != std::string::npos ? pattern.c_str() : "%s", value);
  return out;
}

std::string CzFormatNumber(const char* id, int32_t value) {
  const std::string pattern = CzText(id);
  char out[128];
  if (pattern.find("%d") != std::string::npos) {
    std::snprintf(out, sizeof out, pattern.c_str(), value);
  } else {
    std::snprintf(out, sizeof out, "%s %d", pattern.c_str(), value);
  }
  return out;
}

const kxCustomizeListItem* CzFindItem(const std::vector<kxCustomizeListItem>& list, int32_t id) {
  for (const kxCustomizeListItem& item : list)
    if (item.id == id) return &item;
  return nullptr;
}

bool CzIsClosedTransition(const kxUiTransition* window) {
  return window == nullptr || window->GetPhase() == kxUiTransition::kClosed;
}

bool CzIsDecide(uint32_t pressed) {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && (pressed & system->confirmMask) != 0;
}

bool CzIsCancel(uint32_t pressed) {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && (pressed & system->cancelMask) != 0;
}

const kxScreenInputManager* CzPointer() { return kxFramework::Get().screenInput; }

bool CzPointerPressed() {
  const kxScreenInputManager* p = CzPointer();
  return p != nullptr && p->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0;
}

// The area under a pointer that moved or pressed this frame; -1 otherwise.
int32_t CzPointerArea(const char* layout, const char* area) {
  const kxScreenInputManager* p = CzPointer();
  if (p == nullptr || (p->IsActive() == 0 && !CzPointerPressed())) return -1;
  return p->HitTestArea(layout, area);
}

}  // namespace

kxUiCustomize::kxUiCustomize() : kxUiCmnBase("kxUiCustomize::Ctrl", 28, 0, "kxUiCustomize::Draw", 115, 0) {}

kxUiCustomize::~kxUiCustomize() {
  Release();
  ReleaseAll();
}

int32_t kxUiCustomize::GetCharaId() const { return GetCustomizeCharaId(charaIndex_); }

bool kxUiCustomize::TauntSide() const {
  if (state_ == kTop || state_ == kCharaWindow) return topRow_ == 0;
  return IsTauntState();
}

bool kxUiCustomize::IsListState() const {
  return (state_ >= kTauntLine && state_ <= kTauntEffect) || (state_ >= kVictoryLine && state_ <= kVictoryEffect);
}

bool kxUiCustomize::IsElementShown(int32_t index) const {
  const kxUiObject* e = GetPart(index);
  return e != nullptr && e->visible != 0;
}

void kxUiCustomize::Element(int32_t index, bool shown) {
  if (kxUiObject* e = GetPart(index)) e->SetVisible(shown ? 1 : 0);
}

void kxUiCustomize::PlayElement(int32_t index, float speed) {
  kxUiAnm* anm = IsKindOf<kxUiAnm>(GetPart(index));
  if (anm == nullptr) return;
  anm->SetSpeed(speed);
  anm->Play();
}

void kxUiCustomize::Ctrl() {
  ++frameCounter_;
  kxUiCmnBase::Ctrl();
  // The shoulder keys show the current controller's buttons 5 and 4 and
  // grow while the pointer is over them.
  const kxUiManager* ui = kxFramework::Get().uiManager;
  const kxScreenInputManager* pointer = CzPointer();
  const char* layout = state_ == kVictorySlot || state_ == kVictoryItem ? kCzVictoryLayout : kCzTauntLayout;
  for (const auto& [element, button, area] : {std::tuple{kKeyL, 5, "ButtonL"}, std::tuple{kKeyR, 4, "ButtonR"}}) {
    kxUiClump* key = IsKindOf<kxUiClump>(GetPart(element));
    if (key == nullptr) continue;
    if (ui != nullptr && key->GetClump() != nullptr)
      key->GetClump()->SetModelPattern(
          static_cast<uint32_t>(ui->GetKeyIconNumber(button, 0, 1, -1, -1, 1, 0, nullptr)));
    const float scale = pointer != nullptr && pointer->HitTestArea(layout, area) >= 0 ? 1.15f : 1.0f;
    key->SetScale(scale, scale, scale);
  }
  // The list cursor pulses: the first visible text row cursor and the
  // first visible medal cursor.
  const float pulse = kxUiSelectWindowApp::CursorPulse(frameCounter_);
  for (const auto& [first, end] : {std::pair{kTextCursor0, kTextBar0}, std::pair{kMedalCursor0, kMedalOff0}})
    for (int32_t i = first; i < end; ++i)
      if (kxUiAnm* cursor = IsKindOf<kxUiAnm>(GetPart(i)); cursor != nullptr && cursor->visible != 0) {
        cursor->SetAlpha(pulse);
        break;
      }
  PlaceScrollBar();
}

void kxUiCustomize::Draw() {
  kxUiCmnBase::Draw();
  if (scrollBar_ != nullptr) scrollBar_->Draw();
}

void kxUiCustomize::PlaceScrollBar() {
  if (scrollBar_ == nullptr) return;
  kxUiObject* window = GetPart(kTextWindow);
  const zokxTransformNode* top =
      window != nullptr ? window->FindNode(zokxChunkKey::Make("dmy_scrollbar00_top")) : nullptr;
  const zokxTransformNode* bottom =
      window != nullptr ? window->FindNode(zokxChunkKey::Make("dmy_scrollbar00_bottom")) : nullptr;
  if (top != nullptr && bottom != nullptr) {
    const zokxVector3 a = top->GetWorldMatrix().GetTranslation();
    const zokxVector3 b = bottom->GetWorldMatrix().GetTranslation();
    scrollBar_->MoveTo(a.x, (a.y + b.y) / 2);
    scrollBar_->SetLength(std::fabs(a.y - b.y));
  }
  scrollBar_->SetRange(static_cast<float>(listSize_), static_cast<float>(listVisibleRows_), 0);
  scrollBar_->SetPosition(static_cast<float>(listTop_));
  // The bar shows with the text list window and fades with it.
  kxUiAnm* frame = IsKindOf<kxUiAnm>(window);
  const bool shown = window != nullptr && window->visible != 0 && currentList_ != nullptr;
  scrollBar_->SetAlpha(shown ? (frame != nullptr ? frame->GetAlpha() : 1.0f) : 0.0f);
  scrollBar_->Ctrl();
}

void kxUiCustomize::LayOutTexts() {
  const auto width = [this](int32_t element) {
    kxUiObject* part = GetPart(element);
    if (kxUiClump* clump = IsKindOf<kxUiClump>(part)) return clump->GetWidth();
    if (kxUiAnm* anm = IsKindOf<kxUiAnm>(part)) return anm->GetWidth();
    return 0.0f;
  };
  static const int32_t kRowBars[6] = {19, 20, 21, 33, 34, 35};
  const int32_t language = kxGame::GetLanguage();
  const bool raised = language == kxGame::kJapanese || language == kxGame::kKorean ||
                      language == kxGame::kTraditionalChinese || language == kxGame::kSimplifiedChinese;
  for (int32_t i = 0; i < kTextCount; ++i) {
    kxUiScrollFontApp* text = texts_[i];
    if (text == nullptr) continue;
    if (i >= 1 && i <= 6) text->areaWidth = 0.9f * width(kRowBars[i - 1]);
    if (i == 7) text->areaWidth = 0.8f * width(kTextWindow);
    if (i >= 8 && i <= 14) text->areaWidth = 350.0f;
    kxUiFontApp* glyphs = text->GetText();
    if (glyphs == nullptr) continue;
    if (i >= 1 && i <= 14) glyphs->SetShadow(1);
    // Once per text object: the font's own offset for the language, raised.
    if (i >= 1 && i <= 14 && raised && !raised_[i]) glyphs->SetOffsetY(glyphs->GetOffset().y - 2.0f);
    raised_[i] = raised_[i] || (i >= 1 && i <= 14 && raised);
    if (i == 15) glyphs->SetRubySpace(1);
    if (i == 0) glyphs->SetOutline(1);
  }
}

void kxUiCustomize::ResetPreviewPlacement() {
  kxCustomizeWorkingCopy::ApplyDefaultPlacement(&previewEdit_.slot, previewEdit_.chara, previewEdit_.isTaunt == 1,
                                                previewEdit_.slotIndex, previewEdit_.slot.effectId);
  kxSoundTestPlaySound(86);
}

void kxUiCustomize::ShowMedalPicture() {
  if (medalImage_ != nullptr) elements.Remove(medalImage_);
  medalImage_ = nullptr;
  medalImageShown_ = false;
  const kxCustomizeListItem* item = ItemUnderCursor();
  const bool medal = currentList_ == &lists_.tauntPoses || currentList_ == &lists_.victoryPoses;
  const kxPlayerParam* table = kxGame::Get().owned.playerParam;
  const char* code = table != nullptr ? table->GetCodeById(GetCharaId()) : nullptr;
  // Poses 0 to 5 have pictures (a card without a pose letter has none).
  if (!medal || item == nullptr || item->id < 0 || item->id > 5 || code == nullptr || code[0] == '\0') return;
  char file[128], node[96];
  std::snprintf(file, sizeof file, "data/ui/customize/img_medal/customize_image_%.4s.tgbin", code);
  std::snprintf(node, sizeof node, "medal_img_%s_%.4s_%c",
                currentList_ == &lists_.tauntPoses ? "provocation" : "victory", code, 'a' + item->id);
  kxUiObject* made = nullptr;
  PushHeap();
  medalImage_ = CreateAnmPart(&made, &elements, file, node, "dmy_image", GetPart(kMedalWindow), "matrix");
  PopHeap();
  if (medalImage_ == nullptr) return;
  medalImage_->SetScale(0.6666667f, 0.6666667f, 0.6666667f);
  medalImageNode_ = node;
  medalImageShown_ = true;
}

void kxUiCustomize::Open() {
  kxUiCmnBase::ResetState();
  state_ = kTop;
  savedState_ = kTop;
  topRow_ = tauntSlot_ = victorySlot_ = tauntItem_ = victoryItem_ = 0;
  charaIndex_ = std::max(0, GetCustomizeSelection()->charaIndex);
  charaCount_ = GetCustomizeCharaCount();
  CreateParts(CzElements().rows, kElementCount, nullptr, 0, nullptr);
  firstLoad_ = true;
  for (int32_t i : {16, 30, 25, 26, 27, 39, 40, 41}) Element(i, false);
  for (int32_t i = kTextCursor0; i < kMedalWindow; ++i) Element(i, false);
  for (int32_t i = kMedalCursor0; i < kMedalOff0; ++i) Element(i, false);
  for (int32_t i = kMedal0; i < kMedalBar; ++i)
    if (kxUiAnm* anm = IsKindOf<kxUiAnm>(GetPart(i))) anm->SetFrame(1);
  // The list frame stays empty until a list is shown in it.
  HideListWindow();
  PushHeap();
  for (int32_t i = 0; i < kTextCount; ++i) {
    if (texts_[i] != nullptr) continue;
    texts_[i] = kxNew<kxUiScrollFontApp>("kxUiScrollFontApp::Ctrl", 28, 0xFFFFFFFFu, "kxUiScrollFontApp::Draw", 115,
                                         0xFFFFFFFFu);
    if (texts_[i] == nullptr) continue;
    // The plain preset: no help-window frame behind the text.
    texts_[i]->Create(2, 0, 1);
    texts_[i]->SetGlyphSize(kCzTextPlaces[i].size, kCzTextPlaces[i].size);
    texts_[i]->Setup(GetPart(kCzTextPlaces[i].element), kCzTextPlaces[i].node, nullptr, nullptr, 1, 0);
    texts_[i]->SetScrollEnable(0);
    // The medal window's item name sits a little under and in front of its
    // node.
    if (kxUiFontApp* glyphs = i == 15 ? texts_[i]->GetText() : nullptr) {
      glyphs->SetOffsetY(glyphs->GetOffset().y - 5.0f);
      glyphs->SetOffsetZ(glyphs->GetOffset().z - 0.01f);
    }
  }
  LayOutTexts();
  if (scrollBar_ == nullptr) {
    scrollBar_ = kxNew<kxUiScrollBarApp>();
    if (scrollBar_ != nullptr) {
      scrollBar_->Setup(5);
      scrollBar_->SetAlpha(0.0f);
      scrollBar_->SetDepth(-100.0f);
    }
  }
  if (fileList_ == nullptr) fileList_ = kxNew<kxFileLoadListForUi>();
  if (medalFileList_ == nullptr) medalFileList_ = kxNew<kxFileLoadListForUi>();
  if (records_ == nullptr) {
    records_.reset(new kxCustomizeWorkingCopy());
    records_->Load(GetSaveData());
  }
  PopHeap();
  previewEdit_.Clear();
  currentList_ = previousList_ = nullptr;
  listSize_ = listVisibleRows_ = listTop_ = listCursor_ = 0;
  RebuildLists();
  if (loading_) {
    // Nothing shows before the character's files are in.
    for (int32_t i = 0; i < kElementCount; ++i) {
      shownBeforeLoad_[i] = IsElementShown(i);
      Element(i, false);
    }
  } else {
    firstLoad_ = false;
  }
  kxCmnMenuManager::SetTitleText("customize_h007");
  StartCustomizeCharaLoad();
}

void kxUiCustomize::Resume() {
  charaIndex_ = std::max(0, GetCustomizeSelection()->charaIndex);
  charaCount_ = GetCustomizeCharaCount();
  for (int32_t i : {kTitleIn, kTopName, kTopWindows}) PlayElement(i, 1.0f);
  const int32_t size = listSize_, rows = listVisibleRows_, top = listTop_, cursor = listCursor_;
  RebuildLists();
  if ((state_ >= kTauntItem && state_ <= kTauntEffect) || (state_ >= kVictoryItem && state_ <= kCharaWindow)) {
    PlayElement(kListFrame, 1.0f);
    Element(kTextWindow, true);
  }
  if (currentList_ != nullptr) {
    listSize_ = size;
    listVisibleRows_ = rows;
    listTop_ = top;
    listCursor_ = cursor;
    ShowListRows();
  }
}

void kxUiCustomize::Release() {
  PushHeap();
  for (kxUiScrollFontApp*& text : texts_) {
    if (text != nullptr) kxDelete(text);
    text = nullptr;
  }
  for (bool& raised : raised_) raised = false;
  if (scrollBar_ != nullptr) kxDelete(scrollBar_);
  scrollBar_ = nullptr;
  PopHeap();
  DeleteCharaWindow();
  DeleteQuestion();
  PushHeap();
  if (fileList_ != nullptr) kxDelete(fileList_);
  if (medalFileList_ != nullptr) kxDelete(medalFileList_);
  PopHeap();
  fileList_ = medalFileList_ = nullptr;
  if (medalImage_ != nullptr) elements.Remove(medalImage_);
  medalImage_ = nullptr;
  medalImageShown_ = false;
  if (records_ != nullptr) ReleaseCustomizeCharaFiles();
  records_.reset();
  currentList_ = previousList_ = nullptr;
}

bool kxUiCustomize::IsModified() const { return records_ != nullptr && records_->IsModified(GetSaveData()); }

void kxUiCustomize::WriteBack() {
  if (records_ != nullptr) records_->WriteBack(GetSaveData());
}

void kxUiCustomize::CommitPreviewEdit() {
  if (records_ == nullptr) return;
  bool waiting = false;
  if (state_ == kTauntEffect || state_ == kVictoryEffect) {
    const kxCustomizeListItem* item = ItemUnderCursor();
    const bool taunt = previewEdit_.isTaunt == 1;
    const int32_t own = records_->GetSoundEffect(previewEdit_.chara, taunt, previewEdit_.slotIndex);
    waiting = item == nullptr || own != item->id;
  }
  records_->CommitPreviewEdit(previewEdit_.chara, &previewEdit_, waiting);
}

// --- lists -----------------------------------------------------------------

void kxUiCustomize::RebuildLists() {
  const int32_t charaId = GetCharaId();
  const kxPlayerParam* table = kxGame::Get().owned.playerParam;
  const char* code = table != nullptr ? table->GetCodeById(charaId) : nullptr;
  if (code != nullptr && code[0] != '\0' && fileList_ != nullptr) {
    char param[128], ui[128];
    std::snprintf(param, sizeof param, "data/param/battle/gion/gion_%s.bin.tgbin", code);
    std::snprintf(ui, sizeof ui, "data/ui/duel/gion/gion_%s.tgbin", code);
    const bool listed = fileList_->Contains(param) != 0;
    // A listed file whose load ended (a file that failed too) is not asked
    // for again: the screen goes on without it rather than waiting for ever.
    if (!(listed && fileList_->IsLoadFinished() != 0) &&
        zokxTgbinDocManager::Get().GetLoadState(param) != zokxTgbinLoadRecord::kLoaded) {
      if (!listed) {
        fileList_->ReleaseAll();
        fileList_->AddFile(param);
        fileList_->AddFile(ui);
      }
      kxGame::ShowLoadingIcon();
      if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) CloseKeyHelp(menu);
      kxSoundTestSetHelpLine(nullptr);
      loading_ = true;
      return;
    }
  }
  loading_ = false;
  SetText(0, GetCustomizeChara(charaIndex_).shortName);
  lists_.Rebuild(charaId);
  if (currentList_ != nullptr) {
    // The same list of the new lists (the vectors live in lists_).
    previousList_ = currentList_;
  }
  RefreshSlotTexts();
  if (medalImage_ != nullptr) elements.Remove(medalImage_);
  medalImage_ = nullptr;
  medalImageShown_ = false;
  if (medalFileList_ != nullptr && code != nullptr && code[0] != '\0') {
    char medal[128];
    std::snprintf(medal, sizeof medal, "data/ui/customize/img_medal/customize_image_%.4s.tgbin", code);
    if (medalFileList_->Contains(medal) == 0) {
      medalFileList_->ReleaseAll();
      medalFileList_->AddFile(medal);
    }
  }
}

bool kxUiCustomize::WaitLoading() {
  if (!loading_) return false;
  if (fileList_ != nullptr && fileList_->IsLoadFinished() == 0) return true;
  RebuildLists();
  // A file that failed leaves the lists as they are rather than waiting.
  loading_ = false;
  kxGame::HideLoadingIcon();
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) OpenKeyHelp(menu);
  if (firstLoad_) {
    firstLoad_ = false;
    for (int32_t i = 0; i < kElementCount; ++i) Element(i, shownBeforeLoad_[i]);
    Resume();
  }
  // Nothing else is read on the frame the files arrive.
  return true;
}

std::vector<kxCustomizeListItem>* kxUiCustomize::ListOfRow(bool taunt, int32_t row) {
  std::vector<kxCustomizeListItem>* list = nullptr;
  switch (row) {
    case kLineRow: list = taunt ? &lists_.tauntLines : &lists_.victoryLines; break;
    case kPoseRow: list = taunt ? &lists_.tauntPoses : &lists_.victoryPoses; break;
    default: list = &lists_.soundEffects; break;
  }
  return list;
}

bool kxUiCustomize::OpenList(bool taunt, int32_t row, bool enterState) {
  std::vector<kxCustomizeListItem>* list = ListOfRow(taunt, row);
  if (list == nullptr || list->empty()) {
    if (enterState) kxSoundTestPlaySound(5);
    return false;
  }
  static const char* const kTitles[2][3] = {{"customize_t007", "customize_t008", "customize_t006"},
                                            {"customize_t004", "customize_t005", "customize_t006"}};
  SetText(7, CzText(kTitles[taunt ? 1 : 0][row]));
  if (list != previousList_) {
    previousList_ = list;
    listVisibleRows_ = kVisibleRows;
    listTop_ = listCursor_ = 0;
    listSize_ = static_cast<int32_t>(list->size());
    const int32_t slot = taunt ? tauntSlot_ : victorySlot_;
    const int32_t charaId = GetCharaId();
    if (row == kPoseRow) {
      // A pose that is not a position of the list leaves the cursor at 0.
      const int32_t pose = records_ != nullptr ? records_->GetPose(charaId, taunt, slot) : 0;
      if (pose >= 0 && pose < listSize_) listCursor_ = pose;
      listTop_ = 0;
    } else {
      const int32_t want = records_ == nullptr ? 0
                           : row == kLineRow   ? records_->GetLine(charaId, taunt, slot)
                                               : records_->GetSoundEffect(charaId, taunt, slot);
      for (int32_t i = 0; i < listSize_; ++i)
        if ((*list)[static_cast<size_t>(i)].id == want) {
          listCursor_ = i;
          listTop_ = std::clamp(i, 0, std::max(0, listSize_ - kVisibleRows));
          break;
        }
    }
  }
  currentList_ = list;
  if (enterState) state_ = (taunt ? kTauntLine : kVictoryLine) + row;
  ShowListRows();
  return true;
}

void kxUiCustomize::HideListWindow() {
  if (medalImage_ != nullptr) elements.Remove(medalImage_);
  medalImage_ = nullptr;
  medalImageShown_ = false;
  Element(kTextWindow, false);
  for (int32_t i = kMedalWindow; i <= kMedalBar; ++i) Element(i, false);
  for (int32_t i = kMedalOff0; i < kElementCount; ++i) Element(i, false);
  // The window's title and rows go with it (the list stays current: the
  // next opening shows them again).
  for (int32_t i = 7; i < kTextCount; ++i) SetText(i, "");
}

void kxUiCustomize::ClearListWindow() {
  HideListWindow();
  listSize_ = listVisibleRows_ = listTop_ = listCursor_ = 0;
  currentList_ = previousList_ = nullptr;
}

void kxUiCustomize::ShowListRows() {
  if (currentList_ == nullptr) return;
  const bool medal = currentList_ == &lists_.tauntPoses || currentList_ == &lists_.victoryPoses;
  Element(kTextWindow, !medal);
  Element(kMedalWindow, medal);
  Element(kMedalBar, medal);
  const bool victory = currentList_ == &lists_.victoryPoses;
  for (int32_t k = 0; k < kMedalPlaces; ++k) {
    // The window has five places whatever the list holds.
    const bool shown = medal && k < listSize_;
    Element(kMedal0 + k, shown);
    kxUiAnm* icon = IsKindOf<kxUiAnm>(GetPart(kMedal0 + k));
    if (shown && icon != nullptr) {
      // Taunt or victory medals, a to e.
      char node[48];
      std::snprintf(node, sizeof node, "customize_icon_%s_%c", victory ? "victory" : "provocation", 'a' + k);
      if (std::strcmp(icon->nodeName.c_str(), node) != 0) {
        icon->ReplaceFile(kCzLayout, node);
        icon->SetFrame(1);
        icon->Hold();
      }
    }
    const size_t at = static_cast<size_t>(listTop_ + k);
    const bool off = shown && at < currentList_->size() && (*currentList_)[at].available == 0;
    Element(kMedalOff0 + k, off);
  }
  for (int32_t k = 0; k < kVisibleRows; ++k) {
    const size_t at = static_cast<size_t>(listTop_ + k);
    if (!medal && at < currentList_->size()) {
      const kxCustomizeListItem& item = (*currentList_)[at];
      SetText(8 + k, item.text, item.available != 0 ? kWhite : kGrey);
    } else {
      SetText(8 + k, "");
    }
  }
  const kxCustomizeListItem* item = ItemUnderCursor();
  if (medal && item != nullptr) {
    SetText(15, item->text, item->available != 0 ? kWhite : kGrey);
  } else {
    SetText(15, "");
  }
  ShowMedalPicture();
}

const kxCustomizeListItem* kxUiCustomize::ItemUnderCursor() const {
  if (currentList_ == nullptr || listCursor_ < 0 || static_cast<size_t>(listCursor_) >= currentList_->size())
    return nullptr;
  return &(*currentList_)[static_cast<size_t>(listCursor_)];
}

void kxUiCustomize::RefreshSlotTexts() {
  const int32_t charaId = GetCharaId();
  for (int32_t side = 0; side < 2; ++side) {
    const bool taunt = side == 0;
    const int32_t slot = taunt ? tauntSlot_ : victorySlot_;
    const int32_t line = records_ != nullptr ? records_->GetLine(charaId, taunt, slot) : 0;
    const int32_t pose = records_ != nullptr ? records_->GetPose(charaId, taunt, slot) : 0;
    const int32_t effect = records_ != nullptr ? records_->GetSoundEffect(charaId, taunt, slot) : 0;
    const std::string lineId =
        taunt ? kxCustomizeTauntLineId(charaId, line) : kxCustomizeVictoryLineId(charaId, line, lists_.lineSplit);
    const kxCustomizeListItem* poseItem = CzFindItem(taunt ? lists_.tauntPoses : lists_.victoryPoses, pose);
    const char* effectText = kxUiSoundEffectManager::GetText(static_cast<uint32_t>(effect));
    SetText(1 + 3 * side, CzText(lineId.c_str()));
    SetText(2 + 3 * side, poseItem != nullptr ? poseItem->text : "");
    SetText(3 + 3 * side, effectText != nullptr ? effectText : "");
  }
}

void kxUiCustomize::SetText(int32_t index, const std::string& text, uint32_t colour) {
  shownText_[index] = text;
  shownColour_[index] = colour;
  if (kxUiScrollFontApp* font = texts_[index]) {
    font->SetText(text.c_str());
    if (kxUiFontApp* glyphs = font->GetText()) glyphs->SetColorBytes(colour);
  }
}

// --- input -----------------------------------------------------------------

bool kxUiCustomize::MoveCursor(int32_t* cursor, int32_t count, uint32_t pressed, uint32_t repeat, uint32_t back,
                               uint32_t forward) {
  if (count < 2) return false;
  int32_t next = *cursor;
  if ((repeat & forward) != 0) {
    if (next + 1 < count) {
      ++next;
    } else if ((pressed & forward) != 0) {
      next = 0;
    }
  } else if ((repeat & back) != 0) {
    if (next > 0) {
      --next;
    } else if ((pressed & back) != 0) {
      next = count - 1;
    }
  }
  if (next == *cursor) return false;
  *cursor = next;
  kxSoundTestPlaySound(0);
  return true;
}

void kxUiCustomize::OnOpening() {
  kxUiCmnBase::OnOpening();
  BuildKeyHelp(true);
}

void kxUiCustomize::BuildKeyHelp(bool withScreenKeys) {
  kxCmnMenuManager* manager = kxCmnMenuManager::Get();
  if (manager != nullptr) manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
  kxUiKeyHelpApp* bar = kxSoundTestKeyHelp();
  if (bar == nullptr) return;
  if (withScreenKeys) {
    bar->AddKey(3, kxGetText("cmn_chara_select"));
    bar->AddKey(2, kxGetText("customize_t009"));
    bar->AddPreset(9);
  }
  bar->Refresh();
}

void kxUiCustomize::UpdateKeyHelp() {
  kxUiKeyHelpApp* bar = kxSoundTestKeyHelp();
  if (bar == nullptr) return;
  bar->SetEnable(1);
  const size_t entries = bar->GetEntries().size();
  if (questionKind_ == kResetQuestion) {
    if (entries != 2)
      if (kxCmnMenuManager* manager = kxCmnMenuManager::Get())
        manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyCancel, 1);
  } else if (questionKind_ == kResetNotice) {
    if (entries != 1) {
      bar->Clear();
      bar->AddPreset(7);
      bar->Refresh();
    }
  } else if (entries <= 2) {
    BuildKeyHelp(state_ <= kVictoryEffect);
  }
}

void kxUiCustomize::OnOpen() {
  if (!IsInputEnabled()) return;
  if (WaitLoading()) return;
  if (questionKind_ != kNoQuestion) {
    TakeQuestion();
    UpdateKeyHelp();
    return;
  }
  uint32_t pressed = kxSoundTestTriggered();
  const uint32_t repeat = kxSoundTestRepeat();
  if (state_ != kCharaWindow) {
    const bool prev =
        (repeat & kPrevCharaBit) != 0 || (CzPointerPressed() && CzPointerArea(kCzTauntLayout, "ButtonL") >= 0 &&
                                          state_ != kTauntSlot && state_ != kVictorySlot);
    const bool next =
        (repeat & kNextCharaBit) != 0 || (CzPointerPressed() && CzPointerArea(kCzTauntLayout, "ButtonR") >= 0 &&
                                          state_ != kTauntSlot && state_ != kVictorySlot);
    if (prev || next) {
      SwitchChara(prev ? -1 : 1, prev ? kArrowL : kArrowR);
      return;
    }
    if ((pressed & kCharaListBit) != 0 && charaWindow_ == nullptr) {
      PushHeap();
      charaWindow_ = OpenCustomizeCharaWindow(charaIndex_);
      PopHeap();
      savedState_ = state_;
      state_ = kCharaWindow;
      return;
    }
    if ((pressed & kResetBit) != 0) {
      OpenQuestion(kResetQuestion);
      return;
    }
  }
  const bool decide = CzIsDecide(pressed);
  const bool cancel = !decide && CzIsCancel(pressed);
  RunState(pressed, repeat, decide, cancel);
  UpdateDisplay();
  UpdateKeyHelp();
}

void kxUiCustomize::RunState(uint32_t pressed, uint32_t repeat, bool decide, bool cancel) {
  switch (state_) {
    case kTop: TopState(pressed, repeat, decide, cancel); break;
    case kTauntSlot:
    case kVictorySlot: SlotState(pressed, repeat, decide, cancel); break;
    case kTauntItem:
    case kVictoryItem: ItemState(pressed, repeat, decide, cancel); break;
    case kCharaWindow: CharaWindowState(); break;
    default: ListState(pressed, repeat, decide, cancel); break;
  }
}

void kxUiCustomize::SwitchChara(int32_t delta, int32_t element) {
  if (charaCount_ <= 0) return;
  charaIndex_ = ((charaIndex_ + delta) % charaCount_ + charaCount_) % charaCount_;
  GetCustomizeSelection()->SelectChara(charaIndex_);
  RebuildLists();
  state_ = kTop;
  PlayElement(element, 1.0f);
  if (IsElementShown(kTextWindow) || IsElementShown(kMedalWindow)) PlayElement(kListFrame, -1.0f);
  ClearListWindow();
  kxSoundTestPlaySound(0);
}

void kxUiCustomize::TopState(uint32_t pressed, uint32_t repeat, bool decide, bool cancel) {
  const int32_t hit = CzPointerArea(kCzTauntLayout, "Set");
  if (hit >= 0 && hit < 2) {
    if (hit != topRow_) {
      topRow_ = hit;
      kxSoundTestPlaySound(0);
    }
    if (CzPointerPressed()) decide = true;
  }
  const bool taunt = topRow_ == 0;
  if (decide) {
    kxSoundTestPlaySound(1);
    state_ = taunt ? kTauntSlot : kVictorySlot;
    const int32_t slot = taunt ? tauntSlot_ : victorySlot_;
    if (records_ != nullptr) GetCustomizeSelection()->letteringId = records_->GetSoundEffect(GetCharaId(), taunt, slot);
    return;
  }
  if (cancel) {
    CloseScreen(0);
    kxSoundTestPlaySound(2);
    return;
  }
  if (MoveCursor(&topRow_, 2, pressed, repeat, kUpBit, kDownBit)) return;
  if ((pressed & kPreviewBit) != 0) {
    kxSoundTestPlaySound(1);
    StartPreview();
  }
}

void kxUiCustomize::SlotState(uint32_t pressed, uint32_t repeat, bool decide, bool cancel) {
  const bool taunt = state_ == kTauntSlot;
  const char* layout = taunt ? kCzTauntLayout : kCzVictoryLayout;
  if (CzPointerPressed()) {
    if (CzPointerArea(layout, "ButtonL") >= 0) pressed |= kLeftBit, repeat |= kLeftBit;
    if (CzPointerArea(layout, "ButtonR") >= 0) pressed |= kRightBit, repeat |= kRightBit;
    if (CzPointerArea(layout, "Set") >= 0) decide = true;
  }
  if (decide) {
    kxSoundTestPlaySound(1);
    state_ = taunt ? kTauntItem : kVictoryItem;
    PlayElement(kListFrame, 1.0f);
    (taunt ? tauntItem_ : victoryItem_) = kLineRow;
    OpenList(taunt, kLineRow, false);
    return;
  }
  if (cancel) {
    kxSoundTestPlaySound(2);
    state_ = kTop;
    ClearListWindow();
    return;
  }
  if ((pressed & kPreviewBit) != 0) {
    kxSoundTestPlaySound(1);
    if (IsElementShown(kMedalWindow)) {
      Element(kMedalWindow, false);
      Element(kTextWindow, true);
    }
    StartPreview();
    return;
  }
  int32_t* slot = taunt ? &tauntSlot_ : &victorySlot_;
  const int32_t before = *slot;
  if (MoveCursor(slot, kxCustomizeWorkingCopy::kSlots, pressed, repeat, kLeftBit, kRightBit)) {
    const bool right = *slot == before + 1 || (before == kxCustomizeWorkingCopy::kSlots - 1 && *slot == 0);
    PlayElement(taunt ? (right ? 18 : 17) : (right ? 32 : 31), 1.0f);
    RefreshSlotTexts();
  }
}

void kxUiCustomize::ItemState(uint32_t pressed, uint32_t repeat, bool decide, bool cancel) {
  const bool taunt = state_ == kTauntItem;
  int32_t* row = taunt ? &tauntItem_ : &victoryItem_;
  const int32_t hit = CzPointerArea(taunt ? kCzTauntLayout : kCzVictoryLayout, "Medal");
  if (hit >= 0 && hit < 3) {
    if (hit != *row) {
      *row = hit;
      kxSoundTestPlaySound(0);
      if (!OpenList(taunt, *row, false)) ClearListWindow();
    }
    if (CzPointerPressed()) decide = true;
  }
  if (decide) {
    if (OpenList(taunt, *row, true)) kxSoundTestPlaySound(1);
    return;
  }
  if (cancel) {
    kxSoundTestPlaySound(2);
    state_ = taunt ? kTauntSlot : kVictorySlot;
    PlayElement(kListFrame, -1.0f);
    HideListWindow();
    return;
  }
  if ((pressed & kPreviewBit) != 0) {
    kxSoundTestPlaySound(1);
    StartPreview();
    return;
  }
  if (MoveCursor(row, 3, pressed, repeat, kUpBit, kDownBit))
    if (!OpenList(taunt, *row, false)) ClearListWindow();
}

void kxUiCustomize::ListState(uint32_t pressed, uint32_t repeat, bool decide, bool cancel) {
  const bool taunt = state_ <= kTauntEffect;
  const bool medal = IsMedalState();
  if (medal) {
    const int32_t hit = CzPointerArea(kCzMedalLayout, "MedalSelect");
    if (hit >= 0) {
      const int32_t at = std::min(hit, listSize_ - 1);
      if (at != listCursor_) {
        listCursor_ = at;
        kxSoundTestPlaySound(0);
        ShowListRows();
      }
      if (CzPointerPressed()) decide = true;
    }
  } else {
    const int32_t hit = CzPointerArea(kCzTauntLayout, "List");
    if (hit >= 0 && listTop_ + hit < listSize_) {
      if (listTop_ + hit != listCursor_) {
        listCursor_ = listTop_ + hit;
        kxSoundTestPlaySound(0);
        ShowListRows();
      }
      if (CzPointerPressed()) decide = true;
    }
  }
  if (decide) {
    DecideItem();
    return;
  }
  if (cancel) {
    kxSoundTestPlaySound(2);
    state_ = taunt ? kTauntItem : kVictoryItem;
    if (medal) ClearListWindow();
    OpenList(taunt, taunt ? tauntItem_ : victoryItem_, false);
    return;
  }
  if ((pressed & kPreviewBit) != 0) {
    if (listSize_ == 0) {
      kxSoundTestPlaySound(5);
    } else {
      kxSoundTestPlaySound(1);
      StartPreview();
    }
    return;
  }
  const int32_t before = listCursor_;
  if (MoveCursor(&listCursor_, listSize_, pressed, repeat, medal ? kLeftBit : kUpBit, medal ? kRightBit : kDownBit)) {
    if (before == listSize_ - 1 && listCursor_ == 0) {
      listTop_ = 0;
    } else if (before == 0 && listCursor_ == listSize_ - 1) {
      listTop_ = std::max(0, listSize_ - kVisibleRows);
    } else if (listCursor_ < listTop_) {
      listTop_ = listCursor_;
    } else if (listCursor_ >= listTop_ + kVisibleRows) {
      listTop_ = listCursor_ - kVisibleRows + 1;
    }
    ShowListRows();
  }
}

void kxUiCustomize::DecideItem() {
  const kxCustomizeListItem* item = ItemUnderCursor();
  if (item == nullptr || item->available == 0) {
    kxSoundTestPlaySound(5);
    return;
  }
  kxSoundTestPlaySound(1);
  const bool taunt = state_ <= kTauntEffect;
  const int32_t slot = taunt ? tauntSlot_ : victorySlot_;
  const int32_t charaId = GetCharaId();
  if (records_ != nullptr) {
    switch (state_) {
      case kTauntLine:
      case kVictoryLine: records_->ChooseLine(charaId, taunt, slot, item->id); break;
      case kTauntPose:
      case kVictoryPose: records_->ChoosePose(charaId, taunt, slot, item->id); break;
      default: records_->ChooseSoundEffect(charaId, taunt, slot, item->id, &previewEdit_); break;
    }
  }
  RefreshSlotTexts();
  const bool medal = IsMedalState();
  state_ = taunt ? kTauntItem : kVictoryItem;
  if (medal) ClearListWindow();
  OpenList(taunt, taunt ? tauntItem_ : victoryItem_, false);
}

void kxUiCustomize::CharaWindowState() {
  if (charaWindow_ != nullptr && !CzIsClosedTransition(charaWindow_)) return;
  const kxUiSelectListApp* list = charaWindow_ != nullptr ? charaWindow_->GetList() : nullptr;
  const int32_t row = list != nullptr ? list->decided : kxUiSelectListApp::kCancelled;
  DeleteCharaWindow();
  if (static_cast<uint32_t>(row) < 0xFFFFFFFEu) {
    charaIndex_ = row;
    GetCustomizeSelection()->SelectChara(row);
    RebuildLists();
    state_ = kTop;
    ClearListWindow();
  } else {
    state_ = savedState_;
  }
}

void kxUiCustomize::UpdateDisplay() {
  Element(9, topRow_ == 0);
  Element(10, topRow_ != 0);
  Element(12, topRow_ != 0);
  Element(13, topRow_ == 0);
  for (int32_t i : {14, 28})
    if (kxUiAnm* anm = IsKindOf<kxUiAnm>(GetPart(i))) {
      anm->SetFrame(state_ == (i == 14 ? kTauntSlot : kVictorySlot) ? 1 : 0);
      anm->Hold();
    }
  for (int32_t i : {15, 29})
    if (kxUiAnm* anm = IsKindOf<kxUiAnm>(GetPart(i))) {
      anm->SetFrame(i == 15 ? tauntSlot_ : victorySlot_);
      anm->Hold();
    }
  Element(17, state_ == kTauntSlot);
  Element(18, state_ == kTauntSlot);
  Element(31, state_ == kVictorySlot);
  Element(32, state_ == kVictorySlot);
  Element(16, state_ == kTauntSlot);
  Element(30, state_ == kVictorySlot);
  for (int32_t k = 0; k < 3; ++k) {
    Element(25 + k, state_ >= kTauntItem && state_ <= kTauntEffect && tauntItem_ == k);
    Element(39 + k, state_ >= kVictoryItem && state_ <= kVictoryEffect && victoryItem_ == k);
  }
  for (int32_t i = kTextCursor0; i < kMedalWindow; ++i) Element(i, false);
  for (int32_t i = kMedalCursor0; i < kMedalOff0; ++i) Element(i, false);
  const int32_t row = listCursor_ - listTop_;
  if (currentList_ != nullptr && row >= 0) {
    if (IsListState() && !IsMedalState() && row < kVisibleRows) Element(kTextCursor0 + row, true);
    if (IsMedalState() && row < kMedalPlaces) Element(kMedalCursor0 + row, true);
    if (!IsElementShown(kMedalWindow))
      for (int32_t k = 0; k < kVisibleRows; ++k) Element(kTextBar0 + k, listTop_ + k < listSize_);
  }
  // Only the text of the current item row scrolls, and in a list only the
  // cursor's row.
  for (int32_t i = 0; i < kTextCount; ++i) {
    bool scroll = false;
    if (i >= 1 && i <= 3) scroll = state_ == kTauntItem && i - 1 == tauntItem_;
    if (i >= 4 && i <= 6) scroll = state_ == kVictoryItem && i - 4 == victoryItem_;
    if (i >= 8 && i <= 14) scroll = IsListState() && !IsMedalState() && listTop_ + i - 8 == listCursor_;
    if (texts_[i] != nullptr) texts_[i]->SetScrollEnable(scroll ? 1 : 0);
    scrolling_[i] = scroll;
  }
  static const char* const kTauntTitles[3] = {"customize_h009", "customize_h010", "customize_h011"};
  static const char* const kVictoryTitles[3] = {"customize_h013", "customize_h014", "customize_h015"};
  switch (state_) {
    case kTop: kxCmnMenuManager::SetTitleText("customize_h007"); break;
    case kTauntSlot: kxCmnMenuManager::SetTitleText("customize_h008"); break;
    case kTauntItem: kxCmnMenuManager::SetTitleText(kTauntTitles[tauntItem_]); break;
    case kVictorySlot: kxCmnMenuManager::SetTitleText("customize_h012"); break;
    case kVictoryItem: kxCmnMenuManager::SetTitleText(kVictoryTitles[victoryItem_]); break;
    default: break;
  }
}

// --- preview ---------------------------------------------------------------

void kxUiCustomize::StartPreview() {
  for (int32_t i : {kTitleIn, kTopName, kTopWindows}) PlayElement(i, -1.0f);
  if (IsElementShown(kMedalWindow) || IsElementShown(kTextWindow)) PlayElement(kListFrame, -1.0f);
  const bool taunt = TauntSide();
  const int32_t slot = taunt ? tauntSlot_ : victorySlot_;
  const int32_t charaId = GetCharaId();
  int32_t pose = records_ != nullptr ? records_->GetPose(charaId, taunt, slot) : 0;
  int32_t line = records_ != nullptr ? records_->GetLine(charaId, taunt, slot) : 0;
  const int32_t own = records_ != nullptr ? records_->GetSoundEffect(charaId, taunt, slot) : 0;
  int32_t effect = own;
  if (const kxCustomizeListItem* item = IsListState() ? ItemUnderCursor() : nullptr) {
    switch (state_) {
      case kTauntLine:
      case kVictoryLine: line = item->id; break;
      case kTauntPose:
      case kVictoryPose: pose = item->id; break;
      default: effect = item->id; break;
    }
  }
  kxCustomizeSelection* selection = GetCustomizeSelection();
  selection->firstAnimationId = taunt ? 546 + 3 * pose : 585 + pose;
  selection->lastAnimationId = taunt ? 547 + 3 * pose : 0;
  const std::string lineId =
      taunt ? kxCustomizeTauntLineId(charaId, line) : kxCustomizeVictoryLineId(charaId, line, lists_.lineSplit);
  std::snprintf(selection->lineTextId, sizeof selection->lineTextId, "%s", lineId.c_str());
  const int32_t clamped = std::clamp(effect, 0, kxCustomizeWorkingCopy::kMaxEffect);
  const bool earlier = previewEdit_.Holds(charaId, taunt, slot, clamped);
  if (effect == own || !earlier) {
    const kxCustomizeSlot* from = records_ != nullptr ? records_->GetSlot(charaId, taunt, slot) : nullptr;
    if (from != nullptr) previewEdit_.slot = *from;
    previewEdit_.chara = charaId;
    previewEdit_.isTaunt = taunt ? 1 : 0;
    previewEdit_.slotIndex = slot;
    previewEdit_.slot.effectId = static_cast<int16_t>(clamped);
    if (effect != own) kxCustomizeWorkingCopy::ApplyDefaultPlacement(&previewEdit_.slot, charaId, taunt, slot, clamped);
  }
  selection->letteringId = clamped;
  selection->kind = taunt ? 1 : 0;
  (taunt ? selection->tauntSlot : selection->victorySlot) = slot;
  CloseScreen(kPreviewScene);
}

void kxUiCustomize::CloseScreen(int32_t result) {
  SetResult(result);
  SetState(kCmnClosing);
  for (int32_t i : {kTitleIn, kTopName, kTopWindows}) PlayElement(i, -1.0f);
}

// --- reset -----------------------------------------------------------------

std::string kxUiCustomize::GetCurrentItemName() const {
  static const char* const kTaunt[3] = {"customize_t023", "customize_t024", "customize_t025"};
  static const char* const kVictory[3] = {"customize_t026", "customize_t027", "customize_t028"};
  switch (state_) {
    case kTop: return CzText(topRow_ == 0 ? "customize_t021" : "customize_t022");
    case kTauntSlot: return CzFormatNumber("customize_set_prov", tauntSlot_ + 1);
    case kVictorySlot: return CzFormatNumber("customize_set_win", victorySlot_ + 1);
    case kTauntItem: return CzText(kTaunt[tauntItem_]);
    case kVictoryItem: return CzText(kVictory[victoryItem_]);
    case kTauntLine:
    case kTauntPose:
    case kTauntEffect: return CzText(kTaunt[state_ - kTauntLine]);
    case kVictoryLine:
    case kVictoryPose:
    case kVictoryEffect: return CzText(kVictory[state_ - kVictoryLine]);
    default: return "";
  }
}

void kxUiCustomize::ResetCurrentToDefault() {
  if (records_ != nullptr) {
    const int32_t charaId = GetCharaId();
    auto resetField = [&](bool taunt, int32_t slot, int32_t row) {
      if (row == kLineRow) records_->ResetLine(charaId, taunt, slot);
      if (row == kPoseRow) records_->ResetPose(charaId, taunt, slot);
      if (row == kEffectRow) records_->ResetSoundEffect(charaId, taunt, slot);
    };
    switch (state_) {
      case kTop:
        for (int32_t i = 0; i < kxCustomizeWorkingCopy::kSlots; ++i) records_->ResetSlot(charaId, topRow_ == 0, i);
        break;
      case kTauntSlot: records_->ResetSlot(charaId, true, tauntSlot_); break;
      case kVictorySlot: records_->ResetSlot(charaId, false, victorySlot_); break;
      case kTauntItem: resetField(true, tauntSlot_, tauntItem_); break;
      case kVictoryItem: resetField(false, victorySlot_, victoryItem_); break;
      case kTauntLine:
      case kTauntPose:
      case kTauntEffect: resetField(true, tauntSlot_, state_ - kTauntLine); break;
      case kVictoryLine:
      case kVictoryPose:
      case kVictoryEffect: resetField(false, victorySlot_, state_ - kVictoryLine); break;
      default: break;
    }
  }
  kxSoundTestPlaySound(86);
  RefreshSlotTexts();
}

void kxUiCustomize::OpenQuestion(int32_t kind) {
  const std::string name = GetCurrentItemName();
  PushHeap();
  if (kind == kResetQuestion) {
    questionWindow_ = kxNew<kxUiSelectWindowApp>("kxUiSelectWindowApp@kxUiCustomize::Ctrl", 28, 0,
                                                 "kxUiSelectWindowApp@kxUiCustomize::Draw", 115, 0);
    if (questionWindow_ != nullptr) {
      questionWindow_->CreateDefault();
      const std::string text = CzFormat("customize_q001", name.c_str());
      questionWindow_->SetYesNoMessage(text.c_str(), 0, 0);
      if (kxUiSelectListApp* list = questionWindow_->GetList()) list->cursor = 0;
      questionWindow_->kxUiTransition::Open();
    }
  } else {
    notice_ = kxNew<kxUiDialogApp>("kxUiSelectWindowApp@kxUiCustomize::Ctrl", 28, 0,
                                   "kxUiSelectWindowApp@kxUiCustomize::Draw", 115, 0);
    if (notice_ != nullptr) {
      notice_->CreateDefault();
      notice_->SetOkButton();
      notice_->Open(CzFormat("customize_q002", name.c_str()).c_str(), 0);
    }
  }
  PopHeap();
  questionKind_ = (kind == kResetQuestion ? questionWindow_ != nullptr : notice_ != nullptr) ? kind : kNoQuestion;
  if (questionKind_ != kNoQuestion) kxSoundTestSetHelpLine(nullptr);
}

void kxUiCustomize::TakeQuestion() {
  if (questionKind_ == kResetQuestion) {
    if (!CzIsClosedTransition(questionWindow_)) return;
    const kxUiSelectListApp* list = questionWindow_ != nullptr ? questionWindow_->GetList() : nullptr;
    const bool yes = list != nullptr && list->decided == 0;
    DeleteQuestion();
    if (yes) {
      ResetCurrentToDefault();
      OpenQuestion(kResetNotice);
    }
    return;
  }
  if (!CzIsClosedTransition(notice_)) return;
  DeleteQuestion();
}

void kxUiCustomize::DeleteQuestion() {
  PushHeap();
  if (questionWindow_ != nullptr) kxDelete(questionWindow_);
  if (notice_ != nullptr) kxDelete(notice_);
  PopHeap();
  questionWindow_ = nullptr;
  notice_ = nullptr;
  questionKind_ = kNoQuestion;
}

void kxUiCustomize::DeleteCharaWindow() {
  if (charaWindow_ == nullptr) return;
  PushHeap();
  kxDelete(charaWindow_);
  PopHeap();
  charaWindow_ = nullptr;
}

void kxUiCustomize::OnClosed() {
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) CloseKeyHelp(menu);
  // The title strip, the top name, the slot windows and the list frame
  // play out first.
  for (int32_t i : {kTitleIn, kTopName, kTopWindows, kListFrame})
    if (!kxSoundTestAnmFinished(IsKindOf<kxUiAnm>(GetPart(i)))) return;
  for (int32_t i = 0; i < kTextCount; ++i) SetText(i, "");
  SetState(kCmnClosed);
}
