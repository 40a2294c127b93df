#include "duelsetup.h"

#include <cstring>
#include <initializer_list>

#include "battle/kxbattledirectionmanager.h"
#include "battle/supportchara/kxsupportchara.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart0_player/vuq/kxplayer_0_vuq.h"
#include "battle/player/kxpart1_player/jix/kxplayer_1_jix.h"
#include "battle/player/kxpart1_player/koq/kxplayer_1_koq.h"
#include "battle/player/kxpart1_player/qev/kxplayer_1_qev.h"
#include "battle/player/kxpart2_player/kiz/kxplayer_2_kiz.h"
#include "battle/player/kxpart2_player/qok/kxplayer_2_qok.h"
#include "battle/player/kxpart2_player/quj/kxplayer_a_aaa.h"
#include "battle/player/kxpart2_player/wez/kxplayer_2_wez.h"
#include "battle/player/kxpart2_player/xeq/kxplayer_2_xeq.h"
#include "battle/player/kxpart2_player/ziv/kxplayer_2_ziv.h"
#include "battle/player/kxpart3_player/qaz/kxplayer_3_qaz.h"
#include "battle/player/kxpart3_player/qoz/kxplayer_3_qoz.h"
#include "battle/player/kxpart3_player/vej/kxplayer_3_vej.h"
#include "battle/player/kxpart3_player/waj/kxplayer_3_waj.h"
#include "battle/player/kxpart3_player/waj/kxstand_3_koj.h"
#include "battle/player/kxpart3_player/waj/kxstand_3_koj_bunshin.h"
#include "battle/player/kxpart4_player/viw/kxplayer_4_viw.h"
#include "battle/player/kxpart4_player/viw/kxstand_4_qiw.h"
#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_waz_spm12.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_yoj_spm11.h"
#include "battle/player/kxpart4_player/waz/kxplayer_4_waz.h"
#include "battle/player/kxpart4_player/waz/kxstand_4_yoj.h"
#include "battle/player/kxpart3_player/wez/kxplayer_3_wez.h"
#include "battle/player/kxpart3_player/juq/actioncommand/kxplact_3_juq_spm02.h"
#include "battle/player/kxpart3_player/juq/kxplayer_3_juq.h"
#include "battle/player/kxpart3_player/kaq/kxplayer_3_kaq.h"
#include "battle/player/kxpart3_player/kaq/kxstand_3_xov.h"
#include "battle/player/kxpart3_player/xaw/kxplayer_3_xaw.h"
#include "battle/player/kxpart3_player/yek/kxplayer_3_yek.h"
#include "battle/player/kxpart4_player/xaw/kxplayer_4_xaw.h"
#include "battle/player/kxpart3_player/yiq/kxplayer_3_yiq.h"
#include "battle/player/kxpart3_player/yiq/kxstand_3_kuj.h"
#include "battle/player/kxpart5_player/jjj/kxplayer_j_jjj.h"
#include "battle/player/kxpart5_player/jjj/kxstand_k_kkk.h"
#include "battle/player/kxpart3_player/vuz/kxplayer_3_vuz.h"
#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd.h"
#include "battle/player/kxpart5_player/joq/kxplayer_5_joq.h"
#include "battle/player/kxpart5_player/quy/kxplayer_h_hhh.h"
#include "battle/player/kxpart6_player/qaw/kxplayer_6_qaw.h"
#include "battle/player/kxpart6_player/vuj/kxplayer_6_vuj.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek_qj.h"
#include "battle/player/kxpart6_player/wek/kxstand_6_qez.h"
#include "system/stage/kxstageobjectmanager.h"
#include "battle/player/kxpart6_player/yez/kxplayer_6_yez.h"
#include "battle/player/kxpart6_player/zij/kxplayer_6_zij.h"
#include "battle/player/kxpart8_player/viw/kxplayer_8_viw.h"
#include "battle/player/kxpart8_player/viw/kxstand_8_kiv.h"
#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/player/kxplayer_mode/kxplayer_modestyle.h"
#include "battle/player/kxpart4_player/fff/kxplayer_f_fff.h"
#include "battle/player/kxpart4_player/fff/kxstand_g_ggg.h"
#include "battle/player/kxpart4_player/jox/kxplayer_4_jox.h"
#include "battle/player/kxpart4_player/jox/kxstand_4_wij.h"
#include "battle/player/kxpart4_player/qij/kxstand_4_wij02.h"
#include "battle/player/kxpart4_player/quk/actioncommand/kxplact_4_quk_provoke01.h"
#include "battle/player/kxpart4_player/quv/kxplayer_4_quv.h"
#include "battle/player/kxpart4_player/wuj/kxplayer_4_wuj.h"
#include "battle/player/kxpart4_player/zex/kxplayer_4_zex.h"
#include "battle/player/kxpart4_player/zex/kxstand_4_voj.h"
#include "battle/player/kxpart4_player/zuk/kxplayer_4_zuk.h"
#include "battle/player/kxpart5_player/jaq/kxplayer_5_jaq.h"
#include "battle/player/kxpart5_player/wiq/kxplayer_5_wiq.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_zev.h"
#include "battle/player/kxpart5_player/xej/actioncommand/kxplact_5_kiq_spmd_shootvirus.h"
#include "battle/player/kxpart5_player/xej/kxplayer_5_xej.h"
#include "battle/player/kxpart5_player/yux/actioncommand/kxplact_5_yux_spmd_loopspm.h"
#include "battle/player/kxpart5_player/yux/kxplayer_5_yux.h"
#include "battle/player/kxpart5_player/zaj/kxplayer_5_zaj.h"
#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"
#include "battle/player/kxpart5_player/zuj/kxstand_5_juw.h"
#include "battle/player/kxplayer_ripple/kxplact_style_ripple.h"
#include "battle/player/kxplayer_ripple/kxplayer_ripplestyle.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/kxplayercombo.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "battle/skill/actor/kxskillactornone.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_hha.h"
#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_spmd_hhastart.h"
#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"
#include "battle/player/kxpart7_player/yek/kxhorse_7_qiz.h"
#include "battle/player/kxpart7_player/yek/kxplayer_7_yek.h"
#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "battle/player/kxpart7_player/qav/kxplayer_7_qav.h"
#include "battle/player/kxpart6_player/voq/kxplayer_x_www.h"
#include "battle/player/kxpart6_player/voq/kxstand_x_ttt.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_dmg_downland_stand.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_just_guard_stand.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_land_stand.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_provoke_stand.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_throw_cancel_stand.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_throw_stand.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_spm_owner.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp_timestop_counter.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"
#include "battle/player/kxpart7_player/joz/kxplayer_7_joz.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "zokxhash.h"
#include "zokxrandom.h"

