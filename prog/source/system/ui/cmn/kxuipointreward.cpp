#include "system/ui/cmn/kxuipointreward.h"

#include <string>

#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxscreeninputmanager.h"
#include "memory/zokxmemory.h"
#include "network/kxbuttonsetting.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxScenePointRewardChangeParam, "kxScenePointRewardChangeParam", kxSceneChangeParamBase);

namespace {

constexpr kxUiPointReward::KindTexts kKindTexts[kxUiPointReward::kKindCount] = {
    {"reward_gold_battle", "reward_point", "possession_gold"},
    {"reward_gold_clear", "reward_point", "possession_gold"},
    {"reward_gold_sm1", "reward_point", "possession_gold"},
    {"reward_gold_sm2", "reward_point", "possession_gold"},
    {"reward_gold_sm3", "reward_point", "possession_gold"},
    {"reward_gold_network", "reward_point", "possession_gold"},
    {"reward_gold_network", "reward_bp", "total_bp"},
    {"reward_cs", "reward_cs", "possession_cs"},
    {"reward_cs_battle", "reward_cs", "possession_cs"},
    {"reward_cs_ghost", "reward_cs", "possession_cs"},
    {"arcade_result_014", "reward_point", "possession_gold"},
    {"reward_gold_tournament", "reward_point", "possession_gold"},
    {"reward_gold_tournament_bonus", "reward_point", "possession_gold"},
    {"reward_gold_team", "reward_point", "possession_gold"},
    {"reward_gold_endless", "reward_point", "possession_gold"},
    {"reward_gold_endless_bonus", "reward_point", "possession_gold"},
};
// The kinds whose window shows no grade text, the kind that shows the
// trend icon and the kind whose title names the endless count.
constexpr int32_t kTournamentBonusKind = 12, kEndlessBonusKind = 15, kBattlePointKind = 6;
// The duel modes that earn the bonus icon.
constexpr int32_t kBonusModes[] = {4, 5};

struct TextPlace {
  kxUiFontApp* kxUiPointReward::*text;
  int32_t anchor;
  const char* node;
};
constexpr TextPlace kTextPlaces[] = {
    {&kxUiPointReward::title, 4, "dmy_txt_getwindow00_title"},
    {&kxUiPointReward::gained, 7, "dmy_txt_getwindow_getnum"},
    {&kxUiPointReward::total, 7, "dmy_txt_getwindow_totalnum"},
    {&kxUiPointReward::gainedLabel, 1, "dmy_txt_getwindow00_getgold"},
    {&kxUiPointReward::totalLabel, 1, "dmy_txt_getwindow00_ownership"},
    {&kxUiPointReward::totalCaption, 1, "dmy_txt_getwindow_total"},
};

constexpr const char* kGradeTextAttach = "dmy_getwindow_lanktxt";
constexpr const char* kBadgeAttach = "dmy_getwindow_lank";
constexpr const char* kBadgeEffectAttach = "dmy_getwindow_lankeff";
constexpr const char* kBonusIconAttach = "dmy_getwindow_icon_qoj";
constexpr const char* kTrendIconAttach = "dmy_getwindow_icon_small";

kxUiPointReward::BattleSource g_battleSource;

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? system->GetFrameRate() : 0;
}

int32_t Clamp32(int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// The title with its first "%d" replaced by the number; the message text
// itself is never used as a format.
std::string ReplaceNumber(const char* text, int32_t number) {
  std::string out = text != nullptr ? text : "";
  const size_t at = out.find("%d");
  if (at != std::string::npos) out.replace(at, 2, std::to_string(number));
  return out;
}

}  // namespace

// The phase table's operations call the window's own.
class kxUiPointRewardPhases {
 public:
  using W = kxUiPointReward;
  static const kxStateTableEntry kEntries[5];
};

const kxStateTableEntry kxUiPointRewardPhases::kEntries[5] = {
    {W::kOpening, &W::PhaseCall<W, &W::OpenWindow>, &W::AdvanceWhenWindowDone, nullptr, nullptr},
    {W::kCounting, nullptr, &W::PhaseCall<W, &W::CountUp>, nullptr, nullptr},
    {W::kShown, &W::PhaseCall<W, &W::ShowConfirmKey>, &W::WaitConfirm, nullptr, nullptr},
    {W::kClosing, &W::CloseWindow, &W::AdvanceWhenWindowDone, nullptr, nullptr},
    {W::kClosed, nullptr, nullptr, nullptr, nullptr},
};

