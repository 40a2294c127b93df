// The parameter block of a voice or a group: one value per source (a
// contributor: the object's own commands, its groups and players, the 3D
// evaluation, graphs, ducking) for each of twelve numeric rows, combined into
// one effective value per row, and seven flag rows. Once per tick the owner
// learns which rows changed and forwards only those.
//
// Rows 0-2 and 9-11 add their contributors; rows 3-8 take the minimum of
// 1.0 and their contributors. The owners use rows 0-4 for volume dB, pan,
// pitch in cents, low-pass and high-pass, rows 9-11 for attack, release and
// delay offsets in milliseconds, and flag rows 16 and 17 for pause and mute.
// A flag word has bit 0 from the owner's own command and bit 1 inherited
// from a group or player; the flag is on while either is set.
#pragma once

#include <cstdint>

class zoscParamBlock {
 public:
  static constexpr uint32_t kValueRows = 12;
  static constexpr uint32_t kFlagRows = 7;
  static constexpr uint32_t kFirstFlagRow = 12;
  static constexpr uint32_t kRows = kValueRows + kFlagRows;
  // The words of storage a block of n contributors needs.
  static constexpr uint32_t StorageWords(uint32_t contributors) {
    return kValueRows * contributors + kValueRows + kFlagRows;
  }

  zoscParamBlock() = default;
  zoscParamBlock(const zoscParamBlock&) = delete;
  zoscParamBlock& operator=(const zoscParamBlock&) = delete;
  virtual ~zoscParamBlock() = default;

  // Lays the arrays into the storage and clears it; rows 3 and 4 start at
  // 1.0 in every contributor and in their totals. Storage too small for n
  // contributors leaves the block without contributors.
  void Init(uint32_t contributors, void* storage, uint32_t storageBytes);

  // Stores a value that differs from the stored one and marks its row; a
  // NaN on either side is no change.
  void SetValue(uint32_t row, uint32_t contributor, float value);
  // Contributor 1 of rows 0-2 gains the value; of the other rows it keeps
  // the smaller one. Marks the row.
  void Accumulate(uint32_t row, float value);
  // Contributor 1 back to 0 (rows 0-2) or 1.0 (the others); marks nothing.
  void ResetContributor1(uint32_t row);
  float GetOwnValue(uint32_t row) const;
  // Rows 0-8: the smaller of the total and x; rows 9-11: the total plus x.
  float Combine(uint32_t row, float x) const;

  void SetOwnFlag(uint32_t flagRow, bool on);
  void SetInheritedFlag(uint32_t flagRow, bool on);
  void ClearInheritedFlag(uint32_t flagRow);
  bool GetFlag(uint32_t flagRow) const;

  // Recombines the marked rows and captures the changed-rows mask as the
  // output bits (0 when nothing changed).
  void Update();
  uint32_t GetChangedBits() const { return outputBits_; }

  uint32_t Contributors() const { return contributors_; }
  const float* Totals() const { return totals_; }
  float Total(uint32_t row) const { return row < kValueRows && totals_ != nullptr ? totals_[row] : 0.0f; }
  float Value(uint32_t row, uint32_t contributor) const;

 private:
  float* Slot(uint32_t row, uint32_t contributor) const;
  uint32_t* Flag(uint32_t flagRow) const;

  uint32_t contributors_ = 0;
  float* values_ = nullptr;
  float* totals_ = nullptr;
  uint32_t* flags_ = nullptr;
  uint32_t changedRows_ = 0;
  uint32_t outputBits_ = 0;
};

// The block of a voice: five contributors in the object.
class zoscParamBlock5 : public zoscParamBlock {
 public:
  zoscParamBlock5() { Init(5, storage_, sizeof(storage_)); }

 private:
  uint32_t storage_[StorageWords(5)] = {};
};

// The block of a group: two contributors in the object.
class zoscParamBlock2 : public zoscParamBlock {
 public:
  zoscParamBlock2() { Init(2, storage_, sizeof(storage_)); }

 private:
  uint32_t storage_[StorageWords(2)] = {};
};
