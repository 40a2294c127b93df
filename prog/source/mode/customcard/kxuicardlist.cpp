#include "mode/customcard/kxuicardlist.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "file/zokxfileaccess.h"
#include "kxframework.h"
#include "kxscreeninputmanager.h"
#include "memory/zokxmemory.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/customcard/kxuicarddetail.h"
#include "mode/customcard/kxuimedal.h"
#include "mode/customize/kxcustomizeselection.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/guide/kxuiguide.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/mainmode/kxuixowindow.h"
#include "mode/pause/kxpauseduelhooks.h"
#include "savedata/kxsaveachievement.h"
#include "savedata/kxsavedata.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "animation/zokxanmbase.h"
#include "model/zokxclump.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiclump.h"
#include "ui/kxuitransition.h"

namespace {

constexpr int32_t kCardListLayer = 5;
constexpr uint32_t kPurchaseMask = static_cast<uint32_t>(-0x2000C);
constexpr float kPurchaseDepth = -120.0f - 100.0f;
constexpr int32_t kSoundMove = 0, kSoundDecide = 1, kSoundCancel = 2, kSoundRefused = 5;
constexpr int32_t kLbKeyRow = 0, kRbKeyRow = 1;
constexpr int32_t kLbButton = 5, kRbButton = 4;

#define CL_MAIN "data/ui/customize/customize.tgbin"
#define CL_TXT "data/ui/customize/LANG/customize_txt.tgbin"
#define CL_CMN "data/ui/cmn/cmn.tgbin"
constexpr kxUiPartDesc kFrameRows[4] = {
    {CL_CMN, "dmy_cmn_title_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 0, 1, 0},
    {CL_MAIN, "dmy_customize_medal_list_top_name_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 0, 1, 0},
    {CL_MAIN, "dmy_customize_medal_list_top_window_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 0, 1,
     0},
    {CL_TXT, "customize_txt_sub_title01", "dmy_title", kxUiPartDesc::kAnm, 0, 0, 0, 1, 0},
};
constexpr kxUiPartDesc kKeyRows[4] = {
    {"data/ui/cmn/PLAT/cmn_key.tgbin", "cmn_key_#000", "dmy_l1", kxUiPartDesc::kAnm, 4, 0, 1, 1, 0},
    {"data/ui/cmn/PLAT/cmn_key.tgbin", "cmn_key_#000", "dmy_r1", kxUiPartDesc::kAnm, 4, 0, 1, 1, 0},
    {CL_CMN, "cmn_arrow00", "dmy_arrow_l", kxUiPartDesc::kAnm, 4, 0, 0, 1, 0},
    {CL_CMN, "cmn_arrow00", "dmy_arrow_r", kxUiPartDesc::kAnm, 4, 0, 0, 1, 0},
};
constexpr kxUiPartDesc kWindowRows[3] = {
    {CL_MAIN, "customize_list_window00", "dmy_window00", kxUiPartDesc::kAnm, 3, 0, 0, 1, 0},
    {CL_MAIN, "customize_list_window01", "dmy_window01", kxUiPartDesc::kAnm, 3, 0, 0, 1, 0},
    {CL_MAIN, "customize_list_window02", "dmy_window02", kxUiPartDesc::kAnm, 3, 0, 0, 1, 0},
};
constexpr kxUiPartDesc kCursorRows[1] = {
    {CL_MAIN, "customize_cursor00", "dmy_medal_01", kxUiPartDesc::kAnm, 1, 0, 0, 1, 0},
};
constexpr kxUiPartDesc kGaugeRows[2] = {
    {CL_MAIN, "customize_lv_gauge", "dmy_gauge", kxUiPartDesc::kAnm, 2, 0, 1, 1, 0},
    {CL_TXT, "customize_txt_lv", "dmy_lv", kxUiPartDesc::kAnm, 2, 0, 1, 1, 0},
};
#undef CL_MAIN
#undef CL_TXT
#undef CL_CMN

struct HelpOfName {
  const char* item;
  const char* text;
};
constexpr HelpOfName kSpecialHelp[] = {
    {"KXD_CUSTOM_CARD_ID_821", "customize_h040"}, {"KXD_CUSTOM_CARD_ID_822", "customize_h041"},
    {"KXD_CUSTOM_CARD_ID_823", "customize_h041"}, {"KXD_CUSTOM_CARD_ID_824", "customize_h041"},
    {"KXD_CUSTOM_CARD_ID_724", "customize_h042"}, {"KXD_CUSTOM_CARD_ID_185", "customize_h043"},
    {"KXD_CUSTOM_CARD_ID_222", "customize_h043"},
};
constexpr const char* kKindHelp[11] = {nullptr,          "customize_h022", "customize_h023", "customize_h018",
                                       "customize_h019", "customize_h020", nullptr,          "customize_h021",
                                       nullptr,          "customize_h021", "customize_h045"};

const char* HelpTextOf(const kxCustomCardItem& item) {
  for (const HelpOfName& row : kSpecialHelp)
    if (item.name == row.item) return row.text;
  return item.kind >= 0 && item.kind <= 10 ? kKindHelp[item.kind] : nullptr;
}

kxUiAnm* AsAnm(kxUiObject* element) { return static_cast<kxUiAnm*>(element); }

// The icon number of a logical button for the controller in use.
int32_t KeyIconOf(int32_t button) {
  const kxUiManager* manager = kxFramework::Get().uiManager;
  return manager != nullptr ? manager->GetKeyIconNumber(button, 0, 1, -1, -1, 1, 0, nullptr) : 0;
}

void SetAnmModelPattern(kxUiAnm* anm, int32_t pattern) {
  zokxAnmCore* player = anm != nullptr ? anm->GetPlayer() : nullptr;
  if (player == nullptr) return;
  for (zokxAnmEntry& entry : player->entries)
    if (entry.clump != nullptr) entry.clump->SetModelPattern(static_cast<uint32_t>(pattern));
}

bool IsClosedWindow(const kxUiSelectWindowApp* window) {
  return window == nullptr || window->GetPhase() == kxUiTransition::kClosed;
}

int32_t ChosenRow(const kxUiSelectWindowApp* window) {
  const kxUiSelectListApp* list = window != nullptr ? window->GetList() : nullptr;
  return list != nullptr ? list->decided : kxUiSelectListApp::kCancelled;
}

std::string ModelCodeOf(int32_t charaId) {
  const char* code = GetCharaCode(charaId);
  return NormalizeModelCode(code != nullptr ? code : "").c_str();
}

kxUiScrollFontApp* MakeText(kxUiObject* parent, const char* node, int32_t anchor, bool bit4, float x, float y,
                            float z) {
  kxUiScrollFontApp* text = ZOKX_NEW kxUiScrollFontApp();
  if (text == nullptr) return nullptr;
  text->CreateDefault(0, kCardListLayer);
  // (x, y) from the node it follows; without one, on the screen.
  text->followOffset = zokxVector2(x, y);
  text->SetPosition(x, y, z);
  if (parent != nullptr) text->Setup(parent, node, nullptr, nullptr, 0, 1);
  text->SetScrollEnable(0);
  text->SetFrameVisible(0);
  if (kxUiFontApp* font = text->GetText()) {
    font->SetAnchor(anchor);
    font->SetRubySpace(bit4 ? 1 : 0);
  }
  return text;
}

}  // namespace

kxUiCardList::kxUiCardList() : kxUiCmnBase("kxUiCardList::Ctrl", 28, 0, "kxUiCardList::Draw", 115, 0) {}

kxUiCardList::~kxUiCardList() {
  // Twice: the second call finds the index unchanged, so the changed flag
  // ends cleared.
  GetCustomizeSelection()->SelectChara(charaIndex);
  GetCustomizeSelection()->SelectChara(charaIndex);
  kxUiCardList::ReleaseAll();
}

const kxCustomCardItem* kxUiCardList::ItemAt(int32_t slot) const {
  const kxUiMedal* medal = GetMedal(slot);
  return medal != nullptr ? medal->GetItem() : nullptr;
}

void kxUiCardList::SetText(int32_t text, const std::string& value) {
  texts_[text] = value;
  if (fonts_[text] != nullptr) fonts_[text]->SetText(value.c_str());
}

void kxUiCardList::Reset() {
  ResetState();
  charaCount = GetCustomizeCharaCount();
  charaWrap = true;
  charaIndex = std::max(GetCustomizeSelection()->charaIndex, 0);
  grid = kxCardListCursor{};
  cursorWrap = false;
  medalCount = kCardListMedals;
  BuildLayout();
  BuildTexts();
  SetState(kCharaWindow);
}

void kxUiCardList::BuildLayout() {
  frame_.CreateParts(kFrameRows, 4, nullptr, 0, nullptr);
  kxUiObject* nameRow = frame_.GetPart(1);
  kxUiObject* windowRow = frame_.GetPart(2);
  keys_.CreateParts(kKeyRows, 4, nullptr, 0, &nameRow);
  windows_.CreateParts(kWindowRows, 3, nullptr, 0, &windowRow);
  kxUiObject* window00 = windows_.GetPart(0);
  kxUiObject* window02 = windows_.GetPart(2);
  cursorFrame_.CreateParts(kCursorRows, 1, nullptr, 0, &window00);
  gauge_.CreateParts(kGaugeRows, 2, nullptr, 0, &window02);
  PushHeap();
  goldWindow_ = new kxUiXoWindow(kCardListLayer);
  PopHeap();
  if (goldWindow_ != nullptr) {
    goldWindow_->Load(kxUiXoWindow::kFile, kxUiXoWindow::kNode);
    elements.Add(goldWindow_);
    if (window00 != nullptr) goldWindow_->AttachTo(window00, "dmy_xooint_window", "matrix", 1);
    goldWindow_->CreateText();
    const zokxVector3 offset(1100.0f, 50.0f, -0.25f);
    goldWindow_->SetOffset(&offset);
  }
}

void kxUiCardList::BuildTexts() {
  kxUiObject* window00 = windows_.GetPart(0);
  kxUiObject* window01 = windows_.GetPart(1);
  PushHeap();
  fonts_[kCharaName] = MakeText(frame_.GetPart(1), "dmy_txt_title", 4, false, 0, 0, -15);
  fonts_[kListTitle] = MakeText(window00, "dmy_txt_title", 4, true, 0, -4, -15);
  fonts_[kItemName] = MakeText(window01, "dmy_txt_title", 4, true, 0, -4, -15);
  fonts_[kDescription] = MakeText(window01, "dmy_txt_message00", 4, false, 0, 0, -15);
  fonts_[kState] = MakeText(window01, "dmy_txt_message00", 7, true, 160, 75, -15);
  messageFont_ = MakeText(window01, "dmy_txt_message00", 1, true, -170, 75, -15);
  PopHeap();
  if (messageFont_ != nullptr) messageFont_->SetScrollEnable(1);
  SetText(kListTitle, kxGetText("customize_t019"));
}

void kxUiCardList::ReleaseAll() {
  DeleteSubWindow();
  PushHeap();
  if (confirmWindow != nullptr) kxDelete(confirmWindow);
  confirmWindow = nullptr;
  for (kxUiScrollFontApp*& font : fonts_) {
    if (font != nullptr) zokxDestroy(font);
    font = nullptr;
  }
  if (messageFont_ != nullptr) zokxDestroy(messageFont_);
  messageFont_ = nullptr;
  if (pointer_ != nullptr) zokxDestroy(pointer_);
  pointer_ = nullptr;
  PopHeap();
  medalGroup_.ReleaseAll();
  for (kxUiMedal*& medal : medals) medal = nullptr;
  pictureGroup_.ReleaseAll();
  gauge_.ReleaseAll();
  cursorFrame_.ReleaseAll();
  windows_.ReleaseAll();
  keys_.ReleaseAll();
  frame_.ReleaseAll();
  kxUiCmnBase::ReleaseAll();
  goldWindow_ = nullptr;
  pictureFiles_.ReleaseAll();
}

void kxUiCardList::Ctrl() {
  kxUiCmnBase::Ctrl();
  for (kxUiObjectBaseForStory* group :
       {&frame_, &keys_, &windows_, &cursorFrame_, &medalGroup_, &gauge_, &pictureGroup_})
    group->CtrlAll();
  // The LB and RB icons show the buttons of the controller in use.
  SetAnmModelPattern(AsAnm(keys_.GetPart(kLbKeyRow)), KeyIconOf(kLbButton));
  SetAnmModelPattern(AsAnm(keys_.GetPart(kRbKeyRow)), KeyIconOf(kRbButton));
  for (kxUiScrollFontApp* font : fonts_)
    if (font != nullptr) font->Ctrl();
  if (messageFont_ != nullptr) messageFont_->Ctrl();
  if (goldWindow_ != nullptr) goldWindow_->Refresh();
  // The character, detail and purchase windows run on their own tasks.
}

void kxUiCardList::Draw() {
  kxUiCmnBase::Draw();
  for (kxUiObjectBaseForStory* group : {&frame_, &keys_, &windows_, &cursorFrame_, &medalGroup_, &gauge_})
    group->RequestDrawAllParts();
  if (!loading) pictureGroup_.RequestDrawAllParts();
  for (kxUiScrollFontApp* font : fonts_)
    if (font != nullptr) font->Draw();
  if (messageFont_ != nullptr) messageFont_->Draw();
}

void kxUiCardList::RequestOpenClose(int32_t kind) { kxUiCmnBase::RequestOpenClose(kind); }

void kxUiCardList::UpdateState() {
  if (state == kCharaWindow) {
    RunCharaWindow();
  } else if (state == kLeaving) {
    RunLeaving();
  } else {
    kxUiCmnBase::UpdateState();
  }
}

void kxUiCardList::KeyHelpForGrid() {
  kxUiKeyHelpApp* bar = kxSoundTestKeyHelp();
  kxCmnMenuManager* manager = kxCmnMenuManager::Get();
  if (bar == nullptr) return;
  bar->SetEnable(1);
  if (manager != nullptr) manager->SetKeyHelp(kxCmnMenuManager::kKeyBack, 1);
  bar->AddKey(2, kxGetText("customize_t010"));
  bar->AddKey(3, kxGetText("cmn_chara_select"));
  bar->AddKey(29, kxGetText("customize_t030"));
  bar->dirty = 1;
  bar->Refresh();
}

void kxUiCardList::KeyHelpForSubWindow() {
  kxUiKeyHelpApp* bar = kxSoundTestKeyHelp();
  if (bar == nullptr) return;
  bar->SetEnable(1);
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get())
    manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
  bar->Refresh();
}

void kxUiCardList::OpenCharaWindow() {
  PushHeap();
  subWindow = OpenCustomizeCharaWindow(charaIndex);
  PopHeap();
  KeyHelpForSubWindow();
  if (kxUiKeyHelpApp* bar = kxSoundTestKeyHelp())
    bar->SetDepth(subWindow != nullptr ? subWindow->GetPosition().z : -1.0f);
  subMode = kCharaSelect;
  subWindowActive = true;
}

void kxUiCardList::DeleteSubWindow() {
  if (subWindow == nullptr) return;
  PushHeap();
  kxDelete(subWindow);
  PopHeap();
  subWindow = nullptr;
}

void kxUiCardList::RunCharaWindow() {
  if (subWindow == nullptr) {
    OpenCharaWindow();
    if (subWindow == nullptr) return;
  }
  if (!IsClosedWindow(subWindow)) return;
  const int32_t row = ChosenRow(subWindow);
  if (row == kxUiSelectListApp::kNothing) return;
  DeleteSubWindow();
  subMode = kGrid;
  subWindowActive = false;
  if (row != kxUiSelectListApp::kCancelled) {
    charaIndex = row;
    SetState(kCmnOpening);
    LoadPictures(firstLoad ? 1 : 0);
    firstLoad = false;
    skipHelpOnce = false;
    grid.cursor = 0;
    firstOpen = true;
    KeyHelpForGrid();
    return;
  }
  SetState(kLeaving);
  KeyHelpForSubWindow();
  if (kxPauseDuelMode() == kGuideDuelMode)
    if (kxCmnMenuManager* manager = kxCmnMenuManager::Get()) manager->GuideTalk(kLeaveGuideKey);
}

void kxUiCardList::RunLeaving() {
  if (!IsClosedWindow(subWindow)) return;
  const kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
  kxUiGuide* guide = menu != nullptr ? menu->GetGuide() : nullptr;
  if (kxCmnMenuManager::IsGuideTalking(guide)) {
    const uint32_t pressed = kxSoundTestTriggered();
    if ((pressed & (kSkipBit | kxGetDecideButton() | kxGetCancelButton())) == 0) return;
    guide->Hide();
  }
  SetState(kCmnClosed);
}

void kxUiCardList::LoadPictures(int32_t afterLoad) {
  pictureGroup_.ReleaseAll();
  picture_.clear();
  pictureFiles_.ReleaseAll();
  charaId = GetCustomizeCharaId(charaIndex);
  const std::string model = ModelCodeOf(charaId);
  char path[160];
  std::snprintf(path, sizeof path, kPictureFormat, model.c_str());
  if (zokxFileExists(path)) pictureFiles_.AddFile(path);
  std::snprintf(path, sizeof path, kCostumeFormat, model.c_str(), "");
  if (zokxFileExists(path)) pictureFiles_.AddFile(path);
  kxGame::ShowLoadingIcon();
  loading = true;
  openAfterLoad = afterLoad;
  if (afterLoad == 0) SetState(kCmnOpening);
}

void kxUiCardList::RefreshChara() {
  charaId = GetCustomizeCharaId(charaIndex);
  const char* name = GetCharaShortNameTextById(charaId);
  SetText(kCharaName, name != nullptr ? name : "");
  std::snprintf(pictureFile, sizeof pictureFile, kPictureFormat, ModelCodeOf(charaId).c_str());
  RebuildMedals();
  MoveCursorFrame();
  RefreshPanel();
}

void kxUiCardList::OnOpening() {
  if (!loading) {
    kxUiCmnMenu* menu = kxSoundTestCmnMenu();
    if (menu != nullptr) {
      OpenKeyHelp(menu);
      OpenWindow(menu);
    }
    if (!frame_.AreAllPartsFinished()) return;
    if (pointer_ == nullptr) {
      PushHeap();
      pointer_ = ZOKX_NEW kxUiListPointer();
      PopHeap();
      if (pointer_ != nullptr) {
        pointer_->SetRowSize(50.0f, 50.0f);
        kxUiAnm* window00 = AsAnm(windows_.GetPart(0));
        char node[32];
        for (int32_t i = 0; i < kCardListMedals; ++i) {
          std::snprintf(node, sizeof node, "dmy_medal_%02d", i + 1);
          zokxMatrix44 at;
          if (window00 != nullptr && window00->GetNodeWorldMatrix(&at, zokxChunkKey::Make(node)) != 0)
            pointer_->SetRowPosition(at.m[0][3], at.m[1][3], i);
        }
        pointer_->ComputeBounds();
        pointer_->indexRecord = &pointerIndex_;
        pointer_->windowRecord = &pointerRow_;
      }
    }
    kxUiCmnBase::OnOpening();
    return;
  }
  if (pictureFiles_.IsLoaded() == 0) return;
  kxGame::HideLoadingIcon();
  loading = false;
  RefreshChara();
  firstLoad = false;
  frame_.SetAllPartsVisible(1);
  if (openAfterLoad != 0) {
    frame_.PlayAllParts(0);
  } else if (firstOpen) {
    frame_.PlayAllParts(0);
  } else {
    frame_.PlayPart(2, 0);
  }
  firstOpen = false;
}

void kxUiCardList::RebuildMedals() {
  medalGroup_.ReleaseAll();
  for (kxUiMedal*& medal : medals) medal = nullptr;
  kxUiObject* window00 = windows_.GetPart(0);
  char node[32];
  for (int32_t i = 0; i < kCardListMedals; ++i) {
    PushHeap();
    kxUiMedal* medal = new kxUiMedal(kCardListLayer);
    PopHeap();
    if (medal == nullptr) continue;
    medal->Load(kxUiMedal::kFile, kxUiMedal::kNode);
    std::snprintf(node, sizeof node, "dmy_medal_%02d", i + 1);
    if (window00 != nullptr) medal->AttachTo(window00, node, "matrix", 1);
    medalGroup_.Add(medal);
    medals[i] = medal;
  }
  charaId = GetCustomizeCharaId(charaIndex);
  const char* code = GetCharaCode(charaId);
  const std::vector<const kxCustomCardItem*> items = kxCardListFill(code != nullptr ? code : "");
  int32_t count = 0;
  for (const kxCustomCardItem* item : items) {
    kxUiMedal* medal = medals[count];
    if (medal != nullptr) {
      medal->Show(item);
      medal->inUse = true;
    }
    ++count;
  }
  medalCount = count;
  cursorWrap = false;
  if (count != 0 && grid.cursor >= count) {
    grid.cursor = count - 1;
    MoveCursorFrame();
  }
  pointerIndex_.count = count;
  pointerRow_.count = count;
}

void kxUiCardList::MoveCursorFrame() {
  kxUiAnm* cursorPart = AsAnm(cursorFrame_.GetPart(0));
  kxUiObject* window00 = windows_.GetPart(0);
  if (cursorPart == nullptr || window00 == nullptr) return;
  char node[32];
  std::snprintf(node, sizeof node, "dmy_medal_%02d", grid.cursor + 1);
  cursorPart->AttachTo(window00, node, "matrix", 1);
}

kxCardListMedalState kxUiCardList::GetMedalState(int32_t slot) const {
  return kxCardListGetMedalState(ItemAt(slot), kxUiXoWindow::GetGold());
}

void kxUiCardList::ShowPicture(const char* file, const std::string& node) {
  pictureGroup_.ReleaseAll();
  picture_ = node;
  kxUiObject* window01 = windows_.GetPart(1);
  PushHeap();
  kxUiClump* element = new kxUiClump(kCardListLayer);
  PopHeap();
  if (element == nullptr) return;
  element->Load(file, node.c_str());
  if (window01 != nullptr) element->AttachTo(window01, "dmy_image", "matrix", 1);
  pictureGroup_.Add(element);
}

void kxUiCardList::RefreshPanel() {
  const kxCustomCardParam* table = kxCustomCardParam::Get();
  const kxCustomCardItem* item = ItemAt(grid.cursor);
  if (table == nullptr || item == nullptr) return;
  kxCustomCardMarkSeen(item->info.id);
  std::string name;
  table->GetItemNameText(name, item->name.c_str(), true, false, false);
  SetText(kItemName, name);
  static const char* const kSuffix[] = {"_a", "_b", "_c", "_d", "_e", "_f", "_g"};
  const int32_t n = item->GetNumber();
  const char* suffix = n >= 0 && n < 7 ? kSuffix[n] : "";
  const std::string model = ModelCodeOf(charaId);
  char costumeFile[160];
  std::snprintf(costumeFile, sizeof costumeFile, kCostumeFormat, model.c_str(), "");
  switch (item->kind) {
    case kCustomCardColour: {
      char node[96];
      std::snprintf(node, sizeof node, "medal_img_costume_%s_normal_%dp", model.c_str(), n + 3);
      ShowPicture(costumeFile, node);
      break;
    }
    case kCustomCardCostume: {
      std::string node = "medal_img_costume_" + model;
      if (item->info.kind == 3) {
        node += "_ex";
        node += item->info.charaId == 20 && item->variation == "F" ? kSuffix[1] : kSuffix[0];
      } else {
        node += suffix;
      }
      ShowPicture(costumeFile, node);
      break;
    }
    case kCustomCardTaunt: ShowPicture(pictureFile, "medal_img_provocation_" + model + suffix); break;
    case kCustomCardWinPose: ShowPicture(pictureFile, "medal_img_victory_" + model + suffix); break;
    case kCustomCardLettering: ShowPicture("data/ui/customize/img_medal/medal_img_gion.tgbin", "medal_img_gion"); break;
    case kCustomCardWord:
    case kCustomCardSpecial:
    case kCustomCardPlayerTitle:
      ShowPicture("data/ui/customize/img_medal/medal_img_word.tgbin", "medal_img_word");
      break;
    default: break;
  }
  const char* description = kxGetTextByHash(item->info.subTextHash);
  SetText(kDescription, description != nullptr ? description : "");
  windows_.SetPartVisible(2, 1);
  gauge_.SetAllPartsVisible(0);
  message_.clear();
  const kxCardListMedalState cursorState = GetMedalState(grid.cursor);
  std::string stateText;
  if (cursorState.soldOut) {
    stateText = kxGetText("customize_t029");
  } else if (item->info.kind == 6) {
    message_ = kxGetText("main_mode_h010");
  } else if (cursorState.locked) {
    message_ = kxGetText("online_mission_sys_021");
  } else {
    zokxString price;
    kxTextFormat(price, kxGetText("unit_num_gold"), "%d", item->info.shopValueB);
    stateText = price.c_str();
  }
  SetText(kState, stateText);
  if (messageFont_ != nullptr) messageFont_->SetText(message_.c_str());
  for (int32_t slot = 0; slot < medalCount; ++slot) {
    kxUiMedal* medal = medals[slot];
    if (medal == nullptr || !medal->inUse) continue;
    const kxCardListMedalState s = GetMedalState(slot);
    medal->SetDarken(s.tooDear ? 0.4f : 0.0f);
    medal->SetMarkShown(kxUiMedal::kOff, s.locked);
    medal->SetMarkShown(kxUiMedal::kLock, s.locked);
    const bool effect = s.soldOut && slot == grid.cursor;
    medal->SetMarkShown(kxUiMedal::kEffect, effect);
    if (effect) medal->ReplayEffect();
  }
  if (skipHelpOnce) {
    skipHelpOnce = false;
    return;
  }
  if (const char* help = HelpTextOf(*item)) {
    help_ = help;
    kxCmnMenuManager::SetTitleText(help);
  }
}

void kxUiCardList::HandleCursorMove(int32_t from) {
  if (medalCount <= 0) return;
  if (kxUiMedal* old = GetMedal(from); old != nullptr && old->inUse) old->SetMarkShown(kxUiMedal::kNew, false);
  if (grid.cursor == from) return;
  kxSoundTestPlaySound(kSoundMove);
  MoveCursorFrame();
  RefreshPanel();
}

void kxUiCardList::ChangeChara(int32_t step) {
  kxSoundTestPlaySound(kSoundMove);
  if (kxUiAnm* key = AsAnm(keys_.GetPart(step < 0 ? kLbKeyRow : kRbKeyRow))) {
    key->SetTime(0);
    key->PlayTo(key->GetEndTime());
    key->Play();
  }
  charaIndex = kxCardListWrapChara(charaIndex, step, charaCount);
  LoadPictures(0);
}

void kxUiCardList::OpenPurchaseWindow() {
  PushHeap();
  confirmWindow = kxNew<kxUiSelectWindowApp>("kxUiSelectWindowApp::Ctrl", 28, kPurchaseMask,
                                             "kxUiSelectWindowApp::Draw", 115, kPurchaseMask);
  PopHeap();
  if (confirmWindow == nullptr) return;
  confirmWindow->CreateDefault();
  confirmWindow->kxUiTransition::Open();
  confirmWindow->SetYesNoMessage("gallery_shop_sys001", 0, 1);
  if (kxUiSelectListApp* list = confirmWindow->GetList()) list->cursor = 0;
  const zokxVector3 at = confirmWindow->GetPosition();
  confirmWindow->SetPosition(at.x, at.y, kPurchaseDepth);
  if (kxUiKeyHelpApp* bar = kxSoundTestKeyHelp()) {
    // A bar on its way in or shown starts its opening again from the first
    // entry, so that it fades in over the window with the window's keys.
    const int32_t phase = bar->GetPhase();
    if (phase == kxUiTransition::kOpening || phase == kxUiTransition::kOpened)
      bar->RequestPhase(kxUiTransition::kOpening);
    bar->SetEnable(1);
    if (kxCmnMenuManager* manager = kxCmnMenuManager::Get())
      manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyCancel, 1);
    bar->SetDepth(kPurchaseDepth);
    bar->Refresh();
  }
  subMode = kPurchase;
}

