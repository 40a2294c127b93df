#pragma once
// The cutscene's effect animations that play to their end and then remove
// themselves. One list for the process (the game creates it at start-up and
// deletes it at the end): the cutscene script adds entries, the demo state's
// frame step updates the list, its "DEMO_EFFECT" draw task draws it and its
// teardown clears it.

#include <cstdint>

#include "std/zokxstlallocator.h"
#include "std/zokxvector.h"

class kxAdvBaseAnm;

// One effect: owns its animation, or none.
class kxDemoEffectEntry : public zokxStlAllocator {
 public:
  explicit kxDemoEffectEntry(kxAdvBaseAnm* anm = nullptr) : anm_(anm) {}
  ~kxDemoEffectEntry() override { Release(); }
  kxDemoEffectEntry(const kxDemoEffectEntry&) = delete;
  kxDemoEffectEntry& operator=(const kxDemoEffectEntry&) = delete;

  // Deletes the animation (when it holds one).
  void Release();
  kxAdvBaseAnm* GetAnm() const { return anm_; }

 private:
  kxAdvBaseAnm* anm_;
};

class kxDemoEffectList : public zokxStlAllocator {
 public:
  kxDemoEffectList() = default;
  ~kxDemoEffectList() override { Clear(); }
  kxDemoEffectList(const kxDemoEffectList&) = delete;
  kxDemoEffectList& operator=(const kxDemoEffectList&) = delete;

  // The process-wide list (null when there is none).
  static kxDemoEffectList* GetInstance();
  static void SetInstance(kxDemoEffectList* list);

  // Appends an entry playing the animation chunk `name` of the loaded
  // document of `file`; null (nothing added) when it cannot be loaded.
  kxDemoEffectEntry* Add(const char* file, const char* name);
  // Appends an entry owning `anm` (null: nothing).
  kxDemoEffectEntry* AddAnm(kxAdvBaseAnm* anm);
  // Every animation one frame on; the entries whose animation has ended go,
  // the others keep their order.
  void Update();
  // Every animation in list order.
  void Draw();
  // Every entry goes, with the particle root manager's destruction flag
  // raised so their particles end at once.
  void Clear();

  uint32_t GetCount() const { return static_cast<uint32_t>(entries_.size()); }
  kxDemoEffectEntry* GetEntry(uint32_t index) const { return index < entries_.size() ? entries_[index] : nullptr; }

 private:
  zokxVector<kxDemoEffectEntry*> entries_;
};
