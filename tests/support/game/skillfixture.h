// Skill objects for tests: the game's skill tables, a duel manager whose
// frame counter gives the duel frame's parity, a stand-in fighter per side
// (owner and enemy, with a speed rate and a time stop set by the test), a
// sound system that records what the skills play, and a frame step that
// runs the skill objects' tasks and the registry's removal step in their
// priority order.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/skill/kxgameobjectskill.h"
#include "skilldefinitionbuilder.h"
#include "sound/kxsndsys.h"

class zokxSystem;
class zokxTransformNode;

namespace testsupport {

class SkillStandIn : public kxPlayer {
 public:
  explicit SkillStandIn(kxCharacterManager& manager) : kxPlayer(manager) {}
  float GetSpeedRate() const override { return rate; }
  const char* GetCharaCode() const override { return code.empty() ? kxPlayer::GetCharaCode() : code.c_str(); }
  bool TestSkillContactState() const override { return skillContactState; }
  void SetCostume(int32_t costume) { m_costume = costume; }
  bool IsTimeStopped() const override { return timeStopped; }
  int32_t GetSkillFollowTarget(int32_t /*skillObjectId*/) const override { return followTarget; }
  // The stand-in has no model: its coordinates are the nodes the test puts
  // in `coords` by name.
  zokxTransformNode* FindCoord(const char* name) const override;
  bool GetCoordPosition(zokxVector3* out, const char* name) const override;
  // The fighter's threaded work step runs only the test's step.
  void CtrlAnmAndMove0Work() override {
    if (onControlStep) onControlStep();
  }
  // What skill objects report to the fighter, the Stand it answers and the
  // status conditions it holds.
  void OnSkillEvent(int32_t kind, kxGameObjectSkill* /*skill*/) override { skillEvents.push_back(kind); }
  kxPlayer* GetStand() const override { return stand; }
  int32_t GetHealthConditionCount(int32_t conditionId) const override {
    for (int32_t id : conditions)
      if (id == conditionId) return 1;
    return 0;
  }
  float rate = 1.0f;
  bool timeStopped = false;
  bool skillContactState = false;
  std::string code;  // the character code; empty: the character's own
  int32_t followTarget = -1;
  std::map<std::string, zokxTransformNode*> coords;
  std::function<void()> onControlStep;
  std::vector<int32_t> skillEvents;
  kxPlayer* stand = nullptr;
  std::vector<int32_t> conditions;
};

class SkillSound : public kxSndSys {
 public:
  struct Play {
    int32_t frame;  // the fixture's frame count when it played
    int32_t soundId;
    bool voice;
  };
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  // "SE_<n>" is sound id n.
  int32_t FindSoundIdByName(const char* name) const override;
  void PlayAt(int32_t soundId, const zokxVector3& position) override;
  int32_t PlayVoice(int32_t voiceId, int32_t side, int32_t mode, const zokxVector3& position) override;

  int32_t frame = 0;
  std::vector<Play> plays;
};

class SkillFixture {
 public:
  explicit SkillFixture(uint32_t frameRate = 60);
  ~SkillFixture();
  SkillFixture(const SkillFixture&) = delete;
  SkillFixture& operator=(const SkillFixture&) = delete;

  // Registers a skill definition; its slot.
  int32_t Register(const XmlElement& skill);
  // Spawns one object for `side`, owned by that side's stand-in; null when
  // nothing was registered.
  kxGameObjectSkill* Spawn(int32_t skillIndex, int32_t side, const zokxVector3& position,
                           const zokxVector3& direction = zokxVector3(1.0f, 0.0f, 0.0f),
                           const zokxVector3& upAxis = zokxVector3(0.0f, 0.0f, 1.0f));
  // The object under `id`, null once deleted.
  kxGameObjectSkill* Find(int32_t id) const;

  // One frame: every object's update step (priority 20) and after-collision
  // step (40) in id order, the registry's removal step (44); then the duel
  // frame counter moves on.
  void Step();
  void SetFrameRate(uint32_t frameRate);
  void SetDuelFrame(int32_t frame);
  int32_t GetDuelFrame() const;

  kxDuelManager& Duel() { return *duel_; }
  SkillStandIn& Fighter(int32_t side) { return *fighters_[side & 1]; }
  SkillSound& Sound() { return sound_; }

 private:
  zokxSystem* system_ = nullptr;
  // The game's duel manager.
  kxDuelManager* duel_ = nullptr;
  SkillStandIn* fighters_[2] = {};
  SkillSound sound_;
  int32_t frames_ = 0;
};

// An action of the actor type holding the value elements.
XmlElement SkillActorActionXml(int32_t id, const std::string& actorType, std::vector<XmlElement> values);
// Registers a skill of that id with the actions in order; its slot.
int32_t RegisterSkillActions(SkillFixture& fixture, const std::string& id, std::vector<XmlElement> actions);

}  // namespace testsupport
