#include "battle/ui/player/kxuibattlehud.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/ui/char/kxuibattlechar.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlearrow.h"
#include "battle/ui/player/kxuibattlecombo.h"
#include "battle/ui/player/kxuibattlecrisis.h"
#include "battle/ui/player/kxuibattledamageinfo.h"
#include "battle/ui/player/kxuibattleguardgauge.h"
#include "battle/ui/player/kxuibattlehhggauge.h"
#include "battle/ui/player/kxuibattlehitmark.h"
#include "battle/ui/player/kxuibattleinputhistory.h"
#include "battle/ui/player/kxuibattlelifebar.h"
#include "battle/ui/player/kxuibattlematchnotice.h"
#include "battle/ui/player/kxuibattleonlinename.h"
#include "battle/ui/player/kxuibattlepracticecommand.h"
#include "battle/ui/player/kxuibattlerecordinginfo.h"
#include "battle/ui/player/kxuibattlesituation.h"
#include "battle/ui/player/kxuibattlestatusicon.h"
#include "battle/ui/player/kxuibattlesupportgauge.h"
#include "battle/ui/player/kxuibattlewinicon.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxkernelmemory.h"
#include "network/kxnetworkwrapper.h"

namespace {

using D = kxUiPartDesc;
// Part 0 is the given parent (the HUD root); part 1 the combo cut-in layout.
const kxUiPartDesc kParts[kxUiBattleHud::kPartCount] = {
    {nullptr, "", "", D::kAnm, D::kDefaultParent, 0, 1, 0, D::kKeepTime},
    {kxUiBattleObject::kCommonFile, "btl_combo_cutin", nullptr, D::kAnm, D::kNoParent, 0, 1, 0, D::kKeepTime},
};

}  // namespace

template <class T>
T* kxUiBattleHud::AddSideObject(int32_t index) {
  PushHeap();
  T* object = kxNew<T>();
  PopHeap();
  if (object == nullptr) return nullptr;
  AddChild(object);
  children_[index] = object;
  return object;
}

void kxUiBattleHud::Build(int32_t side, kxUiObject* parent, kxUiObject* caption) {
  side_ = side;
  CreateParts(kParts, kPartCount, parent, side == 1 ? 1 : 0, nullptr);
  if (parts == nullptr) return;
  if (kxUiObject* cutin = parts[kComboCutin]) {
    const zokxVector3 depth(0.0f, 0.0f, GetDefaultDepth());
    cutin->SetOffset(&depth);
  }
  parts[kRoot] = parent;
  if (caption == nullptr)
    if (kxUiBattleManager* manager = kxUiBattleManager::Get()) caption = manager->GetPart(kxUiBattleManager::kCaption);

  const kxPlayer* player = GetSidePlayer(side);
  const char* code = player != nullptr ? player->GetCharaCode() : nullptr;
  if (code == nullptr) code = "unknown";

  if (kxUiBattleCombo* combo = AddSideObject<kxUiBattleCombo>(kCombo)) combo->Build(side, parts[kComboCutin]);
  if (kxUiBattleLifeBar* lifeBar = AddSideObject<kxUiBattleLifeBar>(kLifeBar)) {
    lifeBar_ = lifeBar;
    lifeBar->Build(side, parent, code);
  }
  kxUiObject* frame = lifeBar_ != nullptr ? lifeBar_->GetPart(kxUiBattleLifeBar::kFrame) : nullptr;
  if (kxUiBattleHhgGauge* gauge = AddSideObject<kxUiBattleHhgGauge>(kHhgGauge)) gauge->Build(side, caption);
  if (kxUiBattleSituation* situation = AddSideObject<kxUiBattleSituation>(kSituation)) situation->Build(side, parent);
  if (kxUiBattleWinIcon* winIcon = AddSideObject<kxUiBattleWinIcon>(kWinIcon)) {
    winIcon_ = winIcon;
    winIcon->Build(side, frame);
  }
  // The guard gauge, the crisis mark and the status icons sit on the life
  // frame.
  if (kxUiBattleGuardGauge* guard = AddSideObject<kxUiBattleGuardGauge>(kGuardGauge)) guard->Build(side, frame);
  if (kxUiBattleCrisis* crisis = AddSideObject<kxUiBattleCrisis>(kCrisis)) crisis->Build(side, parent, lifeBar_);
  if (kxUiBattleStatusIcon* icons = AddSideObject<kxUiBattleStatusIcon>(kStatusIcon)) icons->Build(side, frame);
  if (kxUiBattleArrow* arrow = AddSideObject<kxUiBattleArrow>(kArrow)) arrow->Build(side, parent);
  if (auto* command = AddSideObject<kxUiBattlePracticeCommand>(kPracticeCommand)) command->Build(side, parent);
  if (auto* gauge = AddSideObject<kxUiBattleSupportGauge>(kSupportGauge)) gauge->Build(side, parent);
  if (auto* mark = AddSideObject<kxUiBattleSupportMark>(kSupportMark)) mark->Build(side, parent);
  if (IsPracticeLayout() && side == 0) {
    if (auto* history = AddSideObject<kxUiBattleInputHistory>(kInputHistory)) history->Build(side);
    if (auto* readout = AddSideObject<kxUiBattleDamageInfo>(kDamageReadout)) readout->Build(side);
    if (auto* marks = AddSideObject<kxUiBattleHitMark>(kHitMark)) marks->Build(side, parent);
  } else if (IsPracticeLayout() && side == 1) {
    if (auto* recording = AddSideObject<kxUiBattleRecordingInfo>(kRecordingInfo)) recording->Build(side, parent);
    if (auto* notice = AddSideObject<kxUiBattleMatchNotice>(kMatchNotice)) notice->Build(side, parent);
  }
  if (kxNetworkWrapper::IsOnlineDuel())
    if (auto* plate = AddSideObject<kxUiBattleOnlineName>(kOnlineName)) plate->Build(side, parent);
  CreateFighterMeter(side, player != nullptr ? player->GetCharaId() : 0);
}

