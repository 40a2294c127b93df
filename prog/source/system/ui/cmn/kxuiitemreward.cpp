#include "system/ui/cmn/kxuiitemreward.h"

#include "kxkernelmemory.h"
#include "memory/zokxmemory.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"

KX_IMPLEMENT_TYPEINFO(kxSceneItemRewardChangeParam, "kxSceneItemRewardChangeParam", kxSceneChangeParamBase);

namespace {

constexpr const char* kTitleIds[] = {
    "reward_item", "reward_medal",         "reward_medal_grow",      "reward_medal_combine",
    "reward_item", "reward_cs_bonus_item", "reward_cs_bonus_word",   "reward_item",
    "reward_item", "reward_item",          "campaign_event_sys_066",
};
constexpr int32_t kTitleCount = static_cast<int32_t>(sizeof kTitleIds / sizeof kTitleIds[0]);

// The icon's frame: the medal kinds show the second one.
constexpr int32_t kMedalIconTime = 100;
// The item name's scrolling area and the gap between its repeats, in
// character cells.
constexpr float kItemNameWidth = 700.0f;
constexpr uint32_t kItemNameGap = 15;
constexpr int32_t kItemNamePreset = 2;

struct TextPlace {
  int32_t anchor;
  const char* node;
};
constexpr TextPlace kTitlePlace{4, "dmy_txt_getwindow00_title"};
constexpr TextPlace kMessagePlace{4, "dmy_txt_getwindow00_txt"};
constexpr TextPlace kItemPlace{4, "dmy_txt_getwindow00_item"};
constexpr TextPlace kGetPlace{7, "dmy_txt_getwindow_get"};
constexpr const char* kIconAttachNode = "dmy_getwindow_icon_big";

}  // namespace

// The phase table's operations call the window's own.
class kxUiItemRewardPhases {
 public:
  using W = kxUiItemReward;
  static const kxStateTableEntry kEntries[4];
};

const kxStateTableEntry kxUiItemRewardPhases::kEntries[4] = {
    {W::kOpening, &W::PhaseCall<W, &W::OpenWindow>, &W::AdvanceWhenWindowDone, nullptr, nullptr},
    {W::kShown, &W::PhaseCall<W, &W::ShowConfirmKey>, &W::WaitConfirm, nullptr, nullptr},
    {W::kClosing, &W::CloseWindow, &W::AdvanceWhenWindowDone, nullptr, nullptr},
    {W::kClosed, nullptr, nullptr, nullptr, nullptr},
};

kxUiItemReward::kxUiItemReward() : kxUiRewardWindow(kxUiItemRewardPhases::kEntries, 4) {}

kxUiItemReward::kxUiItemReward(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                               int32_t drawPriority, uint32_t drawMask)
    : kxUiRewardWindow(kxUiItemRewardPhases::kEntries, 4, ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority,
                       drawMask) {}

kxUiItemReward::~kxUiItemReward() { Release(); }

const char* kxUiItemReward::GetTitleId(int32_t kind) { return kind >= 0 && kind < kTitleCount ? kTitleIds[kind] : ""; }

void kxUiItemReward::ClearPartPointers() {
  ClearBasePointers();
  itemName = nullptr;
  icon = nullptr;
  title = message = itemLine = getLine = nullptr;
}

void kxUiItemReward::ReleaseParts() {
  PushHeap();
  if (itemName != nullptr) {
    children.remove(itemName);
    kxDelete(itemName);
  }
  PopHeap();
  elements.Clear();
  ClearPartPointers();
}

void kxUiItemReward::Release() {
  kxUiRewardWindow::Release();
  ClearPartPointers();
}

void kxUiItemReward::Start() {
  ReleaseParts();
  window = elements.CreateAnm(kFile, kWindowNode, kLayer);

  struct Slot {
    kxUiFontApp** text;
    const TextPlace* place;
  };
  const Slot slots[] = {
      {&title, &kTitlePlace}, {&message, &kMessagePlace}, {&itemLine, &kItemPlace}, {&getLine, &kGetPlace}};
  for (const Slot& slot : slots) {
    PushHeap();
    kxUiFontApp* text = kxUiFontApp::CreateText(-1, kLayer, -1);
    PopHeap();
    *slot.text = text;
    if (text == nullptr) continue;
    elements.Add(text);
    text->SetAnchor(slot.place->anchor);
    text->SetLineAlign(1);
    text->Setup(window, slot.place->node, "matrix", 1);
  }
  if (message != nullptr && message->GetRuby() == 0) message->SetOffset(zokxVector3(0.0f, 12.0f, 0.0f));

  PushHeap();
  itemName = kxNew<kxUiScrollFontApp>();
  if (itemName != nullptr) children.push_back(itemName);
  PopHeap();
  if (itemName != nullptr) {
    itemName->CreatePreset(kItemNamePreset);
    itemName->areaWidth = kItemNameWidth;
    itemName->SetScrollSpeed(0, 0);
    itemName->SetScrollEnable(1);
    itemName->gap = kItemNameGap;
    if (kxUiFontApp* text = itemName->GetText()) {
      const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
      text->SetColor(black, 1);
    }
    itemName->Setup(window, kItemPlace.node, nullptr, nullptr, 1, 1);
  }

  FinishStart();
}

void kxUiItemReward::ApplyKind(int32_t newKind) {
  kind = newKind;
  if (icon == nullptr) icon = elements.CreateAnm(kFile, kIconNode, kLayer);
  if (icon != nullptr) {
    icon->SetTime(kind >= 1 && kind <= 3 ? kMedalIconTime : 0);
    icon->AttachTo(window, kIconAttachNode, "matrix", 0);
  }
  if (title != nullptr) title->SetText(kxGetText(GetTitleId(kind)));
}

void kxUiItemReward::SetContent(const kxUiItemRewardContent& content) {
  Start();
  ApplyKind(content.kind);
  if (content.message != nullptr && message != nullptr) message->SetText(content.message);
  if (content.itemName != nullptr && itemName != nullptr) itemName->SetText(content.itemName);
  if (content.secondLine != nullptr && getLine != nullptr) getLine->SetText(content.secondLine);
}

void kxUiItemReward::SetKind(const int32_t* newKind) {
  Start();
  ApplyKind(newKind != nullptr ? *newKind : 0);
}

void kxUiItemReward::CreateKeyHelp() {
  // Hidden until the window is shown.
  if (kxUiKeyHelpApp* bar = CreateOwnKeyHelp()) bar->SetEnable(0);
}

void kxUiItemReward::OpenWindow() {
  OpenWindowAndKeyHelp(depth);
  PlaySound(kOpenSound);
}

void kxUiItemReward::ShowConfirmKey() {
  if (keyHelp == nullptr) return;
  keyHelp->SetEnable(1);
  keyHelp->AddPreset(5);  // "MSG_OK"
}

// ---- kxSceneItemReward

kxUiRewardWindow* kxSceneItemReward::MakeWindow() {
  return ZOKX_NEW kxUiItemReward("kxUiItemReward::Ctrl", 28, 0xfffdfff4u, "kxUiItemReward::Draw", 115, 0xfffdfff4u);
}

void kxSceneItemReward::OnSceneChanged(kxSceneChangeParamBase* param) {
  const kxSceneItemRewardChangeParam* reward = IsKindOf<kxSceneItemRewardChangeParam>(param);
  kxUiItemReward* window = GetWindow();
  if (reward == nullptr || window == nullptr) return;
  window->ApplyKind(reward->kind);
  if (reward->withKeyHelp != 0) window->CreateKeyHelp();
}
