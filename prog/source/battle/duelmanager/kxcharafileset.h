#pragma once
// The files of one battle character in sixteen numbered groups (models,
// motions, colour textures, parameters, CPU patterns), the character,
// variant and colour they were gathered for, and their load list.

#include <cstdint>

#include "std/zokxstring.h"

class zokxFileLoadList;
class kxFileLoadSet;

struct kxCharaFileTable {
  static constexpr int32_t kGroups = 16;
  static constexpr int32_t kPathsPerGroup = 32;
  int32_t groupCount[kGroups] = {};
  zokxString paths[kGroups][kPathsPerGroup];
  int32_t pathChara[kGroups][kPathsPerGroup] = {};
};

class kxCharaFileSet {
 public:
  kxCharaFileSet();
  virtual ~kxCharaFileSet();
  kxCharaFileSet(const kxCharaFileSet&) = delete;
  kxCharaFileSet& operator=(const kxCharaFileSet&) = delete;

  // No character, colour 0, no effective colour, every group empty, the
  // load list cleared.
  void Clear();
  void ResetColour() { effectiveColour = -1; }
  // The listed files have all arrived.
  bool IsLoaded() const;

  int32_t charaId = 0;
  int32_t variant = 0;
  int32_t colour = 0;
  int32_t effectiveColour = -1;
  zokxFileLoadList* loadList;
  kxCharaFileTable fileTable;
};