kxUiPointReward::KindTexts kxUiPointReward::GetKindTexts(int32_t kind) {
  if (kind < 0 || kind >= kKindCount) return {"", "", ""};
  return kKindTexts[kind];
}

const char* kxUiPointReward::GetBadgeNode(int32_t grade) {
  if (grade == 0) return "cmn_menu_getwindow_lank_s";
  if (grade == 1) return "cmn_menu_getwindow_lank_a";
  return "cmn_menu_getwindow_lank_b";
}

void kxUiPointReward::SetBattleSource(const BattleSource& source) { g_battleSource = source; }

const kxUiPointReward::BattleSource& kxUiPointReward::GetBattleSource() { return g_battleSource; }

kxUiPointReward::kxUiPointReward() : kxUiRewardWindow(kxUiPointRewardPhases::kEntries, 5) {}

kxUiPointReward::kxUiPointReward(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                                 int32_t drawPriority, uint32_t drawMask)
    : kxUiRewardWindow(kxUiPointRewardPhases::kEntries, 5, ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority,
                       drawMask) {}

kxUiPointReward::~kxUiPointReward() { Release(); }

void kxUiPointReward::ClearPartPointers() {
  ClearBasePointers();
  bonusIcon = gradeText = trendIcon = badge = badgeEffect = nullptr;
  for (const TextPlace& place : kTextPlaces) this->*place.text = nullptr;
}

void kxUiPointReward::Release() {
  kxUiRewardWindow::Release();
  ClearPartPointers();
}

void kxUiPointReward::Ctrl() {
  kxUiRewardWindow::Ctrl();
  if (gradeSoundPending != 0) {
    gradeSoundPending = 0;
    PlaySound(kGradeSound);
  }
}

void kxUiPointReward::Start() {
  elements.Clear();
  ClearPartPointers();
  window = elements.CreateAnm(kFile, kWindowNode, kLayer);

  for (const TextPlace& place : kTextPlaces) {
    PushHeap();
    kxUiFontApp* text = kxUiFontApp::CreateText(-1, kLayer, -1);
    PopHeap();
    this->*place.text = text;
    if (text == nullptr) continue;
    elements.Add(text);
    text->SetAnchor(place.anchor);
    text->Setup(window, place.node, "matrix", 1);
  }
  if (title != nullptr) title->SetAutoRubySpace(1);

  // One frame of the grade text per grade.
  const int32_t grade = g_battleSource.overallGrade != nullptr ? g_battleSource.overallGrade() : 0;
  gradeText = elements.CreateAnmAttached(kTextFile, kGradeTextNode, kGradeTextAttach, window, "matrix", 0, kLayer);
  if (gradeText != nullptr) gradeText->SetTime(grade * 3000 / 30);
  badge = elements.CreateAnmAttached(kFile, GetBadgeNode(grade), kBadgeAttach, window, "matrix", 0, kLayer);
  if (badge != nullptr) {
    badge->SetTime(0);
    badge->Play();
  }
  if (grade == 0 || grade == 1) {
    badgeEffect = elements.CreateAnmAttached(kFile, kBadgeEffectNode, kBadgeEffectAttach, window, "matrix", 0, kLayer);
    if (badgeEffect != nullptr) badgeEffect->Play();
  }
  gradeSoundPending = 1;

  const int32_t mode = g_battleSource.duelMode != nullptr ? g_battleSource.duelMode() : 0;
  for (int32_t bonusMode : kBonusModes) {
    if (mode != bonusMode) continue;
    bonusIcon = elements.CreateAnmAttached(kIconFile, kBonusIconNode, kBonusIconAttach, window, "matrix", 0, kLayer);
    if (bonusIcon != nullptr) bonusIcon->Play();
  }

  FinishStart();
}

void kxUiPointReward::SetContent(const kxUiPointRewardContent& newContent) {
  Start();
  ApplyContent(newContent);
}

