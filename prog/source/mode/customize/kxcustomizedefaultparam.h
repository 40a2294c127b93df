#pragma once
// The customisation default table
// ("data/param/customize/CustomizeDefaultParam.bin.tgbin", chunk
// "CustomizeDefaultParam"): per character code up to three default
// placements told apart by a slot, 32-byte entries {u64 text offset of the
// character code, i32 slot, f32 x, f32 y, 32-bit value, f32 scale,
// padding}, behind the usual header.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct kxCustomizeDefaultEntry {
  std::string charaCode;
  int32_t slot = 0;
  float position[2] = {0.0f, 0.0f};
  // Copied by its bits (readers take it as an integer or as a rotation).
  uint32_t value = 0;
  float scale = 1.0f;
};

class kxCustomizeDefaultParam {
 public:
  static constexpr const char* kPath = "data/param/customize/CustomizeDefaultParam.bin.tgbin";
  static constexpr const char* kChunkName = "CustomizeDefaultParam";
  static constexpr size_t kEntrySize = 32;

  static kxCustomizeDefaultParam* Create();
  static void Destroy();
  static kxCustomizeDefaultParam* Get();

  // Replaces the entries by the loaded file's; nothing without a chunk.
  void Load();
  void LoadPayload(const uint8_t* data, size_t size);

  // The first entry of the character's code with that slot; null for a
  // character without a code.
  const kxCustomizeDefaultEntry* Find(int32_t charaId, int32_t slot) const;
  int32_t GetCount() const { return static_cast<int32_t>(entries_.size()); }

  // Makes the table the save record's source of the sound-effect editor's
  // default placements (the uninstall goes back to the save's own).
  static void InstallSaveSource();
  static void UninstallSaveSource();

 private:
  std::vector<kxCustomizeDefaultEntry> entries_;
};

const kxCustomizeDefaultEntry* kxCustomizeDefaultFind(int32_t charaId, int32_t slot);
