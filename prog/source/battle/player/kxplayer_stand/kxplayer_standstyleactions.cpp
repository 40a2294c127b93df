// The Stand style's action table, special-move and decorator keys and the
// handlers of the Stand's motion events in the fighter's animations.
#include <cstring>
#include <string>

#include "battle/player/kxplayer/action/actioncommand/kxplact_axismove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_down.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_fall.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_run.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_dmg_blown_spin_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_dmg_downland_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_gaugecancel_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_guard_nut_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_just_guard_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_land_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_nut_crouch_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_nut_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_provoke_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_quick_stand_on.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_standrush_start.h"
#include "battle/player/kxplayer_stand/actioncommand/kxstandspecialmoves.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_style_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_stylish_guard_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_throw_cancel_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_throw_defence_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_throw_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_unableattack_stand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_unableattackair_stand.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/stand/kxcharacter_stand.h"

// ---- Actions ----

void kxPlayer_StandStyle::RegisterActions(kxPlayer* opponent) {
  kxPlayer::RegisterActions(opponent);
  AddAction<kxPlAct_Nut_Stand>(1, "Nut", 1);
  AddAction<kxPlAct_Nut_Crouch_Stand>(2, "Nut_Crouch", 1);
  AddAction<kxPlAct_Land_Stand>(12, "Land", 2);
  AddAction<kxPlAct_Dmg_DownLand_Stand>(19, "Dmg_DownLand", 7);
  AddAction<kxPlAct_Dmg_Blown_Spin_Stand>(29, "Dmg_Blown_Spin", 7);
  AddAction<kxPlAct_Style_Stand>(112, "Stand", 6);
  AddAction<kxPlAct_StandRush_Start>(139, "StandRush", 8);
  AddAction<kxPlAct_Quick_Stand_On>(140, "QuickStand", 6);
  AddAction<kxPlAct_GaugeCancel_Stand>(141, "GaugeCancel", 6);
  AddAction<kxPlAct_Guard_Nut_Stand>(133, "Guard_Nut", 3);
  AddAction<kxPlAct_Just_Guard_Stand>(136, "JustGuard", 4);
  AddAction<kxPlAct_Throw_Stand>(127, "Throw", 6);
  AddAction<kxPlAct_Throw_Cancel_Stand>(128, "ThrowCancel", 6);
  AddAction<kxPlAct_Throw_Defence_Stand>(129, "ThrowDefence", 6);
  AddAction<kxPlAct_Provoke_Stand>(144, "Provoke", 6);
  AddAction<kxPlAct_UnableAttack_Stand>(149, "UnableAttack", 6);
  AddAction<kxPlAct_UnableAttackAir_Stand>(150, "UnableAttackAir", 6);
  AddAction<kxPlAct_Stylish_Guard_Stand>(138, "StylishGuard", 6);
  RegisterStandSuperAttack(*this);
}

void kxPlayer_StandStyle::RegisterDefaultMoveActions() {
  AddAction<kxPlAct_Nut_Stand>(1, "Nut", 1);
  AddAction<kxPlAct_Run>(3, "Run", 2);
  AddAction<kxPlAct_AxisMove>(7, "AxisMove", 2);
  AddAction<kxPlAct_Fall>(11, "Fall", 1);
  AddAction<kxPlAct_Dmg_Down>(20, "Dmg_Down", 7);
  AddAction<kxPlAct_Dmg_DownLand_Stand>(19, "Dmg_DownLand", 7);
}

// ---- Motion events ----

namespace {

std::string CommandOf(const kxMotionEventRecord* event) {
  return event != nullptr ? std::string(event->text, strnlen(event->text, sizeof event->text)) : std::string();
}

}  // namespace

void kxPlayer_StandStyle::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxPlayer::ExecMotionCommand(event, next);
  const std::string command = CommandOf(event);
  if (command == "PROJECTION_IGNORE") projectionIgnore = 1;
  if (command == "PROJECTION_DEFAULT") projectionIgnore = 0;
}

int32_t kxPlayer_StandStyle::OnME_STAND_DRAW_ON(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (stand != nullptr) stand->Appear();
  return 1;
}

int32_t kxPlayer_StandStyle::OnME_STAND_DRAW_OFF(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (stand != nullptr) stand->Disappear();
  return 1;
}

// The first integer says whether the Stand shows its effect; the second
// makes the call a withdrawal for the moment rather than a change of mode.
int32_t kxPlayer_StandStyle::OnME_STAND_APPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord*) {
  if (event == nullptr) return 1;
  const int32_t positive = event->a0 > 0 ? 1 : 0;
  if (event->a1 != 0)
    RestoreWithdrawnStand(positive, 1);
  else
    StandOnAtOnce(positive);
  return 1;
}

int32_t kxPlayer_StandStyle::OnME_STAND_DISAPPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord*) {
  if (event == nullptr) return 1;
  const int32_t positive = event->a0 > 0 ? 1 : 0;
  if (event->a1 != 0)
    WithdrawStand(positive);
  else
    StandOffAtOnce(positive);
  return 1;
}

int32_t kxPlayer_StandStyle::OnME_STAND_ACTION_ON(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (kxCharacter_Stand* s = GetStandCharacter()) s->actionOn = 1;
  return 1;
}

int32_t kxPlayer_StandStyle::OnME_STAND_ACTION_OFF(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (kxCharacter_Stand* s = GetStandCharacter()) s->actionOn = 0;
  return 1;
}

int32_t kxPlayer_StandStyle::OnME_STAND_OFFSET_SET(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (kxCharacter_Stand* s = GetStandCharacter()) s->OnME_STAND_OFFSET_SET(event, next);
  return 1;
}

int32_t kxPlayer_StandStyle::OnME_STAND_OFFSET_RESET(const kxMotionEventRecord* event,
                                                     const kxMotionEventRecord* next) {
  if (kxCharacter_Stand* s = GetStandCharacter()) s->OnME_STAND_OFFSET_RESET(event, next);
  return 1;
}

int32_t kxPlayer_StandStyle::OnME_STAND_RESET_POS(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (kxCharacter_Stand* s = GetStandCharacter()) s->ReturnToOwnerIfDone(1);
  return 1;
}

int32_t kxPlayer_StandStyle::OnME_STAND_BODYHIT_SEPARATE_ON(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  bodyHitSeparate = 1;
  return 1;
}

int32_t kxPlayer_StandStyle::OnME_STAND_BODYHIT_SEPARATE_OFF(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  bodyHitSeparate = 0;
  return 1;
}