namespace testsupport {

namespace {

// FNV-1a over 32-bit words.
void Mix(uint32_t* hash, uint32_t word) {
  for (int i = 0; i < 4; ++i) {
    *hash ^= (word >> (8 * i)) & 0xFFu;
    *hash *= 16777619u;
  }
}

uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// The damage component: its totals, combo counters and scaling, and every
// hit of its history with the frame it was stamped with.
void MixDamage(uint32_t* hash, const kxPlayerDamage* damage) {
  if (damage == nullptr) {
    Mix(hash, 0xFFFFFFFFu);
    return;
  }
  Mix(hash, Bits(damage->GetDamageTaken()));
  Mix(hash, Bits(damage->GetSpecialKindDamage()));
  for (int32_t i = 0; i < kComboCounterCount; ++i) Mix(hash, static_cast<uint32_t>(damage->GetComboCounter(i)));
  for (int32_t word : {damage->GetActionCount(), damage->GetActionCountBase(), damage->GetScalingLevel(),
                       damage->GetLastCountedActionStartFrame(), damage->GetDeferralState()})
    Mix(hash, static_cast<uint32_t>(word));
  Mix(hash, Bits(damage->GetComboDamageRate()));
  Mix(hash, static_cast<uint32_t>(damage->GetHistoryCount()));
  for (int32_t i = 0; i < damage->GetHistoryCount(); ++i) {
    int32_t frame = 0;
    const kxDamageInfo* hit = damage->GetHistoryHit(i, &frame);
    for (int32_t word : {frame, hit->hitResult, static_cast<int32_t>(hit->damageId), hit->hitStopFrames,
                         hit->comboHitCount, hit->counterHit})
      Mix(hash, static_cast<uint32_t>(word));
    Mix(hash, Bits(hit->damage));
  }
}

// The status conditions: per id the live count, the largest elapsed
// frames and the product of each parameter; the pending requests and the
// hit counter the snails read.
void MixHealth(uint32_t* hash, const kxHealthManager* health, const kxPlayerDamage* damage) {
  if (health == nullptr) {
    Mix(hash, 0xFFFFFFFDu);
    return;
  }
  Mix(hash, static_cast<uint32_t>(health->GetPendingCount()));
  for (int32_t id = 1; id < kxHealthManager::kIdCount; ++id) {
    const int32_t count = health->GetCount(id);
    if (count == 0) continue;
    for (int32_t word : {id, count, health->GetMaxElapsedFrames(id)}) Mix(hash, static_cast<uint32_t>(word));
    for (int32_t index = 0; index < 5; ++index) Mix(hash, Bits(health->GetParamProduct(id, index)));
  }
  if (damage != nullptr) Mix(hash, static_cast<uint32_t>(damage->GetHitCounter()));
}

// The computer controller: its settings, the row it plays and where, the
// outcome of the last row, its guard decision, the rush table and the
// provoke cooldown.
void MixCpu(uint32_t* hash, const kxCpuPlayer* cpu) {
  if (cpu == nullptr) {
    Mix(hash, 0xFFFFFFFEu);
    return;
  }
  const kxCpuSequencer& seq = cpu->GetSequencer();
  const kxCpuActionRow* row = seq.GetRow();
  const kxCpuActionRow* lastRow = seq.GetLastRow();
  for (int32_t word : {cpu->IsActive(), cpu->GetRecoverMode(), cpu->IsChoiceDisabled(), row != nullptr ? row->rid : -1,
                       seq.IsRunning(), seq.GetStepIndex(), seq.GetCurrentActionId(), seq.IsHoldActive(),
                       seq.IsSupportPending(), seq.GetLastOutcome(), lastRow != nullptr ? lastRow->rid : -1,
                       seq.IsProvokeReady(), seq.GetRushPress(), cpu->GetGuardDecision().IsGuard(),
                       cpu->GetGuardDecision().IsJustGuard(), cpu->GetGuardDecision().GetThrowCounter()})
    Mix(hash, static_cast<uint32_t>(word));
  for (uint32_t word : {seq.GetHit(), seq.GetGuardStand(), seq.GetGuardCrouch(), seq.GetLastHit(),
                        seq.GetLastGuardStand(), seq.GetLastGuardCrouch()})
    Mix(hash, word);
  for (uint32_t i = 0; i < kxCpuSequencer::kRushTableSize; ++i) Mix(hash, static_cast<uint32_t>(seq.GetRushTable()[i]));
  Mix(hash, NameCrc32String(cpu->GetPatternName().c_str()));
  const kxCpuSituation& situation = cpu->GetSituation();
  Mix(hash, situation.band.hash);
  Mix(hash, situation.opponentState.hash);
  for (uint32_t key : situation.keys) Mix(hash, key);
  // The decision's own state: the band of the last commit, the wait after a
  // row, the linked follow-up, the decision count, the side-step cooldown
  // and the use counts of the pattern's rows.
  Mix(hash, cpu->GetCommittedBand().hash);
  for (int32_t word : {cpu->GetStiffnessWaitCounter().value, cpu->GetPendingNext().value, cpu->GetDecisionCounter()})
    Mix(hash, static_cast<uint32_t>(word));
  const float cooldown = cpu->GetAxisCooldown();
  uint32_t cooldownBits;
  std::memcpy(&cooldownBits, &cooldown, sizeof cooldownBits);
  Mix(hash, cooldownBits);
  if (const kxCpuActionTable* table = cpu->GetActionTable()) {
    for (int band = 0; band < kxCpuActionTable::kBandCount; ++band)
      for (const auto& entry : table->GetBand(band)) Mix(hash, entry.second != nullptr ? entry.second->useCount : 0u);
  }
}

// The fighter's own movement: the timed motion record with its velocity
// entries, the push-back records, the no-pass window, the pass-through
// switch, the ground point and the landing speed.
void MixMovement(uint32_t* hash, const kxPlayer& p) {
  const kxMoveData& d = p.GetMoveData();
  for (const kxMotionEntry* e :
       {&d.m_fwdVelocity, &d.m_homing, &d.m_fwdVelocityInterp, &d.m_bgBright, &d.m_unused4, &d.m_atkHitSize,
        &d.m_atkHitHeight, &d.m_unused7, &d.m_moveA, &d.m_moveB, &d.m_scaleChange}) {
    for (float v : {e->p0, e->p1, e->p2, e->p3, e->p4, e->p5, e->dir.x, e->dir.y, e->dir.z, e->remaining, e->duration})
      Mix(hash, Bits(v));
    Mix(hash, static_cast<uint32_t>(e->flag));
  }
  Mix(hash, static_cast<uint32_t>(d.m_landHit));
  for (float v : {d.m_warpTarget.x, d.m_warpTarget.y, d.m_warpTarget.z, p.GetSavedDirection().x,
                  p.GetSavedDirection().y, p.GetSavedDirection().z, p.GetLandingSpeed(), p.GetModelScale()})
    Mix(hash, Bits(v));
  for (const kxKnockback* k : {&p.GetKnockback(), &p.GetSupportKnockback()}) {
    for (float v : {k->startT, k->currentT, k->startF, k->currentF}) Mix(hash, Bits(v));
    Mix(hash, static_cast<uint32_t>(k->duration));
    Mix(hash, static_cast<uint32_t>(k->remaining));
  }
  Mix(hash, static_cast<uint32_t>(p.GetNoPassFrames()));
  Mix(hash, static_cast<uint32_t>(p.GetTunnelCheck()));
  zokxVector3 ground;
  p.kxCharacterBase::GetPosition(&ground);
  for (float v : {ground.x, ground.y, ground.z, p.GetMovement().verticalImpulse, p.GetMovement().gravity})
    Mix(hash, Bits(v));
  Mix(hash, static_cast<uint32_t>(p.GetGroundAttribute()));
}

// Life, timed gauge, guard power with its delay, the recoverable life and
// its wait, the crisis words and the combo counts.
void MixLife(uint32_t* hash, const kxPlayer& p) {
  const kxGuardPower& guard = p.GetGuardPowerRecord();
  const kxPlayerRecoveryLife* recovery = p.GetRecoveryLife();
  const kxPlayerCombo* combo = p.GetCombo();
  for (float v : {p.GetLife(), p.GetGaugeTimeRemain(), guard.previous, guard.peak,
                  recovery != nullptr ? recovery->GetRecoverableLife() : -1.0f})
    Mix(hash, Bits(v));
  for (int32_t word :
       {guard.delay, recovery != nullptr ? recovery->GetWaitStartFrame() : -1,
        recovery != nullptr ? recovery->GetLastUpdateFrame() : -1, p.IsCrisis() ? 1 : 0, p.IsCrisisPending() ? 1 : 0,
        p.GetCrisisKind(), p.IsGaugeLocked(), combo != nullptr ? combo->GetCount() : -1,
        combo != nullptr ? combo->GetShownCount() : -1, p.comboWork[0], p.comboWork[1], p.comboWork[2]})
    Mix(hash, static_cast<uint32_t>(word));
}

// What the fighter's per-frame steps move: place and movement, the control
// words, the frame's step words, down, KO and invincibility, gauge, guard
// power, its generator and its queued delayed operations.
void MixSteps(uint32_t* hash, const kxPlayer& p) {
  const zokxVector3& pos = p.GetPositionRef();
  const kxMoveRecord& m = p.GetMovement();
  for (float v : {pos.x, pos.y, pos.z, m.displacement.x, m.displacement.y, m.displacement.z, m.forwardSpeed,
                  m.verticalSpeed, p.GetGauge(), p.GetGuardPower()})
    Mix(hash, Bits(v));
  MixLife(hash, p);
  for (int32_t word :
       {p.GetGroundState(), p.IsCtrlEnabled() ? 1 : 0, p.IsCtrlDisabledByJustGuard() ? 1 : 0, p.DidLogicFrame(),
        p.DidSubStep(), p.DidCtrl(), p.IsCtrlStarted(), p.GetDownKind(), p.GetInvincibleFrames(), p.koFlag,
        p.GetAnmState(), p.IsDynamicsCtrl(), p.GetLandingDrop(), static_cast<int32_t>(p.GetDelayedFunctions().size()),
        p.GetFacing(), p.GetFacingPrev(), p.IsLooking() ? 1 : 0, p.IsSnail() ? 1 : 0, p.IsSnailEndPending() ? 1 : 0})
    Mix(hash, static_cast<uint32_t>(word));
  // The model's animation and the head turn's target angles.
  if (const kxGameObjDraw* model = p.GetModel()) {
    Mix(hash, static_cast<uint32_t>(model->anmId));
    Mix(hash, static_cast<uint32_t>(model->GetTime()));
  }
  const zokxVector3& target = p.GetHeadLook().target;
  for (float v : {target.x, target.y, target.z}) Mix(hash, Bits(v));
  Mix(hash, p.koKindBits);
  // What the actions move: the animation and its time, the facing, and the
  // jump, landing and chain words.
  for (int32_t word : {p.GetCurrentAnmId(), static_cast<int32_t>(p.GetCurrentAnmTime()), p.GetFacing(),
                       p.GetModelFlip(), p.GetLandingStiffness(0), p.GetLandingStiffness(1), p.backJumpLandStiff,
                       p.airHitWord, p.landedAfterHit, p.chainedAttackFlag, p.bodySideStep})
    Mix(hash, static_cast<uint32_t>(word));
  MixMovement(hash, p);
  const uint64_t random = p.GetRandomState();
  Mix(hash, static_cast<uint32_t>(random));
  Mix(hash, static_cast<uint32_t>(random >> 32));
}

// The style words: the mode and its pending end, the Ripple charge and the
// style action's last pose.
void MixStyle(uint32_t* hash, const kxPlayer& p) {
  if (const kxPlayer_ModeStyle* mode = IsKindOf<const kxPlayer_ModeStyle>(&p)) {
    Mix(hash, static_cast<uint32_t>(mode->GetModeState()));
    Mix(hash, static_cast<uint32_t>(mode->IsModeEndPending()));
    Mix(hash, static_cast<uint32_t>(mode->GetModeEndAction()));
  }
  if (const kxPlayer_RippleStyle* ripple = IsKindOf<const kxPlayer_RippleStyle>(&p)) {
    Mix(hash, static_cast<uint32_t>(ripple->rippleCharged));
    if (const kxPlAct_Style_Ripple* style =
            IsKindOf<kxPlAct_Style_Ripple>(p.GetActionManager().GetAction(kxPlayer_RippleStyle::kStyleActionId)))
      Mix(hash, static_cast<uint32_t>(style->lastPick));
  }
}

// The words a fighter class keeps of its own, one mixer per class.
struct ClassWordsMixer {
  void (*mix)(uint32_t* hash, const kxPlayer& p);
};
const ClassWordsMixer kClassWordsMixers[] = {
    {[](uint32_t* hash, const kxPlayer& p) {
      if (const kxPlayer_1_QEV* qev = IsKindOf<const kxPlayer_1_QEV>(&p)) {
        Mix(hash, static_cast<uint32_t>(qev->lastRippleArmed));
        Mix(hash, static_cast<uint32_t>(qev->lastRippleActive));
      }
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      if (const kxPlayer_1_JIX* jix = IsKindOf<const kxPlayer_1_JIX>(&p))
        Mix(hash, static_cast<uint32_t>(jix->rippleDefence));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The flight (its words, timer and height blend) and the ultimate mode.
      const kxPlayer_2_XEQ* xeq = IsKindOf<const kxPlayer_2_XEQ>(&p);
      if (xeq == nullptr) return;
      for (int32_t word :
           {xeq->flying, xeq->flightReserved, xeq->flightAttackCount, xeq->flightTimer.start, xeq->flightTimer.duration,
            xeq->heightBlendFrames, xeq->ultimateRequested, xeq->ultimateActive, p.GetMotionSetIndex()})
        Mix(hash, static_cast<uint32_t>(word));
      for (float v : {xeq->flightParams[0], xeq->flightParams[1], xeq->flightParams[2], xeq->flightParams[3],
                      xeq->heightBlendStart})
        Mix(hash, Bits(v));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The held projectile move's list of launched objects.
      const kxPlayer_2_QOK* qok = IsKindOf<const kxPlayer_2_QOK>(&p);
      if (qok == nullptr) return;
      Mix(hash, static_cast<uint32_t>(qok->projectiles.size()));
      for (int32_t id : qok->projectiles) Mix(hash, static_cast<uint32_t>(id));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The team fighter's style index and projectile move, and both
      // members' stand states and places.
      const kxPlayer_1_KOQ* koq = IsKindOf<const kxPlayer_1_KOQ>(&p);
      if (koq == nullptr) return;
      Mix(hash, static_cast<uint32_t>(koq->styleIndex));
      Mix(hash, static_cast<uint32_t>(koq->projectileMoveRunning));
      for (const kxCharacter_Stand* m : {koq->GetMember(0), koq->GetMember(1)}) {
        if (m == nullptr) {
          Mix(hash, 0xFFFFFFFFu);
          continue;
        }
        Mix(hash, NameCrc32String(m->GetStandState().c_str()));
        Mix(hash, NameCrc32String(m->GetRequestedStandState().c_str()));
        Mix(hash, static_cast<uint32_t>(m->GetCurrentAnmId()));
        const zokxVector3& at = m->GetPositionRef();
        for (float v : {at.x, at.y, at.z}) Mix(hash, Bits(v));
      }
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The weapon fighter's mode, gun, hand, bomb state, support block and
      // UV gauge.
      const kxPlayer_A_AAA* quj = IsKindOf<const kxPlayer_A_AAA>(&p);
      if (quj == nullptr) return;
      for (int32_t word : {quj->weaponMode, quj->gunOut, quj->handShown, quj->bombActive, quj->supportBlockPending})
        Mix(hash, static_cast<uint32_t>(word));
      Mix(hash, Bits(quj->uvGauge.GetValue()));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The disaster level, the deferred launches, both skill families,
      // the forced movement and the cane.
      const kxPlayer_T_TTT* zek = IsKindOf<const kxPlayer_T_TTT>(&p);
      if (zek == nullptr) return;
      const kxPlayer_T_TTT::DeferredLaunch& d = zek->deferredLaunch;
      for (int32_t word : {zek->disasterLevel, d.armed, d.recordedAnm, static_cast<int32_t>(d.records.size()),
                           zek->forceMoveFrames, zek->caneHidden})
        Mix(hash, static_cast<uint32_t>(word));
      for (const kxPlayer_T_TTT::LaunchRecord& r : d.records) {
        Mix(hash, static_cast<uint32_t>(r.skillId));
        for (float v : {r.pitch, r.yaw, r.offset.x, r.offset.y, r.offset.z}) Mix(hash, Bits(v));
      }
      for (const zokxVector<int32_t>* ids : {&zek->trackedSkillIds, &zek->pendingFireSkillIds}) {
        Mix(hash, static_cast<uint32_t>(ids->size()));
        for (int32_t id : *ids) Mix(hash, static_cast<uint32_t>(id));
      }
      Mix(hash, Bits(zek->forceMoveSpeed));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The wind fighter's wind state and pending mode-finish skill.
      if (const kxPlayer_2_KIZ* kiz = IsKindOf<const kxPlayer_2_KIZ>(&p))
        for (int32_t word : {kiz->windFeelActive, kiz->modeFinishedPending}) Mix(hash, static_cast<uint32_t>(word));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // A Stand fighter's modes and its Stand: its state, action, animation
      // and place.
      const kxPlayer_StandStyle* style = IsKindOf<const kxPlayer_StandStyle>(&p);
      if (style == nullptr) return;
      for (int32_t word : {style->standOut, style->standRush, style->savedStandOut})
        Mix(hash, static_cast<uint32_t>(word));
      const kxCharacter_Stand* s = style->GetStandCharacter();
      if (s == nullptr) {
        Mix(hash, 0xFFFFFFFFu);
        return;
      }
      Mix(hash, NameCrc32String(s->GetStandState().c_str()));
      Mix(hash, NameCrc32String(s->GetRequestedStandState().c_str()));
      for (int32_t word : {s->GetActionManager().GetCurrentId(), s->GetCurrentAnmId(),
                           static_cast<int32_t>(s->GetCurrentAnmTime()), s->follow, s->motionFollow, s->actionOn})
        Mix(hash, static_cast<uint32_t>(word));
      const zokxVector3& at = s->GetPositionRef();
      for (float v : {at.x, at.y, at.z}) Mix(hash, Bits(v));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The trap of the Stand KUJ: its words, place and facing.
      const kxPlayer_3_YIQ* yiq = IsKindOf<const kxPlayer_3_YIQ>(&p);
      const kxStand_3_KUJ* kuj = yiq != nullptr ? yiq->GetTrapStand() : nullptr;
      if (kuj == nullptr) return;
      for (int32_t word : {kuj->armed, kuj->placed, kuj->holdButton, kuj->cpuHoldTime, kuj->holdCounter,
                           kuj->awaitedObject, kuj->moveButton, kuj->minimumTime, kuj->maximumTime})
        Mix(hash, static_cast<uint32_t>(word));
      for (float v : {kuj->distance, kuj->trapPosition.x, kuj->trapPosition.y, kuj->trapPosition.z,
                      kuj->referenceDirection.x, kuj->referenceDirection.y, kuj->referenceDirection.z})
        Mix(hash, Bits(v));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The free state of the fighter of id 16.
      if (const kxPlayer_3_QOZ* qoz = IsKindOf<const kxPlayer_3_QOZ>(&p))
        Mix(hash, static_cast<uint32_t>(qoz->freeState));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The glasses fighter's glasses and landing follow-up.
      if (const kxPlayer_2_ZIV* ziv = IsKindOf<const kxPlayer_2_ZIV>(&p))
        for (int32_t word : {ziv->glassesOn, ziv->glassesHitsLeft, ziv->landFollowUpId})
          Mix(hash, static_cast<uint32_t>(word));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The replay-Stand fighter's no-copy switch and borrowed patterns, and
      // its Stand's replay records and flags.
      const kxPlayer_J_JJJ* jjj = IsKindOf<const kxPlayer_J_JJJ>(&p);
      if (jjj == nullptr) return;
      for (int32_t word :
           {jjj->noSync, jjj->yuxPattern, jjj->joqPattern, jjj->contactFlag, jjj->standBusy, jjj->GetHitImmunityWord()})
        Mix(hash, static_cast<uint32_t>(word));
      if (const kxStand_K_KKK* kkk = kxReplayStandOf(jjj))
        for (int32_t word : {kkk->savedReplay.actionId, kkk->savedReplay.button, kkk->replayTarget.actionId,
                             kkk->replayTarget.button, kkk->replaying, kkk->ghhaForm, kkk->ghhaFormStopped})
          Mix(hash, static_cast<uint32_t>(word));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The army fighter's mode and wait order, its units' places and
      // objects, its groups and their queues.
      const kxPlayer_D_DDD* army = IsKindOf<const kxPlayer_D_DDD>(&p);
      if (army == nullptr) return;
      const kxPlayer_D_DDD_UnitController& u = army->Units();
      for (int32_t word :
           {army->unitMode, army->orderWait, army->pendingStandRushInput, army->haltedFlag, army->firedAsSupport})
        Mix(hash, static_cast<uint32_t>(word));
      for (const kxPlayer_D_DDD_Unit& unit : u.units) {
        Mix(hash, static_cast<uint32_t>(unit.skillObjectId));
        Mix(hash, static_cast<uint32_t>(unit.displayed));
        for (float v : {unit.position.x, unit.position.y, unit.position.z}) Mix(hash, Bits(v));
      }
      for (int32_t g = 0; g < kxPlayer_D_DDD_UnitController::kGroupCount; ++g) {
        for (int32_t word :
             {u.groupState[g], u.lastSkillId[g], u.moveState[g], static_cast<int32_t>(u.orders[g].size())})
          Mix(hash, static_cast<uint32_t>(word));
        Mix(hash, Bits(u.moveTime[g]));
        for (const kxPlayer_D_DDD_UnitOrder& o : u.orders[g]) {
          Mix(hash, Bits(o.delay));
          Mix(hash, static_cast<uint32_t>(o.attackBody[1]));
        }
      }
      Mix(hash, static_cast<uint32_t>(u.liveChecks.size()));
      for (int32_t id : u.attackSkillIds) Mix(hash, static_cast<uint32_t>(id));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The gunslinger's bullets, shots, landing, power-up and charge.
      if (const kxPlayer_6_QAW* qaw = IsKindOf<const kxPlayer_6_QAW>(&p))
        for (int32_t word : {qaw->bulletCount, qaw->shotCounter, qaw->shooting, qaw->landingAllowed, qaw->powerUp,
                             qaw->chargeObjectId})
          Mix(hash, static_cast<uint32_t>(word));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The flyer's flight, gauge, fall rate and bullets.
      const kxPlayer_3_VUZ* vuz = IsKindOf<const kxPlayer_3_VUZ>(&p);
      if (vuz == nullptr) return;
      Mix(hash, Bits(vuz->flightGauge.GetValue()));
      Mix(hash, Bits(vuz->gravityRate));
      Mix(hash, Bits(vuz->spm01ChargeTimer));
      Mix(hash, Bits(vuz->bulletBaseZ));
      for (int32_t word : {vuz->flying, vuz->styleOffPending, vuz->spm01State, vuz->spm01Button, vuz->slowFallEnabled,
                           vuz->fallRateLocked, vuz->hoverCount, vuz->airDashCount, vuz->lastAirAttackId,
                           vuz->landingAllowed, vuz->bulletInterpLeft})
        Mix(hash, static_cast<uint32_t>(word));
      for (int32_t id : vuz->bulletIds) Mix(hash, static_cast<uint32_t>(id));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The talking fighter's meter, held objects, computer hold, palm-leaf
      // follow-up and talk lock.
      const kxPlayer_2_WEZ* wez = IsKindOf<const kxPlayer_2_WEZ>(&p);
      if (wez == nullptr) return;
      Mix(hash, Bits(wez->stockGauge.GetValue()));
      Mix(hash, static_cast<uint32_t>(wez->heldSkills.size()));
      for (const kxPlayer_2_WEZ::HeldSkill& held : wez->heldSkills) {
        Mix(hash, Bits(held.returnTime));
        Mix(hash, static_cast<uint32_t>(held.objectId));
      }
      for (int32_t word : {wez->heldButton, wez->cpuHold, wez->palmLeafPending, wez->palmLeafDelay, wez->talkLock})
        Mix(hash, static_cast<uint32_t>(word));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The boss fighter's phase, power, aura, powered opponent and
      // life-bar kind.
      if (const kxPlayer_0_VUQ* vuq = IsKindOf<const kxPlayer_0_VUQ>(&p))
        for (int32_t word : {vuq->phase, vuq->powerOn, vuq->auraObjectId, vuq->enemyPowered, vuq->GetCrisisKind()})
          Mix(hash, static_cast<uint32_t>(word));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The Stand fighter VIW's animation rates and its Stand's state and
      // place.
      const kxPlayer_8_VIW* viw = IsKindOf<const kxPlayer_8_VIW>(&p);
      if (viw == nullptr) return;
      for (float v : {viw->GetAnmSpeedRate(), viw->GetAnmSecondSpeedRate()}) Mix(hash, Bits(v));
      const kxStand_8_KIV* kiv = viw->GetKiv();
      if (kiv == nullptr) return;
      Mix(hash, NameCrc32String(kiv->GetStandState().c_str()));
      Mix(hash, static_cast<uint32_t>(kiv->GetCurrentAnmId()));
      const zokxVector3& at = kiv->GetPositionRef();
      for (float v : {at.x, at.y, at.z}) Mix(hash, Bits(v));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The magnet: gauge, level, timers, tracked objects and the junk.
      const kxPlayer_3_VEJ* vej = IsKindOf<const kxPlayer_3_VEJ>(&p);
      if (vej == nullptr) return;
      for (int32_t word :
           {vej->magnetLevel, vej->magnetSkillId, vej->magnetMaxSkillId, vej->risingSkillId, vej->launchLevel,
            vej->ready, vej->keepTimer.start, vej->keepTimer.duration, vej->junkTimer.start, vej->junkTimer.duration})
        Mix(hash, static_cast<uint32_t>(word));
      for (float v : {vej->magnetGauge.GetValue(), vej->junkPosition.x, vej->junkPosition.y, vej->junkPosition.z,
                      vej->aimPoint.x, vej->aimPoint.y, vej->aimPoint.z})
        Mix(hash, Bits(v));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The bomb fighters' bomb and pending number, and JOX's heavy hit.
      const kxPlayer_4_JOX_Base* base = IsKindOf<const kxPlayer_4_JOX_Base>(&p);
      const kxStand_4_WIJ_Base* wij = base != nullptr ? base->GetBombStand() : nullptr;
      if (wij == nullptr) return;
      for (int32_t word : {wij->bombId, wij->pendingNumber}) Mix(hash, static_cast<uint32_t>(word));
      if (const kxPlayer_4_JOX* jox = IsKindOf<const kxPlayer_4_JOX>(&p))
        Mix(hash, static_cast<uint32_t>(jox->heavySkillHit));
      if (const kxStand_4_WIJ02* wij02 = IsKindOf<const kxStand_4_WIJ02>(wij)) {
        Mix(hash, static_cast<uint32_t>(wij02->guardObject));
        Mix(hash, wij02->IsGuardOn() ? 1u : 0u);
      }
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The skill-object fighter: its bounce, its skill-driven moves and
      // its Stand's slide home.
      const kxPlayer_4_WAZ* waz = IsKindOf<const kxPlayer_4_WAZ>(&p);
      if (waz == nullptr) return;
      for (int32_t word : {waz->bounceAction, waz->bounceRequested}) Mix(hash, static_cast<uint32_t>(word));
      auto innermost = [](kxPlayerActionCommand* action) -> kxPlayerActionCommand* {
        if (auto* d = IsKindOf<kxPlAct_SpecialMove_Decorator>(action)) return d->GetInnermost();
        return action;
      };
      for (int32_t id = 0; id < kxPlayerActionManager::kActionCount; ++id) {
        if (auto* m = IsKindOf<kxPlAct_4_WAZ_SPM12>(innermost(waz->GetActionManager().GetAction(id))))
          for (int32_t word : {m->skillObject, m->armed, m->frameCounter, m->countdown, m->hitCounter})
            Mix(hash, static_cast<uint32_t>(word));
      }
      const kxStand_4_YOJ* yoj = waz->GetYoj();
      if (yoj == nullptr) return;
      Mix(hash, static_cast<uint32_t>(yoj->follow));
      for (int32_t id = 0; id < kxPlayerActionManager::kActionCount; ++id) {
        if (auto* s = IsKindOf<kxPlAct_4_YOJ_SPM11>(innermost(yoj->GetActionManager().GetAction(id)))) {
          Mix(hash, static_cast<uint32_t>(s->active));
          Mix(hash, static_cast<uint32_t>(s->counter));
        }
      }
      const zokxVector3& at = yoj->GetPositionRef();
      for (float v : {at.x, at.y, at.z}) Mix(hash, Bits(v));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The ripple fighter's ability, counter, tar record and tracked objects.
      const kxPlayer_3_WEZ* wez = IsKindOf<const kxPlayer_3_WEZ>(&p);
      if (wez == nullptr) return;
      for (int32_t word :
           {wez->abilityOn, wez->abilitySuspended, wez->counterActive, wez->counterTouched, wez->counterAttackActive,
            wez->counterAttackDisarmed, wez->counterAttackFrames, wez->tarArmed, wez->counterSkillId, wez->newestTarId,
            wez->tarEndSkillId, wez->sideTimeStopped, wez->tarRecord.actionId, wez->tarRecord.actionFrame,
            wez->tarRecord.duelFrame, wez->counterWindow.start, wez->counterWindow.duration})
        Mix(hash, static_cast<uint32_t>(word));
      for (float v : {wez->counterAttackPosition.x, wez->counterAttackPosition.y, wez->counterAttackPosition.z})
        Mix(hash, Bits(v));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The projectile fighter's power-up, bonus, partner words and the
      // smoke's off flags.
      const kxPlayer_3_JUQ* juq = IsKindOf<const kxPlayer_3_JUQ>(&p);
      if (juq == nullptr) return;
      for (int32_t word :
           {juq->powerUp, juq->bonusFlag, juq->partnerUsed, juq->cpuCounter, juq->carried[0].off, juq->carried[1].off})
        Mix(hash, static_cast<uint32_t>(word));
      // The steered shot's turns while it runs.
      if (const auto* steered = IsKindOf<const kxPlAct_3_JUQ_SPM02>(juq->GetActionManager().GetCurrentAction()))
        for (int32_t word : {steered->released, steered->movesLeft, steered->previousCode, steered->cpuStep,
                             steered->cpuCode, steered->frames})
          Mix(hash, static_cast<uint32_t>(word));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The time-stop fighter XAW's end-pending and immunity words, its
      // gauge and the cooldown timer.
      const kxPlayer_3_XAW* xaw = IsKindOf<const kxPlayer_3_XAW>(&p);
      if (xaw == nullptr) return;
      for (int32_t word :
           {xaw->timeStopEndPending, xaw->timeStopImmunity, xaw->GetGaugeTimer().start, xaw->GetGaugeTimer().duration})
        Mix(hash, static_cast<uint32_t>(word));
      Mix(hash, Bits(xaw->GetGauge()));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The footprint fighter's footprints, trail, flags and name lists,
      // ZEX's Stand effect and QUK's counter-provoke.
      if (const kxPlayer_F_FFF* fff = IsKindOf<const kxPlayer_F_FFF>(&p)) {
        for (int32_t word :
             {fff->hitReacted, fff->timeSkipped, static_cast<int32_t>(fff->footprintIds.size()),
              static_cast<int32_t>(fff->trailIds.size()), static_cast<int32_t>(fff->followingFootNames.size()),
              static_cast<int32_t>(fff->groupingFootNames.size())})
          Mix(hash, static_cast<uint32_t>(word));
        for (int32_t id : fff->footprintIds) Mix(hash, static_cast<uint32_t>(id));
        for (int32_t id : fff->trailIds) Mix(hash, static_cast<uint32_t>(id));
        Mix(hash, Bits(fff->hudOffsetA));
        Mix(hash, Bits(fff->hudOffsetB));
        if (const kxStand_G_GGG* ggg = fff->GetGggStand()) Mix(hash, ggg->cachedAtkCoord != nullptr ? 1u : 0u);
      }
      if (const kxPlayer_4_ZEX* zex = IsKindOf<const kxPlayer_4_ZEX>(&p))
        if (const kxStand_4_VOJ* voj = zex->GetVoj()) Mix(hash, static_cast<uint32_t>(voj->lastEffect));
      if (const auto* provoke = IsKindOf<const kxPlAct_4_QUK_Provoke01>(p.GetActionManager().GetAction(144)))
        Mix(hash, static_cast<uint32_t>(provoke->counterProvoke));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The revive: its right, whether it revived, its cost and share, and
      // the held skill object.
      const kxPlayer_5_WIQ* wiq = IsKindOf<const kxPlayer_5_WIQ>(&p);
      if (wiq == nullptr) return;
      for (int32_t word : {wiq->revived, wiq->heldSkillObject, wiq->IsDying() ? 1 : 0})
        Mix(hash, static_cast<uint32_t>(word));
      for (float v : {wiq->reviveGaugeCost, wiq->reviveLifePercent}) Mix(hash, Bits(v));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The Stands of the group-6 Stand fighters: state, animation, facing,
      // place and the running offset.
      const kxPlayer_StandStyle* style = nullptr;
      if (IsKindOf<const kxPlayer_6_ZIJ>(&p) != nullptr || IsKindOf<const kxPlayer_6_YEZ>(&p) != nullptr)
        style = static_cast<const kxPlayer_StandStyle*>(&p);
      if (style == nullptr) return;
      const kxCharacter_Stand* s = style->GetStandCharacter();
      if (s == nullptr) {
        Mix(hash, 0xFFFFFFFFu);
        return;
      }
      Mix(hash, NameCrc32String(s->GetStandState().c_str()));
      Mix(hash, NameCrc32String(s->GetRequestedStandState().c_str()));
      for (int32_t word : {s->GetCurrentAnmId(), s->GetActionManager().GetCurrentId(), s->GetFacing(), style->standOut,
                           style->standRush, s->standOffset.remaining})
        Mix(hash, static_cast<uint32_t>(word));
      const zokxVector3& at = s->GetPositionRef();
      for (float v : {at.x, at.y, at.z, s->standOffset.current.x, s->standOffset.current.y, s->standOffset.current.z,
                      s->standOffset.currentScale})
        Mix(hash, Bits(v));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The Fury mode, its pending end, the pull and the break point.
      const kxPlayer_4_VIW* viw = IsKindOf<const kxPlayer_4_VIW>(&p);
      if (viw == nullptr) return;
      const kxStand_4_QIW* qiw = viw->GetQiw();
      for (int32_t word : {viw->fury, viw->endPending, viw->scriptedFury, viw->pulling, viw->blocked, viw->shieldId,
                           qiw != nullptr ? qiw->breakPointId : -2, p.GetArmorWord3(), p.IsSuperArmor() ? 1 : 0})
        Mix(hash, static_cast<uint32_t>(word));
      for (float v : {viw->restoredLife, viw->recoverableSurplus}) Mix(hash, Bits(v));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The seal fighter: seals, the queued hits (delays and bones), the
      // opponent head request, the lock and the keep-neutral flag.
      const auto* vuj = IsKindOf<const kxPlayer_6_VUJ>(&p);
      if (vuj == nullptr) return;
      for (int32_t word : {vuj->sealMask, vuj->enemyHeadRequest, vuj->gimmickLock, vuj->keepNeutral,
                           static_cast<int32_t>(vuj->sealQueue.size())})
        Mix(hash, static_cast<uint32_t>(word));
      for (const kxPlayer_6_VUJ::SealDamage& hit : vuj->sealQueue) {
        Mix(hash, static_cast<uint32_t>(hit.delay));
        Mix(hash, static_cast<uint32_t>(hit.spec.damageId));
        for (const zokxString& bone : hit.bones) Mix(hash, NameCrc32String(bone.c_str()));
      }
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The electricity, its level and flags, the forced move, the drain's
      // pause and the trap move's objects.
      const kxPlayer_4_ZUK* zuk = IsKindOf<const kxPlayer_4_ZUK>(&p);
      if (zuk == nullptr) return;
      const kxStand_4_KEZ* kez = zuk->GetKez();
      if (kez == nullptr) {
        Mix(hash, 0xFFFFFFFFu);
        return;
      }
      for (int32_t word :
           {kez->charged, kez->charging, kez->moleActive, kez->electricLevel, zuk->zeroActionId, kez->drainDelay.start,
            kez->drainDelay.duration, kez->moleSkillIds[0], kez->moleSkillIds[1], kez->moleSkillIds[2]})
        Mix(hash, static_cast<uint32_t>(word));
      Mix(hash, Bits(kez->electricity.GetValue()));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The stand power, the round's readiness, subspace and the body
      // inside the Stand.
      const kxPlayer_3_QAZ* qaz = IsKindOf<const kxPlayer_3_QAZ>(&p);
      if (qaz == nullptr) return;
      for (int32_t word : {qaz->ready, qaz->subspace, qaz->bodyInside, qaz->supportStandShown})
        Mix(hash, static_cast<uint32_t>(word));
      Mix(hash, Bits(qaz->GetStandPower()));
      // The revolver fighter's magazine, cylinder, companions and bullets.
      const kxPlayer_5_JOQ* joq = IsKindOf<const kxPlayer_5_JOQ>(&p);
      if (joq == nullptr) return;
      for (int32_t word :
           {joq->magazine, joq->loadedCount, joq->placementPattern, static_cast<int32_t>(joq->bullets.size())})
        Mix(hash, static_cast<uint32_t>(word));
      for (const kxPlayer_5_JOQ::YovSlot& s : joq->yovSlots) {
        for (int32_t word : {s.effectNumber, s.state, s.riddenBulletId}) Mix(hash, static_cast<uint32_t>(word));
        for (const zokxVector3* v : {&s.position, &s.direction, &s.target, &s.targetDirection})
          for (float f : {v->x, v->y, v->z}) Mix(hash, Bits(f));
      }
      for (const kxPlayer_5_JOQ::BulletRecord& r : joq->bullets) {
        for (int32_t word : {r.skillId, r.bulletType, r.riders, r.lastAimedIndex})
          Mix(hash, static_cast<uint32_t>(word));
        for (int32_t used : r.used) Mix(hash, static_cast<uint32_t>(used));
      }
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The capsule magazine and the Stand's form.
      const kxPlayer_5_XEJ* xej = IsKindOf<const kxPlayer_5_XEJ>(&p);
      if (xej == nullptr) return;
      const kxStand_5_KIQ* kiq = xej->GetKiq();
      for (int32_t word : {kiq != nullptr ? kiq->capsuleCount : -1, kiq != nullptr ? kiq->distortion : -1})
        Mix(hash, static_cast<uint32_t>(word));
      // The running shot move's flags.
      if (kiq != nullptr)
        if (const auto* shot =
                IsKindOf<const kxPlAct_5_KIQ_SPMD_ShootVirus>(kiq->GetActionManager().GetCurrentAction()))
          for (int32_t word : {shot->requested, shot->fired, shot->touched}) Mix(hash, static_cast<uint32_t>(word));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The satellite fighter: its formation, its held skill and each
      // satellite's state, strike, orb and place.
      const kxPlayer_4_WUJ* wuj = IsKindOf<const kxPlayer_4_WUJ>(&p);
      if (wuj == nullptr) return;
      for (int32_t word : {wuj->formationMode, wuj->heldSkillActive, wuj->heldSkillLevel, wuj->heldSkillObjectId,
                           wuj->supportHit, wuj->supportActionDone, wuj->heldSkillTimer.IsExpired() ? 1 : 0})
        Mix(hash, static_cast<uint32_t>(word));
      for (int32_t i = 0; i < kxPlayer_4_WUJ::kSatelliteCount; ++i) {
        const kxPlayer_4_WUJ::Satellite& s = wuj->GetSatellite(i);
        for (int32_t word : {s.state, s.strikeKind, s.objectId, s.visible, s.source.actionId})
          Mix(hash, static_cast<uint32_t>(word));
        for (float v : {s.framesInState, s.position.x, s.position.y, s.position.z, s.direction.x, s.direction.y})
          Mix(hash, Bits(v));
      }
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The hair fighter: its stand-hair mode, white hair and pending end.
      const kxPlayer_4_QUV* quv = IsKindOf<const kxPlayer_4_QUV>(&p);
      if (quv == nullptr) return;
      for (int32_t word : {quv->standHairMode, quv->whiteHair, quv->standEndPending, quv->superInStandHair,
                           quv->endStandActionId, p.dyingWord})
        Mix(hash, static_cast<uint32_t>(word));
      Mix(hash, Bits(quv->reviveLife));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The time-stop fighter YEK's words, the hanging knives in their
      // order, its gauge and the cooldown timer.
      const kxPlayer_3_YEK* yek = IsKindOf<const kxPlayer_3_YEK>(&p);
      if (yek == nullptr) return;
      for (int32_t word : {yek->timeStopEndPending, yek->timeStopImmune, yek->highTension, yek->highTensionAction,
                           yek->opponentListed, yek->extendedCinematic, yek->GetGaugeTimer().start,
                           yek->GetGaugeTimer().duration, static_cast<int32_t>(yek->knives.size())})
        Mix(hash, static_cast<uint32_t>(word));
      for (int32_t id : yek->knives) Mix(hash, static_cast<uint32_t>(id));
      Mix(hash, Bits(yek->GetGauge()));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The later XAW's words, its frozen bearings in their order, its
      // gauge and the cooldown timer.
      const kxPlayer_4_XAW* xaw = IsKindOf<const kxPlayer_4_XAW>(&p);
      if (xaw == nullptr) return;
      for (int32_t word : {xaw->timeStopEndPending, xaw->timeStopImmunity, xaw->superFromCancel,
                           xaw->bearingReleasePending, xaw->GetGaugeTimer().start, xaw->GetGaugeTimer().duration,
                           static_cast<int32_t>(xaw->frozenBearings.size())})
        Mix(hash, static_cast<uint32_t>(word));
      for (int32_t id : xaw->frozenBearings) Mix(hash, static_cast<uint32_t>(id));
      Mix(hash, Bits(xaw->GetGauge()));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // Zovidad: the mode, its end request, the look, the suspension words,
      // the Stand's body, the counter value, the slow watch and both command
      // lists.
      const kxPlayer_5_ZUJ* zuj = IsKindOf<const kxPlayer_5_ZUJ>(&p);
      if (zuj == nullptr) return;
      const kxStand_5_JUW* juw = zuj->GetJuw();
      for (int32_t word :
           {zuj->m_isZovidad, zuj->m_zovidadEndRequested, zuj->m_endZovidadActId, zuj->m_zovidadEffectShown,
            zuj->m_keepZovidadLook, zuj->m_ghhaFollowSuspended, zuj->m_zovidadUnlimited,
            zuj->GetModel() == zuj->GetZovidadModel() ? 1 : 0, juw != nullptr ? juw->m_isZovidadBody : -1})
        Mix(hash, static_cast<uint32_t>(word));
      Mix(hash, Bits(zuj->m_counterValue));
      Mix(hash, static_cast<uint32_t>(zuj->m_slowWatch));
      for (bool mirrored : {false, true})
        for (const kxSpmCommandRecord& record : p.GetSpecialMoveCommands(mirrored))
          Mix(hash, static_cast<uint32_t>(record.actionId));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The time skip, its timer and window, the skipped action's start
      // and the Pelmora mode.
      const kxPlayer_5_ZAJ* zaj = IsKindOf<const kxPlayer_5_ZAJ>(&p);
      if (zaj == nullptr) return;
      for (int32_t word : {zaj->m_timeSkipActive, zaj->m_timeSkipWindow, zaj->m_enemyActionStart, zaj->m_hhaActive,
                           zaj->m_hhaEndPending, zaj->GetTimeSkipTimer().start, zaj->GetTimeSkipTimer().duration,
                           zaj->GetTimeSkipTimer().clock})
        Mix(hash, static_cast<uint32_t>(word));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // WAJ: Bunshin's words, the Stand's history and each clone's place,
      // animation and time.
      const kxPlayer_3_WAJ* waj = IsKindOf<const kxPlayer_3_WAJ>(&p);
      if (waj == nullptr) return;
      for (int32_t word :
           {waj->bunshinActive, waj->bunshinEndPending, waj->ownSideTimeStopped, waj->bunshinReturn[0].actionId})
        Mix(hash, static_cast<uint32_t>(word));
      const kxStand_3_KOJ* koj = waj->GetKoj();
      if (koj == nullptr) return;
      Mix(hash, static_cast<uint32_t>(koj->GetHistory().size()));
      for (const StandPoseSnapshot& pose : koj->GetHistory()) {
        Mix(hash, static_cast<uint32_t>(pose.animId));
        Mix(hash, static_cast<uint32_t>(pose.animTime));
        for (float v : {pose.position.x, pose.position.y, pose.position.z}) Mix(hash, Bits(v));
      }
      for (int32_t n = 0; n < kxStand_3_KOJ::kCloneCount; ++n) {
        const kxStand_3_KOJ_Bunshin* clone = koj->GetClone(n);
        if (clone == nullptr) continue;
        const zokxVector3& at = clone->GetPositionRef();
        for (float v : {at.x, at.y, at.z}) Mix(hash, Bits(v));
        const kxGameObjDraw* model = clone->GetModel();
        Mix(hash, static_cast<uint32_t>(model != nullptr ? model->anmId : -1));
        Mix(hash, static_cast<uint32_t>(model != nullptr ? model->GetTime() : -1));
        Mix(hash, static_cast<uint32_t>(clone->AppliedCount()));
      }
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The flying-Stand fighter's chain, its Stand's shot switch and the
      // running loop move's shot cadence.
      const kxPlayer_5_YUX* yux = IsKindOf<const kxPlayer_5_YUX>(&p);
      if (yux == nullptr) return;
      const kxStand_5_QUZ* quz = yux->GetQuz();
      for (int32_t word : {yux->loopCount, yux->finished, quz != nullptr ? quz->shootEnabled : -1})
        Mix(hash, static_cast<uint32_t>(word));
      if (const auto* loop = IsKindOf<const kxPlAct_5_YUX_SPMD_LoopSPM>(yux->GetActionManager().GetCurrentAction())) {
        for (int32_t word : {loop->shotCountdown, loop->cpuShotsLeft, loop->cpuShotInterval})
          Mix(hash, static_cast<uint32_t>(word));
        Mix(hash, Bits(loop->cpuShotTimer.frames));
      }
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The fake-mode fighter's mode, head ride, fight word, its Stand's
      // dummy and hit counters, its model scale and its super-attack start's flag.
      const kxPlayer_3_KAQ* kaq = IsKindOf<const kxPlayer_3_KAQ>(&p);
      if (kaq == nullptr) return;
      const kxStand_3_XOV* xov = kaq->GetXov();
      for (int32_t word : {kaq->fakeMode, kaq->attached, kaq->fightBegun, xov != nullptr ? xov->dummyObjectId : -2,
                           kaq->GetActionManager().IsEnabled(124)})
        Mix(hash, static_cast<uint32_t>(word));
      if (xov != nullptr)
        for (int32_t word : {xov->GetHitCount(), xov->secondHitCount}) Mix(hash, static_cast<uint32_t>(word));
      Mix(hash, Bits(kaq->GetModelScale()));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The invisible-style fighter: its style, opacity cycle and countdown.
      const kxPlayer_H_HHH* quy = IsKindOf<const kxPlayer_H_HHH>(&p);
      if (quy == nullptr) return;
      for (int32_t word : {quy->styleOn, quy->camouflageShown, quy->countdownCount, quy->countdownActive,
                           quy->opacityPhase, quy->opacityFrame, quy->abandonRequested})
        Mix(hash, static_cast<uint32_t>(word));
      Mix(hash, Bits(quy->motionOpacity));
      Mix(hash, Bits(quy->GetModelOpacity()));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The style fighter: its style and body, the gauge guard, the ice
      // mode with its pieces, the held projectiles and the capture effect,
      // and the freeze request.
      const kxPlayer_5_VOZ* voz = IsKindOf<const kxPlayer_5_VOZ>(&p);
      if (voz == nullptr) return;
      for (int32_t word :
           {voz->m_styleOn, voz->GetModel() == voz->GetStyleModel() ? 1 : 0, voz->m_gaugeGuardOn, voz->m_gaugeGuardHit,
            voz->m_hhaMode, voz->m_hhaEndPending, voz->m_hhaRecEffectOn, voz->m_ricochetRunning, voz->m_freezeRequested,
            voz->m_keepStyleOnDeath, static_cast<int32_t>(voz->m_capturedSkills.size())})
        Mix(hash, static_cast<uint32_t>(word));
      Mix(hash, Bits(voz->m_ricochetCount));
      for (const kxPlayer_5_VOZ::CapturedSkill& c : voz->m_capturedSkills) {
        Mix(hash, static_cast<uint32_t>(c.skillId));
        for (float f : {c.offset.x, c.offset.y, c.offset.z, c.speed}) Mix(hash, Bits(f));
      }
      for (const kxPlayer_5_VOZ::IcePiece& piece : voz->m_icePieces)
        for (float f : {piece.position.x, piece.position.y, piece.position.z}) Mix(hash, Bits(f));
      // The reflect spheres: open or shut, and the last capture's guard.
      for (int32_t i = 0; i < kxPlayer_5_VOZ::kReflectSpheres; ++i)
        Mix(hash, voz->m_attackHitHHA.IsEnabled(i) ? 1u : 0u);
      Mix(hash, static_cast<uint32_t>(voz->m_stylishReflect));
      Mix(hash, static_cast<uint32_t>(voz->m_reflectSparkPending));
      // The running HHA move's presentation and its own part.
      const kxPlayerActionCommand* current = voz->GetActionManager().GetCurrentAction();
      if (const auto* shown = IsKindOf<const kxPlAct_5_VOZ_SPMD_HHAStart>(current)) {
        Mix(hash, static_cast<uint32_t>(shown->presentationStarted));
        Mix(hash, static_cast<uint32_t>(shown->framesBefore));
        if (const auto* move = IsKindOf<const kxPlAct_5_VOZ_HHA>(shown->GetInnermost()))
          Mix(hash, static_cast<uint32_t>(move->hhaPartStarted));
      }
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The horseback fighter 7_YEK: its form, the form's pending end, the
      // action it resumes with, its corpses and its horse's state and
      // place.
      const kxPlayer_7_YEK* yek = IsKindOf<const kxPlayer_7_YEK>(&p);
      if (yek == nullptr) return;
      for (int32_t word :
           {yek->modeWord, yek->modeEndPending, yek->resumeAction.actionId, yek->GetCorpseCount(), yek->riding,
            yek->horseBusy, yek->horseFollowsRider, yek->GetCharaId(), yek->IsTransformed() ? 1 : 0})
        Mix(hash, static_cast<uint32_t>(word));
      const kxCharacter_Horse* horse = yek->GetHorse();
      if (horse == nullptr) return;
      const std::string state = horse->GetHorseState().c_str();
      for (char c : state) Mix(hash, static_cast<uint32_t>(static_cast<unsigned char>(c)));
      for (float f : {horse->GetPositionRef().x, horse->GetPositionRef().y, horse->GetPositionRef().z})
        Mix(hash, Bits(f));
      Mix(hash, static_cast<uint32_t>(horse->GetCurrentAnm()));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The ball-throwing rider: balls in use and in flight, the rolling
      // value, golden mode, the scan and the catch of this frame.
      const kxPlayer_7_QEK* qek = IsKindOf<const kxPlayer_7_QEK>(&p);
      if (qek == nullptr) return;
      for (int32_t word : {qek->ballsInUse, qek->ballInHand, static_cast<int32_t>(qek->flyingBalls.size()),
                           qek->goldenMode, qek->goldenFramesLeft, qek->rollingDecayEnabled, qek->rollEffectsShown,
                           qek->scanActive, qek->scanButton, qek->scanSkillId, qek->scanFrame, qek->catchRequested})
        Mix(hash, static_cast<uint32_t>(word));
      for (int32_t id : qek->flyingBalls) Mix(hash, static_cast<uint32_t>(id));
      Mix(hash, Bits(qek->rollingValue));
      Mix(hash, Bits(qek->rollingValueMax));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The team fighter's partner mode, trap, member's hook and aging.
      const kxPlayer_5_WOJ* woj = IsKindOf<const kxPlayer_5_WOJ>(&p);
      if (woj == nullptr) return;
      const kxPlayer_5_ZEV* zev = woj->GetZev();
      float gauge = woj->agingGauge.GetValue();
      uint32_t gaugeBits = 0;
      std::memcpy(&gaugeBits, &gauge, sizeof gaugeBits);
      for (int32_t word :
           {woj->partnerMode, woj->trapSkillId, woj->trapHoldButton, woj->trapPulled, woj->telvaDunDerivePending,
            woj->agingLevel, woj->stringHold, woj->partnerReleaseRequest, zev != nullptr ? zev->hookOnEnemy : -1,
            zev != nullptr ? zev->hookInGround : -1, zev != nullptr ? zev->directionHidden : -1})
        Mix(hash, static_cast<uint32_t>(word));
      Mix(hash, gaugeBits);
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The skill speed factor, both sides' movement lock after a finished
      // held object's hit and the Stand's hold record.
      const kxPlayer_5_JAQ* jaq = IsKindOf<const kxPlayer_5_JAQ>(&p);
      if (jaq == nullptr) return;
      Mix(hash, Bits(jaq->skillSpeedFactor));
      Mix(hash, static_cast<uint32_t>(jaq->GetMoveLockFrames()));
      if (const kxPlayer* enemy = jaq->GetEnemy()) Mix(hash, static_cast<uint32_t>(enemy->GetMoveLockFrames()));
      const kxStand_5_XOJ* xoj = jaq->GetXoj();
      if (xoj == nullptr) return;
      for (int32_t word : {xoj->heldSkill, xoj->holdButton, xoj->holdState, xoj->reflectWait, xoj->clashLevel,
                           xoj->clashPending, xoj->released, xoj->ending})
        Mix(hash, static_cast<uint32_t>(word));
      for (float f : {xoj->holdTime, xoj->activeTime, xoj->reflectCarry, xoj->offset.x, xoj->offset.y, xoj->offset.z})
        Mix(hash, Bits(f));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The three-Stand fighter: its mode, words, leader mark, the WUK look,
      // the stage set shown, its discs, and its current Stand's state and
      // place.
      const kxPlayer_6_WEK* wek = IsKindOf<const kxPlayer_6_WEK>(&p);
      if (wek == nullptr) return;
      const kxStageObjectManager* stages = kxStageObjectManager::Get();
      for (int32_t word : {wek->standMode, wek->wordCount, wek->ghaLeaderBegun,
                           wek->qezStand != nullptr ? wek->qezStand->wearingWuk : -1, wek->jevStageSetIndex,
                           stages != nullptr ? stages->GetCurrentSlot() : -1, wek->itemStock.GetCount(1),
                           wek->GetItemFlag(), wek->GetActionManager().IsEnabled(124)})
        Mix(hash, static_cast<uint32_t>(word));
      const kxCharacter_Stand* s = wek->GetStandCharacter();
      if (s == nullptr) {
        Mix(hash, 0xFFFFFFFFu);
        return;
      }
      Mix(hash, NameCrc32String(s->GetStandState().c_str()));
      for (int32_t word : {s->GetCharaId(), s->GetCurrentAnmId(), s->GetActionManager().GetCurrentId(), s->GetFacing()})
        Mix(hash, static_cast<uint32_t>(word));
      const zokxVector3& at = s->GetPositionRef();
      for (float v : {at.x, at.y, at.z}) Mix(hash, Bits(v));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The cloud fighter: its power-up, cloud chain, tracked objects, SPM05
      // count, landing brake, effects and its Stand's reflect boxes.
      const kxPlayer_X_WWW* voq = IsKindOf<const kxPlayer_X_WWW>(&p);
      if (voq == nullptr) return;
      const kxStand_X_TTT* ttt = voq->GetTtt();
      for (int32_t word : {voq->poweredUp, voq->cloudChainCount, voq->cloudId, voq->followSkillId, voq->spm05UseCount,
                           voq->brakeLand, voq->dravomiActive, ttt != nullptr ? ttt->qifCloudActive : -1})
        Mix(hash, static_cast<uint32_t>(word));
      for (int32_t i = 0; i < kxPlayer_X_WWW::kReflectShapeCount; ++i) {
        Mix(hash, voq->reflectShapes.IsEnabled(i) ? 1u : 0u);
        if (ttt != nullptr) Mix(hash, ttt->reflectShapes.IsEnabled(i) ? 1u : 0u);
      }
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The gunman: act, magazine, reload, the timed words, the fourth
      // act's object and the warp target, riding and the horse's state.
      const kxPlayer_7_QAV* qav = IsKindOf<const kxPlayer_7_QAV>(&p);
      if (qav == nullptr) return;
      for (int32_t word : {qav->act, qav->bullets, qav->timedFlag, qav->chargeUpFlag, qav->act4ObjectId,
                           qav->warpTargetId, qav->riding, qav->horseBusy, qav->mounting})
        Mix(hash, static_cast<uint32_t>(word));
      for (float f : {qav->reloadStep, qav->reloadCount, qav->timedCountdown}) Mix(hash, Bits(f));
      if (const kxCharacter_Horse* horse = qav->GetHorse()) {
        for (char c : std::string(horse->GetHorseState().c_str())) Mix(hash, static_cast<uint32_t>(c));
        for (float f : {horse->GetPositionRef().x, horse->GetPositionRef().y, horse->GetPositionRef().z})
          Mix(hash, Bits(f));
      }
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The second horseback fighter: power-up and time-stop words, its
      // thrown objects, its horse's rider state and its companion's state,
      // request, offset, return and flags.
      const kxPlayer_P_PPP* ppp = IsKindOf<const kxPlayer_P_PPP>(&p);
      if (ppp == nullptr) return;
      for (int32_t word : {ppp->powerUpActive, ppp->powerUpEndRequested, ppp->timeStopEndPending, ppp->timeStopReserve,
                           ppp->releaseThrownObjects, ppp->keepCompanionOut, ppp->bodyHitSeparate,
                           ppp->projectionIgnore, ppp->ignitionObjectId, ppp->riding, ppp->horseBusy})
        Mix(hash, static_cast<uint32_t>(word));
      for (const zokxVector<int32_t>* list : {&ppp->matchObjects, &ppp->knifeObjects, &ppp->gasolineCanObjects,
                                              &ppp->wireTrapObjects, &ppp->effectFireObjects}) {
        Mix(hash, static_cast<uint32_t>(list->size()));
        for (int32_t id : *list) Mix(hash, static_cast<uint32_t>(id));
      }
      if (const kxCharacter_Horse* horse = ppp->GetHorse()) {
        Mix(hash, NameCrc32String(horse->GetHorseState().c_str()));
        for (float f : {horse->GetPositionRef().x, horse->GetPositionRef().y, horse->GetPositionRef().z})
          Mix(hash, Bits(f));
      }
      Mix(hash, static_cast<uint32_t>(ppp->thrownFromHorse));
      Mix(hash, static_cast<uint32_t>(ppp->lookAtClose));
      // Its moves' words: the companion moves' landing and end, the
      // counter's return, the companion-hidden flags of the replacements.
      const kxPlayerActionManager& pm = ppp->GetActionManager();
      const auto innermost = [&pm](int32_t id) -> kxPlayerActionCommand* {
        kxPlayerActionCommand* action = pm.GetAction(id);
        if (auto* d = IsKindOf<kxPlAct_SpecialMove_Decorator>(action)) return d->GetInnermost();
        return action;
      };
      for (int32_t id = 67; id < 87; ++id) {
        if (auto* owner = IsKindOf<kxPlAct_P_PPP_SPM_Owner>(innermost(id))) {
          Mix(hash, static_cast<uint32_t>(owner->landingPending));
          Mix(hash, static_cast<uint32_t>(owner->endRequested));
        }
        if (auto* counter = IsKindOf<kxPlAct_P_PPP_TimeStop_Counter>(innermost(id)))
          Mix(hash, static_cast<uint32_t>(counter->returnActionId));
      }
      if (auto* a = IsKindOf<kxPlAct_7_YEK02_Throw_Stand>(pm.GetAction(127))) Mix(hash, a->companionHidden);
      if (auto* a = IsKindOf<kxPlAct_7_YEK02_Throw_Cancel_Stand>(pm.GetAction(128))) Mix(hash, a->companionHidden);
      if (auto* a = IsKindOf<kxPlAct_7_YEK02_Throw_Cancel_Stand>(pm.GetAction(129))) Mix(hash, a->companionHidden);
      if (auto* a = IsKindOf<kxPlAct_7_YEK02_Just_Guard_Stand>(pm.GetAction(136))) Mix(hash, a->companionHidden);
      if (auto* a = IsKindOf<kxPlAct_7_YEK02_Provoke_Stand>(pm.GetAction(144))) Mix(hash, a->companionHidden);
      if (auto* a = IsKindOf<kxPlAct_7_YEK02_Dmg_DownLand_Stand>(pm.GetAction(19))) Mix(hash, a->companionDismissed);
      if (auto* a = IsKindOf<kxPlAct_7_YEK02_Land_Stand>(pm.GetAction(12))) Mix(hash, a->landedFromAttack);
      const kxStand_V_VVV* c = ppp->GetCompanionStand();
      if (c == nullptr) return;
      Mix(hash, NameCrc32String(c->GetStandState().c_str()));
      Mix(hash, NameCrc32String(c->GetRequestedStandState().c_str()));
      for (int32_t word : {c->returnTotal, c->returnRemaining, c->standOffset.total, c->standOffset.remaining,
                           c->follow, c->motionFollow, c->actionOn, c->linked, c->comeOutEnabled, c->IsActive()})
        Mix(hash, static_cast<uint32_t>(word));
      for (float f : {c->returnRemainingF, c->standOffset.current.x, c->standOffset.current.y, c->standOffset.current.z,
                      c->standOffset.currentScale, c->GetPositionRef().x, c->GetPositionRef().y, c->GetPositionRef().z})
        Mix(hash, Bits(f));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The QJ form of 6_WEK: the illusion's switch and time, its discs and
      // the opponent's.
      const kxPlayer_6_WEK_QJ* qj = IsKindOf<const kxPlayer_6_WEK_QJ>(&p);
      if (qj == nullptr) return;
      const kxPlayer* enemy = qj->GetEnemy();
      for (int32_t word : {qj->ghaEffectOn, qj->ghaEffect.GetFrame(), qj->itemStock.GetCount(1), qj->GetItemFlag(),
                           enemy != nullptr ? enemy->itemStock.GetCount(1) : -1})
        Mix(hash, static_cast<uint32_t>(word));
      const zokxMatrix44& m = qj->ghaEffect.matrix;
      for (int32_t c = 0; c < 4; ++c) Mix(hash, Bits(m.m[0][c] + m.m[1][c] + m.m[2][c]));
    }},
    {[](uint32_t* hash, const kxPlayer& p) {
      // The corpse-gathering fighter: the sealed gauge, the gun in hand, L
      // mode and its object, the corpse parts held and the subspace word.
      const kxPlayer_7_JOZ* joz = IsKindOf<const kxPlayer_7_JOZ>(&p);
      if (joz == nullptr) return;
      for (int32_t word :
           {joz->gaugeSealed, joz->gunReady, joz->lModeActive, joz->lModeSkillId, joz->GetCorpseCount(), joz->subspace})
        Mix(hash, static_cast<uint32_t>(word));
      Mix(hash, joz->lModeSkillKey);
    }},
};
void MixClassWords(uint32_t* hash, const kxPlayer& p) {
  for (const ClassWordsMixer& m : kClassWordsMixers) m.mix(hash, p);
}

}  // namespace

uint32_t DuelSetup::Checksum() const {
  uint32_t hash = 2166136261u;
  auto bits = [](float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  };
  for (int32_t side = 0; side < kxDuelManager::kSideCount; ++side) {
    const kxPlayer* fighter = duel_.GetPlayer(side);
    if (fighter == nullptr) {
      Mix(&hash, 0xFFFFFFFFu);
      continue;
    }
    const kxPlayerActionManager& m = fighter->GetActionManager();
    const kxPlayerActionRequest& current = m.GetCurrent();
    const kxPlayerActionRequest& pending = m.GetPending();
    for (int32_t word : {current.id, current.kind, current.startFrame, pending.id, pending.kind, pending.startFrame,
                         m.IsPendingValid()})
      Mix(&hash, static_cast<uint32_t>(word));
    Mix(&hash, m.GetCancelMask());
    for (int32_t i = 0; i < kxPlayerActionManager::kCountdownCount; ++i)
      Mix(&hash, static_cast<uint32_t>(m.GetCountdown(i)));
    // The action clock advances by the fighter's speed rate.
    Mix(&hash, bits(m.GetFrameCounter().frames));
    MixDamage(&hash, fighter->GetDamage());
    MixHealth(&hash, fighter->GetHealthManager(), fighter->GetDamage());
    MixStyle(&hash, *fighter);
    MixClassWords(&hash, *fighter);
    MixCpu(&hash, fighter->GetCpuPlayer());
    MixSteps(&hash, *fighter);
  }
  // The duel-wide state: life, judge, clocks, slow motion, items, the
  // longest combos and the running battle direction.
  const kxDuelManager& duel = duel_;
  for (int32_t side = 0; side < kxDuelManager::kSideCount; ++side) Mix(&hash, bits(duel.GetSideSlot(side).GetLife()));
  const kxDuelJudge& judge = duel.GetJudge();
  Mix(&hash, bits(judge.GetRemainingFrames()));
  for (int32_t r = 0; r < kxDuelJudge::kRecords; ++r)
    for (int32_t word : {judge.GetRecord(r).result, judge.GetRecord(r).flags, judge.GetRecord(r).firstHit})
      Mix(&hash, static_cast<uint32_t>(word));
  const kxDuelTimerManager& t = duel.GetTimerManager();
  for (int32_t word :
       {t.allFrames, t.normalFrames, t.timeStoppedFrames, t.stopA.countdown, t.stopB.countdown, t.slow.countdown})
    Mix(&hash, static_cast<uint32_t>(word));
  Mix(&hash, bits(kxDuelSpeedRate));
  for (int32_t k = 0; k < kxDuelObjectManager::kKinds; ++k) {
    for (const kxDuelItem& item : duel.GetObjectManager().GetKind(k).items) {
      Mix(&hash, static_cast<uint32_t>(item.state));
      for (float v : {item.position.x, item.position.y, item.position.z}) Mix(&hash, bits(v));
    }
  }
  for (int32_t side = 0; side < kxDuelManager::kSideCount; ++side) {
    const kxPlayer* fighter = duel_.GetPlayer(side);
    const uint16_t* record = fighter != nullptr ? fighter->GetSideRecord() : nullptr;
    Mix(&hash, record != nullptr ? record[kxPlayerComboCounter::kLongestComboRecord] : 0xFFFFFFFFu);
  }
  Mix(&hash, static_cast<uint32_t>(kxBattleDirectionManager::GetKind()));
  // Each support character's stocks, penalty and current step, and where
  // its body stands.
  for (int32_t side = 0; side < kxDuelManager::kSideCount; ++side) {
    const kxSupportChara* support = duel_.GetSupport(side);
    if (support == nullptr) continue;
    const kxSupportPenalty* penalty = support->GetPenalty();
    for (int32_t word :
         {support->GetBombStock(), support->GetReversalStock(), penalty != nullptr ? penalty->GetPenaltyFrames() : -1,
          penalty != nullptr ? penalty->GetTimer().start : -1, support->GetActionCtrl().GetCurrentIndex(),
          support->GetActionCtrl().GetFrameCount()})
      Mix(&hash, static_cast<uint32_t>(word));
    const zokxVector3 at = support->GetPosition();
    for (float v : {at.x, at.y, at.z}) Mix(&hash, bits(v));
  }
  // The live skill objects in id order: what they are, where they fly, their
  // action and clocks, and whether they are on their way out.
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) {
    for (kxGameObjectSkill* o = skills->First(); o != nullptr; o = skills->Next()) {
      for (int32_t word :
           {static_cast<int32_t>(o->GetId()), o->side, o->skillIndex, o->GetCurrentActionId(),
            o->actionControl.requestedId, o->timer.whole, o->reflected, o->removalRequested, o->targetId,
            o->soundCountdown[0], o->soundCountdown[1], o->hitPoints, o->cleared, o->broken, o->breakerId})
        Mix(&hash, static_cast<uint32_t>(word));
      const zokxVector3& p = o->GetPositionRef();
      for (float v : {p.x, p.y, p.z, o->velocity.x, o->velocity.y, o->velocity.z, o->roll, o->pitch, o->yaw,
                      o->timer.position, o->removalDelay})
        Mix(&hash, bits(v));
      if (const kxSkillActor* actor = o->GetActor())
        for (int32_t word : {actor->contHitsLeft, actor->carriedValue, actor->contHitsActive})
          Mix(&hash, static_cast<uint32_t>(word));
    }
  }
  return hash;
}

