#pragma once
// The fighter of character id 97, a gunslinger without a companion: a gun
// with a magazine of at most five bullets. Shots and some special moves
// spend bullets, reload moves and motion commands refill them; a power-up
// state adds condition bit 0x100 that the motion events of its animations
// can test; a charge projectile launched by a positioned motion event can be
// ended from an animation. Its six action classes (two start, loop and end
// moves and four decorators, in actioncommand/) come from its special-move
// data by key. The battle HUD's bullet meter reads the bullet count, the
// power-up flag and whether a reload move runs.

#include <cstdint>

#include "battle/player/kxplayer.h"
#include "std/zokxvector.h"

class kxPlayer_6_QAW : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 97;
  static constexpr int32_t kMaxBullets = 5;
  // The skill key of its charge projectile.
  static constexpr uint32_t kChargeSkillKey = 0xEAAD2A77u;
  // The known-name index of the skill every shot launches.
  static constexpr int32_t kShotSkillIndex = 973;
  // The accessory clumps of "data/spc/6qaw01acc1.tgbin".
  static constexpr const char* kAccessoryCode = "6qaw01";
  static constexpr const char* kCupClump = "w6qaw01cup1";
  static constexpr const char* kGunClump = "w6qaw01gun1";
  // The muzzle flash and sound of a move that spends a bullet.
  static constexpr int32_t kSpendEffect = 285;
  static constexpr int32_t kSpendSound = 4345;

  explicit kxPlayer_6_QAW(kxCharacterManager& manager);
  kxPlayer_6_QAW() = default;
  ~kxPlayer_6_QAW() override;

  // ---- The gun, for its action classes and the HUD.
  int32_t GetBulletCount() const { return bulletCount; }
  void ConsumeBullet() { bulletCount = bulletCount - 1 > 0 ? bulletCount - 1 : 0; }
  void BeginShooting() {
    shotCounter = 0;
    shooting = 1;
  }
  void EndShooting() {
    shooting = 0;
    shotCounter = 0;
  }
  // One shot from the skill object last launched: the shot skill flies from
  // it along its movement, and the object runs the event elements of the
  // shot's number in this move (none from the eleventh on).
  void FireShot();
  void AddReloadAction(int32_t actionId) { reloadActionIds.push_back(actionId); }
  // Whether the current action is one of the moves marked as reloads.
  bool IsReloadAction() const;
  // The muzzle flash on the body's root and the shot's sound.
  void PlaySpendEffect();

  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  int32_t ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void ResetDamageState() override;
  void ResetStatusForRound() override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;

  // The fighter's words, in this order.
  int32_t chargeObjectId = -1;  // the charge skill object, -1 none
  int32_t bulletCount = kMaxBullets;
  int32_t shotCounter = 0;  // shots of the running shooting move
  int32_t shooting = 0;     // a shooting move runs
  int32_t landingAllowed = 1;
  int32_t powerUp = 0;
  // The action ids of the moves marked as reloads, as their decorators read
  // them (duplicates kept).
  zokxVector<int32_t> reloadActionIds;
};
