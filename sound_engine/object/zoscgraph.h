// A graph from an ATTN, FXCL or TPC record: rows of piecewise-linear points
// that the voices evaluate (gain over distance, effect curves, game-parameter
// curves). Points can be moved, removed and inserted at run time; an
// insertion builds a new record that the configuration takes over in place
// of the old one. Runs on the output thread.
#pragma once

#include <cstdint>

#include "core/zoscdescriptors.h"
#include "object/zoscobject.h"

// Where the graph records of a configuration live: the configuration's
// format version and the swap of an old record for a new one (the old one is
// freed by it).
class zoscGraphStore {
 public:
  virtual ~zoscGraphStore() = default;
  virtual uint32_t GraphStoreVersion() const = 0;
  virtual zoscResult ReplaceGraph(zoscGraphDesc* old, zoscGraphDesc* replacement) = 0;
};

// A row's words: its type, its target and its zero-outside flag.
constexpr uint32_t kZoscGraphRowType = 0;
constexpr uint32_t kZoscGraphRowTarget = 1;
constexpr uint32_t kZoscGraphRowZeroOutside = 2;

struct zoscGraphValue {
  uint32_t type = 0;
  uint32_t target = 0;
  float value = 0.0f;
};

class zoscGraph : public zoscObject {
 public:
  zoscGraph() = default;

  // Takes name and id from the record; `store` is the configuration the
  // record belongs to (null: none loaded). 0x80000005 without a record.
  zoscResult Bind(zoscGraphDesc* desc, zoscGraphStore* store);

  zoscResult Update() override;
  void Release() override { released_ = true; }
  bool IsFinished() const override { return released_; }
  zoscResult OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) override;

  // out[i] for every row i.
  virtual void EvaluateAll(float x, zoscGraphValue* out) const;
  virtual uint32_t GetRowCount() const { return desc_ != nullptr ? desc_->curveCount : 0; }
  // 0 for a row out of range or without points.
  virtual float Evaluate(float x, uint32_t row) const;
  virtual uint32_t GetRowType(uint32_t row) const { return RowWord(row, kZoscGraphRowType); }
  virtual uint32_t GetRowTarget(uint32_t row) const { return RowWord(row, kZoscGraphRowTarget); }
  virtual float GetValueB() const;
  virtual float GetValueA() const;
  // which 0 writes x, anything else y. 0x80000006 out of range.
  virtual zoscResult SetPoint(uint32_t row, uint32_t point, uint32_t which, float value);
  // (x, y) before point `point`, or after the last when it equals the count;
  // 0x80000006 for a row or point beyond that, 0x80000005 without a
  // configuration, 0x80000013 for a version-2 one, 0x80000004 without memory.
  virtual zoscResult InsertPoint(uint32_t row, uint32_t point, float x, float y);
  virtual zoscResult RemovePoint(uint32_t row, uint32_t point);
  virtual bool IsChanged() const { return changedNow_; }

  const zoscGraphDesc* Desc() const { return desc_; }

 private:
  uint32_t RowWord(uint32_t row, uint32_t word) const;
  // The row's points, writable: records are edited in place.
  zoscGraphPoint* Points(uint32_t row) const;

  bool released_ = false;
  bool changedNext_ = false;
  bool changedNow_ = false;
  zoscGraphDesc* desc_ = nullptr;
  zoscGraphStore* store_ = nullptr;
};
