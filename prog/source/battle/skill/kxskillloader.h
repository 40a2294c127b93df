#pragma once
// Turns one loaded skill file into registered skill definitions and gives
// them back when its fighter goes away. Every binary chunk of the file holds
// one skill's XML text; each is registered in the game's skill manager and
// its slot index kept in file order.

#include <cstdint>

#include "tgbin/zokxfileloadlist.h"
#include "std/zokxvector.h"

class kxSkillManager;

class kxSkillLoader {
 public:
  kxSkillLoader();
  virtual ~kxSkillLoader();
  kxSkillLoader(const kxSkillLoader&) = delete;
  kxSkillLoader& operator=(const kxSkillLoader&) = delete;

  // Registers every skill of the loaded file `path`. False, with nothing
  // changed, while the file is not loaded or has no binary chunk; false
  // too at the first chunk that does not parse, has no `id` on its top
  // element or cannot be registered (the skills before it stay registered
  // until Unload). A loader that still holds skills gives them back first.
  bool Load(const char* path);
  // Releases every registered skill, forgets the indices and empties the
  // file list.
  void Unload();

  uint32_t GetCount() const { return count_; }
  // The manager slot of the file's i-th skill, -1 when not registered.
  int32_t GetIndex(uint32_t i) const { return i < indices_.size() ? indices_[i] : -1; }
  // The files the fighter loads for this loader.
  zokxFileLoadList& GetFileList() { return files_; }

 private:
  void ReleaseIndices();

  uint32_t count_ = 0;
  zokxVector<int32_t> indices_;
  zokxFileLoadList files_;
};

// The game's skill manager, or null.
kxSkillManager* GetGameSkillManager();
