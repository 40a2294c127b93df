#pragma once
// The multi-hit record of an attacker: per target, how many hits the current
// attack has landed and how long the target must wait before the next one.
// Hit tests ask it whether a target may be hit now; every landed or guarded
// hit is counted in it. Targets keep the order of their first hit.

#include <cstdint>

#include "std/zokxlist.h"

class kxPlayer;

class kxMultiHitState {
 public:
  struct Target {
    int32_t id;  // game-object id of the hit side's main fighter
    float wait;  // frames, never negative
    int32_t count;
  };

  // The owner's speed drives the countdown; null counts at speed 1.0.
  explicit kxMultiHitState(const kxPlayer* owner = nullptr) : m_owner(owner) {}
  virtual ~kxMultiHitState() = default;
  kxMultiHitState(const kxMultiHitState&) = default;
  kxMultiHitState& operator=(const kxMultiHitState&) = default;

  // Arms the record for a new attack: the wait between counted hits is
  // intervalFrames - 1 (never negative); the previous targets are dropped.
  void Start(int32_t maxHits, int32_t intervalFrames, int32_t groupKind, int32_t startActionFrame,
             int32_t startDuelFrame);
  void Clear();
  // The first hit on a target leaves no wait; later ones set it to the
  // interval.
  void CountHit(int32_t targetId);
  // Count below the maximum and no wait left.
  bool CanHit(int32_t targetId) const;
  // Count below the maximum, whatever the wait.
  bool HasHitsLeft(int32_t targetId) const;
  // Lowers every wait by the owner's speed times the duel's speed factor.
  void Tick();

  float GetInterval() const { return m_interval; }
  int32_t GetMaxHits() const { return m_maxHits; }
  int32_t GetGroupKind() const { return m_groupKind; }
  int32_t GetStartActionFrame() const { return m_startActionFrame; }
  int32_t GetStartDuelFrame() const { return m_startDuelFrame; }
  const zokxList<Target>& GetTargets() const { return m_targets; }

 private:
  const Target* Find(int32_t targetId) const;

  float m_interval = 0.0f;
  int32_t m_maxHits = 0;
  int32_t m_groupKind = 0;
  int32_t m_startActionFrame = 0;
  int32_t m_startDuelFrame = 0;
  zokxList<Target> m_targets;
  const kxPlayer* m_owner = nullptr;
};
