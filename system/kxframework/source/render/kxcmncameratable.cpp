#include "render/kxcmncameratable.h"

#include "kxcmncameraoperator.h"

KX_IMPLEMENT_ROOT_TYPEINFO(kxCmnCameraChanger, "kxCmnCameraChanger");

namespace {

void DeleteOperator(kxCmnCameraOperator* op) {
  op->PushHeap();
  // The operator's own heap is current while it is freed.
  zokxDestroy(op);
  PopHeapId();
}

void DeleteChangerObject(kxCmnCameraChanger* changer) { zokxDestroy(changer); }

}  // namespace

kxCmnCameraTable::kxCmnCameraTable() : operators_(kOperatorSlots, nullptr), changers_(kChangerSlots, nullptr) {}

kxCmnCameraTable::~kxCmnCameraTable() = default;

kxCmnCamera* kxCmnCameraTable::GetCameraAt(uint32_t slot) const {
  kxCmnCameraOperator* op = operators_[slot];
  return op != nullptr ? &op->GetCamera() : nullptr;
}

void kxCmnCameraTable::Delete(uint32_t slot) {
  kxCmnCameraOperator* op = operators_[slot];
  if (op == nullptr) return;
  op->OnRemove(slot);
  DeleteOperator(op);
  operators_[slot] = nullptr;
  if (slot == current) current = 0;
  if (slot == next) next = 0;
}

void kxCmnCameraTable::DeleteAll() {
  for (kxCmnCameraOperator*& op : operators_) {
    if (op == nullptr) continue;
    DeleteOperator(op);
    op = nullptr;
  }
  current = next = 0;
}

void kxCmnCameraTable::ReleaseAll() {
  for (uint32_t i = 0; i < kOperatorSlots; ++i) {
    if (operators_[i] != nullptr) operators_[i]->OnRemove(i);
  }
  current = next = 0;
}

kxCmnCameraOperator* kxCmnCameraTable::Release(uint32_t slot) {
  kxCmnCameraOperator* op = operators_[slot];
  if (op != nullptr) op->OnRemove(slot);
  return op;
}

kxCmnCameraChanger* kxCmnCameraTable::GetActiveChanger() const {
  return activeChanger < 0 ? nullptr : changers_[static_cast<uint32_t>(activeChanger)];
}

void kxCmnCameraTable::DeleteChanger(uint32_t slot) {
  kxCmnCameraChanger* changer = changers_[slot];
  if (changer == nullptr) return;
  changer->OnRemove(slot);
  DeleteChangerObject(changer);
  changers_[slot] = nullptr;
  if (static_cast<int32_t>(slot) == activeChanger) {
    next = current;
    activeChanger = -1;
  }
}

void kxCmnCameraTable::DeleteAllChangers() {
  for (kxCmnCameraChanger*& changer : changers_) {
    if (changer == nullptr) continue;
    DeleteChangerObject(changer);
    changer = nullptr;
  }
  next = current;
  activeChanger = -1;
}

void kxCmnCameraTable::Switch(int32_t changer, uint32_t slot) {
  activeChanger = changer;
  next = slot;
  kxCmnCameraOperator* op = operators_[slot];
  if (op != nullptr) op->OnSwitchedTo(current, operators_[current]);
}

void kxCmnCameraTable::SwitchNow(int32_t changer, uint32_t slot) {
  Switch(changer, slot);
  RunUpdate();
}

void kxCmnCameraTable::Update() {
  if (enabled == 0) return;
  RunUpdate();
}

void kxCmnCameraTable::RunUpdate() {
  if (current != next) {
    kxCmnCameraOperator* fromOp = operators_[current];
    kxCmnCameraOperator* toOp = operators_[next];
    if (fromOp != nullptr) fromOp->OnLeave();
    kxCmnCameraChanger* changer = GetActiveChanger();
    if (changer != nullptr) {
      changer->from = fromOp;
      changer->to = toOp;
      changer->OnBegin();
    }
    current = next;
  }
  if (kxCmnCameraChanger* changer = GetActiveChanger()) {
    if (changer->IsFinished()) {
      changer->from = nullptr;
      changer->to = nullptr;
      changer->OnEnd();
      activeChanger = -1;
      if (operators_[current] != nullptr) operators_[current]->OnChangeEnd();
    } else {
      changer->Update();
    }
  }
  if (kxCmnCameraOperator* op = operators_[current]) {
    op->UpdateCamera();
    op->UpdateTransition();
    op->UpdateShake();
    op->OnAfterUpdate();
  }
}

void kxCmnCameraTable::Reset() {
  enabled = 1;
  current = next = 0;
  activeChanger = -1;
}

void kxCmnCameraTable::ResetAll() {
  for (kxCmnCameraOperator* op : operators_) {
    if (op != nullptr) op->Reset();
  }
  current = next = 0;
}

void kxCmnCameraTable::Shake(const zokxVector3& amplitude, uint32_t duration, float decay, int32_t keepTarget) {
  if (kxCmnCameraOperator* op = operators_[current]) op->AddShake(amplitude, duration, decay, keepTarget);
}

void kxCmnCameraTable::ClearShake() {
  if (kxCmnCameraOperator* op = operators_[current]) op->AddShake(zokxVector3(0.0f, 0.0f, 0.0f), 0, 0.0f, 0);
}

void kxCmnCameraTable::ResetShakes() {
  for (kxCmnCameraOperator* op : operators_) {
    if (op != nullptr) op->ResetShake();
  }
}

void kxCmnCameraTable::SetMultiShake(int32_t value) {
  for (kxCmnCameraOperator* op : operators_) {
    if (op != nullptr) op->multiShake = value;
  }
}

void kxCmnCameraTable::SuspendShakes() {
  for (kxCmnCameraOperator* op : operators_) {
    if (op != nullptr) op->shakeSuspended = 1;
  }
}

void kxCmnCameraTable::ResumeShakes() {
  for (kxCmnCameraOperator* op : operators_) {
    if (op != nullptr) op->shakeSuspended = 0;
  }
}
