#include "battle/ui/kxuibattlemanager.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/scene/kxscenebattle.h"
#include "battle/ui/kxuibattlemorvantoicon.h"
#include "battle/ui/kxuibattletimer.h"
#include "battle/ui/kxuistagegimmickdisplay.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "battle/ui/player/kxuibattlelifebar.h"
#include "battle/ui/player/kxuibattlepracticecommand.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxscenemanager.h"
#include "ui/kxuianm.h"

namespace {

using D = kxUiPartDesc;
const kxUiPartDesc kParts[kxUiBattleManager::kPartCount] = {
    {kxUiBattleObject::kCommonFile, "btl_all", nullptr, D::kAnm, D::kNoParent, 0, 1, 1, D::kKeepTime},
    {kxUiBattleObject::kCommonFile, "dmy_btl_under_caption", "dmy_btl_under", D::kClump, kxUiBattleManager::kRoot, 0, 1,
     1, D::kKeepTime},
};

// Pulse A blinks twice as fast as B and C.
constexpr uint32_t kPulseSteps[3] = {20, 10, 10};

}  // namespace

kxUiBattleManager::kxUiBattleManager()
    : kxUiBattleObject("kxUiBattleManager::Ctrl", kCtrlPriority, kTaskMask, "kxUiBattleManager::Draw", kDrawPriority,
                       kTaskMask) {
  ResetPulses();
}

kxUiBattleManager::~kxUiBattleManager() {
  // The children are child screens: the release deletes them.
  kxUiBattleObject::ReleaseAll();
  for (kxUiBattleObject*& child : children_) child = nullptr;
}

void kxUiBattleManager::ResetPulses() {
  for (int32_t i = 0; i < 3; ++i)
    pulses_[i] = kxUiPulseColorParam{0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0, kPulseSteps[i]};
}

void kxUiBattleManager::Ctrl() {
  kxUiBattleObject::Ctrl();
  if (flags_ != 0) return;
  for (kxUiPulseColorParam& pulse : pulses_) UpdatePulseColor(nullptr, &pulse, 0, 1);
}

void kxUiBattleManager::ResetState() {
  CreateParts(kParts, kPartCount, nullptr, 0, nullptr);
  Notify(0, 1);
  const zokxVector3 depth(0.0f, 0.0f, GetDefaultDepth());
  for (int32_t part : {kRoot, kCaption})
    if (kxUiObject* element = GetPart(part)) element->SetOffset(&depth);
  ResetPulses();
  kxUiObject* root = GetPart(kRoot);
  // The round timer and the rush clash display are made first, the stage's
  // gimmick display, the Morvanto icon and the mission bar after the side
  // HUDs, as their classes come.
  if (kxUiBattleTimer* timer = AddBattleChild<kxUiBattleTimer>(kRoundTimer)) timer->Build(root);
  for (int32_t side = 0; side < 2; ++side) {
    PushHeap();
    kxUiBattleHud* hud = kxNew<kxUiBattleHud>();
    PopHeap();
    if (hud == nullptr) continue;
    AddChild(hud);
    children_[kSide0Hud + side] = hud;
    hud->Build(side, root, GetPart(kCaption));
  }
  kxUiStageGimmickDisplay::CreateStageGimmickDisplay(this);
  if (kxUiBattleMorvantoIcon::IsMorvantoStage())
    if (kxUiBattleMorvantoIcon* icon = AddBattleChild<kxUiBattleMorvantoIcon>(kMorvantoIcon)) icon->Build(root, this);
  UpdateAll(1);
}

void kxUiBattleManager::Notify(int32_t open, int32_t immediate) {
  kxUiAnm* root = IsKindOf<kxUiAnm>(GetPart(kRoot));
  if (root == nullptr) return;
  const int32_t target = open == 1 ? kOpenTime : 0;
  if (immediate != 0) {
    root->CancelPlayTo();
    root->SetTime(target);
  } else {
    root->PlayTo(target);
    root->SetSpeed(open == 1 ? 1.0f : -1.0f);
    root->Play();
  }
  if (kxUiBattleHud* hud = static_cast<kxUiBattleHud*>(children_[kSide0Hud]))
    if (kxUiBattleLifeBar* lifeBar = hud->GetLifeBar()) lifeBar->PlayWinCount(open, immediate);
  root->SetVisible(1);
  openPhase_ = open == 1 ? kOpening : kClosing;
}