void kxUiCardList::RunPurchase() {
  if (confirmWindow == nullptr) {
    subMode = kGrid;
    return;
  }
  if (!IsClosedWindow(confirmWindow)) return;
  const kxCustomCardItem* item = ItemAt(grid.cursor);
  if (ChosenRow(confirmWindow) == 0 && GetMedal(grid.cursor) != nullptr && item != nullptr) {
    kxCustomCardAddOwned(item->info.id);
    if (item->info.shopValueB > 0) {
      if (goldWindow_ != nullptr) {
        goldWindow_->AddGold(-item->info.shopValueB);
      } else if (kxSaveData* save = GetSaveData()) {
        // Without the window the owned gold still pays, never below 0.
        save->collection.gold = static_cast<uint32_t>(std::max(kxUiXoWindow::GetGold() - item->info.shopValueB, 0));
      }
    }
    GetMedal(grid.cursor)->SetMarkShown(kxUiMedal::kGet, true);
    RefreshPanel();
    ReportCollection();
    if (subWindow != nullptr) subWindow->kxUiTransition::Close();
  }
  PushHeap();
  kxDelete(confirmWindow);
  PopHeap();
  confirmWindow = nullptr;
  subMode = kGrid;
  KeyHelpForGrid();
}

void kxUiCardList::OpenDetailWindow() {
  const kxCustomCardItem* item = ItemAt(grid.cursor);
  PushHeap();
  subWindow = kxOpenCardDetailWindow(item, charaId);
  PopHeap();
  // A list that comes out empty opens no window: the grid keeps its input.
  if (subWindow == nullptr) return;
  subMode = kDetail;
  subWindowActive = true;
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) CloseWindow(menu);
}

