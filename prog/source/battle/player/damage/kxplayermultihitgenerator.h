#pragma once
// Turns one motion event's damage request into a series of hits: a given
// number of hits, one every given number of duel frames, each dealt to the
// target through the owner's attack functions. Also holds the owner's own
// attack multi-hit record. Copying the generator copies its pending entries
// and the record.

#include <cstdint>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxmultihitstate.h"
#include "std/zokxlist.h"

class kxPlayer;

class kxPlayerMultiHitGenerator {
 public:
  static constexpr int32_t kNameSize = 32;
  // Where an attack block keeps its hit count and its hit interval in duel
  // frames.
  static constexpr size_t kHitCountOffset = 140;
  static constexpr size_t kHitIntervalOffset = 144;

  struct Entry {
    kxPlayer* target = nullptr;
    int32_t kind = 0;  // 2 damage-information hits, 7 direct hits
    kxDamageSpec block;
    int32_t startFrame = 0;
    int32_t hitsDealt = 0;
    char coordName[kNameSize] = "";  // "" lets the attack function use "trall"
    char tagName[kNameSize] = "";
    float value = -1.0f;
  };

  explicit kxPlayerMultiHitGenerator(kxPlayer* owner) : owner_(owner), attackState_(owner) {}
  kxPlayerMultiHitGenerator(const kxPlayerMultiHitGenerator&) = default;
  kxPlayerMultiHitGenerator& operator=(const kxPlayerMultiHitGenerator&) = default;

  // Damage-information hits (kind 2) with an optional tag.
  void AddInfoHits(kxPlayer* target, const kxDamageSpec& block, const char* coordName, const char* tagName);
  // Direct hits (kind 7).
  void AddDirectHits(kxPlayer* target, const kxDamageSpec& block, const char* coordName);
  // Deals the hits that are due, in the order the entries were added, and
  // drops entries after their last hit. Runs once per engine frame.
  void Update();

  kxMultiHitState& GetAttackState() { return attackState_; }
  kxPlayerMultiHitGenerator& SetResetKind(int32_t kind) {
    resetKind_ = kind;
    return *this;
  }
  int32_t GetResetKind() const { return resetKind_; }
  const zokxList<Entry>& GetEntries() const { return entries_; }

 private:
  void Add(kxPlayer* target, int32_t kind, const kxDamageSpec& block, const char* coordName, const char* tagName);

  kxPlayer* owner_;
  zokxList<Entry> entries_;
  kxMultiHitState attackState_;
  int32_t resetKind_ = 0;
};
