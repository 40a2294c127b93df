#include "mode/mainmode/kxuimainmodepointreward.h"

#include <cstdio>

#include "kxframework.h"
#include "kxscreeninputmanager.h"
#include "memory/zokxmemory.h"
#include "network/kxbuttonsetting.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuipointreward.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuisprite.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kGoldPopupLayer = 5, kGoldPopupTextLayer = 1;
constexpr float kGoldPopupDepth = -100.0f;
constexpr float kGoldPopupShadeGap = 10.0f;

int64_t GoldPopupClamp(int64_t v, int64_t lo, int64_t hi) {
  if (v > hi) return hi;
  if (v < lo) return lo;
  return v;
}

int32_t GoldPopupFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? system->GetFrameRate() : 0;
}

}  // namespace

// The state table's operations call the popup's own.
class kxUiMainModePointRewardStates {
 public:
  using W = kxUiMainModePointReward;
  static const kxStateTableEntry kEntries[6];
};

const kxStateTableEntry kxUiMainModePointRewardStates::kEntries[6] = {
    {W::kOpening, &W::PhaseCall<W, &W::OpenPopup>, &W::AdvanceWhenWindowDone, nullptr, nullptr},
    {W::kLines, &W::PhaseCall<W, &W::RevealLine>, &W::PhaseCall<W, &W::WaitLine>, nullptr, nullptr},
    {W::kCounting, nullptr, &W::PhaseCall<W, &W::CountUp>, nullptr, nullptr},
    {W::kWaitConfirm, &W::PhaseCall<W, &W::ShowOkKey>, &W::WaitConfirm, nullptr, nullptr},
    {W::kClosing, &W::PhaseCall<W, &W::ClosePopup>, &W::AdvanceWhenWindowDone, nullptr, nullptr},
    {W::kFinished, nullptr, nullptr, nullptr, nullptr},
};

kxUiMainModePointReward::kxUiMainModePointReward() : kxUiRewardWindow(kxUiMainModePointRewardStates::kEntries, 6) {}

