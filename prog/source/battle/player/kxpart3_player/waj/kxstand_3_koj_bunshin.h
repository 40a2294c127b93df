#pragma once
// One clone of the Stand KOJ: a character of its own (id 50, the Stand's
// colour and side) with its own body, that takes the poses the Stand's
// history hands it, runs its own animation step between them and strikes
// with the direct attacks of the animation it replays (as the Stand's
// hits of group 3) while its owner's Bunshin is on. The class registry
// knows it as a plain character.

#include <cstdint>

#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxhitshapegroup.h"

class kxPlayer;
class kxStand_3_KOJ;
struct StandPoseSnapshot;
struct kxCollisionContact;

class kxStand_3_KOJ_Bunshin : public kxCharacterBase {
 public:
  static constexpr int32_t kActive = 2;
  static constexpr int32_t kEventCount = 256;
  static constexpr int32_t kStanceAnm = 41;  // PL_ANM_BAS_NUT

  kxStand_3_KOJ_Bunshin(kxCharacterManager& manager, kxStand_3_KOJ* stand);
  ~kxStand_3_KOJ_Bunshin() override;

  kxStand_3_KOJ* GetStand() const { return stand_; }

  // Identity, colour and side; motions and body from the Stand's files
  // ("data/spc/<model of the colour>bod1"); the stance; active.
  void SetupClone(int32_t charaId, int32_t colour, int32_t side);
  // The snapshot's animation, and, when the model has exactly its clumps,
  // its clump matrices, place, facing, world matrix, scale and time.
  void ApplySnapshot(const StandPoseSnapshot& pose);
  // The animation step and model update (not while the Stand is held by
  // a hit stop).
  void FrameUpdate();
  // The direct attacks of the current animation that are due (on even duel
  // frames only).
  void AttackStep();
  int32_t GetSide() const { return side_; }
  // The snapshots it has taken.
  int32_t AppliedCount() const { return applied_; }

  // Its five shape sets with the collision manager for side 0 or 1 (a
  // side outside them meets nothing): the damage set, the attack set, the
  // body capsule, the guard-point and the guard-response set. The clone is
  // no target: only its attack set is ever switched on, by the attack
  // shapes of the animation it replays.
  void SetupCollision(int32_t side);
  void ReleaseCollision();
  // A touch of its attack set: a fighter's damage shape it reaches takes
  // the clone's blow as the Stand's hit of group 3, once an attack per
  // character; a guarding support character of the other side becomes the
  // target it prefers.
  void OnAttackContact(kxCollisionContact* contact);
  const kxHitShapeGroup& GetCloneHitShapes() const { return hitShapes_; }

 private:
  // The Stand's special move forbids direct attacks.
  bool StandAttacksInvalidated() const;
  // The attack shapes of the current animation: an opening event that is
  // due loads its blow and clears the targets, a closing one shuts its
  // shape; the open shapes follow the model.
  void AttackShapeStep();
  // While the Stand's blow carries an attack height (the height its
  // "ME_ATK_HIT_HEIGHT" recorded, as long as that runs), a fighter's damage
  // shapes must reach into the band of that height above and below the
  // clone's first attack shape; a character without damage shapes, or a
  // clone without an attack shape, passes.
  bool PassesHeightFilter(kxCharacterBase& other, const kxCollisionContact& contact);

  kxStand_3_KOJ* stand_ = nullptr;
  int32_t side_ = -1;
  int32_t applied_ = 0;
  int32_t lastAnm_ = 0;
  int32_t lastTime_ = 0;
  // Per event of the current animation: 1 armed, 2 done.
  int32_t eventStates_[kEventCount];
  // The blow of the attack shape last opened.
  kxHitShapeGroup hitShapes_;
  // The character its blow touched last, and the one it prefers.
  kxCharacterBase* lastContact_ = nullptr;
  kxPlayer* preferredTarget_ = nullptr;
};
