#pragma once
// The description of the battle to be fought: game mode, each side's player
// settings (up to four team members), round rules and goals, the battle
// options copied from the save data, and the stage choice.

#include <cstdint>

#include "battle/duelmanager/kxduelinput.h"
#include "battle/duelmanager/kxdueljudge.h"
#include "mode/versusonline/kxonlinematchcondition.h"

struct kxDuelVector3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

// The battle options as the save data keeps them.
struct kxDuelOptions {
  int32_t values[8] = {};
  int32_t value9 = 0;
  int32_t value10 = 2;
  int32_t value11 = 1;
  int32_t value12 = 0;
  int32_t value13 = 0;
  int32_t percentages[4] = {100, 100, 100, 100};
  int32_t value14 = 0;
  kxDuelVector3 vectors[2];
  int32_t values5[5] = {};
  int32_t unloadedA = 0;
  int32_t unloadedB = -1;
};

// The practice mode's settings that the fighters read: each side's life
// percentage, the status option (1 condition 38, 2 condition 36, 3
// condition 37 on the fighter) and the support character's two options
// (option 1 hands it the side's settings; with the second option 0 it is
// also reset).
struct kxDuelPracticeSettings {
  int32_t lifePercent[2] = {100, 100};
  int32_t statusOption = 0;
  int32_t supportOption = 0;
  int32_t supportSecondOption = 0;
  // The support gauge switch: 0 shows the support gauge full and plain.
  int32_t supportGauge = 1;
  // Each side's guard-power cap in percent of its maximum, and the guard
  // mode: 1 or 2 hold the guard power at the cap, 2 also makes guarding
  // free.
  int32_t guardPercent[2] = {100, 100};
  int32_t guardMode = 0;
  // Sides outside 0 and 1 read the nearest side.
  int32_t GetLifePercent(int32_t side) const { return lifePercent[side <= 0 ? 0 : 1]; }
  int32_t GetGuardPercent(int32_t side) const { return guardPercent[side <= 0 ? 0 : 1]; }
};

// Whether fighters may enter crisis mode: switched off for the whole duel,
// or for single rounds (bit r for the judge's round r, 0-31).
struct kxDuelCrisisSwitches {
  int32_t duelOff = 0;
  uint32_t roundOffBits = 0;
  bool IsOff(int32_t round) const {
    return duelOff != 0 || (round >= 0 && round < 32 && ((roundOffBits >> round) & 1u) != 0);
  }
};

class kxDuelRule {
 public:
  static constexpr int32_t kFirstGoals = 3;
  static constexpr int32_t kSecondGoals = 4;

  // Option defaults.
  void Init() { options = kxDuelOptions{}; }
  // Time limit 99, three rounds, every goal entry empty.
  void InitRounds();
  // Copies the options from the save data's battle-option section (nothing
  // without a section).
  void LoadFromSave(const uint8_t* section);
  void SetTimeLimit(int16_t seconds) { timeLimit = seconds; }
  void SetRoundCount(int8_t rounds) { roundCount = rounds; }
  void SetGoals(const kxDuelJudge::ScmWait (&first)[kFirstGoals], const kxDuelJudge::ScmWait (&second)[kSecondGoals]);

  int16_t timeLimit = 99;  // timer seconds; negative: no limit
  kxDuelJudge::ScmWait firstGoals[kFirstGoals];
  kxDuelJudge::ScmWait secondGoals[kSecondGoals];
  int8_t roundCount = 3;
  int8_t roundSpare = 0;
  kxDuelOptions options;
};

class kxDuelParam {
 public:
  static constexpr int32_t kSides = 2;
  static constexpr int32_t kMembers = 4;
  static constexpr int32_t kTeamMode = 13;

  kxDuelParam();

  void Reset();
  void ReloadRule();
  void Update();

  void SetMode(int32_t mode) { mode_ = mode; }
  // The mode's sub-mode word (fighter code compares it with 3).
  void SetSubMode(int32_t subMode) { subMode_ = subMode; }
  int32_t GetSubMode() const { return subMode_; }
  int32_t GetMode() const { return mode_; }
  bool IsMode1() const { return mode_ == 1; }
  bool IsMode2() const { return mode_ == 2; }
  bool IsMode3() const { return mode_ == 3; }
  bool IsMode4() const { return mode_ == 4; }
  bool IsMode5() const { return mode_ == 5; }
  bool IsMode6or7() const { return mode_ == 6 || mode_ == 7; }
  bool IsMode8() const { return mode_ == 8; }
  bool IsMode10() const { return mode_ == 10; }
  bool IsMode11() const { return mode_ == 11; }
  bool IsMode12() const { return mode_ == 12; }
  bool IsTeamMode() const { return mode_ == kTeamMode; }
  bool IsMode14() const { return mode_ == 14; }
  bool IsMode15() const { return mode_ == 15; }
  bool IsMode16() const { return mode_ == 16; }
  bool IsMode2or4or5() const { return mode_ == 2 || mode_ == 4 || mode_ == 5; }
  bool IsMode3or10() const { return mode_ == 3 || mode_ == 10; }

  // The side's current setting: member 0, or in team mode the current
  // member. Null for a side other than 0 or 1.
  kxDuelInput* GetPlayerParam(int32_t side);
  const kxDuelInput* GetPlayerParam(int32_t side) const;
  kxDuelInput* GetMemberParam(int32_t side, int32_t member);
  int32_t GetMemberIndex(int32_t side) const;
  void ClearMemberIndices() { memberIndex_[0] = memberIndex_[1] = 0; }
  // Moves to the side's next team member (the last member stays current)
  // and reloads its key profile from the save data.
  void NextMember(int32_t side);

