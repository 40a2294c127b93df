#pragma once
// The Stand KIQ of the fighter of id 27 (character id 56): it carries a
// magazine of up to six virus capsules and fires one at a time from a hand
// when a move wrapped in its shoot decorator sees the shot command. A
// motion command switches it into its distorted form (its second body,
// "02ID" of its texts), which fires the distorted capsule skills; every
// round starts undistorted with a full magazine. The magazine also fills up
// at the movement reset and the revive, and by the reload commands of both
// characters' motions.

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_5_KIQ : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 56;
  static constexpr int32_t kMaxCapsules = 6;
  // The skill slots of the capsule shots (the fighter's skill table): thrown
  // from the hand, shot straight, each with its distorted form.
  static constexpr int32_t kThrowSkillSlot = 772;
  static constexpr int32_t kThrowDistortedSkillSlot = 773;
  static constexpr int32_t kShotSkillSlot = 774;
  static constexpr int32_t kShotDistortedSkillSlot = 775;
  // The skill kinds a new capsule clears from the side's field.
  static constexpr uint32_t kCapsuleSkillKeys[4] = {0x0540A406u, 0x18CF5BA4u, 0x47DAF608u, 0x5A5509AAu};
  static constexpr int32_t kShotSound = 72;

  explicit kxStand_5_KIQ(kxCharacterManager& manager);
  kxStand_5_KIQ();
  ~kxStand_5_KIQ() override = default;

  // "RELOAD_ALL" fills the magazine, "RELOAD_HALF" adds three; other
  // commands are not the Stand's.
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ResetMoveState() override;
  // Each round: undistorted, with a full magazine.
  void ResetStatusForRound() override;
  void Revive() override;
  void RegisterActions(kxPlayer* opponent) override;
  // "Vvvv01" (the whole name): the capsule shot, in its support form for a
  // support character's Stand; other names go to the Stand's factory.
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;

  // The magazine by `amount`, kept within 0..6.
  void Reload(int32_t amount);
  // Fires one capsule: 1 when launched. Refused (0, nothing changed) with
  // an empty magazine (a support character's Stand fires all the same) or
  // without the hand's coordinate. shootType 0 throws it from the hand,
  // upward ahead along the duel axis; 1 and 2 shoot it along the hand. The
  // side's earlier capsules are cleared, the magazine loses one (a support
  // character's may go below 0) and the shot sounds.
  int32_t ShootCapsule(int32_t shootType, bool leftHand);
  // The distorted body (the text "02ID"), or back to the first ("01ID");
  // both restart the aura.
  void StartDistortion();
  void ResetBodyModel();
  bool IsDistorted() const { return distortion != 0; }
  // The Stand belongs to a support character: the duel marks the support
  // fighter, not its Stand, so the owner's mark counts.
  bool IsSupportStand() const { return IsSupportFighter() || (owner != nullptr && owner->IsSupportFighter()); }

  int32_t capsuleCount = kMaxCapsules;
  // Set while the Stand shows its distorted form.
  int32_t distortion = 0;

 private:
  void Construct();
  // Loads the body of `code` with the face pair (`face`, `mirror`).
  void LoadForm(const char* code, const char* face, const char* mirror);
};
