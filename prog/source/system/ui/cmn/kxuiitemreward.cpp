#include "system/ui/cmn/kxuiitemreward.h"

#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxpadinput.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "network/kxbuttonsetting.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"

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

void PlaySound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

// The buttons that went down this frame on the UI manager's pad reader.
uint32_t PadTriggered() {
  const kxUiManager* manager = kxFramework::Get().uiManager;
  return manager != nullptr && manager->padInput != nullptr ? manager->padInput->GetTriggered() : 0;
}

}  // namespace

// The phase table's operations call the window's own.
class kxUiItemRewardPhases {
 public:
  template <void (kxUiItemReward::*Method)()>
  static void* Call(void* context) {
    (static_cast<kxUiItemReward*>(context)->*Method)();
    return nullptr;
  }
  static const kxStateTableEntry kEntries[4];
};

const kxStateTableEntry kxUiItemRewardPhases::kEntries[4] = {
    {kxUiItemReward::kOpening, &Call<&kxUiItemReward::OpenWindow>, &Call<&kxUiItemReward::AdvanceWhenWindowDone>,
     nullptr, nullptr},
    {kxUiItemReward::kShown, &Call<&kxUiItemReward::ShowConfirmKey>, &Call<&kxUiItemReward::WaitConfirm>, nullptr,
     nullptr},
    {kxUiItemReward::kClosing, &Call<&kxUiItemReward::CloseWindow>, &Call<&kxUiItemReward::AdvanceWhenWindowDone>,
     nullptr, nullptr},
    {kxUiItemReward::kClosed, nullptr, nullptr, nullptr, nullptr},
};

kxUiItemReward::kxUiItemReward() : kxUiTaskBase(), kxUiAnmCtrlCallbackInterface(GetHeapId()) { Init(); }

kxUiItemReward::kxUiItemReward(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                               int32_t drawPriority, uint32_t drawMask)
    : kxUiTaskBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask),
      kxUiAnmCtrlCallbackInterface(GetHeapId()) {
  Init();
}

void kxUiItemReward::Init() {
  phases.count = 4;
  phases.entries = kxUiItemRewardPhases::kEntries;
}

kxUiItemReward::~kxUiItemReward() { Release(); }

const char* kxUiItemReward::GetTitleId(int32_t kind) { return kind >= 0 && kind < kTitleCount ? kTitleIds[kind] : ""; }

void kxUiItemReward::Ctrl() {
  UpdateStateTable(&phases, this);
  elements.CtrlAll();
  kxUiObjectList::CtrlChildren(children);
}

void kxUiItemReward::Draw() {
  elements.RequestDrawAll();
  kxUiObjectList::DrawChildren(children);
}

void kxUiItemReward::ReleaseParts() {
  PushHeap();
  if (itemName != nullptr) {
    children.remove(itemName);
    kxDelete(itemName);
  }
  PopHeap();
  itemName = nullptr;
  elements.Clear();
  shade = nullptr;
  window = nullptr;
  icon = nullptr;
  title = message = itemLine = getLine = nullptr;
}

void kxUiItemReward::Release() {
  // A bar the window only borrowed is not its child: it goes back at its
  // own depth.
  if (keyHelp != nullptr && ownKeyHelp == 0) keyHelp->SetDepth(savedKeyHelpDepth);
  PushHeap();
  DeleteChildren();
  PopHeap();
  itemName = nullptr;
  keyHelp = nullptr;
  ownKeyHelp = 0;
  elements.Clear();
  shade = nullptr;
  window = nullptr;
  icon = nullptr;
  title = message = itemLine = getLine = nullptr;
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

  shade = elements.CreateSprite(nullptr, nullptr, kLayer);
  if (shade != nullptr) {
    kxUiSprite::MakeScreenShade(shade, 0.0f);
    shade->size = zokxVector2(1280.0f, 720.0f);
    shade->SetAlpha(0.0f);
  }

  depth = kDepth;
  if (window != nullptr) window->SetPosition(0.0f, 0.0f, depth);
  if (shade != nullptr) shade->SetPosition(0.0f, 0.0f, depth);
  RequestPhase(kOpening);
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
  if (keyHelp != nullptr) return;
  PushHeap();
  kxUiKeyHelpApp* bar = kxNew<kxUiKeyHelpApp>();
  if (bar != nullptr) children.push_back(bar);
  PopHeap();
  if (bar == nullptr) return;
  keyHelp = bar;
  ownKeyHelp = 1;
  bar->Setup();
  bar->SetEnable(0);
}

void kxUiItemReward::OpenWindow() {
  if (window != nullptr) {
    window->SetSpeed(1.0f);
    window->SetTime(0);
    window->Play();
  }
  if (keyHelp != nullptr) {
    keyHelp->kxUiTransition::Open();
    keyHelp->SetDepth(depth);
  }
  PlaySound(kOpenSound);
}

void kxUiItemReward::AdvanceWhenWindowDone() {
  if (window == nullptr || window->IsFinished() != 0) {
    const int32_t phase = GetPhase();
    if (phase >= 0) RequestPhase(phase + 1);
  }
  if (window == nullptr || shade == nullptr) return;
  const int32_t end = window->GetEndTime();
  const float ratio = end > 0 ? static_cast<float>(window->GetTime()) / static_cast<float>(end) : 1.0f;
  shade->SetAlpha(kShadeAlpha * ratio);
}

void kxUiItemReward::ShowConfirmKey() {
  if (keyHelp == nullptr) return;
  keyHelp->SetEnable(1);
  keyHelp->AddPreset(5);  // "MSG_OK"
}

void kxUiItemReward::WaitConfirm() {
  if ((PadTriggered() & kxGetDecideButton()) == 0) return;
  PlaySound(kDecideSound);
  RequestPhase(kClosing);
}

void kxUiItemReward::CloseWindow() {
  if (window != nullptr) {
    window->SetSpeed(-1.0f);
    window->SetTime(window->GetEndTime());
    window->Play();
  }
  if (keyHelp != nullptr) keyHelp->kxUiTransition::Close();
}

// ---- kxSceneItemReward

kxSceneItemReward::~kxSceneItemReward() { DeleteWindow(); }

void kxSceneItemReward::DeleteWindow() {
  if (window_ == nullptr) return;
  zokxDestroy(window_);
  window_ = nullptr;
}

void kxSceneItemReward::Begin(const char* /*previousName*/) {
  BeginBase();
  DeleteWindow();
  window_ = ZOKX_NEW kxUiItemReward("kxUiItemReward::Ctrl", 28, 0xfffdfff4u, "kxUiItemReward::Draw", 115, 0xfffdfff4u);
  if (window_ != nullptr) window_->Start();
}

int32_t kxSceneItemReward::Step() {
  const int32_t phase = window_ != nullptr ? window_->GetPhase() : -1;
  if (phase != kxUiItemReward::kClosed) return phase;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePop();
  return phase;
}

void kxSceneItemReward::Update() { Step(); }

void kxSceneItemReward::End() {
  EndBase();
  DeleteWindow();
}

void kxSceneItemReward::OnSceneChanged(kxSceneChangeParamBase* param) {
  const kxSceneItemRewardChangeParam* reward = IsKindOf<kxSceneItemRewardChangeParam>(param);
  if (reward == nullptr || window_ == nullptr) return;
  window_->ApplyKind(reward->kind);
  if (reward->withKeyHelp != 0) window_->CreateKeyHelp();
}
