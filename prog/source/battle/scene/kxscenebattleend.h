#pragma once
// The end of a match (scene 10). It replaces the match loop once the match
// is decided: it fades to white, loads and shows the battle result screen,
// adds the match to "btlRecord" and the save data, plays the winner's end
// presentation, pays the gold reward, and then, by game mode, opens the
// scene that follows a battle (the battle end menu, the arcade, team and
// endless results, the main mode, the network battle end, the auto save)
// or pops back to the battle scene, which hands the duel return type to
// the battle root. A drawn offline match only announces the draw.

#include <cstdint>
#include <vector>

#include "kxstatetablescene.h"

class kxUiOnlineMissionRewardWindow;
class kxDuelEndDemo;
class kxUiBattleResult;
class kxUiBattleRoundEnd;
class kxUiKeyHelpApp;
class kxUiWindowApp;
class zokxAnm;

class kxSceneBattleEnd : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 10;
  static constexpr uint32_t kWindowMask = 0xfffdfff4;
  static constexpr uint32_t kTaskMask = 0xfffdfffd;
  static constexpr const char* kResultUiClass = "kxUiBattleResult";
  static constexpr const char* kEffectFile = "data/effect/ecmn.tgbin";
  static constexpr const char* kResultEffect = "ecmn_result_effect00";
  static constexpr const char* kTutorialEndText = "tutorial_215";
  static constexpr const char* kCampaignRewardText = "online_mission_sys_018";
  // Scenes it opens above itself.
  static constexpr int32_t kAutoSaveScene = 2;
  static constexpr int32_t kArcadeResultScene = 6;
  static constexpr int32_t kEndMenuScene = 11;
  static constexpr int32_t kNetBattleEndScene = 50;
  static constexpr int32_t kNetSettleScene = 51;
  static constexpr int32_t kPointRewardScene = 77;
  static constexpr int32_t kMainModeRootScene = 82;
  static constexpr int32_t kStoryMissionResultScene = 86;
  static constexpr int32_t kTeamResultScene = 102;
  static constexpr int32_t kEndlessResultScene = 105;
  enum State : int32_t {
    kOnlineSettle = 0,
    kLoadResult = 1,
    kEndDemo = 2,
    kDrawAnnouncement = 3,
    kResultScreen = 4,
    kGold = 5,
    kByMode = 6,
    kAutoSave = 7,
    kLeaving = 8,
    kEndMenu = 9,
    kOnlineEnd = 10,
    kMainMode = 11,
    kIdle = 12,
    kArcade = 13,
    kTeam = 14,
    kEndless = 15,
    kTournament = 16,
    kClearedMissions = 17,
    kMissionRewards = 18,
    kRewardPaid = 19,
    kTournamentPrize = 20,
    kTutorialEnd = 21,
    kStateCount = 22,
  };
  // Gold reward kinds shown by the point-reward scene.
  enum RewardKind : int32_t { kRewardPlain = 0, kRewardOnline = 5, kRewardTournamentFinal = 11, kRewardPrize = 12 };
  // The versus battles' play counter and statistics counter.

  kxSceneBattleEnd();
  ~kxSceneBattleEnd() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  // The result screen takes the pad of the first human side and also the
  // second human side's; with no human side pad slot 0 (and slot 1).
  static void AssignResultPads();
  // Pays the match's gold when the mode asks for it and shows the reward.
  static void PayBattleGold();
  // What a paid match left in the purse: the overall grade the gold came
  // from (-1 for a tournament's), the purse before and after.
  struct GoldPaid {
    int32_t grade = -1;
    uint32_t before = 0, after = 0;
  };
  using GoldObserver = void (*)(const GoldPaid& paid);
  // Told about every payment (the headless run reports them); null removes
  // it.
  static void SetGoldObserver(GoldObserver observer);
  // Tells the observer (if any) about a payment made elsewhere: the arcade
  // pays its battles from its own result scene.
  static void ReportGoldPaid(const GoldPaid& paid);
  // Told the online missions an online battle's evaluation fulfilled, in
  // their order (the headless run reports them); null removes it.
  using MissionsObserver = void (*)(const std::vector<int32_t>& cleared);
  static void SetMissionsObserver(MissionsObserver observer);
  // The save data's gold after adding `amount`: within 0..99,999,999, and
  // 99,999,999 for an amount above that.
  static int32_t AddGold(int32_t gold, int32_t amount);
  // After an online battle that is not a ranked match: a new post-battle
  // choice exchange for the session, listening for the peer's choices and
  // sending its own state on every update, and the input synchronisation's
  // end message no longer listened for. Nothing without a session.
  static void PrepareOnlineChoice();

  kxDuelEndDemo* endDemo = nullptr;
  kxUiBattleResult* resultUi = nullptr;
  kxUiBattleRoundEnd* roundEndUi = nullptr;
  zokxAnm* resultEffect = nullptr;
  kxUiWindowApp* missionWindow = nullptr;
  kxUiKeyHelpApp* missionKeyHelp = nullptr;
  int32_t currentMissionId = -1;
  int32_t rewardSlot = -1;
  // The online missions the match fulfilled, and the reward window on show.
  std::vector<int32_t> clearedMissions;
  kxUiOnlineMissionRewardWindow* rewardWindow = nullptr;
  int32_t rewardStep = 0;

 private:
  static void StateOnlineSettle(kxStateTableScene* scene, int32_t phase);
  static void StateLoadResult(kxStateTableScene* scene, int32_t phase);
  static void StateEndDemo(kxStateTableScene* scene, int32_t phase);
  static void StateDrawAnnouncement(kxStateTableScene* scene, int32_t phase);
  static void StateResultScreen(kxStateTableScene* scene, int32_t phase);
  static void StateGold(kxStateTableScene* scene, int32_t phase);
  static void StateByMode(kxStateTableScene* scene, int32_t phase);
  static void StateAutoSave(kxStateTableScene* scene, int32_t phase);
  static void StateLeave(kxStateTableScene* scene, int32_t phase);
  static void StateEndMenu(kxStateTableScene* scene, int32_t phase);
  static void StateOnlineEnd(kxStateTableScene* scene, int32_t phase);
  static void StateMainMode(kxStateTableScene* scene, int32_t phase);
  static void StateIdle(kxStateTableScene* scene, int32_t phase);
  static void StateArcade(kxStateTableScene* scene, int32_t phase);
  static void StateTeam(kxStateTableScene* scene, int32_t phase);
  static void StateEndless(kxStateTableScene* scene, int32_t phase);
  static void StateTournament(kxStateTableScene* scene, int32_t phase);
  static void StateClearedMissions(kxStateTableScene* scene, int32_t phase);
  static void StateMissionRewards(kxStateTableScene* scene, int32_t phase);
  static void StateRewardPaid(kxStateTableScene* scene, int32_t phase);
  static void StateTournamentPrize(kxStateTableScene* scene, int32_t phase);
  static void StateTutorialEnd(kxStateTableScene* scene, int32_t phase);
  // Adds the match to "btlRecord" and to the play counters.
  static void RecordMatch();
  int32_t NextStateByMode() const;
  int32_t LeavingState() const;
  void DeleteObjects();
  void OpenMissionMessage(const char* textId);
  bool MissionMessageClosed();
  void DeleteMissionWindow();
  int32_t mainModeBits_ = 0;
};
