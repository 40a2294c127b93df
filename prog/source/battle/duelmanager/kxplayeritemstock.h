#pragma once
// The duel items a fighter holds, per item kind (0 and 1; kind 2 is "no
// item" and every operation refuses it). The items themselves belong to the
// duel's object manager; the stock counts and forwards to it.

#include <cstdint>

#include "math/zokxvector.h"

class kxPlayerItemStock {
 public:
  static constexpr int32_t kKinds = 2;

  virtual ~kxPlayerItemStock() = default;

  // -1 for kind 2.
  int32_t GetCount(int32_t kind) const;
  int32_t GetFlag(int32_t kind) const;
  // One item of kind 1 and none of kind 0, the flags kept; the duel's item
  // pools are rebuilt.
  void Reset();
  // The same counts with both flags cleared, without the object manager.
  void ResetCounts();
  void SetKindActive(int32_t kind);
  // Reserves a free item of the kind and counts it.
  int32_t Add(int32_t kind);
  // Picks up an item in reach of `position`; shows the stock-full
  // presentation when the stock reaches the kind's capacity.
  int32_t Place(int32_t kind, const zokxVector3& position);
  // Takes the lying item nearest the stage origin.
  int32_t CanPlace(int32_t kind);
  bool IsFull(int32_t kind) const;
  void Mark(int32_t kind);
  // Hands one item to `other`; 0 when this stock has none.
  int32_t Transfer(int32_t kind, kxPlayerItemStock* other);
  // Puts one held item down at a free place near `position` (the duel's
  // item placement finds and checks it); 1 when it lies there.
  int32_t Drop(int32_t kind, const zokxVector3& position);
  // Throws one item along the duel axis (facing 0: against it).
  int32_t Use(int32_t kind, const zokxVector3& position, int32_t facing);
  // Throws every held item of the kind in a random spread of about 30
  // degrees to either side of the duel axis (forward 0: against it). 1 when
  // at least one was thrown and none failed.
  int32_t Scatter(int32_t kind, const zokxVector3& position, int32_t forward);

 private:
  int32_t counts_[kKinds] = {};
  int32_t flags_[kKinds] = {};
};
