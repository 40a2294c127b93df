#pragma once
// The sound-effect lettering manager: the catalogue of letterings, read
// from the "gion" parameter files, and the list of lettering instances on
// screen. Battle core, fighters, skills, stage gimmicks and the result
// window spawn and remove letterings through it; its two frame tasks run
// the instances.
//
// The catalogue is read lazily by the first lookup once the common file
// "data/param/battle/gion/gion.bin.tgbin" is loaded, with the fighter files
// "data/param/battle/gion/gion_<code>.bin.tgbin" loaded at that moment; the
// first row of a name wins (the common file before the fighters, earlier
// fighters before later ones). A name is either a lettering or a random
// group of up to five letterings.
//
// Threads: spawning, lookups and removal come from the main thread and the
// fighters' control threads. The catalogue is loaded and searched under its
// own lock; an instance is set up, checked for overlaps and listed under
// the list lock. The update and draw steps run after the control threads
// have finished the frame.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "system/ui/kxuisoundeffect.h"

// What a lettering named after a fighter needs of the duel's fighter of a
// side.
struct kxUiSoundEffectFighter {
  const char* code = nullptr;  // the character code text
  int32_t charaId = 0;
  int32_t firstPlayer = 0;  // 1 for the first player's fighter
};

class kxUiSoundEffectManager {
 public:
  static constexpr const char* kCommonPath = "data/param/battle/gion/gion.bin.tgbin";
  static constexpr const char* kCommonChunk = "gion";
  static constexpr const char* kFighterPathFormat = "data/param/battle/gion/gion_%s.bin.tgbin";
  static constexpr const char* kFighterChunkFormat = "gion_%s";
  static constexpr uint32_t kHeaderSize = 8;
  static constexpr uint32_t kRowSize = 664;
  static constexpr int32_t kMaxGroupMembers = 5;
  static constexpr int32_t kMaxFighters = 128;

  // One random group: the name hashes of its letterings.
  struct Group {
    uint32_t id = 0;
    uint32_t members[kMaxGroupMembers] = {};
    int32_t count = 0;
  };

  // The game's manager (kxGame's lettering slot), null while it does not
  // exist.
  static kxUiSoundEffectManager* Get();
  // The duel's fighter of a side for SpawnForFighter; false without one.
  // Installed by the game's start-up; none: no fighter.
  using FighterSource = bool (*)(int32_t side, kxUiSoundEffectFighter* out);
  static void SetFighterSource(FighterSource source);
  static FighterSource GetFighterSource();

  kxUiSoundEffectManager() = default;
  ~kxUiSoundEffectManager();
  kxUiSoundEffectManager(const kxUiSoundEffectManager&) = delete;
  kxUiSoundEffectManager& operator=(const kxUiSoundEffectManager&) = delete;

  // ---- catalogue
  // Reads the catalogue once the common file is loaded (nothing is
  // requested); until then every lookup tries again.
  void Load();
  // Release, then Load (after a battle's fighter files are loaded).
  void Reload();
  // Deletes every instance (their slots stay until the next update step),
  // empties the catalogue and marks it unread.
  void Release();
  // Release; 1.
  int32_t ReleaseAll();
  // Adds the rows of one catalogue chunk's payload; a name already present
  // keeps its first row. Only whole rows inside the payload are read, and
  // every text within its field; a row count beyond them is said once per
  // `file` (when given).
  void ReadCatalogue(const uint8_t* payload, size_t size, const char* file = nullptr);
  // Lookups; each loads the catalogue first. A group resolves to a random
  // member's lettering.
  const kxUiSoundEffectEntry* FindEntryByHash(uint32_t hash);
  const kxUiSoundEffectEntry* FindGroupEntry(uint32_t hash);
  const kxUiSoundEffectEntry* FindByHash(uint32_t hash);
  // 0 when the name is no lettering or group.
  uint32_t GetIdByName(const char* name);
  // Null for ids 0 and 1; the first lettering in name-hash order with the
  // id, else the first group with it, resolved.
  const kxUiSoundEffectEntry* FindEntryById(uint32_t id);
  bool IsLoaded() const { return loaded_ != 0; }
  uint32_t GetEntryCount();
  uint32_t GetGroupCount();
  // How many times the common chunk was read into the catalogue.
  uint32_t GetLoadCount() const { return loadCount_; }

