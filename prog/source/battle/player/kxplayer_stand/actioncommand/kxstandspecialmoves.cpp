#include "battle/player/kxplayer_stand/actioncommand/kxstandspecialmoves.h"

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/kxinputcommand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_f_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_l_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_s_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_hha_owner_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_justguard_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_owner_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestop.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestop_counter.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestopend.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spmd_executability_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spmd_timestopped_stand.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "kxkernelmemory.h"

namespace {

constexpr int32_t kActGhhaStart = 124, kActGhhaLeader = 125, kActGhhaFollow = 126;
constexpr float kGhhaStartConsumption = 200.0f;

constexpr kxSpmMoveRow kStandMoveRows[] = {
    {"standSpm", &kxMakeSpmMove<kxPlAct_SPM_Owner_Stand>},
    {"standHha", &kxMakeSpmMove<kxPlAct_HHA_Owner_Stand>},
    {"justGuardStand", &kxMakeSpmMove<kxPlAct_SPM_JustGuard_Stand>},
    {"timeStop", &kxMakeSpmMove<kxPlAct_SPM_TimeStop>},
    {"timeStopEnd", &kxMakeSpmMove<kxPlAct_SPM_TimeStopEnd>},
    {"timeStopCounter", &kxMakeSpmMove<kxPlAct_SPM_TimeStop_Counter>},
};

constexpr kxSpmDecoratorRow kStandDecoratorRows[] = {
    {"standExecutability", &kxMakeSpmDecorator<kxPlAct_SPMD_Executability_Stand>},
    {"timeStoppedStand", &kxMakeSpmDecorator<kxPlAct_SPMD_TimeStopped_Stand>},
};

}  // namespace

kxPlAct_SpecialMove* kxPlayer_StandStyle::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* move = kxPlayer::CreateSpecialMove(kind, name, priority)) return move;
  for (const auto& row : kStandMoveRows)
    if (kind == row.key) return row.make(this, &GetActionManager(), name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_StandStyle::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner,
                                                             const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* decorator = kxPlayer::CreateSpmDecorator(key, inner, name, priority)) return decorator;
  for (const auto& row : kStandDecoratorRows)
    if (key == row.key) return row.make(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

void RegisterStandSuperAttack(kxPlayer_StandStyle& style) {
  kxPlayerActionManager& manager = style.GetActionManager();
  RegisterSuperAttackActions(style, kxNew<kxPlAct_GHHA_S_Stand>(&style, &manager, "GHHA_Start", 6),
                             kxNew<kxPlAct_GHHA_L_Stand>(&style, &manager, "GHHA_Leader", 6),
                             kxNew<kxPlAct_GHHA_F_Stand>(&style, &manager, "GHHA_Follow", 7));
}

void RegisterGaugedSuperAttackStart(kxPlayer_StandStyle& style, kxPlAct_SpecialMove* start, const char* name) {
  kxPlayerActionManager& manager = style.GetActionManager();
  auto* gauge = start != nullptr ? kxNew<kxPlAct_SPMD_ConsumptionGauge>(start, &style, &manager, name, 6) : nullptr;
  if (gauge == nullptr) {
    kxDelete(start);
    return;
  }
  gauge->startConsumption = kGhhaStartConsumption;
  gauge->keepConsumption = 0.0f;
  gauge->checkOnly = 0;
  if (!manager.RegisterAction(kActGhhaStart, gauge)) kxDelete(gauge);
}

void RegisterSuperAttackActions(kxPlayer_StandStyle& style, kxPlAct_SpecialMove* start, kxPlayerActionCommand* leader,
                                kxPlayerActionCommand* follower) {
  kxPlayerActionManager& manager = style.GetActionManager();
  RegisterGaugedSuperAttackStart(style, start, "GHHA_Start");
  if (leader != nullptr && !manager.RegisterAction(kActGhhaLeader, leader)) kxDelete(leader);
  if (follower != nullptr && !manager.RegisterAction(kActGhhaFollow, follower)) kxDelete(follower);
  // Down, down-forward, forward with all three attack buttons, on the
  // ground.
  constexpr int32_t kAllThreeAttacks = 14, kWindow = 10, kOnGround = 1;
  kxInputCommand command;
  for (uint32_t condition : {2u, 4u, 32u}) command.steps.push_back({condition, 0});
  command.kind = kAllThreeAttacks;
  command.window = kWindow;
  style.AddSpecialMoveCommand(kActGhhaStart, command, kOnGround);
}
