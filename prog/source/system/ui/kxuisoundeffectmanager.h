#pragma once
// The sound-effect lettering manager: the catalogue of letterings and the
// list of lettering instances on screen. Battle core, fighters, skills,
// stage gimmicks and the result window spawn and remove letterings through
// it; its two frame tasks run the instances. Spawning and removal may come
// from the fighters' control threads and are locked.
//
// This is the manager's least form: the catalogue is filled through
// AddEntry (the "gion" file reader comes with the rest of the manager);
// spawning, overlap hiding, removal and the per-frame steps are whole.

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "system/ui/kxuisoundeffect.h"

class kxUiSoundEffectManager {
 public:
  // The game's manager (kxGame's lettering slot), null while it does not
  // exist.
  static kxUiSoundEffectManager* Get();

  kxUiSoundEffectManager() = default;
  ~kxUiSoundEffectManager();
  kxUiSoundEffectManager(const kxUiSoundEffectManager&) = delete;
  kxUiSoundEffectManager& operator=(const kxUiSoundEffectManager&) = delete;

  // Adds a lettering under the hash of its name; an existing name keeps its
  // first entry. The texts must outlive the catalogue.
  void AddEntry(const kxUiSoundEffectEntry& entry);
  // Empties the catalogue (the instances stay).
  void ClearEntries() { entries_.clear(); }
  // The first entry in key order with the id; null for ids 0 and 1.
  const kxUiSoundEffectEntry* FindEntryById(uint32_t id) const;
  // A new instance of the entry set up from the request, listed; null when
  // there is no such entry or its set-up failed.
  kxUiSoundEffect* SpawnEntry(uint32_t id, const kxUiSoundEffectParam& param);
  bool ContainsInstance(const kxUiSoundEffect* instance) const;
  // Stops, marks and deletes a listed instance; nothing otherwise.
  void RemoveInstance(kxUiSoundEffect* instance);
  void RemoveAllInstances();
  void NotifyDuelStep();
  // Runs every instance; deletes those finished that remove themselves.
  void Ctrl();
  void Draw();

  // The overlap query of the jitter: whether another shown instance's box
  // overlaps the instance's, and by how much (width and height).
  bool FindOverlap(const kxUiSoundEffect* instance, float* width, float* height) const;
  bool IsJitterOn() const { return jitter_ != 0; }
  void SetJitter(int32_t on) { jitter_ = on; }
  uint32_t GetInstanceCount() const { return static_cast<uint32_t>(instances_.size()); }

  // Through the game's manager; nothing (null) without one or for id 0.
  static kxUiSoundEffect* Spawn(uint32_t id, const kxUiSoundEffectParam& param);
  static kxUiSoundEffect* SpawnScaled(uint32_t id, const zokxVector3& world, float scale, int32_t rotation);
  // The lettering of that name (the catalogue's key); null for a name the
  // catalogue does not hold.
  static kxUiSoundEffect* SpawnByName(const char* name, const kxUiSoundEffectParam& param);
  static void Remove(kxUiSoundEffect* instance);
  static bool IsActive(const kxUiSoundEffect* instance);

 private:
  void HideOverlapped(const kxUiSoundEffect* spawned);

  std::vector<kxUiSoundEffect*> instances_;
  std::map<uint32_t, kxUiSoundEffectEntry> entries_;
  // A new instance hides older instances it overlaps.
  uint32_t hideOverlapped_ = 1;
  // The jitter against overlaps stays off.
  int32_t jitter_ = 0;
  // Spawning and removal may come from the fighters' control threads; the
  // update and draw steps run after those threads have finished the frame.
  mutable std::mutex lock_;
};
