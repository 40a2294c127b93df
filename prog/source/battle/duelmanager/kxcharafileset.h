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
  // After the files have loaded: when a colour-limited character loaded
  // another colour than requested, every texture of its loaded colour
  // files shows under the requested colour's variation too (the loaded
  // one shifted by requested - loaded), so the pattern of the requested
  // colour draws it. Always 1.
  int32_t ApplyColourShift();
  // The listed files have all arrived.
  bool IsLoaded() const;

  // Adds a path to a group unless the group already holds the same path;
  // a group outside 0-15 or a full group (32 paths) refuses it.
  bool AddFile(int32_t chara, const char* path, int32_t group);
  // The character's files from its file list (and those of its linked
  // character).
  void RequestFiles(int32_t chara, int32_t variantIndex);
  void RequestCharaFiles(int32_t chara, int32_t variantIndex);
  // The colour textures of the character (and its linked character), then
  // remembers character, variant and colour.
  void RequestCharaSet(int32_t chara, int32_t variantIndex, int32_t colourIndex, int32_t side, bool isSupport);
  void RequestColourFiles(int32_t chara, int32_t variantIndex, int32_t colourIndex, int32_t side, bool isSupport);
  // The CPU opponent's pattern files for the game mode and the side's level.
  void RequestCpuFiles(int32_t chara, int32_t side);
  // The group's paths into the caller's load set (when given) and the own
  // load list.
  void RequestGroup(int32_t group, kxFileLoadSet* callerLoadSet);
  void RequestAllGroupsExcept(kxFileLoadSet* callerLoadSet, int32_t skippedGroup);
  // Colour texture of an extra model in group 15.
  void AddColourFile(int32_t chara, const char* modelCode, int32_t colourIndex, int32_t side, bool isSupport);

  // -1 (load the colour as requested) or the colour to load instead.
  static int32_t GetEffectiveColour(int32_t chara, int32_t colourIndex, int32_t side, bool isSupport);
  static bool IsColourLimited(int32_t chara);

  int32_t GetGroupCount(int32_t group) const {
    return group >= 0 && group < kxCharaFileTable::kGroups ? fileTable.groupCount[group] : 0;
  }
  const char* GetPath(int32_t group, int32_t index) const { return fileTable.paths[group][index].c_str(); }
  bool HasPath(int32_t group, const char* path) const;

  int32_t charaId = 0;
  int32_t variant = 0;
  int32_t colour = 0;
  int32_t effectiveColour = -1;
  zokxFileLoadList* loadList;
  kxCharaFileTable fileTable;
};
