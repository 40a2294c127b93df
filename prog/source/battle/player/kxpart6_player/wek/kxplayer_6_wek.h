#pragma once
// The Stand fighter of character id 43. It owns two Stands and fights in
// one of three Stand modes: QEZ (the Stand QEZ, id 66, in its own model),
// WUK (the same Stand wearing the WUK model, reported as id 67) and JEV
// (the second Stand, id 68). The mode picks the style's Stand, the combo
// routes, the condition flag, the computer's "STAND_*" key, which parts of
// the fighter's model show, and whether the super attack may start (WUK
// only, once per set-up, for 200 gauge; its cinematic's end passes to JEV).
// The word move counts up to fourteen words across the round
// (`wordCount`, shown by the battle meter). Disc commands take discs from
// the pool and from the opponent. The JEV Stand has a stage of its own,
// registered as a second stage set once the battle stage is placed and
// shown on "CHANGE_STAGE_JEV"; in JEV mode (`standMode` 2) the stage's
// gimmicks keep still and its sound effects are held.

#include <cstdint>

#include "battle/player/kxpart6_player/wek/kxplayer_6_wek_base.h"
#include "system/stage/kxstageobjectlist.h"

class kxCharaFileSet;
class kxFileLoadSet;
class kxStand_6_JEV;
class kxStand_6_QEZ;
class zokxClump;
class zokxFileLoadList;
struct kxStageLoadRequest;

class kxPlayer_6_WEK : public kxPlayer_6_WEK_Base {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 43;
  static constexpr int32_t kQezCharaId = 66;
  static constexpr int32_t kWukCharaId = 67;
  static constexpr int32_t kJevCharaId = 68;
  enum StandMode : int32_t { kModeQez = 0, kModeWuk = 1, kModeJev = 2 };
  static constexpr int32_t kFullWordCount = 14;
  // The JEV Stand's stage (a stage-info record) and the stage where the
  // super attack plays its second animations and cinematic file.
  static constexpr uint32_t kJevStageId = 0x22936425u;
  static constexpr uint32_t kSecondGhaStageId = 0xA6AD7F47u;
  static constexpr const char* kGhaFile = "data/spc/6wek01ghh1.tgbin";
  static constexpr const char* kSecondGhaFile = "data/spc/6wek01ghh1_sd06a.tgbin";
  // The file group of the cinematic file.
  static constexpr int32_t kGhaFileGroup = 6;
  // The condition that marks a fighter without discs.
  static constexpr int32_t kNoDiscCondition = 48;

  explicit kxPlayer_6_WEK(kxCharacterManager& manager);
  // Without Stands: the readers of the mode and word count alone.
  kxPlayer_6_WEK();
  ~kxPlayer_6_WEK() override;

  void OnPartVisibility(int32_t value) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void SetEnemy(kxPlayer* other) override;
  void OnStageSet(int32_t stageId) override;
  void OnBattleEndScene() override;
  void ResetStatusForRound() override;
  void ResetForRound() override;
  void OnCloneAnm(kxGameObjAttachDraw* clone) override;
  bool CanChangeAction(const kxPlayerActionRequest& pending, const kxPlayerActionRequest& request) const override;
  void Revive() override;
  void EnterReadyState() override;
  void RegisterActions(kxPlayer* opponent) override;
  void OnEvent(const kxEventRecord* event) override;
  int32_t SetGhaDamageLevel(int32_t level) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  bool AcceptsHealthCondition(int32_t id) const override;

  // The Stand modes. QEZ is always entered in full; WUK and JEV do nothing
  // when already current.
  void SetQezMode();
  void SetWukMode();
  void SetJevMode();
  void AddWordCount(int32_t n);
  // Two discs held: nothing. Else one from the pool, the opponent's (up to
  // two, condition 48 when it has none left), and condition 48 ends here
  // once a disc is held.
  void StealDisc();
  // Effect 174 at the coordinate "trall" (the super-attack start ended
  // without its cinematic).
  void PlayGhaEndEffect();
  // Back to the battle stage's set and an empty gauge.
  void LeaveJevStage();
  // The JEV stage set leaves the stage object manager and its objects go.
  void ReleaseJevStage();
  kxStand_6_QEZ* GetQezStand() const { return qezStand; }
  kxStand_6_JEV* GetJevStand() const { return jevStand; }
  int32_t GetJevStageSet() const { return jevStageSetIndex; }

  // The battle loading entries of id 43: the WUK (67) and JEV (68) Stands'
  // files in costume 0, the super attack's cinematic file by stage, and the
  // JEV stage's files in the stage heap.
  static void RequestBattleCharaSets(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                     int32_t colour, int32_t side, int32_t isSupport);
  static void RequestBattleFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId, int32_t side,
                                 int32_t isSupport);
  static void AddBattleStageFiles(zokxFileLoadList* stageLoader, kxFileLoadSet* loadSet, int32_t stageId,
                                  const kxStageLoadRequest& request);

  int32_t qezCharaId = kQezCharaId;
  kxStand_6_QEZ* qezStand = nullptr;
  int32_t wukCharaId = kWukCharaId;
  int32_t jevCharaId = kJevCharaId;
  kxStand_6_JEV* jevStand = nullptr;
  // 0 QEZ, 1 WUK, 2 JEV.
  int32_t standMode = kModeQez;
  // Words spoken by the word move, 0..14.
  int32_t wordCount = 0;
  kxStageObjectList jevStageObjects;
  int32_t jevStageSetIndex = -1;
  // The super-attack leader began since the last set-up.
  int32_t ghaLeaderBegun = 0;

 private:
  void Construct(kxCharacterManager* manager);
  void SetSuperStartEnabled();
  // Story rule `kind` is among the rules of the duel side that battle id
  // `battleId` names.
  static bool HasStoryRule(int32_t kind, int32_t battleId);
  void ApplyCostumePattern(zokxClump* clump);
  void RemoveStand(kxCharacter_Stand* stand);
  void Raise(float height);
};