void kxUiBattleManager::SetFlags(int32_t value) {
  for (int32_t side = 0; side < 2; ++side)
    if (kxUiBattleObject* hud = children_[kSide0Hud + side]) hud->SetFlags(value);
  kxUiBattleObject::SetFlags(value);
}

void kxUiBattleManager::UpdateAll(int32_t force) {
  // The caption moves up while the move names show (switch byte 0).
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const int32_t caption = duel == nullptr || duel->GetDuelParam().GetRule().roundSpare == 0 ? 1 : 0;
  if (force != 0 || caption != captionState_) {
    if (kxUiObject* part = GetPart(kCaption)) {
      const zokxVector3 offset(0.0f, -kCaptionLift * static_cast<float>(caption), GetDefaultDepth());
      part->SetOffset(&offset);
    }
    for (int32_t side = 0; side < 2; ++side)
      if (auto* hud = static_cast<kxUiBattleHud*>(children_[kSide0Hud + side]))
        if (kxUiBattlePracticeCommand* command = hud->GetPracticeCommand()) command->SetMoveNameVisible(caption);
    captionState_ = caption;
  }
  if (openPhase_ == kIdle) return;
  kxUiAnm* root = IsKindOf<kxUiAnm>(GetPart(kRoot));
  if (root != nullptr && root->visible != 0 && root->IsFinished() == 0) return;
  if (openPhase_ == kClosing && root != nullptr) root->SetVisible(0);
  openPhase_ = kIdle;
}

kxUiBattleManager* kxUiBattleManager::Get() {
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes == nullptr) return nullptr;
  const int level = scenes->FindSceneLevel(kxSceneBattle::kSceneId);
  if (level < 0) return nullptr;
  // The scene of that id counts only when it is the running battle scene.
  kxSceneBattle* battle = kxSceneBattle::GetRunning();
  if (battle == nullptr || scenes->GetSceneAt(level) != battle) return nullptr;
  return battle->uiManager;
}

void kxUiBattleManager::NotifyAll(int32_t open, int32_t immediate) {
  if (kxUiBattleManager* manager = Get()) manager->Notify(open, immediate);
}

bool kxUiBattleManager::IsOpenDone(int32_t wait) {
  kxUiBattleManager* manager = Get();
  if (manager == nullptr || manager->openPhase_ == kClosing) return false;
  if (wait == 0) return true;
  const kxUiAnm* root = IsKindOf<kxUiAnm>(manager->GetPart(kRoot));
  return root != nullptr && root->GetTime() >= root->GetEndTime();
}

void kxUiBattleManager::SetFlagsAll(int32_t value) {
  if (kxUiBattleManager* manager = Get()) manager->SetFlags(value);
}

kxUiBattleHud* kxUiBattleManager::GetSideHud(int32_t side) {
  kxUiBattleManager* manager = Get();
  if (manager == nullptr || (side != 0 && side != 1)) return nullptr;
  return static_cast<kxUiBattleHud*>(manager->children_[kSide0Hud + side]);
}

kxUiBattleLifeBar* kxUiBattleManager::GetSideHudPart(int32_t side) {
  kxUiBattleHud* hud = GetSideHud(side);
  return hud != nullptr ? hud->GetLifeBar() : nullptr;
}

kxUiBattleWinIcon* kxUiBattleManager::GetSideWinIcon(int32_t side) {
  kxUiBattleHud* hud = GetSideHud(side);
  return hud != nullptr ? hud->GetWinIcon() : nullptr;
}

