#pragma once
// The Stand fighter of character id 79 (model "6voq01") with its Stand TTT
// (companion id 80). Its power-up is the timed gauge mode "Dravomi": while
// it runs the opponent burns (status condition 54) and three reflect boxes
// over the fighter's body, and over its Stand's, send skill objects back.
// Its special move SPM04 wears the long "Dravomi" effect on "t0" (the Stand
// "QifCloud"). It follows two skill objects by id: a cloud whose finished
// animation spawns the next one until three were counted, and an object
// kept on "t0"; a pending cloud of a third kind becomes another skill at
// every decision. SPM05 runs twice in a row at most; "BRAKE_LAND_ON" brakes
// it on landing. Its HUD meter shows what is left of its effect on the
// opponent (status condition 52).

#include <cstdint>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxgameobjattachset.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxskillspawnrequest.h"

class kxGameObjectSkill;
class kxStand_X_TTT;
struct kxCollisionContact;

class kxPlayer_X_WWW : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 79;
  static constexpr int32_t kStandCharaId = 80;
  static constexpr int32_t kReflectShapeCount = 3;
  static constexpr uint32_t kCloudKey = 0xD723D3B4u;
  static constexpr uint32_t kFollowKey = 0x54A3375Cu;
  static constexpr uint32_t kPendingCloudKey = 0xF36B5C2Eu;
  // The skill objects of the fighter's second special move.
  static constexpr uint32_t kSpm02Keys[4] = {0xDAA48B03u, 0xE75DE153u, 0xF0988A38u, 0xF459978Fu};
  // Known-name indexes of the skills it launches: the pending cloud's
  // successor and the chain's next cloud.
  static constexpr int32_t kPendingCloudSkill = 960;
  static constexpr int32_t kChainCloudSkill = 964;
  static constexpr int32_t kChainLength = 3;
  static constexpr int32_t kReflectSound = 4159;
  static constexpr int32_t kPendingCloudHudNotice = 5;
  static constexpr float kLandingBrake = 0.35f;
  static constexpr const char* kPowerUpMode = "Dravomi";
  static constexpr const char* kDravomiEffect = "Dravomi";
  static constexpr const char* kReflectEvent = "SKL_REFLECT";
  static constexpr const char* kReflectGroupName = "kxPlayer_X_WWW::m_attackHitVoq";

  explicit kxPlayer_X_WWW(kxCharacterManager& manager);
  kxPlayer_X_WWW();
  ~kxPlayer_X_WWW() override;

  kxStand_X_TTT* GetTtt() const;

  // ---- Operations of its moves and its Stand.
  void BeginPowerUp();
  void EndPowerUp(bool fireEvent);
  void BeginDravomi();
  void EndDravomi(bool fade);
  void ReleaseCloud();
  bool CanUseSpm02() const;
  void ClearSpm05Count() { spm05UseCount = 0; }
  bool IsPoweredUp() const { return poweredUp != 0; }
  bool IsSkillShieldActive() const override { return IsPoweredUp(); }
  // The contact handler of the fighter's and the Stand's reflect boxes.
  static void OnReflectBoxHit(kxPlayer* player, kxCollisionContact* contact);
  // The first skill object of the side with the pending-cloud key that has
  // not finished its animation; -1 when none.
  int32_t FindPendingCloud() const;
  void CtrlCloudChain();
  void TriggerPendingCloud();
  // The burn on the opponent from the fighter's constants, unless it has it.
  void BurnOpponent();
  // The opponent's burn ended, when it has one.
  void QuenchOpponent();
  // The reflect boxes' records from an "SKL_REFLECT" event, of `self` with
  // its parameter record (the fighter's and the Stand's alike).
  static void SetupReflectRecords(kxCharacterBase& self, kxGameObjAttachSet& shapes,
                                  kxMotionEventRecord (&records)[kReflectShapeCount], const kxMotionEventRecord& event);
  // The reflect boxes' group of `self` for `side`, handled for `owner`.
  static void BuildReflectGroup(kxGameObjAttachSet& shapes, kxGameActor* self, int32_t side);
  // Every reflect box's vectors cleared and the boxes switched off.
  static void ResetReflectGroup(kxGameObjAttachSet& shapes);

  // ---- kxPlayer operations.
  int32_t OnME_ATKHIT_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_SCALE_CHANGE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void UpdateAttackShapes() override;
  void OnAttackShapePlaced(int32_t index, float& x, float& y, float& z) override;
  void ResetMoveState() override;
  void OnTimeModeEnd(void* timedRecord) override;
  void Ctrl() override;
  void PostCtrlAnmAndMove() override;
  void AfterCharacterCollisionWork() override;
  void CtrlComboWeightStep() override;
  void OnSkillEvent(int32_t kind, kxGameObjectSkill* skill) override;
  bool HasSnailsAnm() override;
  void RegisterActions(kxPlayer* opponent) override;
  void OnEvent(const kxEventRecord* event) override;
  void StartGhhaFollow() override;
  void OnGhaCutinBegin() override;
  void OnLockBegin() override;
  void OnThrownBegin() override;
  // The throw's hold on the fighter ends.
  void OnThrownEnd() override;
  int32_t DecideAction() override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  void CreateAttackShapes() override;

  // ---- State (read by the duel checksum and the tests).
  kxSkillSpawnRequest cloudLaunchOptions;
  int32_t cloudChainCount = 0;
  int32_t cloudId = -1;
  int32_t followSkillId = -1;
  int32_t poweredUp = 0;
  int32_t brakeLand = 0;
  int32_t placingReflectShapes = 0;
  int32_t dravomiActive = 0;
  int32_t spm05UseCount = 0;
  kxGameObjAttachSet reflectShapes;
  kxDamageSpec reflectHitParams;
  kxMotionEventRecord reflectShapeRecords[kReflectShapeCount] = {};

 private:
  void Construct(kxCharacterManager* manager);
  // The tracked object of `id`; resets `id` (and the chain with the cloud)
  // when it is gone.
  kxGameObjectSkill* Tracked(int32_t& id);
  // Whether the other side's battle direction hides the fighter's effects.
  static bool EffectsVisible(int32_t side);
};

bool kxVoqEffectsVisible(int32_t side);