kxUiMainModePointReward::kxUiMainModePointReward(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                                 const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiRewardWindow(kxUiMainModePointRewardStates::kEntries, 6, ctrlName, ctrlPriority, ctrlMask, drawName,
                       drawPriority, drawMask) {}

kxUiMainModePointReward::~kxUiMainModePointReward() { Release(); }

const char* kxUiMainModePointReward::GetLineTextId(int32_t kind) {
  if (kind == 0) return "reward_gold_battle";
  if (kind == 1) return "reward_gold_battle_clear";
  if (kind >= 2 && kind < kKindCount) return "reward_gold_sm4";
  return "";
}

const char* kxUiMainModePointReward::GetRankWindowNode(int32_t r) {
  if (r == 0) return "cmn_reward_gold_window_lank_s";
  if (r == 1) return "cmn_reward_gold_window_lank_a";
  return "cmn_reward_gold_window_lank_b";
}

void kxUiMainModePointReward::ClearPartPointers() {
  ClearBasePointers();
  rankWindow = sparkle = rankLetter = getLabel = haveLabel = nullptr;
  title = gained = owned = nullptr;
  for (int32_t i = 0; i < kLineCount; ++i) {
    lines[i] = nullptr;
    lineTexts[i] = lineNumbers[i] = nullptr;
  }
}

void kxUiMainModePointReward::Release() {
  kxUiRewardWindow::Release();
  ClearPartPointers();
}

kxUiFontApp* kxUiMainModePointReward::MakeText(kxUiObject* parent, const char* node, int32_t anchor) {
  PushHeap();
  kxUiFontApp* text = kxUiFontApp::CreateText(-1, kGoldPopupLayer, -1);
  PopHeap();
  if (text == nullptr) return nullptr;
  elements.Add(text);
  text->SetAnchor(anchor);
  text->Setup(parent, node, "matrix", 1);
  return text;
}

void kxUiMainModePointReward::Start() {
  elements.Clear();
  ClearPartPointers();
  window = elements.CreateAnm(kFile, kWindowNode, kGoldPopupLayer);
  sparkle = elements.CreateAnm(kFile, kSparkleNode, kGoldPopupLayer);
  if (sparkle != nullptr) sparkle->Play();

  // The total evaluation of the last battle: 0 S, 1 A, 2-4 B; only S and
  // A sparkle.
  const kxUiPointReward::BattleSource& source = kxUiPointReward::GetBattleSource();
  rank = source.overallGrade != nullptr ? source.overallGrade() : 0;
  rankWindow = elements.CreateAnm(kFile, GetRankWindowNode(rank), kGoldPopupLayer);
  if (sparkle != nullptr && rank >= 2) sparkle->SetVisible(0);
  const zokxVector3 rankOffset(0.0f, 0.0f, -100.0f);
  if (rankWindow != nullptr) rankWindow->SetOffset(&rankOffset);
  if (sparkle != nullptr) sparkle->SetOffset(&rankOffset);

  title = MakeText(window, "dmy_title", 4);
  if (title != nullptr) title->SetText(kxGetText("reward_point"));
  gained = MakeText(window, "dmy_num_get_gold", 7);
  owned = MakeText(window, "dmy_num_have_gold", 7);

  getLabel = elements.CreateAnmAttached(kTextFile, "cmn_txt_get_gold", "dmy_txt_get_gold", window, "matrix", 0,
                                        kGoldPopupTextLayer);
  haveLabel = elements.CreateAnmAttached(kTextFile, "cmn_txt_have_gold", "dmy_txt_have_gold", window, "matrix", 0,
                                         kGoldPopupTextLayer);

  for (int32_t i = 0; i < kLineCount; ++i) {
    char node[32];
    std::snprintf(node, sizeof node, "dmy_reward%d", i + 1);
    lines[i] = elements.CreateAnmAttached(kFile, kLineNode, node, window, "matrix", 0, kGoldPopupLayer);
    if (lines[i] != nullptr) lines[i]->SetVisible(0);
    lineTexts[i] = MakeText(lines[i], "dmy_txt_reward", 1);
    lineNumbers[i] = MakeText(lines[i], "dmy_num_reward", 7);
    if (lineTexts[i] != nullptr) lineTexts[i]->SetVisible(0);
    if (lineNumbers[i] != nullptr) lineNumbers[i]->SetVisible(0);
  }

  rankLetter = elements.CreateAnmAttached(kTextFile, kRankLetterNode, "dmy_txt_grade", lines[0], "matrix", 0,
                                          kGoldPopupTextLayer);
  if (rankLetter != nullptr) {
    rankLetter->SetTime(rank * 3000 / 30);
    rankLetter->Hold();
  }
  PlaySound(kStartSound);

  lineIndex = 0;
  FinishStart();
  SetDepth(kGoldPopupDepth);
}

void kxUiMainModePointReward::CreateKeyHelp() {
  if (kxUiKeyHelpApp* bar = CreateOwnKeyHelp()) bar->AddPreset(4);  // "MSG_Skip"
}

void kxUiMainModePointReward::SetEntries(const MainModeGoldEntry* list, int32_t count) {
  entries_.clear();
  for (int32_t i = 0; list != nullptr && i < count && static_cast<int32_t>(entries_.size()) < kLineCount; ++i)
    if (list[i].kind >= 0 && list[i].kind < kKindCount) entries_.push_back(list[i]);

  int64_t sum = 0;
  int64_t total = 0;
  if (!entries_.empty()) {
    const MainModeGoldEntry& first = entries_.front();
    total = GoldPopupClamp(first.before, first.min, first.max);
  }
  displayed = static_cast<int32_t>(total);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const MainModeGoldEntry& e = entries_[i];
    total = GoldPopupClamp(total + e.amount, e.min, e.max);
    sum += e.amount;
    if (lineNumbers[i] != nullptr) lineNumbers[i]->SetTextF("%-d", e.amount);
    if (lineTexts[i] == nullptr) continue;
    const char* text = kxGetText(GetLineTextId(e.kind));
    if (e.kind > 1) {
      zokxString formatted;
      kxTextFormat(formatted, text, "%d", e.kind - 1);
      lineTexts[i]->SetText(formatted.c_str());
    } else {
      lineTexts[i]->SetText(text);
    }
  }
  target = static_cast<int32_t>(total);
  remaining = static_cast<int32_t>(GoldPopupClamp(sum, INT32_MIN, INT32_MAX));

  // About three seconds of counting, at least one gold a frame.
  const int32_t rate = GoldPopupFrameRate();
  step = rate > 0 ? remaining / (rate * 3) : remaining;
  if (step == 0) step = remaining > 0 ? 1 : (remaining < 0 ? -1 : 0);
  RefreshNumbers();
}

