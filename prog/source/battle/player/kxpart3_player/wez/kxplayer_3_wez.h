#pragma once
// The ripple fighter WEZ of character id 25. On top of the Ripple style it
// has an ability switched on and off like a Stand (the style action 112,
// the quick call 140) but drawn as a part of its own model, named by the
// character text "STCD", with an aura; while it is on, the normal attacks
// and the idle pose play their ability variants. A counter stance
// ("ATEMI") arms a sphere that notices an incoming attack and answers with
// a short counter attack; the tar commands track its tar objects for the
// computer; a restraint effect marks the character it holds; the Ripple
// charge is one of its special moves.

#include <cstdint>

#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/player/kxgameobjattachset.h"
#include "battle/player/kxplayer_ripple/kxplayer_ripplestyle.h"
#include "battle/skill/kxskillattacksource.h"
#include "std/zokxstring.h"

struct kxCollisionContact;

class kxPlayer_3_WEZ : public kxPlayer_RippleStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 25;
  // The ability's style code on the HUD (the Stand style's).
  static constexpr int32_t kStyleHudCommand = 1004;
  static constexpr int32_t kConditionAbilityOn = 0x800000;
  // The skill id hashes of its tar objects.
  static constexpr uint32_t kTarHash = 0xB6F2EF39u, kTarSecondHash = 0x29BAC63Du;
  static constexpr int32_t kEffectOnFlash = 51, kEffectOffFlash = 52, kEffectAura = 173, kEffectRestraint = 239;
  // Bone names the commands copy: at most this many characters.
  static constexpr int32_t kBoneNameLength = 31;

  explicit kxPlayer_3_WEZ(kxCharacterManager& manager);
  kxPlayer_3_WEZ() = default;
  ~kxPlayer_3_WEZ() override;

  // ---- The ability.
  bool IsAbilityOn() const { return abilityOn != 0 && abilitySuspended == 0; }
  void AbilityOn(bool effects);
  void AbilityOff(bool effects);

  // The easy-beat step of a chain position as the ability has it.
  void GetChainStep(int32_t index, int32_t* actionId, int32_t* kind, int32_t* argument) const;

  // ---- The counter.
  void ArmCounterAttack(const zokxVector3& hitPosition);
  void DisarmCounterAttack();
  void ClearCounter();
  // The counter attack's contact with a body (the attack group's callback).
  void OnCounterAttackContact(kxCollisionContact* contact);
  // Spawns the skill of a known name at a bone; the object id or -1.
  int32_t SpawnSkillAtBone(const char* skillName, const char* bone);
  // The restraint effect on the held character.
  void SetRestraintEffect(bool on);

  // ---- The fighter's overrides.
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void RegisterActions(kxPlayer* opponent) override;
  void GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const override;
  int32_t GetMappedAnmId(int32_t anmId) const override;
  void SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start, uint32_t conditionFlags,
                      int32_t privateRow) override;
  void UpdateBookPages(int32_t arg) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_STAND_APPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_STAND_DISAPPEARANCE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ResetMoveState() override;
  void ResetStatusForRound() override;
  void ResetForRound() override;
  void Show() override;
  void Hide() override;
  void AfterCharacterCollisionWork() override;
  void PostCtrl() override;
  void ApplyAttackResult(kxDamageInfo& hit) override;
  void OnThrownBegin() override;
  // The escape window of a throw closed without an escape, a grip begun:
  // the ability goes, with its flash.
  void OnThrowContinue() override;
  void OnLockBegin() override;
  // Going down ends a suspended ability (its words only).
  void DropItemOnKnockDown() override;
  // Turned into the snail form: the ability goes without effects.
  bool HasSnailsAnm() override;
  // Its own side's time stop, from the stop's begin to its end or cancel.
  void OnEvent(const kxEventRecord* event) override;
  // While actions are restricted the toggle stays allowed.
  void SetActionsEnabled(int32_t flag) override;
  // A tar object it spawns carries what "COALTAR_START" recorded.
  void OnSkillStarted(int32_t handle, const kxSkillDefinition* definition) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;

  int32_t counterActive = 0;
  int32_t counterTouched = 0;
  kxGameObjAttachSet counterSphere;
  kxMotionEventRecord counterShape{};
  int32_t counterAttackActive = 0;
  int32_t counterAttackDisarmed = 0;
  int32_t counterAttackFrames = 0;
  kxGameObjAttachSet counterAttack;
  kxMotionEventRecord counterAttackShape{};
  kxDamageSpec counterAttackSpec{};
  zokxVector3 counterAttackPosition{0.0f, 0.0f, 0.0f};
  int32_t tarArmed = 0;
  int32_t counterSkillId = -1;
  int32_t newestTarId = -1;
  int32_t tarEndSkillId = -1;
  char counterBone[kBoneNameLength + 1] = "spine2";
  char secondBone[kBoneNameLength + 1] = "r hand";
  zokxVector3 auraScale{1.0f, 1.0f, 1.0f};
  int32_t abilityOn = 0;
  int32_t abilitySuspended = 0;
  int32_t sideTimeStopped = 0;
  zokxString partName;
  kxSkillAttackSource tarRecord;
  kxDuelTimer counterWindow;

 private:
  void BeginCounter(const kxMotionEventRecord& event, const kxMotionEventRecord* next);
  void UpdateCounterGroups();
  void StartTar();
  void SetTar();
  void EndTar();
  void PlayFlash(int32_t effectId);
  void BuildCounterGroups();
};

// The text between the first "(" and the following ")", at most
// kBoneNameLength characters, into `out` (empty without parentheses).
void kxWezBracketText(const char* text, char* out);
