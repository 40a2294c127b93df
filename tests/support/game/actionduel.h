// A duel for tests of the fighters' actions: the duel harness at 60 frames
// per second with fighters that play a full set of movement, jump, landing
// and attack animations, turn toward each other as in a fight, and record
// the requests their action managers accepted. A test may give a fighter
// status conditions, the guard permission or a computer controller of its
// own, and reads per duel frame what the fighter did.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "duelharness.h"
#include "padscript.h"

namespace testsupport {

// Pad bits of the default key assignment.
constexpr uint32_t kPadUp = 16, kPadRight = 32, kPadDown = 64, kPadLeft = 128;
constexpr uint32_t kPadLight = 0x8000, kPadMedium = 0x1000, kPadHeavy = 0x2000;

class ActionFighter : public kxPlayer {
 public:
  explicit ActionFighter(kxCharacterManager& manager) : kxPlayer(manager) {}

  int32_t GetHealthConditionCount(int32_t id) const override;
  bool IsGuardAllowed() const override { return guardAllowed; }
  bool CanGaugeGuard() const override { return gaugeGuardAllowed; }
  // With `guardsHits` the fighter's guard decision takes every hit; with
  // `ownGuardDecision` the fighter's own decision answers.
  bool TryStylishGuard(const kxDamageInfo& hit, int32_t* value) override {
    if (ownGuardDecision) return kxPlayer::TryStylishGuard(hit, value);
    *value = 0;
    return guardsHits;
  }
  kxCpuSequencer* GetCpu() const override { return cpuSequencer; }
  void OnActionRequested(const kxPlayerActionRequest& pending) override;
  // Counts the stage's fall hook calls, then runs it.
  void OnLandedOnBack() override {
    ++landedOnBack;
    kxPlayer::OnLandedOnBack();
  }
  // With `linksDirectionAnms` the fighter links any camera animation it has
  // as a battle direction's animation.
  bool LinkDirectionAnm(int32_t anmId, zokxAnm* player) override {
    return linksDirectionAnms ? HasAnm(anmId) : kxPlayer::LinkDirectionAnm(anmId, player);
  }
  // Records the voice ids, then plays them.
  int32_t PlayVoiceSlot(int32_t id, int32_t flat, float volume) override {
    voices.push_back(id);
    return kxPlayer::PlayVoiceSlot(id, flat, volume);
  }
  // The throw-escape flag a grab leaves.
  void SetThrowEscapeAllowed(int32_t value) { m_throwEscape = value; }

  std::map<int32_t, int32_t> conditions;  // id -> count, over the real ones
  bool guardAllowed = false;
  bool gaugeGuardAllowed = false;
  bool guardsHits = false;
  bool ownGuardDecision = false;
  bool linksDirectionAnms = false;
  kxCpuSequencer* cpuSequencer = nullptr;  // not owned
  std::vector<int32_t> accepted;           // ids of the accepted requests
  int32_t landedOnBack = 0;
  std::vector<int32_t> voices;  // ids of the voices played
};

// What a fighter did on one duel frame, read after the frame's steps.
struct ActionFrame {
  int32_t action = 0;
  int32_t anm = 0;
  std::string state;
  float speed = 0.0f;  // along the movement direction
  zokxVector3 position;
  int32_t groundState = 0;
};

class ActionDuel {
 public:
  // The animation lengths (1/3000 s) of the fighters' motions.
  static const std::vector<DuelFighterData::Motion>& Motions();

  // `constants`: the fighters' tuning constants (name, value); `extraMotions`
  // are played beside the standard ones.
  explicit ActionDuel(const std::vector<std::pair<std::string, std::string>>& constants = {},
                      const std::vector<DuelFighterData::Motion>& extraMotions = {});
  ~ActionDuel();
  ActionDuel(const ActionDuel&) = delete;
  ActionDuel& operator=(const ActionDuel&) = delete;

  // A new duel from the seed; both fighters stand facing each other (side 0
  // facing word 1, side 1 facing word 0) and may turn.
  void Start(uint32_t seed = 1);
  // The side's pad from the duel's logic frame 0: rows of {logic frame,
  // held bits, stick}.
  void SetPad(int32_t side, const std::vector<PadRow>& rows, int32_t tail = 600);
  // One duel frame (two engine frames at 60 frames per second).
  void StepDuelFrame();
  // Duel frames until `done` answers true or `limit` frames ran; the frames
  // stepped.
  template <class Done>
  int32_t StepUntil(Done done, int32_t limit = 600) {
    for (int32_t i = 0; i < limit; ++i) {
      if (done()) return i;
      StepDuelFrame();
    }
    return limit;
  }
  ActionFrame Frame(int32_t side);
  // Records `frames` duel frames of the side.
  std::vector<ActionFrame> Record(int32_t side, int32_t frames);

  ActionFighter& Fighter(int32_t side);
  DuelHarness& Harness() { return harness_; }
  int32_t CurrentAction(int32_t side) { return Fighter(side).GetActionManager().GetCurrentId(); }
  // The duel's logic frame (the pads' frame).
  int32_t LogicFrame() const { return logicFrame_; }

 private:
  DuelFighterData data_;
  DuelHarness harness_;
  int32_t logicFrame_ = 0;
};

// A whole round as the battle scenes run it: both fighters play the round
// intro until it is done, side 0 knocks side 1 out with scripted hits, then
// side 0 plays the win pose until it is held while side 1 plays the end
// pose. The duel's checksum after every frame is kept.
struct RoundRecord {
  bool introDone[2] = {false, false};
  bool knockedOut = false;
  int32_t poses[2] = {0, 0};  // the actions after the round's end
  bool winHeld = false;
  std::vector<uint32_t> checksums;
};
RoundRecord PlayWholeRound(ActionDuel& duel, uint32_t seed);

}  // namespace testsupport
