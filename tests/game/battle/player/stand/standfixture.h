// A Stand and its owner in a duel at 60 frames per second: the owner is a
// fighter of the Stand style on side 0, its Stand set up through the owner's
// set-up with its hit shapes built. The owner has a model object (no clump)
// that is shown; the Stand has none, so its aura shows while the owner's
// model does. The test Stand reports the animation the test gives it. The
// owner's and the Stand's classes are parameters, so that a fighter's own
// Stand-style class and Stand class play in it (StandFixture: the style's).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "cmn/kxgame.h"
#include "collisionmanagerfixture.h"
#include "duelframe.h"
#include "kxkernelmemory.h"

namespace testsupport {

// `Base` is the Stand class under test (kxCharacter_Stand or a fighter's).
template <class Base>
class TestStandOf : public Base {
 public:
  using Base::Base;
  int32_t GetCurrentAnmId() const override { return anmId; }
  bool IsAnmEnd() const override { return anmEnded; }
  // With `anmSet` the Stand has exactly the animations of `anms` and plays
  // what it is given; without it the Stand's own answers hold.
  bool HasAnm(int32_t id) const override {
    return anmSet ? std::find(anms.begin(), anms.end(), id) != anms.end() : Base::HasAnm(id);
  }
  bool SetAnm(int32_t id, float speed, int32_t blendFrames, int32_t start, int32_t flag, uint32_t conditionFlags,
              int32_t privateRow) override {
    if (anmSet) {
      played.push_back(id);
      anmId = id;
      return true;
    }
    return Base::SetAnm(id, speed, blendFrames, start, flag, conditionFlags, privateRow);
  }
  void UpdateFacing(int32_t force) override {
    ++facingUpdates;
    Base::UpdateFacing(force);
  }
  // The first attack-start event of the current animation (-1: none).
  bool GetFirstEventFrameA(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const override {
    (void)anmId;
    if (firstEventFrame < 0) return false;
    if (frame != nullptr) *frame = firstEventFrame;
    if (damage != nullptr) *damage = eventDamage;
    return true;
  }
  int32_t anmId = 535;
  bool anmEnded = false;
  bool anmSet = false;
  std::vector<int32_t> anms;
  std::vector<int32_t> played;
  int32_t facingUpdates = 0;
  int32_t firstEventFrame = -1;
  const kxDamageSpec* eventDamage = nullptr;
};

using TestStand = TestStandOf<kxCharacter_Stand>;

// `Base` is the fighter class under test (kxPlayer_StandStyle or a
// fighter's).
template <class Base>
class TestStandOwnerOf : public Base {
 public:
  using Base::Base;
  void SetFacingSide(int32_t side) { this->m_facing = side; }
  void SetEasyBeatIndex(int32_t index) { this->m_easyBeatIndex = index; }
  bool IsAnmEnd() const override { return anmEnded; }
  bool HasAnm(int32_t id) const override { return std::find(anms.begin(), anms.end(), id) != anms.end(); }
  bool SetAnm(int32_t id, float speed, int32_t blendFrames, int32_t start, int32_t flag, uint32_t conditionFlags,
              int32_t privateRow) override {
    played.push_back(id);
    const bool started = Base::SetAnm(id, speed, blendFrames, start, flag, conditionFlags, privateRow);
    return started || reportPlayed;
  }
  // With `reportPlayed` the owner's current animation is the last one it
  // was asked to play, and every start it is asked for succeeds.
  int32_t GetCurrentAnmId() const override {
    return reportPlayed && !played.empty() ? played.back() : Base::GetCurrentAnmId();
  }
  // Counts the Stand's motion events handed over; with `silencePartner`
  // none reaches the owner's action.
  bool OnPartnerMotionEvent(int32_t kind, int32_t argument) override {
    ++partnerEvents;
    return silencePartner ? false : Base::OnPartnerMotionEvent(kind, argument);
  }
  bool anmEnded = false;
  bool reportPlayed = false;
  bool silencePartner = false;
  int32_t partnerEvents = 0;
  // The owner's model has exactly these animations.
  std::vector<int32_t> anms;
  // The ids the owner's actions asked to play.
  std::vector<int32_t> played;
};

using TestStandOwner = TestStandOwnerOf<kxPlayer_StandStyle>;

// An action that keeps the motion events it hears.
class EventLogAction : public kxPlayerActionCommand {
 public:
  EventLogAction(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
      : kxPlayerActionCommand(owner, manager, name, priority) {}
  bool Ctrl() override { return true; }
  bool OnMotionEvent(int32_t kind, int32_t parameter) override {
    (void)parameter;
    kinds.push_back(kind);
    return true;
  }
  std::vector<int32_t> kinds;
};

// `OwnerT` and `StandT` are the test owner's and test Stand's classes.
template <class OwnerT, class StandT>
class StandFixtureOf {
 public:
  static constexpr int32_t kCharaId = 7;

  // `support`: the owner (and so its Stand) is a support character.
  explicit StandFixtureOf(int32_t side = 0, bool support = false)
      : manager_(kxGameObjectRegistry::Get()), previous_(kxGame::Get().owned.characterManager) {
    kxGame::Get().owned.characterManager = &manager_;
    owner_ = kxNew<OwnerT>(manager_);
    manager_.AddCharacter(owner_);
    stand_ = kxNew<StandT>(manager_);
    owner_->SetStandCharacter(stand_, kCharaId);
    owner_->isSupport = support ? 1 : 0;
    stand_->isSupport = support ? 1 : 0;
    owner_->SetupPlayer(kCharaId, side, 0, 0, nullptr, support);
    // The Stand's aura follows the owner's model alone.
    if (kxGameObjDraw* model = stand_->GetModel()) {
      stand_->SetModel(nullptr);
      kxDelete(model);
    }
    owner_->RegisterTasks();
  }
  ~StandFixtureOf() {
    const uint32_t standId = stand_->GetId();
    manager_.Remove(owner_->GetId());
    if (manager_.Find(standId) != nullptr)
      manager_.Remove(standId);
    else
      kxDelete(stand_);
    kxGame::Get().owned.characterManager = previous_;
  }
  StandFixtureOf(const StandFixtureOf&) = delete;
  StandFixtureOf& operator=(const StandFixtureOf&) = delete;

  // One duel frame, then the Stand's state step (as its Ctrl runs it).
  void Step() {
    frame_.Step();
    stand_->UpdateStandState();
  }
  // Frames until the next even duel frame has been stepped.
  void StepToEvenFrame() {
    do {
      Step();
    } while (!kxGame::IsEvenDuelFrame());
  }

  OwnerT& Owner() { return *owner_; }
  StandT& Stand() { return *stand_; }
  DuelFrame& Frame() { return frame_; }
  kxCharacterManager& Characters() { return manager_; }

 private:
  DuelFrame frame_;
  ScopedCollisionManager collision_;
  kxCharacterManager manager_;
  kxCharacterManager* previous_ = nullptr;
  OwnerT* owner_ = nullptr;
  StandT* stand_ = nullptr;
};

using StandFixture = StandFixtureOf<TestStandOwner, TestStand>;

// A motion-event record of the Stand's handlers.
kxMotionEventRecord StandEvent(const char* text, std::initializer_list<int32_t> args, float value = 0.0f,
                               int32_t frame = 0);

// One duel frame's steps of a Stand-style owner (the frame clock not
// included), which run its second body's steps inside them.
void RunOwnerFrameSteps(kxPlayer_StandStyle& owner);

}  // namespace testsupport
