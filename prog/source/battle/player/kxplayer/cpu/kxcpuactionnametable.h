#pragma once
// From a CPU action name ("NUT_CROUCH", the common action's name without
// "PL_ACT_") to the common action id 0-160. One table for the process, filled
// while a battle with a computer-controlled side is set up.

#include <cstdint>

#include "std/zokxmap.h"

class kxCpuActionNameTable {
 public:
  static constexpr int32_t kActionCount = 161;

  // The instance, made on first use (in the C runtime heap, so that it may
  // outlive every named heap).
  static kxCpuActionNameTable& Get();

  // Empties the table and enters the 161 names, keyed by NameCrc32String of
  // the name without "PL_ACT_" (case matters).
  void Build();
  // Empties the table.
  void Clear();
  // The id of the name whose NameCrc32String is `key`; 0 before Build, after
  // Clear and for an unknown key (0 is also "PL_ACT_NONE").
  int32_t GetActionId(uint32_t key) const;

 private:
  kxCpuActionNameTable();

  int32_t built_ = 0;
  zokxMap<uint32_t, int32_t> ids_;
};