void kxUiMainModePointReward::SetDepth(float z) {
  if (window != nullptr) window->SetPosition(0.0f, 0.0f, z);
  if (shade != nullptr) shade->SetPosition(0.0f, 0.0f, z + kGoldPopupShadeGap);
  depth = z;
}

bool kxUiMainModePointReward::IsConfirmPressed() {
  const uint32_t confirm = kxGetDecideButton();
  uint32_t pressed = PadTriggered();
  if (keyHelp != nullptr) pressed |= keyHelp->HitTest();
  // Holding the left button down counts as confirm on every frame.
  const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  if (pointer != nullptr && pointer->IsMouseButtonDown(kxScreenInputManager::kLeftButton) != 0) pressed |= confirm;
  return (pressed & confirm) != 0;
}

void kxUiMainModePointReward::RefreshNumbers() {
  if (gained != nullptr) gained->SetTextF("%-d", remaining);
  if (owned != nullptr) owned->SetTextF("%-d", displayed);
}

void kxUiMainModePointReward::OpenPopup() {
  OpenWindowAndKeyHelp(depth - 1.0f);
  if (rankWindow != nullptr) {
    rankWindow->SetSpeed(1.0f);
    rankWindow->SetTime(0);
    rankWindow->Play();
  }
  if (sparkle != nullptr && sparkle->active != 0 && sparkle->visible != 0) {
    sparkle->SetSpeed(1.0f);
    sparkle->SetTime(0);
    sparkle->Play();
  }
  PlaySound(kOpenSound);
}

void kxUiMainModePointReward::RevealLine() {
  if (lineIndex < 0 || lineIndex >= kLineCount) return;
  kxUiAnm* line = lines[lineIndex];
  if (line != nullptr) {
    line->SetVisible(1);
    line->SetSpeed(1.0f);
    line->SetTime(0);
    line->Play();
  }
  if (lineTexts[lineIndex] != nullptr) lineTexts[lineIndex]->SetVisible(1);
  if (lineNumbers[lineIndex] != nullptr) lineNumbers[lineIndex]->SetVisible(1);
}

void kxUiMainModePointReward::WaitLine() {
  const kxUiAnm* line = lineIndex >= 0 && lineIndex < kLineCount ? lines[lineIndex] : nullptr;
  if (line != nullptr && line->IsFinished() == 0) return;
  ++lineIndex;
  if (lineIndex < static_cast<int32_t>(entries_.size())) {
    RevealLine();
    PlaySound(kLineSound);
  } else {
    RequestPhase(kCounting);
  }
}

void kxUiMainModePointReward::CountUp() {
  if (!IsConfirmPressed()) {
    displayed = static_cast<int32_t>(GoldPopupClamp(static_cast<int64_t>(displayed) + step, INT32_MIN, INT32_MAX));
    remaining = static_cast<int32_t>(GoldPopupClamp(static_cast<int64_t>(remaining) - step, INT32_MIN, INT32_MAX));
    if (step != 0) PlaySound(kTickSound);
    if (step > 0 && displayed < target) {
      RefreshNumbers();
      return;
    }
  }
  PlaySound(kCountEndSound);
  displayed = target;
  remaining = 0;
  RefreshNumbers();
  RequestPhase(kWaitConfirm);
}

void kxUiMainModePointReward::ShowOkKey() {
  if (keyHelp == nullptr) return;
  keyHelp->Clear();
  keyHelp->AddPreset(5);  // "MSG_OK"
}

void kxUiMainModePointReward::ClosePopup() {
  CloseWindow(static_cast<kxUiRewardWindow*>(this));
  if (rankWindow != nullptr) {
    rankWindow->SetSpeed(-1.0f);
    rankWindow->SetTime(rankWindow->GetEndTime());
    rankWindow->Play();
  }
  if (sparkle != nullptr) sparkle->SetVisible(0);
}
