#include "battle/player/kxpart4_player/viw/actioncommand/kxplact_4_viw_spm.h"

#include <cmath>
#include <cstdio>

#include "battle/player/kxpart4_player/viw/kxplayer_4_viw.h"
#include "battle/player/kxpart4_player/viw/kxstand_4_qiw.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "battle/ui/player/kxuibattlesituation.h"
#include "sound/kxsndsys.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_4_VIW_SPM05, "kxPlAct_4_VIW_SPM05", kxPlAct_SpecialMove);

namespace {

// The HUD's face cut-in of the opponent, and the longest line id.
constexpr int32_t kFaceCutin = 2;
constexpr int32_t kLineIdLength = 64;

}  // namespace
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_VIW_FixMove, "kxPlAct_4_VIW_FixMove", kxPlAct_SpecialMove);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_VIW_SPMD_BreakPoint, "kxPlAct_4_VIW_SPMD_BreakPoint", kxPlAct_SpecialMove);
KX_IMPLEMENT_TYPEINFO(kxPlAct_4_VIW_SPMD_Mode_Executability, "kxPlAct_4_VIW_SPMD_Mode_Executability",
                      kxPlAct_SpecialMove_Decorator);

kxPlAct_4_VIW_SPM05::kxPlAct_4_VIW_SPM05(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), fighter(IsKindOf<kxPlayer_4_VIW>(owner)) {}

bool kxPlAct_4_VIW_SPM05::ReadParameters(const cmnXmlElement* element) {
  kxPlAct_SpecialMove::ReadParameters(element);
  kxSpmData::ReadActionId(element, "nextAct", &nextAct);
  return true;
}

void kxPlAct_4_VIW_SPM05::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  lineFrames = 0;
  lineStarted = 0;
}

bool kxPlAct_4_VIW_SPM05::Ctrl() {
  const int32_t t = manager->GetFrameCounter().wholeFrames;
  if (t >= kLineFrame && lineStarted == 0 && owner != nullptr) {
    // The opponent's face comes up on its side of the HUD, and the line it
    // is told.
    lineStarted = 1;
    kxUiBattleSituation::ShowCutinOf(owner->GetSide(), kFaceCutin, 1);
    if (const kxPlayer* enemy = owner->GetEnemy()) {
      char line[kLineIdLength];
      std::snprintf(line, sizeof line, "%s_4viw01_spm05_00", enemy->GetCharaCode());
      const kxPlayerCaptionHooks& lines = kxGetPlayerCaptionHooks();
      if (lines.play != nullptr) lines.play(line, 0, owner->GetSide() + 1, 0, -1.0f, -1.0f, -1.0f);
      lineFrames = static_cast<int32_t>(static_cast<float>(GetVoiceCueLength(line)) * 30.0f * 0.001f);
    }
  }
  if (t > kLineFrame && lineFrames < t && nextAct != 0) {
    manager->RequestActionEx(nextAct, GetButton(), true, false, 1, -1);
    return true;
  }
  return kxPlAct_SpecialMove::Ctrl();
}

void kxPlAct_4_VIW_SPM05::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove::End(nextId, next);
  if (lineStarted != 0 && owner != nullptr) kxUiBattleSituation::ShowCutinOf(owner->GetSide(), kFaceCutin, 0);
  if (fighter != nullptr) fighter->BeginFury();
}

kxPlAct_4_VIW_FixMove::kxPlAct_4_VIW_FixMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), fighter(IsKindOf<kxPlayer_4_VIW>(owner)) {}

bool kxPlAct_4_VIW_FixMove::ReadParameters(const cmnXmlElement* element) {
  kxPlAct_SpecialMove::ReadParameters(element);
  kxSpmData::ReadAnimationId(element, "startAnmID", &startAnm);
  kxSpmData::ReadAnimationId(element, "loopAnmID", &loopAnm);
  kxSpmData::ReadAnimationId(element, "endAnmID", &endAnm);
  return true;
}

void kxPlAct_4_VIW_FixMove::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  if (fighter == nullptr) return;
  fighter->pulling = 1;
  if (kxStand_4_QIW* qiw = fighter->GetQiw()) qiw->TriggerBreakPoint();
  PlayAnm(startAnm);
  state = 0;
}

bool kxPlAct_4_VIW_FixMove::Ctrl() {
  if (fighter == nullptr) return true;
  if (state == 2) {
    if (fighter->IsAnmEnd()) manager->RequestFallOrFallback();
    return true;
  }
  if (state == 0 && fighter->IsAnmEnd()) {
    PlayAnm(loopAnm);
    state = 1;
  }
  fighter->PullToBreakPoint();
  kxStand_4_QIW* qiw = fighter->GetQiw();
  zokxVector3 point(0.0f, 0.0f, 0.0f);
  if (qiw != nullptr) qiw->GetBreakPointPosition(&point);
  const zokxVector3& at = fighter->GetPositionRef();
  const zokxVector3 d(point.x - at.x, point.y - at.y, point.z - at.z);
  const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const bool arrived = distance < kArrival;
  const bool stopped = fighter->blocked != 0 && manager->GetFrameCounter().wholeFrames > 3;
  if (arrived || stopped) {
    if (qiw != nullptr) qiw->RemoveBreakPoint();
    state = 2;
    PlayAnm(endAnm);
  }
  return true;
}

void kxPlAct_4_VIW_FixMove::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove::End(nextId, next);
  if (fighter == nullptr) return;
  fighter->pulling = 0;
  if (kxStand_4_QIW* qiw = fighter->GetQiw()) qiw->RemoveBreakPoint();
  fighter->SetDirectionOnDuelAxis(fighter->GetFacing(), 0, 1);
}

kxPlAct_4_VIW_SPMD_BreakPoint::kxPlAct_4_VIW_SPMD_BreakPoint(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                             kxPlayerActionManager* manager, const char* name,
                                                             int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), fighter(IsKindOf<kxPlayer_4_VIW>(owner)) {}

bool kxPlAct_4_VIW_SPMD_BreakPoint::ReadParameters(const cmnXmlElement* element) {
  int32_t value = 0;
  kxSpmData::ReadInt(element, "breakPoint", &value);
  requiredSide = value == 2 ? 1 : value == 4 ? 2 : 0;
  return true;
}

bool kxPlAct_4_VIW_SPMD_BreakPoint::IsExecutable(int32_t button) {
  if (fighter == nullptr || fighter->GetBreakPointSide() != requiredSide) return false;
  return CallInnerIsExecutable(button);
}

kxPlAct_4_VIW_SPMD_Mode_Executability::kxPlAct_4_VIW_SPMD_Mode_Executability(kxPlAct_SpecialMove* inner,
                                                                             kxPlayer* owner,
                                                                             kxPlayerActionManager* manager,
                                                                             const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), fighter(IsKindOf<kxPlayer_4_VIW>(owner)) {}

bool kxPlAct_4_VIW_SPMD_Mode_Executability::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "execType", &execType);
  return true;
}

bool kxPlAct_4_VIW_SPMD_Mode_Executability::IsExecutable(int32_t button) {
  if (fighter != nullptr) {
    if (execType == 1 && fighter->fury == 0) return false;
    if (execType == 2 && fighter->fury != 0) return false;
  }
  return CallInnerIsExecutable(button);
}
