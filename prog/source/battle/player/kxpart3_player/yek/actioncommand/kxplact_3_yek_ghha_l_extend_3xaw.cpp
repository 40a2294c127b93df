#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_ghha_l_extend_3xaw.h"

#include <cmath>
#include <cstdlib>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxpart3_player/yek/kxplayer_3_yek.h"
#include "battle/player/kxplayer/action/actioncommand/kxghhasupport.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "cmn/kxgame.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "sound/kxsndsys.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_3_YEK_GHHA_L_Extend_3XAW, "kxPlAct_3_YEK_GHHA_L_Extend_3XAW", kxPlAct_GHHA_L_Stand);

namespace {

using L = kxPlAct_3_YEK_GHHA_L_Extend_3XAW;
// The cancel class during which the opponent may extend the cinematic.
constexpr uint32_t kExtendCancelClass = 4096;
constexpr int32_t kActDownDead = 155, kActLand = 12;
constexpr int32_t kMissionId = 13;
// The side counter that counts the super attack's hits.
constexpr int32_t kSideCounterHit = 5;
constexpr const char* kMissionEvent = "ONNLINE_MISSION_013";
constexpr const char* kExFramePattern = "%s_FRAME_GHA_ATK2_XAW_%dP";
constexpr const char* kRivalAnmFile = "data/spc/3yek01ghh1_3xaw.tgbin";
constexpr const char* kRivalAnm = "3yek01ghh1_3xaw_atk_ene";
constexpr const char* kRivalAnm2 = "3yek01ghh1_3xaw_atk2_ene";

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

}  // namespace

kxPlAct_3_YEK_GHHA_L_Extend_3XAW::kxPlAct_3_YEK_GHHA_L_Extend_3XAW(kxPlayer* owner, kxPlayerActionManager* manager,
                                                                   const char* name, int32_t priority)
    : kxPlAct_GHHA_L_Stand(owner, manager, name, priority) {
  demoAnmId = kStartAnm;
  demoCamAnmId = kStartCamAnm;
  finishAnmId = kEndAnm;
  for (uint32_t condition : {2u, 16u, 2u}) extendCommand.steps.push_back({condition, 0});
  extendCommand.kind = 9;
  extendCommand.window = 10;
  stateManager.AddState(kStateExDemo, this, &L::OnEnterExDemo, &L::OnLeaveExDemo);
  stateManager.AddStateEvent(kStateExDemo, "Update", this, &L::UpdateExDemo);
}

void kxPlAct_3_YEK_GHHA_L_Extend_3XAW::SetExtended(int32_t value) {
  extended = value;
  if (auto* yek = IsKindOf<kxPlayer_3_YEK>(owner)) yek->extendedCinematic = value;
}

void kxPlAct_3_YEK_GHHA_L_Extend_3XAW::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_GHHA_L_Stand::Begin(previousId, previous);
  decided = 0;
  endAnm = kEndAnm;
  finishAnmId = kEndAnm;
  SetExtended(0);
}

void kxPlAct_3_YEK_GHHA_L_Extend_3XAW::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_GHHA_L_Stand::End(nextId, next);
  SetExtended(0);
}

void kxPlAct_3_YEK_GHHA_L_Extend_3XAW::ModifyHit(kxDamageInfo* hit) {
  kxPlAct_GHHA_L_Stand::ModifyHit(hit);
  if (hit != nullptr && extended != 0) hit->attributes.Set(kExtendedHitBit);
}

int32_t kxPlAct_3_YEK_GHHA_L_Extend_3XAW::OpponentChance() const {
  const kxPlayer* opponent = GetEnemy();
  const kxCpuSequencer* cpu = opponent != nullptr ? opponent->GetCpu() : nullptr;
  if (cpu == nullptr) return 0;
  static const kxHashedName key("AgainstYek");
  return std::atoi(cpu->GetBaseParamValue(key.hash).c_str());
}

bool kxPlAct_3_YEK_GHHA_L_Extend_3XAW::DecideCpuExtension(int32_t chance) {
  bool extend = false;
  if (chance >= 100)
    extend = true;
  else if (chance > 0 && owner != nullptr)
    extend = static_cast<int32_t>(owner->Rand() % 100u) < chance;
  const kxDuelManager* duel = Duel();
  if (duel != nullptr && duel->GetDuelParam().IsMode3() && duel->GetDuelParam().GetSubMode() != 3) extend = false;
  return extend;
}

int32_t kxPlAct_3_YEK_GHHA_L_Extend_3XAW::UpdateDemo(int32_t argument) {
  (void)argument;
  if (owner == nullptr) return 1;
  owner->ghaWords.cameraMirror = owner->ghaWords.mirroredPresentation != 0 ? 1 : 0;
  CtrlDirectionAnm();
  kxPlayer* opponent = GetEnemy();
  if (opponent != nullptr && manager->IsCancelAllowed(static_cast<int32_t>(kExtendCancelClass))) {
    if (opponent->GetCpu() == nullptr || decided != 0) {
      if (opponent->TestInputCommand(extendCommand)) SetExtended(1);
    } else {
      SetExtended(DecideCpuExtension(OpponentChance()) ? 1 : 0);
      decided = 1;
    }
  }
  if (extended != 0 && (opponent == nullptr || opponent->IsDead() || !opponent->HasGauge(kExtensionGauge) ||
                        opponent->GetActionManager().GetCurrentId() != kPlActGhhaFollower))
    SetExtended(0);
  if (owner->IsAnmEnd()) {
    ShowEnemy();
    RequestState(extended != 0 ? kStateExDemo : kxActStateEnd);
  }
  return 1;
}

