#include "api/zoschandle.h"

#include <cstring>

#include "config/zoscbank.h"
#include "object/zoscengine.h"
#include "object/zoscplayer.h"

bool zoscHandle::BoundInCurrentRun() const { return target_ != nullptr && zoscIsCurrentRun(generation_); }

bool zoscHandle::IsValid() const {
  if (magic_ != kMagic) return false;
  const zoscEngineState& engine = zoscEngine();
  if (!engine.coreRunning.load(std::memory_order_acquire)) return false;
  if (generation_ != engine.generation.load(std::memory_order_acquire)) return false;
  if (dead_ || target_ == nullptr) return false;
  return !target_->IsFinished();
}

zoscHandle::zoscHandle(const zoscHandle& other) {
  if (other.BoundInCurrentRun()) {
    target_ = other.target_;
    generation_ = zoscEngine().generation.load(std::memory_order_acquire);
    target_->AddReference();
  }
}

zoscHandle& zoscHandle::operator=(const zoscHandle& other) {
  Assign(other);
  return *this;
}

zoscHandle::~zoscHandle() { Reset(); }

void zoscHandle::Assign(const zoscHandle& other) {
  if (&other == this) return;
  const zoscEngineState& engine = zoscEngine();
  const uint32_t current = engine.generation.load(std::memory_order_acquire);
  if (other.BoundInCurrentRun()) {
    if (magic_ != kMagic) return;
    // The new reference is taken before the old one goes, so that rebinding
    // to the same object never lets its count touch 0.
    other.target_->AddReference();
    if (generation_ == current) {
      if (target_ != nullptr && engine.coreRunning.load(std::memory_order_acquire)) target_->DropReference();
    } else {
      generation_ = current;
    }
    target_ = other.target_;
    dead_ = false;
    return;
  }
  // No target to take (or only one of an earlier run, which must not be
  // touched): this handle ends unbound.
  if (target_ != nullptr && engine.coreRunning.load(std::memory_order_acquire) && generation_ == current) {
    target_->DropReference();
  }
  target_ = nullptr;
  dead_ = false;
}

zoscResult zoscHandle::Assign(zoscObject* object) {
  if (magic_ != kMagic) return kZoscNotAHandle;
  const zoscEngineState& engine = zoscEngine();
  const uint32_t current = engine.generation.load(std::memory_order_acquire);
  if (object != nullptr) object->AddReference();
  if (generation_ == current) {
    if (target_ != nullptr && engine.coreRunning.load(std::memory_order_acquire)) target_->DropReference();
  } else {
    generation_ = current;
  }
  target_ = object;
  dead_ = false;
  return kZoscOk;
}

zoscResult zoscHandle::Adopt(zoscObject* object) {
  const zoscResult bound = Assign(object);
  if (object != nullptr) object->DropReference();
  return bound;
}

void zoscHandle::Reset() {
  if (BoundInCurrentRun()) target_->DropReference();
  target_ = nullptr;
  dead_ = false;
}

bool zoscHandle::IsDead() const {
  if (target_ == nullptr || !zoscIsCurrentRun(generation_)) return true;
  return target_->IsFinished();
}

bool zoscHandle::IsInvalid() const { return !IsValid(); }

// A target of an earlier run no longer exists: name and id read as absent.
const char* zoscHandle::GetName() const {
  if (!BoundInCurrentRun() || target_->IsFinished()) return nullptr;
  return target_->Name();
}

int32_t zoscHandle::GetId() const { return BoundInCurrentRun() ? target_->Id() : 0; }

zoscResult zoscHandle::GetPlayPosition(uint32_t* milliseconds) const {
  if (!IsValid()) {
    if (milliseconds != nullptr) *milliseconds = 0;
    return kZoscInvalidHandle;
  }
  if (milliseconds == nullptr) return kZoscNullPointer;
  return target_->GetPositionMs(milliseconds);
}

bool zoscHandle::HasEnded() const { return !IsValid() || target_->HasEnded(); }
bool zoscHandle::IsPaused() const { return IsValid() && target_->IsPaused(); }
bool zoscHandle::IsPlaying() const { return IsValid() && target_->IsPlaying(); }

zoscResult zoscHandle::SetPitch(float pitch) {
  return IsValid() ? zoscPostFloat(target_, zoscFourCC("pitc"), pitch) : kZoscInvalidHandle;
}

