#pragma once
// A fighter as the shell sees it: its per-fighter busy flag (non-zero while
// the fighter is not ready for the duel to go on), what its hit records
// read of it, its identity in the duel (character, side, support flag), its
// position, and the steps the duel's control threads run for it. The player
// core owns the class and fills these words.

#include <cstdint>

#include "battle/duelmanager/kxplayeritemstock.h"

struct kxDamageSpec;
struct kxHealthRequest;
class kxCharaFileSet;

class kxPlayer {
 public:
  kxPlayer() = default;
  virtual ~kxPlayer() = default;

  int32_t busyFlag = 0;
  // Style or mode word; kinds 1 and 2 scale the fighter's attack damage by
  // the matching style rate.
  int32_t styleWord = 0;
  float styleDamageRates[2] = {1.0f, 1.0f};
  // The least damage a scaled hit of this fighter deals.
  float minimumDamageLowerLimit = 0.0f;
  // The fighter's own speed rate; with the duel's speed factor it drives
  // the countdowns of its multi-hit record.
  float speedRate = 1.0f;

  // Attack functions the multi-hit generator deals its hits through: a
  // direct hit (hit-shape group kind 7) and a scripted damage-information
  // hit (kind 2) with its tag and recovery value. `name` is the coordinate
  // at which the hit happens. The player core builds and queues the record.
  virtual void AttackAsSelfDamage(kxPlayer* target, const kxDamageSpec* spec, const char* name) {
    (void)target, (void)spec, (void)name;
  }
  virtual void AttackAsScriptedWithRecovery(kxPlayer* target, const kxDamageSpec* spec, const char* name,
                                            const char* attackName, float recovery) {
    (void)target, (void)spec, (void)name, (void)attackName, (void)recovery;
  }

  // Set-up for the duel: character, side, costume variant, colour and the
  // file set its files were loaded through.
  virtual void Setup(int32_t chara, int32_t duelSide, int32_t variant, int32_t colour, kxCharaFileSet* files,
                     bool support) {
    (void)variant, (void)colour, (void)files;
    charaId = chara;
    side = duelSide;
    isSupport = support ? 1 : 0;
  }
  // Registers the fighter's per-frame steps.
  virtual void RegisterTasks() {}
  // Work of the animation-and-move step and of the after-collision step; on
  // the fighter's control thread when it runs threaded.
  virtual void CtrlAnmAndMove0Work() {}
  virtual void AfterCharacterCollisionWork() {}
  // The side slot removed this much life from the fighter's side.
  virtual void OnLifeLost(float amount) { (void)amount; }
  // A status-condition request added to the fighter's conditions.
  virtual void AddHealthRequest(const kxHealthRequest& request) { (void)request; }
  virtual void SetEnemy(kxPlayer* other) { enemy = other; }
  // End-of-battle step.
  virtual void FinishBattle() {}

  // Knock-out: the KO flag, the second KO word (set while the fighter is
  // still going down; the judge waits for it), and the KO-kind bits (bit 2
  // a heart-heat attack, bit 3 a great heart attack).
  virtual bool IsDead() const { return koFlag != 0; }
  virtual bool IsDying() const { return dyingWord != 0; }
  virtual bool HasKoKind(int32_t bit) const { return (koKindBits >> (bit & 31)) & 1u; }

  int32_t charaId = 0;
  int32_t side = 0;
  int32_t isSupport = 0;
  // Steps 21 and 36 run on the fighter's control thread.
  int32_t threaded = 0;
  float position[3] = {0.0f, 0.0f, 0.0f};
  kxPlayer* enemy = nullptr;
  int32_t koFlag = 0;
  int32_t dyingWord = 0;
  uint32_t koKindBits = 0;
  // 2 while a down reaction holds the fighter on the ground.
  int32_t downFlag = 0;
  // The duel items the fighter holds.
  kxPlayerItemStock itemStock;
};
