// Two fighters in one duel for the tests of the hit application: a damage
// table with one row per reaction kind ("KIND_<n>") and the rows the hit
// code names, damage looks with hit sounds, life in both side slots, and
// recorders for the sounds, the play records and the online missions. Side
// 0 attacks side 1. The fighters' condition counts, landing words and
// accepted lock bits are set by the test; the actions they were asked to
// change to are recorded.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "onlinemissions.h"
#include "saverecord.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"

namespace testsupport {

class HitFighter : public kxPlayer {
 public:
  explicit HitFighter(kxCharacterManager& m) : kxPlayer(m) {}

  int32_t GetHealthConditionCount(int32_t id) const override;
  void OnActionRequested(const kxPlayerActionRequest& pending) override;
  void RequestFreezeA(int32_t frames, bool force) override;
  void RequestDuelFreeze(int32_t frames, bool force) override;
  bool AcceptsAttributeBit(int32_t bit) const override { return acceptedBits.count(bit) != 0; }

  // The current action becomes `id` at once.
  void Become(int32_t id);
  // The last action the fighter was asked to change to (0 none).
  int32_t LastRequest() const { return requested.empty() ? 0 : requested.back(); }
  // The word that says the opponent's combo was opened.
  void SetComboOpened(int32_t value) { m_timerBEnable = value; }
  void SetComboOpening(int32_t value) { m_timerBState = value; }
  void SetGha(int32_t level, float rate) {
    m_ghaDamageLevel = level;
    m_ghaDamageRate = rate;
  }
  void SetDying(int32_t dead, int32_t dying) {
    koFlag = dead;
    dyingWord = dying;
  }
  kxHitShapeGroup& Group(int32_t kind) { return m_hitShapeGroups[kind]; }
  kxPlayerTuning& Tuning() { return m_tuning; }
  void SetGuardPowerMax(float value) { m_guardPower.max = value; }
  void SetEasyBeat(int32_t on) { m_easyBeatActive = on; }
  void SetCrisis(int32_t on, int32_t kind) {
    m_isCrisis = on;
    m_crisisKind = kind;
  }

  std::map<int32_t, int32_t> conditions;
  std::set<int32_t> acceptedBits;
  std::vector<int32_t> requested;
  std::vector<int32_t> freezesA;
  std::vector<int32_t> freezesB;
};

// A sound system that notes what it plays: positional, flat, plain and
// voices.
class HitSound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  void PlayAt(int32_t id, const zokxVector3&) override { positional.push_back(id); }
  int32_t PlayAt(int32_t id, const zokxVector3&, const void*, int32_t, int32_t) override {
    positional.push_back(id);
    return 0;
  }
  void PlayFlat(int32_t id, float, int32_t) override { flat.push_back(id); }
  int32_t PlayVoice(int32_t id, int32_t, int32_t, const zokxVector3&) override {
    voices.push_back(id);
    return 0;
  }
  int32_t Play(int32_t id, int32_t) override {
    plain.push_back(id);
    return 0;
  }
  // The hit-sound table: index n plays sound 1000 + n.
  int32_t GetHitSoundId(int32_t index) const override { return 1000 + index; }
  void SetSideVoicePaused(int32_t side, bool paused) override { voicePauses.emplace_back(side, paused); }
  std::vector<int32_t> positional, flat, voices, plain;
  std::vector<std::pair<int32_t, bool>> voicePauses;
};

// The live save record, read back as its battle event counters.
class HitSaveData {
 public:
  // The counters 22-29 that are not 0, by index.
  std::map<int32_t, int32_t> Records() const;
  ScopedSaveRecord record;
};

// The online missions of this week: one event mission per watched name,
// read back as the names whose missions counted.
class HitMissions {
 public:
  void Watch(std::initializer_list<const char*> names);
  std::vector<std::string> Counted() const;
  ScopedOnlineMissions missions;

 private:
  std::vector<std::string> watched_;
};

class HitDuel {
 public:
  // Life of both sides at the start.
  static constexpr float kLife = 1000.0f;
  static constexpr int32_t kCharaId = 7;
  // The damage look whose hit sound index is 7 (plays 1007); look 0 has
  // none.
  static constexpr int32_t kSoundLook = 1;

  HitDuel();
  ~HitDuel();
  HitDuel(const HitDuel&) = delete;
  HitDuel& operator=(const HitDuel&) = delete;

  HitFighter& A() { return *fighters_[0]; }
  HitFighter& D() { return *fighters_[1]; }
  kxDuelManager& Duel() { return *duel_; }
  HitSound& Sound() { return sound_; }
  HitSaveData& Save() { return save_; }
  HitMissions& Missions() { return missions_; }
  static int16_t Row(const char* name) { return GetDamageParamIndex(name); }
  // "KIND_<n>".
  static int16_t KindRow(int32_t kind);

  // A hit of A on D of the row, resolved as `result`, from A's hit-shape
  // group 0.
  kxDamageInfo Hit(int16_t row, float damage, std::initializer_list<int32_t> bits = {}, int32_t result = 1);
  // D's damage steps of one duel frame with the hits, then the next frame.
  void Frame(std::initializer_list<kxDamageInfo> hits);
  void NextFrame();
  // The fighters' constants from (name, value) pairs.
  static void SetConstants(kxPlayer& f, const std::vector<std::pair<std::string, std::string>>& values);

 private:
  kxDamageParam table_;
  kxDamageEffect looks_;
  kxDamageParam* previousTable_ = nullptr;
  kxDamageEffect* previousLooks_ = nullptr;
  kxCharacterManager* previousCharacters_ = nullptr;
  std::unique_ptr<kxCharacterManager> manager_;
  std::unique_ptr<kxDuelManager> duel_;
  HitFighter* fighters_[2] = {};
  HitSound sound_;
  HitSaveData save_;
  HitMissions missions_;
  int32_t nextStart_ = 100;
};

}  // namespace testsupport