  int32_t GetHumanSide() const;
  kxDuelInput* GetHumanPlayerParam() { return GetPlayerParam(GetHumanSide()); }
  int32_t CountHumanSides() const;
  bool IsHumanSide(int32_t side) const;
  bool IsLocalSide(int32_t side) const;
  bool HasSupportChara(int32_t side) const;

  // The stage and whether its gimmicks act (stageGimmicks).
  void SetStage(int32_t stageChoice, int32_t stageId, int32_t gimmicks);
  int32_t GetStageId() const { return stageId_; }
  // The main-mode panel of the battle.
  int32_t GetBoardRow() const { return board_[0]; }
  int32_t GetBoardColumn() const { return board_[1]; }
  void SetBoardPosition(int8_t row, int8_t column, int8_t third) {
    board_[0] = row;
    board_[1] = column;
    board_[2] = third;
  }

  // The story position: part (1-based), index within the part and variant.
  int32_t GetStoryPart() const { return storyPart_; }
  int32_t GetStoryIndex() const { return storyIndex_; }
  int32_t GetStoryVariant() const { return storyVariant_; }
  void SetStoryPosition(int8_t part, int8_t index, int8_t variant) {
    storyPart_ = part;
    storyIndex_ = index;
    storyVariant_ = variant;
  }

  // Request i of each set goes to the side named for it; a side other than
  // 0 or 1 drops the request.
  void DistributeRequests(const int32_t (&fighterSides)[3], const kxHealthRequest (&fighterRequests)[3],
                          const int32_t (&supportSides)[3], const kxHealthRequest (&supportRequests)[3]);
  // Turns support items into each side's list of status-condition requests,
  // merging the rate conditions.
  static void BuildItemModifiers(kxDuelParam* param, const kxDuelSupportItemSlot (&items)[kxDuelInput::kItemSlots]);

  kxDuelRule& GetRule() { return rule_; }
  const kxDuelRule& GetRule() const { return rule_; }

  // The practice dummy's settings as the rules copied them from the
  // practice settings (first, fourth and eighth word): its action (0 stand,
  // 1 crouch, 2 jump, 3 played by the CPU, 4 controller off), its guard
  // setting (0-2) and its recovery setting (0-1).
  int32_t GetPracticeDummyAction() const { return rule_.options.values[0]; }
  int32_t GetPracticeGuardSetting() const { return rule_.options.values[3]; }
  int32_t GetPracticeRecoverySetting() const { return rule_.options.values[7]; }
  // The practice recorder. One state word drives the dummy's recorder and
  // holds what it reports back: -1 or 0 idle, 1 a record request and 3 a
  // playback request (the practice settings page sets them when it is
  // left), 2 recording and 4 playing back (the dummy's fighter writes them,
  // and 0 again when the recording or playback is over). The word is not a
  // saved setting: reloading the rules keeps it, and no switch of the
  // settings page's other rows can start a recording. The slot recorded
  // into, the slot played back (5 picks a recorded slot at random) and
  // playback looping (1 loops) are the recorder rows of the settings page.
  int32_t GetPracticeRecordOption() const { return rule_.options.unloadedB; }
  void SetPracticeRecordOption(int32_t option) { rule_.options.unloadedB = option; }
  int32_t GetPracticeRecordSlot() const { return rule_.options.values5[1]; }
  int32_t GetPracticePlaybackSlot() const { return rule_.options.values5[2]; }
  int32_t GetPracticePlaybackLoop() const { return rule_.options.values5[3]; }
  int32_t GetPracticeRecordStatus() const { return rule_.options.unloadedB; }
  void SetPracticeRecordStatus(int32_t status) { rule_.options.unloadedB = status; }
  int32_t GetPracticeRecordingHiddenInPlayback() const { return rule_.options.values5[4]; }

  int32_t currentValue = 0;
  int32_t pendingValue = -1;
  kxDuelPracticeSettings practice;
  kxDuelCrisisSwitches crisis;
  // The stages' gimmicks act (1) or keep still (0) in this duel.
  int32_t stageGimmicks = 1;
  // 1 when the menu that started the mode drew its reward bonus.
  uint8_t rewardBonus = 0;
  // 1 when the mode's menu runs the battles as a challenge: the second
  // arcade icon, and in endless battle the rank frame and the challenge
  // window of the character select.
  uint8_t challengeFlag = 0;
  // The player settings' switch of the easy beat: 1 turns it off. The
  // story mission screen reads and writes it.
  int32_t easyBeatOff = 0;
  // The conditions of the wanted online match, written by the online menus
  // and read by the lobby creation and the search.
  kxOnlineMatchCondition onlineConditions;
  // The list row of the online session that was joined.
  int32_t joinedListIndex = 0;

 private:
  int32_t mode_ = 0;
  int32_t subMode_ = 0;
  int32_t memberIndex_[kSides] = {};
  kxDuelInput members_[kSides][kMembers];
  int32_t stageId_ = 0;
  kxDuelRule rule_;
  int8_t board_[4] = {};
  int8_t board2_[2] = {};
  int8_t storyPart_ = 0;
  int8_t storyIndex_ = 0;
  int8_t storyVariant_ = 0;
  int32_t onlineSettings_[4] = {-1, -1, 0, 0};
  int16_t lastValue_ = 0;
};