void kxPlAct_3_YEK_GHHA_L_Extend_3XAW::OnLeaveDemo(zokxString state) {
  if (state == kStateExDemo) {
    StopDirectionAnm();
    return;
  }
  kxPlAct_GHHA_L_Stand::OnLeaveDemo(state);
}

void kxPlAct_3_YEK_GHHA_L_Extend_3XAW::OnEnterExDemo(zokxString state) {
  (void)state;
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  StartDemoCamera(kExStartCamAnm);
  PlayAnm(kExStartAnm);
  manager->ResetCommandList(kExStartAnm);
  endAnm = kExEndAnm;
  finishAnmId = kExEndAnm;
  kxShowGhaFrame(p.GetSide(), kExFramePattern);
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PlayGhaCue(p.GetSide(), p.GetCharaId(), 2);
  kxPlayer* opponent = GetEnemy();
  if (opponent != nullptr) {
    kxGameObjDraw* model = opponent->GetModel();
    if (p.LoadAttachedAnm(kRivalAnmFile, kRivalAnm2, 0, model) && model != nullptr) p.BindAttachedAnmMirror(model);
    opponent->ChangeGauge(-kExtensionGauge, 6);
  }
  kxDuelManager* duel = Duel();
  if (duel != nullptr && p.GetSide() != duel->GetDuelParam().GetHumanSide())
    if (kxOnlineMissionManager* missions = kxOnlineMissionManager::Get())
      missions->ReportEvent(kMissionId, kMissionEvent);
  if (duel == nullptr) return;
  // The staged events a tutorial or mission waits for: the counter of the
  // time stop when the leader is the first side, the super attack's hit
  // when the first side's hit counter has counted it.
  kxDuelJudge& judge = duel->GetJudge();
  if (!judge.HasGoals()) return;
  if (p.GetSide() == 0) judge.NotifyScm("SCM_TIME_STOP_COUNTER", false);
  const uint16_t* counters = duel->GetSideCounters(0);
  if (counters != nullptr && counters[kSideCounterHit] != 0) judge.NotifyScm("SCM_GHA_HIT", false);
}

int32_t kxPlAct_3_YEK_GHHA_L_Extend_3XAW::UpdateExDemo(int32_t argument) {
  (void)argument;
  if (owner == nullptr) return 1;
  CtrlDirectionAnm();
  if (owner->IsAnmEnd()) {
    if (kxPlayer* opponent = GetEnemy()) opponent->Appear();
    RequestState(kxActStateEnd);
  }
  return 1;
}

void kxPlAct_3_YEK_GHHA_L_Extend_3XAW::OnLeaveExDemo(zokxString state) {
  (void)state;
  StopDirectionAnm();
  if (owner == nullptr) return;
  kxPlayer& p = *owner;
  if (kxBattleDirectionManager::IsDirectionKind(kDirectionDemo, p.GetSide()))
    kxBattleDirectionManager::EndDirection(kDirectionDemo);
  ReleaseOpponent();
  p.SetInvincibleWord(0);
  if (kxPlayer* opponent = GetEnemy()) {
    opponent->ResetHeight();
    kxGameObjDraw* model = opponent->GetModel();
    if (p.LoadAttachedAnm(kRivalAnmFile, kRivalAnm, 0, model) && model != nullptr) p.BindAttachedAnmMirror(model);
  }
  demoActive = 0;
}

void kxPlAct_3_YEK_GHHA_L_Extend_3XAW::ReleaseOpponent() {
  if (extended == 0 || owner == nullptr) {
    kxPlAct_GHHA_L_Stand::ReleaseOpponent();
    return;
  }
  // Both fighters back at the stage's start positions, pulled apart.
  kxPlayer& p = *owner;
  kxPlayer* opponent = GetEnemy();
  kxPlayer* fighters[2] = {&p, opponent};
  zokxVector3 at[2];
  for (int32_t i = 0; i < 2; ++i) {
    if (fighters[i] == nullptr) continue;
    kxPlayer::GetSideStartPosition(at[i], fighters[i]->GetSide());
  }
  const float dx = at[1].x - at[0].x, dy = at[1].y - at[0].y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length > 0.0f) {
    const float ux = dx / length, uy = dy / length;
    at[0] = zokxVector3(at[0].x - ux * kReleasePullBack, at[0].y - uy * kReleasePullBack, at[0].z);
    at[1] = zokxVector3(at[1].x + ux * kReleasePullBack, at[1].y + uy * kReleasePullBack, at[1].z);
  }
  for (int32_t i = 0; i < 2; ++i)
    if (fighters[i] != nullptr) fighters[i]->SetPosition(at[i]);
  if (opponent != nullptr) {
    const zokxVector3 toOpponent(at[1].x - at[0].x, at[1].y - at[0].y, 0.0f);
    p.SetDirection(toOpponent, true);
    opponent->SetDirection(zokxVector3(-toOpponent.x, -toOpponent.y, 0.0f), true);
    opponent->ChangeAction(opponent->IsDead() ? kActDownDead : kActLand, 0);
    opponent->OnGhaReleased();
  }
  if (style != nullptr) style->ReturnStandToOwner(1);
  p.OnGhaPostCinematic();
}
