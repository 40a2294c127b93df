#pragma once
// A screen's camera table: up to 256 camera operators by slot, the current
// one, and switches from one operator to another carried out by up to 8
// camera changers.

#include <cstdint>

#include "cmntypeinfo.h"
#include "kxkernelmemory.h"
#include "math/zokxvector.h"

class kxCmnCamera;
class kxCmnCameraOperator;

// Carries a switch from one operator to another.
class kxCmnCameraChanger {
  KX_DECLARE_ROOT_TYPEINFO()

 public:
  kxCmnCameraChanger() = default;
  virtual ~kxCmnCameraChanger() = default;
  virtual void Setup() = 0;
  virtual void Update() = 0;
  virtual bool IsFinished() = 0;
  virtual void OnRemove(uint32_t slot) = 0;
  virtual void OnBegin() {}
  virtual void OnEnd() {}

  kxCmnCameraOperator* from = nullptr;
  kxCmnCameraOperator* to = nullptr;
};

class kxCmnCameraTable {
 public:
  static constexpr uint32_t kOperatorSlots = 256;
  static constexpr uint32_t kChangerSlots = 8;

  kxCmnCameraTable();
  // Frees the slot vectors only; the owner deletes operators and changers.
  virtual ~kxCmnCameraTable();
  kxCmnCameraTable(const kxCmnCameraTable&) = delete;
  kxCmnCameraTable& operator=(const kxCmnCameraTable&) = delete;

  void Set(uint32_t slot, kxCmnCameraOperator* op) { operators_[slot] = op; }
  kxCmnCameraOperator* Get(uint32_t slot) const { return operators_[slot]; }
  kxCmnCamera* GetCameraAt(uint32_t slot) const;
  kxCmnCamera* GetCurrent() const { return GetCameraAt(current); }

  // OnRemove hook, delete with the operator's heap pushed, slot nulled;
  // current and next fall back to 0 when they named the slot.
  void Delete(uint32_t slot);
  void DeleteAll();
  void ReleaseAll();
  kxCmnCameraOperator* Release(uint32_t slot);

  void SetChanger(uint32_t slot, kxCmnCameraChanger* changer) { changers_[slot] = changer; }
  kxCmnCameraChanger* GetChanger(uint32_t slot) const { return changers_[slot]; }
  kxCmnCameraChanger* GetActiveChanger() const;
  // Deleting the active changer cancels the pending switch.
  void DeleteChanger(uint32_t slot);
  void DeleteAllChangers();

  // The switch to slot `slot` through changer slot `changer` happens at the
  // next Update; SwitchNow runs that Update at once.
  void Switch(int32_t changer, uint32_t slot);
  void SwitchNow(int32_t changer, uint32_t slot);
  void Update();
  void Reset();
  // Every operator's Reset, then slot 0 current and requested.
  void ResetAll();

  // A flag word per operator slot, set and cleared for all slots at once by
  // the battle's fighters around their own camera work.
  void SetSlotFlags(int32_t value) {
    for (int32_t& flag : slotFlags_) flag = value;
  }
  int32_t GetSlotFlag(uint32_t slot) const { return slot < kOperatorSlots ? slotFlags_[slot] : 0; }

  void Shake(const zokxVector3& amplitude, uint32_t duration, float decay, int32_t keepTarget);
  void ClearShake();
  void ResetShakes();
  void SetMultiShake(int32_t value);
  void SuspendShakes();
  void ResumeShakes();

  uint32_t current = 0;
  uint32_t next = 0;
  int32_t enabled = 1;
  int32_t activeChanger = -1;

 private:
  void RunUpdate();
  zokxVector<kxCmnCameraOperator*> operators_;
  int32_t slotFlags_[kOperatorSlots] = {};
  zokxVector<kxCmnCameraChanger*> changers_;
};
