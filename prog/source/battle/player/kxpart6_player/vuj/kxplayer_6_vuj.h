#pragma once
// The Stand fighter of character id 23 with the Stand ZUQ (companion id
// 54). Its motions seal its own arms and legs ("ADD_SEAL_ARMS",
// "ADD_SEAL_LEGS"; `sealMask` bit value 2 the arms, 4 the legs, the bits
// the HUD meter shows): sealed limbs show their seal parts on the fighter
// and hide the Stand's extra limbs, add condition bits and computer keys,
// and at "SEAL_DAMAGE_TIMING" each sealed limb queues a hit on itself that
// lands a few logic frames later with its lettering. Its super attacks show
// head objects on its own model (attached parts 10 and 11) and on the
// opponent's (parts 0 and 1); it plays the damage landing at 1.5 times the
// speed, enters crisis at a fifth of its life, keeps the standing neutral
// during its "6vujKeepStandNut" moves and cannot start the first command
// normal from input while its Stand is out. The lock the sd06c stage's
// creature puts on it ("LockGimmickQZ" sets it, "UnLockGimmickQZ" clears
// it) makes every seal hit a hit without reaction.

#include <cstdint>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxPlayer_6_VUJ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 23;
  static constexpr int32_t kStandCharaId = 54;
  // Seal bit indexes and values.
  static constexpr int32_t kSealArms = 1, kSealLegs = 2;
  static constexpr int32_t kSealArmsBit = 1 << kSealArms, kSealLegsBit = 1 << kSealLegs;
  // Condition bits of the seals.
  static constexpr uint32_t kConditionArms = 0x400u, kConditionLegs = 0x800u, kConditionNoSeal = 0x20000u;
  static constexpr uint32_t kConditionDown = 0x2000u;
  // The attached parts of the head objects.
  static constexpr int32_t kOwnHeadStart = 10, kOwnHeadHit = 11;
  static constexpr int32_t kEnemyHeadClone = 0, kEnemyHeadBody = 1;
  // The damage landing and its playback rate.
  static constexpr int32_t kAnmDamageLand = 235;
  static constexpr float kDamageLandRate = 1.5f;
  static constexpr const char* kSealLettering = "6VUJ_DMG_SEAL_01";
  static constexpr const char* kNoReactionDamage = "DAMAGE_ID_DUMMY_NOREACTION";

  // One queued hit on the fighter itself.
  struct SealDamage {
    kxDamageSpec spec;
    int32_t delay = 1;
    zokxVector<zokxString> bones;
  };

  explicit kxPlayer_6_VUJ(kxCharacterManager& manager);
  kxPlayer_6_VUJ();
  ~kxPlayer_6_VUJ() override;

  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void UpdateBookPages(int32_t arg) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  bool AttachTrailEffects(int32_t keep) override;
  void ResetMoveState() override;
  void ResetStatusForRound() override;
  void Revive() override;
  void PreCtrl() override;
  void PostCtrl() override;
  bool FindSpecialMoveCommand(int32_t* outActionId, int32_t* outButton) override;
  int32_t FindSpecialMoveCommandWithin(int32_t* outActionId, int32_t* outButton, int32_t frames) override;
  void OnEvent(const kxEventRecord* event) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  // The seal keys, then the style's.
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  int32_t MapStandAnimation(int32_t* outId, int32_t inId) const override;

  void AddSeal(int32_t index) { sealMask |= 1 << index; }
  void RemoveSeal(int32_t index) { sealMask &= ~(1 << index); }
  bool HasSeal(int32_t index) const { return (sealMask & (1 << index)) != 0; }
  uint32_t GetSealConditionBits() const;
  // The model part of the fighter's model code followed by `suffix`.
  void ShowPart(const char* suffix);
  void HidePart(const char* suffix);
  // The lettering at the bone (the fighter's place without it), the first
  // offset turned with the fighter's facing.
  void SpawnSealLettering(const char* bone, float first, float second, const char* lettering);
  // One step of the queue: the oldest hit counts down or lands.
  void ProcessSealDamage();
  // Empties seals, queue and the keep-neutral flag.
  void ClearSeals();

  int32_t sealMask = 0;
  zokxVector<SealDamage> sealQueue;
  int32_t keepNeutral = 0;
  // 0 none; 1 clone the opponent's head, 2 clear it, 3 show its body part,
  // 4 clear it: applied on the next odd duel frame.
  int32_t enemyHeadRequest = 0;
  int32_t gimmickLock = 0;

 private:
  void Construct(kxCharacterManager* manager);
  void QueueSealDamage(const kxMotionEventRecord* data);
  void ApplyEnemyHeadRequest();
  void ShowOwnHead(int32_t slot);
  void ClearOwnHead(int32_t slot);
  // Shows or hides a limb's seal parts ("l arm", "r arm"; "add" parts
  // only when `full`).
  void SetLimbParts(bool sealed, bool full, const char* limb);
};