DuelSetup::DuelSetup()
    : characters_(kxGameObjectRegistry::Get()), previousCharacters_(kxGame::Get().owned.characterManager) {
  kxGame::Get().owned.characterManager = &characters_;
  kxGame::Get().owned.duelManager = &duel_;
}

DuelSetup::~DuelSetup() {
  duel_.Clear();
  kxGame::Get().owned.duelManager = nullptr;
  kxGame::Get().owned.characterManager = previousCharacters_;
}

void DuelSetup::Start(uint32_t seed, const DuelSideSpec& side0, const DuelSideSpec& side1) {
  // The duel's shared draws come from one seed, as online play seeds them.
  zokxRandomSeed(seed);
  duel_.Clear();
  duel_.ResetRound();
  const DuelSideSpec* specs[2] = {&side0, &side1};
  for (int32_t side = 0; side < 2; ++side) {
    const DuelSideSpec& s = *specs[side];
    kxDuelInput* input = duel_.GetDuelParam().GetPlayerParam(side);
    if (s.cpu) {
      input->SetCpu(s.fighter, 0, s.costume, s.colour);
    } else {
      input->SetHuman(s.fighter, s.costume, s.colour, 0, 0, 0);
    }
    input->SetSupport(s.support, 0, 0);
    duel_.GetFighterFileSet(side).charaId = s.fighter;
    duel_.GetFighterFileSet(side).colour = s.colour;
    duel_.GetFighterFileSet(side).variant = s.costume;
    duel_.GetSupportFileSet(side).charaId = s.support;
    for (const std::string& file : sideMotionFiles_[side].empty() ? motionFiles_ : sideMotionFiles_[side])
      duel_.GetFighterFileSet(side).AddFile(s.fighter, file.c_str(), 0);
    if (s.support != 0)
      for (const std::string& file : supportMotionFiles_[side].empty() ? motionFiles_ : supportMotionFiles_[side])
        duel_.GetSupportFileSet(side).AddFile(s.support, file.c_str(), 0);
  }
  // The judge and the duel's items are set up before the sides, as the
  // battle's loading does: a fighter's set-up enables the item kinds it
  // plays with (the disc fighter's discs), which a later judge set-up
  // would put out of play again.
  duel_.SetupJudge();
  for (int32_t side = 0; side < 2; ++side) duel_.CreateSide(side, side);
  // Every character's own generator starts from the same seed.
  if (seedsCharacters_) kxCharacterBase::SeedAllCharacters(static_cast<int32_t>(seed));
  if (kxPlayer* p = duel_.GetPlayer(0)) p->SetPosition(zokxVector3(-100.0f, 0.0f, 0.0f));
  if (kxPlayer* p = duel_.GetPlayer(1)) p->SetPosition(zokxVector3(100.0f, 0.0f, 0.0f));
  duel_.LinkEnemies();
  duel_.ResetSidePoints(false);
  // The round start hands both fighters their input, as the battle does.
  for (int32_t side = 0; side < 2; ++side)
    if (kxPlayer* p = duel_.GetPlayer(side)) p->EnableInput();
}

}  // namespace testsupport
