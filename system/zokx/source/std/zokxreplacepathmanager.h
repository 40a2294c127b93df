// Placeholder rewriting of data paths: (from, to) substring pairs applied in
// insertion order to every path before the file system sees it.
#pragma once

#include <cstddef>

#include "std/zokxstlallocator.h"
#include "std/zokxthread.h"
#include "std/zokxvector.h"

class zokxString;

class zokxReplacePathManager : public zokxStlAllocator {
 public:
  // Creates the singleton in the current heap; a second call does nothing.
  static void Create();
  // Frees every pair and the manager; nothing without a manager.
  static void Destroy();
  // The singleton, or null. Without a manager callers use paths unchanged.
  static zokxReplacePathManager* Get();

  // Appends the pair unless exactly the same pair (from and to) exists or
  // the from-text is empty.
  void AddReplacement(const char* from, const char* to);
  // Frees every pair.
  void Clear();
  // Writes the path with every pair applied in turn (a later pair sees the
  // result of the earlier ones) into out, which holds outSize bytes. A
  // result that does not fit, terminator included, is refused: out becomes
  // "" and the result is false, so a cut path never names another file.
  bool Apply(const char* path, char* out, size_t outSize);

  size_t GetPairCount();

  // Use Create and Destroy.
  zokxReplacePathManager();
  ~zokxReplacePathManager() override;

 private:
  struct Pair;

  void ClearLocked();

  zokxCriticalSection lock_;
  zokxVector<Pair*> pairs_;
};