zoscResult zoscHandle::SetPan(float pan) {
  return IsValid() ? zoscPostFloat(target_, zoscFourCC("pan "), pan) : kZoscInvalidHandle;
}

zoscResult zoscHandle::SetLowPass(float value) {
  return IsValid() ? zoscPostFloat(target_, zoscFourCC("lpfi"), value) : kZoscInvalidHandle;
}

zoscResult zoscHandle::SetPostGain(float db) {
  return IsValid() ? zoscPostFloat(target_, zoscFourCC("pstg"), db) : kZoscInvalidHandle;
}

zoscResult zoscHandle::SetVolumeDb(float db, int fadeMs) {
  if (!IsValid()) return kZoscInvalidHandle;
  uint32_t level = 0;
  std::memcpy(&level, &db, 4);
  return zoscPostTwo(target_, zoscFourCC("volu"), level, static_cast<uint32_t>(fadeMs));
}

zoscResult zoscHandle::SetPaused(bool paused) {
  return IsValid() ? zoscPostInt(target_, zoscFourCC("paus"), paused ? 1 : 0) : kZoscInvalidHandle;
}

zoscResult zoscHandle::KeyOff(uint32_t fadeMs, uint32_t curve) {
  return IsValid() ? zoscPostTwo(target_, zoscFourCC("kyof"), fadeMs, curve) : kZoscInvalidHandle;
}

zoscResult zoscHandle::Stop(uint32_t fadeMs) {
  return IsValid() ? zoscPostTwo(target_, zoscFourCC("stop"), fadeMs, 0) : kZoscInvalidHandle;
}

zoscResult zoscHandle::SetVelocity(float x, float y, float z) {
  return IsValid() ? zoscPostVector(target_, zoscFourCC("velo"), x, y, z) : kZoscInvalidHandle;
}

zoscResult zoscHandle::SetPosition(float x, float y, float z) {
  return IsValid() ? zoscPostVector(target_, zoscFourCC("pos "), x, y, z) : kZoscInvalidHandle;
}

zoscResult zoscHandle::SetUp(float x, float y, float z) {
  return IsValid() ? zoscPostVector(target_, zoscFourCC("up  "), x, y, z) : kZoscInvalidHandle;
}

zoscResult zoscHandle::SetTarget(float x, float y, float z) {
  return IsValid() ? zoscPostVector(target_, zoscFourCC("targ"), x, y, z) : kZoscInvalidHandle;
}

zoscResult zoscHandle::Release() {
  if (!IsValid()) return kZoscOk;
  const zoscResult posted = zoscPostCommand(target_, zoscFourCC("rele"), nullptr, 0);
  if (posted == kZoscOk) dead_ = true;
  return posted;
}

zoscResult zoscHandle::Play(uint32_t cue, zoscHandle* voiceOut) {
  if (voiceOut != nullptr) voiceOut->Reset();
  if (!IsValid()) return kZoscInvalidHandle;
  auto* bank = dynamic_cast<zoscBank*>(target_);
  if (bank == nullptr) return kZoscRefused;
  zoscVoice* voice = nullptr;
  if (const zoscResult made = bank->PlayByIndex(cue, &voice, 0); made != kZoscOk) return made;
  if (voiceOut != nullptr) return voiceOut->Adopt(voice);
  voice->DropReference();
  return kZoscOk;
}

zoscResult zoscHandle::Play3D(int32_t bankId, uint32_t cue, zoscHandle* voiceOut) {
  if (voiceOut != nullptr) voiceOut->Reset();
  if (!IsValid()) return kZoscInvalidHandle;
  if (dynamic_cast<zoscPlayer*>(target_) == nullptr) return kZoscRefused;
  auto* bank = dynamic_cast<zoscBank*>(zoscFindById(kZoscListBanks, bankId));
  if (bank == nullptr) return kZoscNotFound;
  zoscVoice* voice = nullptr;
  if (const zoscResult made = bank->PlayByIndex(cue, &voice, 1); made != kZoscOk) return made;
  const zoscResult attached = zoscPostPointer(voice, zoscFourCC("aply"), target_, true);
  if (voiceOut != nullptr) return voiceOut->Adopt(voice);
  voice->DropReference();
  return attached;
}