void kxUiCardList::OnOpen() {
  if (!IsInputEnabled()) return;
  if (subMode == kPurchase) {
    RunPurchase();
    return;
  }
  if (subWindowActive) {
    if (subMode == kCharaSelect && subWindow != nullptr) {
      const int32_t row = ChosenRow(subWindow);
      if (row != kxUiSelectListApp::kNothing) {
        if (row != kxUiSelectListApp::kCancelled) {
          charaIndex = row;
          LoadPictures(0);
        }
        subWindow->kxUiTransition::Close();
        subMode = kGrid;
      }
    }
    if (IsClosedWindow(subWindow)) {
      DeleteSubWindow();
      KeyHelpForGrid();
      subMode = kGrid;
      subWindowActive = false;
      RefreshPanel();
      if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) OpenWindow(menu);
    }
    return;
  }
  uint32_t repeat = kxSoundTestRepeat();
  uint32_t pressed = kxSoundTestTriggered();
  const uint32_t triggered = pressed;
  if (pointer_ != nullptr && medalCount > 0) {
    pointerIndex_.value = grid.cursor;
    pointerRow_.value = grid.cursor;
    const int32_t before = grid.cursor;
    if (pointer_->Update() != 0 && pointerIndex_.value != before && pointerIndex_.value < medalCount) {
      grid.cursor = pointerIndex_.value;
      HandleCursorMove(before);
    }
    if (pointer_->clicked >= 0) pressed |= kxGetDecideButton();
  }
  if (kxScreenInputManager* screen = kxFramework::Get().screenInput) {
    if (screen->IsActive() != 0 && screen->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0) {
      kxUiObject* frameRow = frame_.GetPart(1);
      if (screen->IsInAreaScaled(kPointerLayout, "ButtonLB", frameRow, 1.0f, 1.15f) >= 0) repeat |= kRepeatLb;
      if (screen->IsInAreaScaled(kPointerLayout, "ButtonRB", frameRow, 1.0f, 1.15f) >= 0) repeat |= kRepeatRb;
    }
  }
  if (kxSoundTestCancel(pressed)) {
    kxSoundTestPlaySound(kSoundCancel);
    if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
      CloseKeyHelp(menu);
      CloseWindow(menu);
    }
    SetDoneFlag(1);
    SetResult(0);
    frame_.PlayAllParts(1);
    SetState(kCharaWindow);
  } else if ((pressed & kDetailBit) != 0) {
    OpenDetailWindow();
  } else if ((pressed & kCharaBit) != 0) {
    OpenCharaWindow();
  } else if (kxSoundTestDecide(pressed)) {
    if (CanBuy(grid.cursor)) {
      kxSoundTestPlaySound(kSoundDecide);
      OpenPurchaseWindow();
    } else {
      kxSoundTestPlaySound(kSoundRefused);
    }
  } else if ((repeat & (kRepeatLb | kRepeatRb)) != 0) {
    ChangeChara((repeat & kRepeatLb) != 0 ? -1 : 1);
  } else {
    int32_t d = 0;
    if ((repeat & kxCardListCursor::kUp) != 0) {
      d = -kCardListColumns;
    } else if ((repeat & kxCardListCursor::kDown) != 0) {
      d = kCardListColumns;
    } else if ((repeat & kxCardListCursor::kRight) != 0) {
      d = 1;
    } else if ((repeat & kxCardListCursor::kLeft) != 0) {
      d = -1;
    }
    const int32_t from = grid.cursor;
    if (d != 0 && grid.Move(d, medalCount, triggered)) HandleCursorMove(from);
  }
}

void kxUiCardList::OnClosed() {
  if (frame_.AreAllPartsFinished()) SetState(kCmnClosed);
}