kxUiBattleHhgGauge* kxUiBattleManager::GetSideHhgGauge(int32_t side) {
  kxUiBattleHud* hud = GetSideHud(side);
  return hud != nullptr ? hud->GetHhgGauge() : nullptr;
}

kxUiBattleCrisis* kxUiBattleManager::GetSideCrisis(int32_t side) {
  kxUiBattleHud* hud = GetSideHud(side);
  return hud != nullptr ? hud->GetCrisis() : nullptr;
}

kxUiBattleSituation* kxUiBattleManager::GetSideSituation(int32_t side) {
  kxUiBattleHud* hud = GetSideHud(side);
  return hud != nullptr ? hud->GetSituation() : nullptr;
}

kxUiPulseColorParam* kxUiBattleManager::GetPulse(int32_t index) {
  kxUiBattleManager* manager = Get();
  return manager != nullptr && index >= 0 && index < 3 ? &manager->pulses_[index] : nullptr;
}

void kxUiBattleManager::SetHudDepthOffset(float z) {
  for (int32_t side = 0; side < 2; ++side)
    if (kxUiBattleHud* hud = GetSideHud(side)) hud->SetHudDepthOffset(z);
  if (kxUiBattleTimer* timer = GetTimer()) timer->SetDepthOffset(z);
}

kxUiBattleTimer* kxUiBattleManager::GetTimer() {
  kxUiBattleManager* manager = Get();
  return manager != nullptr ? static_cast<kxUiBattleTimer*>(manager->children_[kRoundTimer]) : nullptr;
}

kxUiBattleMorvantoIcon* kxUiBattleManager::GetMorvantoIcon() {
  kxUiBattleManager* manager = Get();
  return manager != nullptr ? static_cast<kxUiBattleMorvantoIcon*>(manager->children_[kMorvantoIcon]) : nullptr;
}

kxUiStageGimmickDisplay* kxUiBattleManager::AddStageGimmickDisplay(int32_t row, kxUiBattleManager* manager) {
  if (manager == nullptr) manager = Get();
  if (manager == nullptr) return nullptr;
  manager->PushHeap();
  kxUiStageGimmickDisplay* display = kxNew<kxUiStageGimmickDisplay>(row);
  manager->PopHeap();
  if (display == nullptr) return nullptr;
  manager->AddChild(display);
  manager->children_[kStageGimmickDisplay] = display;
  display->Build(manager->GetPart(kRoot));
  return display;
}

kxUiBattleObject* kxUiBattleManager::GetStageGimmickDisplay() {
  kxUiBattleManager* manager = Get();
  return manager != nullptr ? manager->children_[kStageGimmickDisplay] : nullptr;
}

kxUiBattleObject* kxUiBattleManager::GetSideSupportGauge(int32_t side) {
  kxUiBattleHud* hud = GetSideHud(side);
  return hud != nullptr ? hud->GetChild(kxUiBattleHud::kSupportGauge) : nullptr;
}

int32_t kxUiBattleManager::GetSideCommandId(int32_t side) {
  const kxUiBattleHud* hud = GetSideHud(side);
  const kxUiBattlePracticeCommand* command = hud != nullptr ? hud->GetPracticeCommand() : nullptr;
  return command != nullptr ? command->GetSelectedIndex() : -1;
}

void kxUiBattleManager::ShowSideCommand(int32_t side, int32_t index) {
  kxUiBattleHud* hud = GetSideHud(side);
  if (kxUiBattlePracticeCommand* command = hud != nullptr ? hud->GetPracticeCommand() : nullptr)
    command->SelectCommand(index);
}

kxUiBattleMatchNotice* kxUiBattleManager::GetMatchNotice() {
  kxUiBattleHud* hud = GetSideHud(1);
  return hud != nullptr ? hud->GetMatchNotice() : nullptr;
}

template <class T>
T* kxUiBattleManager::AddBattleChild(int32_t index) {
  PushHeap();
  T* object = kxNew<T>();
  PopHeap();
  if (object == nullptr) return nullptr;
  AddChild(object);
  children_[index] = object;
  return object;
}
