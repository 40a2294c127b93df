#pragma once
// The scene that holds a running duel (scene 8, "kxSceneBattle"). The
// battle loading replaces itself by it once the duel's characters and stage
// are loaded; it stays on the stack for the whole match while the round
// scenes and the battle-end scene run above it. It installs the duel's frame
// tasks, places both fighters on the stage, owns the in-battle UI manager,
// and on leaving tears the duel down in a fixed order. Its update decides,
// from "DuelReturnType", whether the match is replayed from memory (retry),
// handed to the team-battle loader, or left.
//
// It registers itself as "scene_battle" so that other code can reach the
// running battle scene.

#include <cstdint>

#include "kxscene.h"
#include "math/zokxmatrix.h"
#include "system/stage/kxstageobjectlist.h"

class BVStage;
class kxPlayer;
class kxUiBattleManager;
class zokxClump;

// What the battle scenes need of the shell: the stage's world object (made
// through the game's object world; its collision shape returned), the stop
// of every speaking line, and the report of a finished battle to the
// application's telemetry. Installed at start-up; null entries skip their
// step.
struct kxBattleSceneHooks {
  BVStage* (*createStageWorld)() = nullptr;
  void (*stopSpeakingLines)() = nullptr;
  void (*reportBattle)() = nullptr;
};

class kxSceneBattle : public kxScene {
 public:
  static constexpr int32_t kSceneId = 8;
  static constexpr uint32_t kTaskMask = 0xfffdfffd;
  static constexpr int32_t kBattleBeginScene = 9;
  static constexpr int32_t kLoadRetryScene = 12;
  static constexpr int32_t kTeamBattleLoadScene = 101;
  static constexpr int32_t kRootScene = 16;
  static constexpr float kDuelAreaRadius = 650.0f;
  static constexpr const char* kRegistryName = "scene_battle";

  static void SetHooks(const kxBattleSceneHooks& hooks);
  static const kxBattleSceneHooks& GetHooks();

  kxSceneBattle();
  ~kxSceneBattle() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;
  void UpdateBackground() override;

  // The running battle scene ("scene_battle"), null when none.
  static kxSceneBattle* GetRunning();

  // Between team-battle members: the objects of the duel are reallocated,
  // the CPU controllers and the time stop released; the sides that did not
  // win the round finish their support character, and lose it (with its
  // files) with onlyLoser set, every side without.
  static void ReleaseSupports(int32_t onlyLoser);
  // Assigns the game pads to the sides for this duel.
  static void AssignPads();
  // The world matrix of the current camera of screen 0 (side axis, viewing
  // axis, up axis, position), so that a result animation can be drawn fixed
  // to the camera; false (identity) without a camera.
  static bool GetCameraMatrix(zokxMatrix44* out);

  // The exclusion tables: a stage-effect row turns the stage's own effect
  // factory off for the stage list; a crowd row hides the crowd models of
  // the character on its stage.
  void ApplyStageEffectExclusions(uint32_t stageKey, int32_t charaId);
  void ApplyCrowdExclusions(uint32_t stageKey, int32_t charaId);
  // Hides (hidden bit, opacity 0) every model of the clump whose name
  // matches the wildcard pattern; returns how many.
  static int32_t HideModels(zokxClump* clump, const char* pattern);

  kxStageObjectList& GetStageObjects() { return stageObjects; }

  // ---- Operations of the round scenes on the duel's fighters. `side` is
  // 0, 1, or -1 for both (side 0 first); a side without a fighter is
  // skipped.
  // Both sides: true only when both are done. One side: true without a
  // fighter; during the entrance (action 146) when the entrance has ended;
  // otherwise false while `action` is requested, else true unless it is
  // the current action.
  static bool IsActionDone(int32_t action, int32_t side);
  static void ChangeFighterAction(int32_t action, int32_t side);
  // Shows the fighter with its control on, or hides it with its control
  // off.
  static void SetFighterShown(kxPlayer* fighter, bool on);
  // Input on, or off with its history dropped; then all actions or only the
  // basic ones. Support characters get all actions.
  static void SetFightersInput(bool enable, bool allActions);
  static void ResetDamageStates(int32_t side);
  static void ReviveFighters(int32_t side);
  // The fighters' own round-start step (-1: both sides).
  static void BeginFightersRound(int32_t side);
  // The fighters hear that the round's fight begins.
  static void StartFightersFight(int32_t side);
  // Places screen 0's main camera and the duel's camera reference points
  // for a new round; false while the camera table is locked or has no
  // camera 0.
  static bool ResetCamera();
  // Movement reset, support reset, start values and placement of a side.
  static void ResetSideForRound(int32_t side);
  // Life and gauge from the side's player setting.
  static void ApplyStartValues(int32_t side);
  // The side's fighter on its start point (practice: swapped sides, the
  // start-position setting, stored custom positions).
  static void PlaceFighter(int32_t side);
  // The battle HUD of the running battle scene, made when the entrance is
  // over.
  static void StartBattleUi();
  // The battle's HUD: made (replacing one still held) and built when the
  // battle-begin scene has faded in; deleted when the battle-end scene
  // shows the result and when the battle scene ends.
  void CreateUiManager();
  void DeleteUiManager();

  int32_t started = 0;
  int32_t drawEnvDepth = 0;
  int32_t reloadPending = 0;
  kxStageObjectList stageObjects;
  kxUiBattleManager* uiManager = nullptr;

 private:
  void SetupDuel();
  void ReleaseDuel();
};