  // ---- instances
  // A new instance of the lettering set up from the request, listed; null
  // when there is no such lettering or its set-up failed. A lettering that
  // hides others hides the older shown instances it overlaps.
  kxUiSoundEffect* SpawnEntry(uint32_t id, const kxUiSoundEffectParam& param);
  bool ContainsInstance(const kxUiSoundEffect* instance) const;
  // The listed instance at `index` in spawn order, or null.
  const kxUiSoundEffect* GetInstance(uint32_t index) const;
  // Stops, marks and deletes a listed instance; nothing otherwise.
  void RemoveInstance(kxUiSoundEffect* instance);
  // The first listed instance of the named lettering's id, as
  // RemoveInstance.
  void RemoveInstanceByName(const char* name);
  void RemoveAllInstances();
  void NotifyDuelStep();
  // Runs every instance; deletes those finished that remove themselves.
  void Ctrl();
  void Draw();

  // The overlap query of the instances' relocation: whether another shown
  // instance's box overlaps the instance's, and by how much.
  bool FindOverlap(const kxUiSoundEffect* instance, float* width, float* height) const;
  // The relocation stays off.
  bool IsJitterOn() const { return relocate_ != 0; }
  uint32_t GetInstanceCount() const;

  // ---- through the game's manager; nothing (null, 0) without one.
  static kxUiSoundEffect* SpawnByName(const char* name, const kxUiSoundEffectParam& param);
  // Nothing for id 0.
  static kxUiSoundEffect* Spawn(uint32_t id, const kxUiSoundEffectParam& param);
  static kxUiSoundEffect* SpawnScaled(uint32_t id, const zokxVector3& world, float scale, int32_t rotation);
  // The lettering named by `format` filled with the side's fighter's code
  // (its first four characters, except for characters 82 and 102, upper
  // case) and player number (1 or 2), at the screen centre.
  static kxUiSoundEffect* SpawnForFighter(int32_t side, const char* format, uint32_t autoRemove);
  // The name of a format filled for a fighter, at most 63 characters.
  static std::string FighterLetteringName(const char* format, const kxUiSoundEffectFighter& fighter);
  // The message text of the lettering's word ("" without one).
  static const char* GetText(uint32_t id);
  static bool IsActive(const kxUiSoundEffect* instance);
  static void RemoveAll();
  static void Remove(kxUiSoundEffect* instance);
  static void RemoveByName(const char* name);

 private:
  // A catalogue lettering with its own copies of the row's texts.
  struct StoredEntry {
    kxUiSoundEffectEntry entry;
    std::string name, file, node;
  };

  void LoadLocked();
  void ReleaseCatalogueLocked();
  const kxUiSoundEffectEntry* FindEntryLocked(uint32_t hash) const;
  const kxUiSoundEffectEntry* ResolveGroupLocked(const Group& group) const;
  void HideOverlapped(const kxUiSoundEffect* spawned);
  void RemoveLocked(kxUiSoundEffect*& slot);

  std::vector<kxUiSoundEffect*> instances_;
  std::map<uint32_t, StoredEntry> entries_;
  std::map<uint32_t, Group> groups_;
  std::atomic<uint32_t> loaded_{0};
  // A new instance hides older instances it overlaps.
  uint32_t hideOverlapped_ = 1;
  uint32_t relocate_ = 0;
  std::atomic<uint32_t> loadCount_{0};
  // The instance list, and the catalogue.
  mutable std::mutex lock_;
  mutable std::mutex catalogueLock_;
};
