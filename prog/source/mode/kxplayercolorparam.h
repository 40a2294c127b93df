#pragma once
// The preview colours of the player setting window: per character and
// costume index the list of its colours, read once at start-up from
// "data/param/battle/PlayerColorParam.bin.tgbin". Rows are {u64 offset of
// the character code, i32 costume index, i32 red, green, blue}; the colour
// is opaque, each channel clamped to 0..255. Rows whose costume index lies
// outside 0..32,767 (the range a player setting keeps costumes in) are not
// kept.

#include <cstddef>
#include <cstdint>

#include "math/zokxcolor.h"
#include "std/zokxvector.h"

class kxPlayerColorParam {
 public:
  static constexpr const char* kPath = "data/param/battle/PlayerColorParam.bin.tgbin";
  static constexpr const char* kChunkName = "PlayerColorParam";
  static constexpr size_t kRowSize = 24;
  static constexpr int32_t kMaxCostume = 32767;

  struct Entry {
    uint32_t codeHash = 0;  // 0 for a row without a code
    int32_t costume = 0;
    zokxColor colour;
  };
  using ColourList = zokxVector<zokxColor>;

  // The process-wide table (made by the game object at start-up).
  static kxPlayerColorParam* Get();
  static kxPlayerColorParam* Create();
  static void Destroy();

  // Reads the rows of the loaded file (nothing when it is not loaded).
  void Load();
  void LoadPayload(const uint8_t* data, size_t size);
  void Clear() { entries_.clear(); }
  const zokxVector<Entry>& GetEntries() const { return entries_; }

  // `out` holds (highest costume index of the character's rows + 1) lists,
  // each with the colours of its costume in file order; one empty list for
  // a character without rows.
  void GetColors(zokxVector<ColourList>* out, int32_t charaId) const;

 private:
  zokxVector<Entry> entries_;
};
