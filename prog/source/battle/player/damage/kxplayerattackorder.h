#pragma once
// The attack order of a fighter: when the attack shapes of two fighters
// touch each other, it decides whether the attacks pass through each other,
// bounce off each other (offset blow), start a rush clash or whether one
// attack is overpowered, and which objects an attack must no longer damage.
// It also decides whether a throw attack catches its target.
//
// The component is a handle owning one implementation object; copying the
// handle copies the whole state.

#include <cstdint>

#include "math/kxcollisioncontact.h"

class kxPlayer;
struct kxDamageSpec;

// The class of one attack, from its hit-shape group description and the
// attacking body.
struct kxAttackClass {
  int32_t strength = 0;  // Low 1, Middle 2, High 4
  bool hhaAttack = false;
  bool ghaAttack = false;
  bool clashBit = false;
  bool throwKind = false;
  bool throwFinish = false;
  bool clashAccepted = false;
  int32_t height = 0;  // Low 1, Middle 2, High 4
  bool rush = false;
  bool notThrow = true;
  bool overpowering = false;
  bool overpowerOnly = false;
  bool supportExempt = false;

  static kxAttackClass Of(const kxDamageSpec& spec, const kxPlayer* body);
};

// The clash result of `own` against `other`: 0 pass through, 1 offset blow,
// 2 rush clash, 3 own attack overpowered.
int32_t CompareAttackClass(const kxAttackClass& own, const kxAttackClass& other);

class kxPlayerAttackOrder {
 public:
  enum Pending : int32_t { kNone = 0, kOffsetBlow = 1, kRushClash = 2, kOverpowered = 3 };

  explicit kxPlayerAttackOrder(kxPlayer* owner);
  kxPlayerAttackOrder(const kxPlayerAttackOrder& other);
  kxPlayerAttackOrder& operator=(const kxPlayerAttackOrder& other);
  ~kxPlayerAttackOrder();

  // An attack-against-attack contact of the owner (the caller does not use
  // the result).
  int32_t ResolveAttackClash(const kxCollisionContact& contact);
  // A throw contact: whether the owner's throw catches the other fighter.
  bool CheckThrowCatch(const kxCollisionContact& contact);
  // With `onlyOld`, an id also in the first-clash list does not count.
  bool IsClashedWith(int32_t objectId, bool onlyOld) const;
  void ClearClashes();
  void ClearFirstClashes();
  // The owner's reaction to the pending clash, then none is pending.
  void ApplyPendingClash();

  int32_t GetPendingClash() const;
  void SetPendingClash(int32_t state);
  const kxCollisionContact& GetLastContact() const;
  int32_t GetClashedCount() const;
  int32_t GetFirstClashCount() const;
  // Appends the id to the clashed list, and to the first-clash list when it
  // was not clashed before.
  void AddClashed(int32_t objectId);

 private:
  class Impl;
  Impl* impl_;
};
