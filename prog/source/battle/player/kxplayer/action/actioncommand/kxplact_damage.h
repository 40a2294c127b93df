#pragma once
// Base of the hit reactions: what every reaction keeps (its animation, the
// two hit flags, the hit effect, the playback rate and five work words) and
// the rules they share: the common end, the start of a simple reaction, the
// hit effect, the knock-back sign rule for hits from a support character on
// the far side, the fall set-up and the keep-frame rule.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlayer;

class kxPlAct_Damage : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  // Gravity of every falling reaction.
  static constexpr float kFallGravity = 3.2f;
  // The follow effect value that means none.
  static constexpr int32_t kNoFollowEffect = 5;

  kxPlAct_Damage(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;
  // Playback factors back to 1 (not into the cinematic follower); the
  // damage looks end; unless the chain goes on into another reaction, a
  // gauge guard or a guard hit, the fighter's end-of-damage step runs.
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  // The ground stagger of the hit's attributes, and a random one other than
  // the animation now playing.
  virtual int32_t SelectDamageAnm(bool crouching);
  virtual int32_t PickRandomDamageAnm(bool crouching, bool heavy);

  // The start of a simple reaction: voice, knock-back of the row, `anmId`,
  // facing, keep-frame, fall set-up and hit flags; false (the neutral
  // action requested) when the animation is missing.
  bool StartReactionAnm(int32_t previousId);
  // Plays the animation; without it the neutral action is requested and
  // the answer is false.
  bool PlayOrFallBack(int32_t anm);
  // The end of a hold (throw, lock): a fighter on or near the ground is
  // put onto it (with `snap`), a ground crash next starts at height 0, and
  // the held word is cleared.
  void PlaceAfterHold(int32_t nextId, bool snap);
  void PlayHitEffect();
  void StopHitEffect();
  void UpdateHitEffect();
  void SetDownKindFromFlags();
  void UpdateHitFlags();
  // Gravity 3.2, no landing stiffness, not recovered in the air.
  void ApplyFallSetup();
  // The model's frame before a new animation starts, and the keep-frame
  // rule applied with it: the animation continues from that frame when the
  // previous action is the fighter's keep-frame action.
  void ReadKeepFrame();
  void ApplyKeepFrame(int32_t previousId);
  // The speed with the knock-back sign rule applied (the attacker's reverse
  // flag is used up).
  float SignedKnockback(float speed);
  // The push-back of a stagger: added to the fighter's knock-back, or set
  // as the current one for a support attacker; `reversible` lets the sign
  // rule turn it.
  void ApplyPushBack(bool reversible);
  // Facing away from the opponent with the model mirrored (attribute 44).
  void TurnAwayFromOpponent();
  // The launch of an air hit: the row's vertical speed (the fighter leaves
  // the ground) and its horizontal speed with the sign rule.
  void LaunchByRow();
  // The duel judge's special finish for the fighter's side (false without
  // a duel), and the animation of a death reaction: `revive` when the
  // fighter is revivable and has it, else `special` under a special finish
  // when it has that, else `plain`.
  bool IsSpecialFinish() const;
  int32_t SelectDeathAnm(int32_t revive, int32_t special, int32_t plain) const;
  // The end of a death animation: the revival when the fighter is revivable
  // and may take it (unless the opponent holds it or the side's revival is
  // blocked), the dead down otherwise.
  void CtrlDeathEnd();
  // The current hit's knock-back row speeds (0 without a row).
  bool HasDamageRow() const;
  float RowHorizontalSpeed() const;
  float RowVerticalSpeed() const;
  // The current hit has attribute `bit`.
  bool HitHas(int32_t bit) const;
  // The side time-stopped by the other side's time stop.
  bool IsOwnerTimeStopped() const;
  // The duel frames the action has run, the current one included.
  int32_t ElapsedFrames() const;

  int32_t anmId = 1;
  int32_t flagA = 0;
  int32_t flagB = 0;
  int32_t hitEffect = -1;
  int32_t followEffectId = kNoFollowEffect;
  int32_t followEffectVariant = -1;
  float rate = 1.0f;
  int32_t work0 = 0;
  int32_t work1 = 0;
  int32_t work2 = 0;
  int32_t work3 = 15;
  int32_t work4 = 0;
  // Set when the reaction came from a crushed guard.
  int32_t guardCrash = 0;
  // The model's frame read by ReadKeepFrame.
  int32_t keptFrame = 0;
};

// Both playback factors of the fighter's model: the rate of status
// condition 32 while it lasts longer than the fighter's action has run,
// otherwise `rate`.
void ApplyDamageRate(kxPlayer* player, float rate);

// Whether the hit came from a support character standing more than 90
// degrees away (seen from the defender, in the ground plane) from its
// side's main fighter.
bool IsHitFromOtherSide(const kxPlayer& defender, const kxDamageInfo& hit);
// The angle test itself on the two horizontal directions from the defender
// (to the side's main fighter, to the support character): acos of their
// dot product in 16-bit angle units, rounded half away from zero.
bool IsAngleOverRight(float dx0, float dy0, float dx1, float dy1);

// The playback rate that stretches a stagger animation of `endTime`
// (1/3000 s) over `stiffness` duel frames; a stiffness of 0 or less counts
// as 1.
float StaggerRate(uint32_t endTime, float stiffness);
// The stiffness constant of a hit ("DmgStiff_H" for attribute 8, else
// "DmgStiff_M" for 7, else "DmgStiff_L"), 1.0 when absent or not positive.
float StaggerStiffness(const kxPlayer& player, bool medium, bool heavy);
