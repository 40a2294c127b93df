#pragma once
// What "data/cpu/cmn_cpu.tgbin" gives every computer-controlled fighter: the
// action definitions all fighters may use, and six built-in one-step rows the
// controller runs outside the pattern tables (guard, guard against a counter,
// jump, throw, step along the depth axis towards or away from the camera).
// One instance for the process, filled while a battle with a computer-
// controlled side is set up and emptied when the battle's CPU is released.

#include <cstdint>

#include "battle/player/kxplayer/cpu/kxcpudata.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "std/zokxmap.h"

class kxCpuCommonData {
 public:
  // The instance, made on first use (in the C runtime heap, so that it may
  // outlive every named heap).
  static kxCpuCommonData& Get();

  // Clears, then reads the common file when the document manager holds it
  // as loaded; without it (or its binary chunk, or a root element) the data
  // stays empty and not loaded.
  void Load();
  // Empties both maps; loaded 0.
  void Clear();

  // Stores in out the built-in row of `key` and returns 1; 0 (out unchanged)
  // when there is none.
  int FindBuiltinRow(const kxHashedName& key, const kxCpuActionRow** out) const;
  int GetGuardRow(const kxCpuActionRow** out) const;     // "GUARD"
  int GetGuardChRow(const kxCpuActionRow** out) const;   // "GUARD_CH"
  int GetJumpRow(const kxCpuActionRow** out) const;      // "JUMP"
  int GetThrowRow(const kxCpuActionRow** out) const;     // "THROW"
  int GetAxisNearRow(const kxCpuActionRow** out) const;  // "AXIS_NEAR"
  int GetAxisFarRow(const kxCpuActionRow** out) const;   // "AXIS_FAR"

  int32_t IsLoaded() const { return loaded_; }
  // Definitions by the hash of the upper-cased uid.
  const kxCpuActionDefMap& GetActionDefs() const { return actionDefs_; }

 private:
  kxCpuCommonData();

  kxCpuActionDefMap actionDefs_;
  zokxMap<uint32_t, kxCpuActionRow> builtinRows_;  // by the condition key's hash
  int32_t loaded_ = 0;
};
