#include "mode/mainmode/kxuimissionreward.h"

#include "kxframework.h"
#include "memory/zokxmemory.h"
#include "network/kxbuttonsetting.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuisprite.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxSceneMissionRewardChangeParam, "kxSceneMissionRewardChangeParam", kxSceneChangeParamBase);

namespace {

constexpr int32_t kMissionRewardLayer = 5;
constexpr float kMissionRewardDepth = -100.0f;
constexpr float kMissionRewardFade = 0.1f;
constexpr float kMissionRewardShade = 0.7f;
// The check mark's frame of an achieved row.
constexpr int32_t kMissionRewardCheckTime = 100;

int64_t MissionRewardClamp(int64_t v, int64_t lo, int64_t hi) {
  if (v > hi) return hi;
  if (v < lo) return lo;
  return v;
}

}  // namespace

class kxUiMissionRewardStates {
 public:
  using W = kxUiMissionReward;
  static const kxStateTableEntry kEntries[5];
};

const kxStateTableEntry kxUiMissionRewardStates::kEntries[5] = {
    {W::kFadeIn, &W::PhaseCall<W, &W::BeginFadeIn>, &W::PhaseCall<W, &W::FadeIn>, nullptr, nullptr},
    {W::kCounting, nullptr, &W::PhaseCall<W, &W::CountUp>, nullptr, nullptr},
    {W::kWaitConfirm, &W::PhaseCall<W, &W::ShowOkKey>, &W::WaitConfirm, nullptr, nullptr},
    {W::kFadeOut, &W::PhaseCall<W, &W::BeginFadeOut>, &W::PhaseCall<W, &W::FadeOut>, nullptr, nullptr},
    {W::kFinished, nullptr, nullptr, nullptr, nullptr},
};

kxUiMissionReward::kxUiMissionReward() : kxUiRewardWindow(kxUiMissionRewardStates::kEntries, 5) {}