kxUiBattleChar* kxUiBattleHud::CreateFighterMeter(int32_t side, int32_t charaId) {
  PushHeap();
  kxUiBattleChar* meter = kxCreateFighterMeter(charaId);
  PopHeap();
  if (meter == nullptr) return nullptr;
  AddChild(meter);
  children_[kFighterMeter] = meter;
  // The meter hangs on the heart-heat gauge's frame.
  kxUiBattleHhgGauge* gauge = GetHhgGauge();
  meter->Build(side, gauge != nullptr ? gauge->GetPart(0) : nullptr, GetCharaCode(charaId));
  return meter;
}

kxUiBattleChar* kxUiBattleHud::GetFighterMeter() const {
  return static_cast<kxUiBattleChar*>(children_[kFighterMeter]);
}

kxUiBattleCombo* kxUiBattleHud::GetCombo() const { return static_cast<kxUiBattleCombo*>(children_[kCombo]); }
kxUiBattleGuardGauge* kxUiBattleHud::GetGuardGauge() const {
  return static_cast<kxUiBattleGuardGauge*>(children_[kGuardGauge]);
}
kxUiBattleHhgGauge* kxUiBattleHud::GetHhgGauge() const {
  return static_cast<kxUiBattleHhgGauge*>(children_[kHhgGauge]);
}
kxUiBattleCrisis* kxUiBattleHud::GetCrisis() const { return static_cast<kxUiBattleCrisis*>(children_[kCrisis]); }
kxUiBattleSituation* kxUiBattleHud::GetSituation() const {
  return static_cast<kxUiBattleSituation*>(children_[kSituation]);
}
kxUiBattleStatusIcon* kxUiBattleHud::GetStatusIcon() const {
  return static_cast<kxUiBattleStatusIcon*>(children_[kStatusIcon]);
}
kxUiBattlePracticeCommand* kxUiBattleHud::GetPracticeCommand() const {
  return static_cast<kxUiBattlePracticeCommand*>(children_[kPracticeCommand]);
}
kxUiBattleMatchNotice* kxUiBattleHud::GetMatchNotice() const {
  return static_cast<kxUiBattleMatchNotice*>(children_[kMatchNotice]);
}
kxUiBattleArrow* kxUiBattleHud::GetArrow() const { return static_cast<kxUiBattleArrow*>(children_[kArrow]); }
kxUiBattleOnlineName* kxUiBattleHud::GetOnlineName() const {
  return static_cast<kxUiBattleOnlineName*>(children_[kOnlineName]);
}
kxUiBattleSupportGauge* kxUiBattleHud::GetSupportGauge() const {
  return static_cast<kxUiBattleSupportGauge*>(children_[kSupportGauge]);
}
kxUiBattleSupportMark* kxUiBattleHud::GetSupportMark() const {
  return static_cast<kxUiBattleSupportMark*>(children_[kSupportMark]);
}

void kxUiBattleHud::NotifyActionDone(kxPlayer* character, int32_t side, int32_t commandId) {
  if (character != nullptr && character->GetHudNoticeOff() != 0) return;
  kxUiBattleHud* hud = kxUiBattleManager::GetSideHud(side);
  if (kxUiBattlePracticeCommand* command = hud != nullptr ? hud->GetPracticeCommand() : nullptr)
    command->OnCommandPerformed(commandId);
}

void kxUiBattleHud::SetFlags(int32_t value) {
  for (kxUiBattleObject* child : children_)
    if (child != nullptr) child->SetFlags(value);
  kxUiBattleObject::SetFlags(value);
}

bool kxUiBattleHud::IsPracticeLayout() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return !kxGame::IsPlayKind(4) && duel != nullptr && duel->GetDuelParam().IsMode3();
}

void kxUiBattleHud::SetHudDepthOffset(float z) {
  if (lifeBar_ != nullptr) lifeBar_->SetDepth(z);
  if (kxUiBattleSupportGauge* gauge = GetSupportGauge()) gauge->AddDepthOffset(z);
}

void kxUiBattleHud::SetPlateDepthOffset(float z) {
  if (kxUiBattleOnlineName* plate = GetOnlineName()) plate->AddDepthOffset(z);
}

namespace {
kxUiBattleHud::ProvokeNotice g_provokeNotices[2];
}  // namespace

void kxUiBattleHud::NotifyProvoke(int32_t side, int32_t kind, float value) {
  if (side != 0 && side != 1) return;
  ProvokeNotice& notice = g_provokeNotices[side];
  notice.kind = kind;
  notice.value = value;
  ++notice.count;
}

kxUiBattleHud::ProvokeNotice kxUiBattleHud::GetProvokeNotice(int32_t side) {
  return side == 0 || side == 1 ? g_provokeNotices[side] : ProvokeNotice{};
}

void kxUiBattleHud::ClearProvokeNotices() {
  for (ProvokeNotice& notice : g_provokeNotices) notice = ProvokeNotice{};
}

void kxUiBattleHud::RebuildLifeBar(int32_t side) {
  if (kxUiBattleManager::Get() == nullptr) return;
  if (kxUiBattleLifeBar* bar = kxUiBattleManager::GetSideHudPart(side)) bar->RebuildNormalBar();
}

void kxUiBattleHud::ShowAltName(int32_t side, bool on) {
  if (kxUiBattleManager::Get() == nullptr) return;
  if (kxUiBattleLifeBar* bar = kxUiBattleManager::GetSideHudPart(side)) bar->SetAltName(on ? 1 : 0);
}
