#pragma once
// The record of the duels fought under one battle root: one process-wide
// instance, made once by the battle root, reset when a root begins and
// destroyed when it ends. It carries no fields yet; the modes that keep
// per-duel statistics add them here.

class kxDuelRecord {
 public:
  // Makes the instance when there is none (a second call keeps it).
  static kxDuelRecord* CreateInstance();
  static void DestroyInstance();
  // The instance, or null.
  static kxDuelRecord* GetInstance();
  // Back to the state of a fresh record.
  void Reset();

 private:
  kxDuelRecord() = default;
  ~kxDuelRecord() = default;
};
