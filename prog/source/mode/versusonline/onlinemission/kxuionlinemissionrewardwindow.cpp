#include "mode/versusonline/onlinemission/kxuionlinemissionrewardwindow.h"

#include <algorithm>
#include <cstdio>

#include "kxpadinput.h"
#include "kxpadquery.h"
#include "memory/zokxmemory.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

constexpr uint32_t kRewardWindowMask = 0xFFFDFFF4;
constexpr int32_t kKeyHelpOkPreset = 5;
// The difficulty by slot 0-4.
constexpr const char* kRewardStars[] = {
    "\xE2\x98\x85\xE2\x98\x86\xE2\x98\x86\xE2\x98\x86\xE2\x98\x86",
    "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x86\xE2\x98\x86\xE2\x98\x86",
    "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x86\xE2\x98\x86",
    "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x86",
    "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85",
};

std::string Text(const char* id) {
  const char* text = kxGetText(id);
  return text != nullptr ? text : "";
}

std::string Formatted(const char* id, const std::string& value) {
  zokxString out;
  kxTextFormat(out, kxGetText(id), "%s", value.c_str());
  return out.c_str();
}

void PlaySound(int32_t id) {
  if (id < 0) return;
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

}  // namespace

// ---- the count-up

void kxOnlineMissionGoldCount::Start(int64_t owned, int64_t paid, int32_t frameRate) {
  // The sum in 64 bits: a large payment cannot wrap past the cap.
  target_ = std::clamp<int64_t>(owned + paid, 0, kMaxGold);
  shown_ = std::clamp<int64_t>(owned, 0, kMaxGold);
  const int64_t frames = static_cast<int64_t>(frameRate > 0 ? frameRate : 60) * 3;
  step_ = paid / frames;
  if (step_ == 0) step_ = paid > 0 ? 1 : paid < 0 ? -1 : 0;
  phase_ = kCounting;
}

std::vector<int32_t> kxOnlineMissionGoldCount::Step(bool decide) {
  std::vector<int32_t> sounds;
  if (phase_ == kWaiting) {
    if (decide) {
      phase_ = kDone;
      sounds.push_back(kSoundClose);
    }
    return sounds;
  }
  if (phase_ != kCounting) return sounds;
  if (!decide) {
    shown_ += step_;
    if (step_ != 0) sounds.push_back(kSoundCount);
    const bool before = step_ > 0 ? shown_ < target_ : shown_ > target_;
    if (before) return sounds;
  }
  shown_ = target_;
  phase_ = kWaiting;
  sounds.push_back(step_ > 0 ? kSoundCountEnd : kSoundCountDown);
  return sounds;
}

// ---- the window

kxUiOnlineMissionRewardWindow::kxUiOnlineMissionRewardWindow()
    : kxUiWindowApp("kxUiDialogApp::Ctrl", 28, kRewardWindowMask, "kxUiDialogApp::Draw", 115, kRewardWindowMask) {}

kxUiOnlineMissionRewardWindow::~kxUiOnlineMissionRewardWindow() {
  if (keyHelp_ != nullptr) {
    zokxDestroy(keyHelp_);
    keyHelp_ = nullptr;
  }
}

void kxUiOnlineMissionRewardWindow::Build(int32_t variant) {
  variant_ = variant == kItem ? kItem : kGold;
  CreateDefault();
  if (keyHelp_ == nullptr) {
    keyHelp_ = ZOKX_NEW kxUiKeyHelpApp("kxUiKeyHelpApp::Ctrl", 29, kRewardWindowMask, "kxUiKeyHelpApp::Draw", 115,
                                       kRewardWindowMask);
    if (keyHelp_ != nullptr) {
      keyHelp_->Setup();
      keyHelp_->AddPreset(kKeyHelpOkPreset);
      keyHelp_->Layout();
    }
  }
}

void kxUiOnlineMissionRewardWindow::SetMission(const kxOnlineMission* mission) {
  if (mission == nullptr) return;
  kxSaveData* save = GetSaveData();
  if (variant_ == kItem) {
    std::string name;
    if (const kxOnlineMissionManager* missions = kxOnlineMissionManager::Get()) missions->GetRewardName(name, mission);
    // Granted by the battle end already; a second grant changes nothing.
    if (save != nullptr) save->GrantReward(0x20, mission->rewardKind, mission->rewardName.c_str(), 0);
    heading_ = Text("online_mission_sys_020");
    text_ = Text("online_mission_sys_016") + "\n" + Formatted("online_mission_sys_005", name);
    ownedText_.clear();
  } else {
    owned_ = save != nullptr ? save->collection.gold : 0;
    paid_ = mission->gold;
    const zokxSystem* system = zokxSystem::Get();
    count_.Start(owned_, paid_, system != nullptr ? system->GetFrameRate() : 60);
    if (save != nullptr) save->collection.gold = static_cast<uint32_t>(count_.GetTarget());
    const int32_t slot = std::clamp(mission->slot, 0, 4);
    zokxString line;
    kxTextFormat(line, kxGetText("online_mission_sys_007"), "%s\n%s", kRewardStars[slot],
                 Text(mission->textId.c_str()).c_str());
    heading_ = Text("online_mission_sys_006");
    text_ = line.c_str();
  }
  Refresh();
}

void kxUiOnlineMissionRewardWindow::Refresh() {
  char owned[32];
  std::snprintf(owned, sizeof owned, "%lld", static_cast<long long>(count_.GetShown()));
  std::string message = heading_ + "\n" + text_;
  if (variant_ == kGold) {
    ownedText_ = owned;
    char paid[32];
    std::snprintf(paid, sizeof paid, "%lld", static_cast<long long>(paid_));
    message += "\n" + Text("online_mission_sys_017") + " +" + paid + "\n" + ownedText_;
  }
  SetMessage(message.c_str(), 1);
}

void kxUiOnlineMissionRewardWindow::OnOpenedEntered() {
  kxUiWindowApp::OnOpenedEntered();
  opened_ = true;
  if (variant_ == kItem) count_.StartWaiting();
  if (keyHelp_ != nullptr) keyHelp_->kxUiTransition::Open();
}

void kxUiOnlineMissionRewardWindow::Step(bool decide) {
  const int32_t before = count_.GetPhase();
  for (int32_t sound : count_.Step(decide)) PlaySound(sound);
  if (before == kxOnlineMissionGoldCount::kCounting) Refresh();
  if (count_.GetPhase() == kxOnlineMissionGoldCount::kDone) {
    kxUiTransition::Close();
    if (keyHelp_ != nullptr) keyHelp_->kxUiTransition::Close();
  }
}

void kxUiOnlineMissionRewardWindow::OnCtrl() {
  if (!opened_ || count_.GetPhase() == kxOnlineMissionGoldCount::kDone) return;
  kxUiManager* ui = kxUiManager::Get();
  const uint32_t pressed = ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
  const uint32_t clicked = keyHelp_ != nullptr ? keyHelp_->HitTest() : 0;
  Step(((pressed | clicked) & kxGetDecideButton()) != 0);
}
