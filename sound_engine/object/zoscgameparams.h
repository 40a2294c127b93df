// A set of game parameters from a TPC variable record: values the client
// sets by command and the graphs read, with a changed bit per value that
// voices see during the update after the one in which it was set.
#pragma once

#include <cstdint>

#include "core/zoscdescriptors.h"
#include "object/zoscobject.h"

class zoscGameParameterSet : public zoscObject {
 public:
  zoscGameParameterSet() = default;
  ~zoscGameParameterSet() override;

  // Allocates the values (at the record's default) and the two bit arrays;
  // 0x80000005 without a record, 0x80000004 without memory.
  zoscResult Bind(const zoscTpcVarDesc* desc);

  zoscResult Update() override;
  void Release() override { released_ = true; }
  bool IsFinished() const override { return released_; }
  zoscResult OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) override;

  // 0x80000006 for an index beyond the count. Setting the same value again
  // still marks it changed.
  virtual zoscResult SetValue(float value, uint32_t index);
  // The record's default for an index beyond the count.
  virtual float GetValue(uint32_t index) const;
  // Whether the value was set during the last update.
  virtual bool IsChanged(uint32_t index) const;

  uint32_t Count() const { return count_; }

 private:
  bool released_ = false;
  uint32_t count_ = 0;
  float default_ = 0.0f;
  float* values_ = nullptr;
  uint32_t* changedNow_ = nullptr;
  uint32_t* changedLast_ = nullptr;
};