void kxUiPointReward::ApplyContent(const kxUiPointRewardContent& newContent) {
  content = newContent;
  const kxUiPointRewardContent& c = content;
  // The sum in 64 bits: a large total and gain must not wrap past the
  // maximum.
  const int64_t after = static_cast<int64_t>(c.before) + c.gained;
  target = c.maximum < after ? c.maximum : Clamp32(after > c.minimum ? after : c.minimum);
  current = c.maximum < c.before ? c.maximum : (c.before > c.minimum ? c.before : c.minimum);

  // About three seconds of counting, at least one a frame.
  const int32_t rate = FrameRate();
  step = rate != 0 ? c.gained / (rate * 3) : c.gained;
  if (step == 0) step = c.gained > 0 ? 1 : (c.gained < 0 ? -1 : 0);

  if (gained != nullptr) gained->SetTextF("%d", c.gained);
  if (bonusIcon != nullptr) {
    if (c.bonus <= 0.0f) {
      bonusIcon->SetVisible(0);
    } else {
      bonusIcon->SetVisible(1);
      bonusIcon->Play();
    }
  }
  ShowTotal();

  if (trendIcon != nullptr) {
    elements.Remove(trendIcon);
    trendIcon = nullptr;
  }
  if (c.kind == kBattlePointKind && c.gained != 0) {
    const char* node = c.gained > 0 ? kTrendUpNode : kTrendDownNode;
    trendIcon = elements.CreateAnmAttached(kFile, node, kTrendIconAttach, window, "matrix", 0, kLayer);
  }

  const KindTexts texts = GetKindTexts(c.kind);
  if (title != nullptr) {
    if (c.kind == kEndlessBonusKind) {
      const int32_t count = g_battleSource.endlessWins != nullptr ? g_battleSource.endlessWins() : 0;
      title->SetText(ReplaceNumber(kxGetText(texts.title), count / 10 * 10).c_str());
    } else {
      title->SetText(kxGetText(texts.title));
    }
  }
  if (gainedLabel != nullptr) gainedLabel->SetText(kxGetText(texts.gainedLabel));
  if (totalLabel != nullptr) totalLabel->SetText(kxGetText(texts.totalLabel));
  if (gradeText != nullptr && (c.kind == kTournamentBonusKind || c.kind == kEndlessBonusKind)) gradeText->SetVisible(0);
}

void kxUiPointReward::ShowTotal() {
  if (total != nullptr) total->SetTextF("%d", current);
}

void kxUiPointReward::CreateKeyHelp() {
  if (kxUiKeyHelpApp* bar = CreateOwnKeyHelp()) bar->AddPreset(4);  // "MSG_Skip"
}

bool kxUiPointReward::ConfirmPressed() {
  const uint32_t confirm = kxGetDecideButton();
  uint32_t pressed = PadTriggered();
  if (keyHelp != nullptr) pressed |= keyHelp->HitTest();
  // A click anywhere confirms too.
  const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  if (pointer != nullptr && pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0) pressed |= confirm;
  return (pressed & confirm) != 0;
}

// The bar stands just in front of the window.
void kxUiPointReward::OpenWindow() { OpenWindowAndKeyHelp(depth - 1.0f); }

void kxUiPointReward::CountUp() {
  if (!ConfirmPressed()) {
    const int64_t next = static_cast<int64_t>(current) + step;
    if (step != 0) PlaySound(content.kind == 0 ? kTickSoundKind0 : kTickSound);
    const bool shortOfTarget = step > 0 ? next < target : target < next;
    if (shortOfTarget) {
      current = static_cast<int32_t>(next);
      ShowTotal();
      return;
    }
  }
  PlaySound(step > 0 ? kCountUpDoneSound : kCountDownDoneSound);
  current = target;
  ShowTotal();
  RequestPhase(kShown);
}

void kxUiPointReward::ShowConfirmKey() {
  if (keyHelp == nullptr) return;
  keyHelp->Clear();
  keyHelp->AddPreset(5);  // "MSG_OK"
}

// ---- kxScenePointReward

int32_t kxScenePointReward::Request(const kxUiPointRewardContent& content, int32_t withKeyHelp) {
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager)
    scenes->SceneChange(kSceneId, kxScenePointRewardChangeParam(content, withKeyHelp));
  return 1;
}

kxUiRewardWindow* kxScenePointReward::MakeWindow() {
  return ZOKX_NEW kxUiPointReward("kxUiPointReward::Ctrl", 28, 0xfffdfff4u, "kxUiPointReward::Draw", 115, 0xfffdfff4u);
}

void kxScenePointReward::OnSceneChanged(kxSceneChangeParamBase* param) {
  const kxScenePointRewardChangeParam* reward = IsKindOf<kxScenePointRewardChangeParam>(param);
  kxUiPointReward* window = GetWindow();
  if (reward == nullptr || window == nullptr) return;
  window->ApplyContent(reward->content);
  if (reward->withKeyHelp != 0) window->CreateKeyHelp();
}