kxUiMissionReward::kxUiMissionReward(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                     const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiRewardWindow(kxUiMissionRewardStates::kEntries, 5, ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority,
                       drawMask) {}

kxUiMissionReward::~kxUiMissionReward() { Release(); }

uint32_t kxUiMissionReward::ConfirmMask() { return kxGetDecideButton(); }

void kxUiMissionReward::ClearPartPointers() {
  ClearBasePointers();
  layout = nullptr;
  title = ownedLabel = total = nullptr;
  for (int32_t i = 0; i < kRowCount; ++i) {
    rowLayouts[i] = checks[i] = nullptr;
    rowTexts[i] = rowLabels[i] = rowValues[i] = nullptr;
  }
}

void kxUiMissionReward::Release() {
  kxUiRewardWindow::Release();
  ClearPartPointers();
}

kxUiFontApp* kxUiMissionReward::MakeText(kxUiObject* parent, const char* node, int32_t anchor, const char* follow) {
  PushHeap();
  kxUiFontApp* text = kxUiFontApp::CreateText(-1, kMissionRewardLayer, -1);
  PopHeap();
  if (text == nullptr) return nullptr;
  elements.Add(text);
  text->SetAnchor(anchor);
  text->Setup(parent, node, follow, 0);
  return text;
}

void kxUiMissionReward::Open() {
  elements.Clear();
  ClearPartPointers();
  for (Row& row : rows) row = Row{};
  depth = kMissionRewardDepth;
  x = 640.0f;
  y = 310.0f;
  window = elements.CreateAnm(kFile, kWindowNode, kMissionRewardLayer);
  layout = elements.CreateAnm(kFile, kLayoutNode, kMissionRewardLayer);
  title = MakeText(window, "dmy_title", 4, "pos");
  if (title != nullptr) title->SetText(kxGetText("reward_gold_sm"));
  ownedLabel = MakeText(layout, kOwnedLabelNode, 1, "pos");
  if (ownedLabel != nullptr) ownedLabel->SetText(kxGetText("possession_gold"));
  total = MakeText(layout, "dmy_txt_getwindow_totalnum", 7, "pos");
  // The screen shade, and the first state.
  FinishStart();
  SetDepth(kMissionRewardDepth);
}

void kxUiMissionReward::SetData(const kxMissionRewardRows& data) {
  Open();
  SetRows(data);
}

void kxUiMissionReward::SetRows(const kxMissionRewardRows& data) {
  currentGold = data.currentGold;
  min = data.min;
  max = data.max;
  int64_t sum = 0;
  for (int32_t i = 0; i < kRowCount; ++i) {
    const kxMissionRewardRow& in = data.rows[i];
    Row& row = rows[i];
    row = Row{};
    if (in.text == nullptr) continue;
    row.present = true;
    row.text = in.text;
    row.achieved = in.achieved;
    row.hasItem = in.itemText != nullptr;
    row.itemText = row.hasItem ? in.itemText : "";
    row.gold = in.gold;
    if (row.achieved != 0 && !row.hasItem) sum += row.gold;

    if (rowLayouts[i] == nullptr) {
      rowLayouts[i] = elements.CreateAnm(kFile, kRowLayoutNode, kMissionRewardLayer);
      if (rowLayouts[i] != nullptr) rowLayouts[i]->SetPosition(x, y + kRowPitch * i, depth - 0.5f);
      checks[i] =
          elements.CreateAnmAttached(kFile, kCheckNode, "dmy_check", rowLayouts[i], "matrix", 0, kMissionRewardLayer);
      rowTexts[i] = MakeText(rowLayouts[i], "dmy_txt_misson_title", 1, "pos");
      rowLabels[i] = MakeText(rowLayouts[i], "dmy_item_title", 1, "pos");
      rowValues[i] = MakeText(rowLayouts[i], "dmy_item_name", 7, "pos");
    }
    if (checks[i] != nullptr) {
      checks[i]->SetTime(row.achieved != 0 ? kMissionRewardCheckTime : 0);
      checks[i]->Hold();
    }
    if (rowTexts[i] != nullptr) rowTexts[i]->SetText(row.text.c_str());
    if (rowLabels[i] != nullptr) rowLabels[i]->SetText(kxGetText(row.hasItem ? "reward_item" : "reward_point"));
    if (rowValues[i] != nullptr) {
      if (row.hasItem)
        rowValues[i]->SetText(row.itemText.c_str());
      else
        rowValues[i]->SetTextF("%-d", row.gold);
    }
  }

  target = static_cast<int32_t>(MissionRewardClamp(static_cast<int64_t>(currentGold) + sum, min, max));
  displayed = currentGold;
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  const int64_t perFrame = rate > 0 ? sum / (rate * 3) : sum;
  step = static_cast<int32_t>(MissionRewardClamp(perFrame, INT32_MIN, INT32_MAX));
  if (step == 0) step = sum > 0 ? 1 : (sum < 0 ? -1 : 0);
  if (total != nullptr) total->SetTextF("%-d", displayed);
  ApplyAlpha();
}

void kxUiMissionReward::CreateKeyHelp() {
  if (kxUiKeyHelpApp* bar = CreateOwnKeyHelp()) bar->AddPreset(4);  // "MSG_Skip"
}

void kxUiMissionReward::SetDepth(float z) {
  if (window != nullptr) window->SetPosition(x, y, z);
  if (layout != nullptr) layout->SetPosition(x, y, z);
  for (int32_t i = 0; i < kRowCount; ++i)
    if (rowLayouts[i] != nullptr) rowLayouts[i]->SetPosition(x, y + kRowPitch * i, z - 0.5f);
  if (shade != nullptr) shade->SetPosition(0.0f, 0.0f, z);
  depth = z;
}

void kxUiMissionReward::SetAlpha(float a) {
  if (window != nullptr) window->SetAlpha(a);
  if (layout != nullptr) layout->SetAlpha(a);
  for (int32_t i = 0; i < kRowCount; ++i) {
    if (rowLayouts[i] != nullptr) rowLayouts[i]->SetAlpha(a);
    if (checks[i] != nullptr) checks[i]->SetAlpha(a);
    for (kxUiFontApp* text : {rowTexts[i], rowLabels[i], rowValues[i]})
      if (text != nullptr) text->SetAlpha(a);
  }
  for (kxUiFontApp* text : {title, ownedLabel, total})
    if (text != nullptr) text->SetAlpha(a);
}

void kxUiMissionReward::ApplyAlpha() {
  SetAlpha(alpha);
  if (shade != nullptr) shade->SetAlpha(kMissionRewardShade * alpha);
}

void kxUiMissionReward::BeginFadeIn() {
  alpha = 0.0f;
  ApplyAlpha();
  if (keyHelp != nullptr) {
    keyHelp->kxUiTransition::Open();
    keyHelp->SetDepth(depth);
  }
  PlaySound(kOpenSound);
}

void kxUiMissionReward::FadeIn() {
  alpha += kMissionRewardFade;
  if (alpha >= 1.0f) {
    alpha = 1.0f;
    RequestPhase(kCounting);
  }
  ApplyAlpha();
}

void kxUiMissionReward::CountUp() {
  if (!IsConfirmPressed()) {
    displayed = static_cast<int32_t>(MissionRewardClamp(static_cast<int64_t>(displayed) + step, INT32_MIN, INT32_MAX));
    if (step != 0) PlaySound(kTickSound);
    if ((step > 0 && displayed < target) || (step <= 0 && displayed > target)) {
      if (total != nullptr) total->SetTextF("%-d", displayed);
      return;
    }
  }
  PlaySound(step > 0 ? kCountUpEndSound : kCountEndSound);
  displayed = target;
  if (total != nullptr) total->SetTextF("%-d", displayed);
  RequestPhase(kWaitConfirm);
}

void kxUiMissionReward::ShowOkKey() {
  if (keyHelp == nullptr) return;
  keyHelp->Clear();
  keyHelp->AddPreset(5);  // "MSG_OK"
}

void kxUiMissionReward::BeginFadeOut() {
  alpha = 1.0f;
  ApplyAlpha();
  if (keyHelp != nullptr) keyHelp->kxUiTransition::Close();
}

void kxUiMissionReward::FadeOut() {
  alpha -= kMissionRewardFade;
  if (alpha <= 0.0f) {
    alpha = 0.0f;
    RequestPhase(kFinished);
  }
  ApplyAlpha();
}

// ---- kxSceneMissionReward

kxUiRewardWindow* kxSceneMissionReward::MakeWindow() {
  return ZOKX_NEW kxUiMissionReward("kxUiMissionReward::Ctrl", 28, 0xfffdfff4u, "kxUiMissionReward::Draw", 115,
                                    0xfffdfff4u);
}

void kxSceneMissionReward::OnSceneChanged(kxSceneChangeParamBase* param) {
  const kxSceneMissionRewardChangeParam* reward = IsKindOf<kxSceneMissionRewardChangeParam>(param);
  kxUiMissionReward* window = GetWindow();
  if (reward == nullptr || window == nullptr) return;
  window->SetRows(reward->data);
  if (reward->showSkip != 0) window->CreateKeyHelp();
}
