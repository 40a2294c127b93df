#pragma once
// The horseback fighter of character id 88. It rides its own horse
// (kxHorse_7_QIZ, id 89) and can turn into its VIQ form (character id 91,
// body "7viq02") for as long as its heart-heat gauge lasts, the form its
// HHA move ends in. It gathers the corpse items lying on the stage with
// motion events of its own animations (items of kind 0 of its item stock,
// which its HUD meter shows); the number it holds changes its combo chain,
// its condition bits, its gauge gains and the damage of one skill.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_getactid.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"

class kxGameObjDraw;
class kxHorse_7_QIZ;
class kxCharaFileSet;

class kxPlayer_7_YEK : public kxPlayer_HorsebackStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 88;
  static constexpr int32_t kHorseCharaId = 89;
  static constexpr int32_t kExtraCharaId = 90;
  static constexpr int32_t kViqCharaId = 91;
  static constexpr const char* kViqModel = "7viq02";
  static constexpr const char* kAnmSource = "7yek01";
  // The motion set the VIQ body's rows are kept in.
  static constexpr int32_t kViqMotionSet = 2;
  // The skill whose damage the corpses raise from two up.
  static constexpr uint32_t kCorpseSkillKey = 0x295FBF25u;
  static constexpr int32_t kCorpseKind = 0;
  // The actions the VIQ form cannot use.
  static constexpr int32_t kViqLockedActions[9] = {133, 134, 135, 136, 137, 144, 141, 124, 112};

  explicit kxPlayer_7_YEK(kxCharacterManager& manager);
  kxPlayer_7_YEK();
  ~kxPlayer_7_YEK() override;

  // ---- The VIQ form.
  void EnterVIQMode();
  void LeaveVIQMode();
  // The same, with the model's flip kept as it was.
  void LeaveVIQModeKeepingFlip();
  // In the VIQ form: a pale flash (colour-flash entry 2) and a model shake.
  static constexpr int32_t kViqShakeFlashEntry = 2;
  void ShakeInVIQMode();
  // Leaves the form when in it, ends its timed drain and the pending end.
  void ResetVIQMode();
  // The side's battle rules ask the fighter to start in its VIQ form.
  bool IsVIQStartRule() const;
  // 0 normal form, 1 VIQ form (the summoned creature reads it too).
  int32_t GetModeWord() const { return modeWord; }

  // ---- Corpse items.
  int32_t GetCorpseCount() const { return itemStock.GetCount(kCorpseKind); }
  // The corpse bits of a count (and of a support instance).
  static uint32_t CorpseBits(int32_t count, bool support);
  // The corpse events of a fighter of the group's horseback riders: one
  // picked up from the stage (the online mission told for the human side,
  // the judge told when side 0 holds its most), one dropped (not while
  // thrown, locked or followed by the super attack).
  static void PickUpCorpse(kxPlayer& fighter);
  static void ReleaseCorpse(kxPlayer& fighter);

  // ---- Loading hooks of character id 88: the sets and files of 90 and 91.
  static void RequestExtraColourFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                      int32_t colour, int32_t side, int32_t isSupport);
  static void RequestExtraFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId, int32_t side,
                                int32_t isSupport);

  // ---- Replaced fighter operations.
  int32_t OnME_PICKUP_CORPSE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_RELEASE_CORPSE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetMoveState() override;
  void ResetDamageState() override;
  void ResetStatusForRound() override;
  int32_t AddGauge(float amount, int32_t kind) override;
  void OnTimeModeEnd(void* timedRecord) override;
  void GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const override;
  void CtrlComboWeightStep() override;
  void EnterReadyState() override;
  void Halt() override;
  void NoteAirAction(int32_t id) override;
  void RegisterActions(kxPlayer* opponent) override;
  void ModifySkillDamage(kxDamageInfo* hit, kxGameObjectSkill* skill) override;
  bool TryStylishGuard(const kxDamageInfo& hit, int32_t* value) override;
  bool CanStylishGuardNut() const override;
  void OnDeathStep() override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  bool AcceptsHealthCondition(int32_t id) const override;
  // In the VIQ form the dust rises under the toe bones ("l toe0", "r toe0"
  // of the form's body); riding, none; on foot, under the feet.
  void PlayFootstepsDust(float reach) override;

  // ---- Members, in order.
  // The action the fighter resumes with when the form runs out of gauge
  // (the "getActId" decorator of its moves fills it).
  kxPlAct_SPMD_GetActId::Slot resumeAction;
  kxGameObjDraw* normalModel = nullptr;
  int32_t normalColour = 0;
  kxGameObjDraw* viqModel = nullptr;
  int32_t modeWord = 0;
  int32_t modeEndPending = 0;
  // The fourth set-up argument, carried by the form's end effect.
  int32_t setupColour = 0;

 private:
  void Construct();
  void LoadViqModel();
  void SetLockedActions(int32_t enabled);
};
