#include "object/zoscplayer.h"

#include <cstring>
#include <new>

#include "memory/zoscmemory.h"
#include "object/zoscengine.h"
#include "object/zoscglobals.h"
#include "object/zoscgroup.h"
#include "object/zosclistener.h"

namespace {

// The rotation part of a matrix: translation and projection rows dropped.
zoscMat44 PlayerRotation(const zoscMat44& m) {
  zoscMat44 out;
  zoscMat44Identity(out);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) out.At(row, column) = m.At(row, column);
  }
  return out;
}

zoscListener* PlayerListener() {
  zoscObject* head = zoscEngine().lists[kZoscListListener];
  return head != nullptr ? dynamic_cast<zoscListener*>(head->FirstChild()) : nullptr;
}

uint32_t PlayerWord(const uint8_t* value, uint32_t valueSize, uint32_t index) {
  uint32_t word = 0;
  if (valueSize >= 4 * (index + 1)) std::memcpy(&word, value + 4 * index, 4);
  return word;
}

float PlayerFloat(const uint8_t* value, uint32_t valueSize, uint32_t index) {
  float word = 0.0f;
  if (valueSize >= 4 * (index + 1)) std::memcpy(&word, value + 4 * index, 4);
  return word;
}

}  // namespace

zoscPlayer::zoscPlayer() { zoscMat44Identity(relative_); }

zoscPlayer::~zoscPlayer() {
  zoscFree(limits_);
  zoscFree(switches_);
  zoscFree(history_);
}

zoscResult zoscPlayer::Bind(const zoscPlayerDesc* desc) {
  if (desc != nullptr) zoscObject::Bind(desc->header.name, Id(), nullptr, 0);
  const uint32_t count = desc != nullptr && desc->items != nullptr ? desc->itemCount : 0;
  if (count > 0x00FFFFFFu) return kZoscOutOfMemory;
  if (count != 0) {
    limits_ = static_cast<uint32_t*>(zoscAlloc(count * kZoscLimitWords * 4));
    if (limits_ == nullptr) return kZoscOutOfMemory;
    std::memset(limits_, 0, count * kZoscLimitWords * 4);
    for (uint32_t i = 0; i < count; ++i) {
      limits_[i * kZoscLimitWords + kZoscLimitVoices] = desc->items[i].a;
      limits_[i * kZoscLimitWords + kZoscLimitStealMode] = desc->items[i].b;
    }
    limitCount_ = count;
  }
  void* switches = zoscAlloc(sizeof(Switch) * kSwitches);
  void* history = zoscAlloc(sizeof(HistoryRecord) * kHistoryRecords);
  if (switches != nullptr) switches_ = new (switches) Switch[kSwitches];
  if (history != nullptr) history_ = new (history) HistoryRecord[kHistoryRecords];
  if (switches_ == nullptr || history_ == nullptr) return kZoscOutOfMemory;
  return kZoscOk;
}

const uint32_t* zoscPlayer::LimitRecord(uint32_t index) const {
  return index < limitCount_ ? limits_ + index * kZoscLimitWords : nullptr;
}

uint32_t* zoscPlayer::RecordOf(const zoscVoice* voice) const {
  if (voice == nullptr) return nullptr;
  const uint32_t index = voice->GetPlayerLimitIndex();
  return index < limitCount_ ? limits_ + index * kZoscLimitWords : nullptr;
}

void zoscPlayer::Release() {
  KeyOffAll(0);
  stopRequested_ = true;
}

void zoscPlayer::SetPosition(float x, float y, float z) {
  const zoscVec3 next = zoscConvertVector(x, y, z);
  if (!explicitVelocity_ && hasPosition_) zoscVec3Sub(velocity_, next, position_);
  hasPosition_ = true;
  position_ = next;
  moved_ = true;
}

void zoscPlayer::SetVelocity(float x, float y, float z) {
  velocity_ = zoscConvertVector(x, y, z);
  explicitVelocity_ = true;
  moved_ = true;
}

void zoscPlayer::SetDirection(float x, float y, float z) {
  direction_ = zoscConvertVector(x, y, z);
  moved_ = true;
  directionSet_ = 1;
}

void zoscPlayer::SetUp(float x, float y, float z) {
  up_ = zoscConvertVector(x, y, z);
  moved_ = true;
}

void zoscPlayer::KeyOffAll(int32_t fadeMs) {
  keyOffPending_ = true;
  fadeMs_ = fadeMs;
}

void zoscPlayer::StopAll(int32_t fadeMs) {
  stopPending_ = true;
  fadeMs_ = fadeMs;
}

void zoscPlayer::SetPause(bool pause) {
  if (pause != paused_) bits_ |= 0x10000u;
  paused_ = pause;
}

void zoscPlayer::SetMute(bool mute) {
  if (mute != muted_) bits_ |= 0x20000u;
  muted_ = mute;
}

void zoscPlayer::SetParam(uint32_t kind, float value) {
  if (value != params_[kind]) bits_ |= 1u << kind;
  params_[kind] = value;
}

bool zoscPlayer::GetFlag(uint32_t kind) const {
  if (kind == 16) return paused_;
  if (kind == 17) return muted_;
  return false;
}

void zoscPlayer::SetFreeze(bool freeze) {
  if (frozen_ && !freeze) moved_ = true;
  frozen_ = freeze;
}

void zoscPlayer::SetCallback(zoscMarkerCallback callback, void* user) {
  callback_ = callback;
  user_ = user;
}

void zoscPlayer::Relay(void* owner, uint32_t first, uint32_t second, uint32_t third) {
  const auto* player = static_cast<const zoscPlayer*>(owner);
  if (player != nullptr && player->callback_ != nullptr) player->callback_(player->user_, first, second, third);
}

zoscResult zoscPlayer::SetSwitch(uint32_t id, int32_t value) {
  if (switches_ == nullptr) return kZoscInvalidHandle;
  for (uint32_t i = 0; i < switchCount_; ++i) {
    if (switches_[i].id == id) {
      switches_[i].value = value;
      return kZoscOk;
    }
  }
  if (switchCount_ >= kSwitches) return kZoscTableFull;
  switches_[switchCount_++] = {id, value};
  return kZoscOk;
}

zoscResult zoscPlayer::GetSwitch(int32_t* out, uint32_t id) const {
  if (switches_ == nullptr) return kZoscAlreadyPresent;
  for (uint32_t i = 0; i < switchCount_; ++i) {
    if (switches_[i].id != id) continue;
    if (out != nullptr) *out = switches_[i].value;
    return kZoscOk;
  }
  return kZoscOutOfRange;
}

void zoscPlayer::GetPolar(float* distance, float* azimuth, float* elevation) const {
  if (distance != nullptr) *distance = distance_;
  if (azimuth != nullptr) *azimuth = azimuth_;
  if (elevation != nullptr) *elevation = elevation_;
}

zoscPlayer::HistoryRecord* zoscPlayer::FindHistory(uint32_t bankId, uint32_t toneIndex) const {
  if (history_ == nullptr) return nullptr;
  for (uint32_t i = 0; i < historyCount_; ++i) {
    if (history_[i].bankId == bankId && history_[i].toneIndex == toneIndex) return &history_[i];
  }
  return nullptr;
}

void zoscPlayer::PrepareHistory(uint32_t bankId, uint32_t toneIndex) {
  if (history_ == nullptr || FindHistory(bankId, toneIndex) != nullptr) return;
  if (historyCount_ < kHistoryRecords) {
    history_[historyCount_++] = {bankId, toneIndex, {}};
    return;
  }
  history_[historyNext_] = {bankId, toneIndex, {}};
  historyNext_ = (historyNext_ + 1) % kHistoryRecords;
}

bool zoscPlayer::IsInHistory(uint32_t bankId, uint32_t toneIndex, uint32_t bit) const {
  const HistoryRecord* record = FindHistory(bankId, toneIndex);
  if (record == nullptr) return true;
  return bit < 8 && record->flags[bit] != 0;
}

zoscResult zoscPlayer::SetHistory(uint32_t bankId, uint32_t toneIndex, uint32_t bit, bool reset) {
  HistoryRecord* record = FindHistory(bankId, toneIndex);
  if (record == nullptr) return kZoscNotFound;
  if (reset) {
    std::memset(record->flags, 0, sizeof(record->flags));
  } else if (bit < 8) {
    record->flags[bit] = record->flags[bit] != 0 ? 0 : 1;
  }
  return kZoscOk;
}

bool zoscPlayer::CanStart(const zoscVoice* voice, uint32_t /*slot*/) const {
  const uint32_t* record = RecordOf(voice);
  return record == nullptr || zoscLimitCanStart(record, voice);
}

bool zoscPlayer::ShouldKill(const zoscVoice* voice, uint32_t /*slot*/) const {
  const uint32_t* record = RecordOf(voice);
  return record != nullptr && zoscLimitShouldKill(record, voice);
}

void zoscPlayer::AttachVoice(const zoscVoice* voice, uint32_t /*slot*/) {
  ++attached_;
  changed_ = true;
  if (uint32_t* record = RecordOf(voice); record != nullptr) ++record[kZoscLimitAttached];
}

void zoscPlayer::DetachVoice(const zoscVoice* voice, uint32_t /*slot*/) {
  // An unmatched detach must not keep a released player alive.
  if (attached_ > 0) --attached_;
  changed_ = true;
  if (uint32_t* record = RecordOf(voice); record != nullptr && record[kZoscLimitAttached] > 0) {
    --record[kZoscLimitAttached];
  }
}

void zoscPlayer::OnVoiceStarted(zoscVoice* voice) {
  if (voice == nullptr) return;
  voice->SetActr(actr_);
  voice->SetSgps(sgps_);
  if (callback_ != nullptr) voice->SetSmcbCallback(&zoscPlayer::Relay, this);
  if (uint32_t* record = RecordOf(voice); record != nullptr) zoscLimitVoiceStarted(record, voice);
}

void zoscPlayer::OnVoiceStopped(const zoscVoice* voice) {
  if (uint32_t* record = RecordOf(voice); record != nullptr) zoscLimitVoiceStopped(record, voice);
}

void zoscPlayer::ApplyPending(zoscVoice* voice, uint32_t /*slot*/) {
  if (voice == nullptr) return;
  if (stopNow_) {
    voice->Stop(fadeMs_, 0);
  } else if (keyOffNow_) {
    voice->KeyOff(fadeMs_, 0);
  }
}

zoscResult zoscPlayer::Update() {
  for (uint32_t i = 0; i < limitCount_; ++i) {
    uint32_t& left = limits_[i * kZoscLimitWords + kZoscLimitHoldOffLeft];
    if (left > 0) --left;
  }
  valid3d_ = false;
  const zoscListener* listener = PlayerListener();
  if (listener != nullptr && !frozen_ && (moved_ || listener->IsChanged())) {
    zoscMat44 frame;
    zoscVec3 target;
    zoscVec3Add(target, position_, direction_);
    zoscMat44LookAt(frame, position_, target, up_);
    zoscMat44 frameRotation = PlayerRotation(frame);
    zoscMat44 transposed;
    zoscMat44Transpose(transposed, frameRotation);
    zoscMat44Multiply(relative_, PlayerRotation(*listener->GetViewMatrix()), transposed);
    zoscSourceState source;
    source.position = position_;
    source.velocity = velocity_;
    source.direction = direction_;
    source.directionSet = directionSet_ != 0;
    zoscSourceParams params;
    if (listener->ComputeSource(source, &params) == kZoscOk && params.valid != 0) {
      azimuth_ = params.azimuth;
      elevation_ = params.elevation;
      distance_ = params.distance;
      radialSpeed_ = params.radialSpeed;
      coneAngle_ = params.coneAngle;
      valid3d_ = true;
    }
    moved_ = false;
    changed_ = true;
  }
  keyOffNow_ = keyOffPending_;
  stopNow_ = stopPending_;
  previousBits_ = bits_;
  bits_ = 0;
  keyOffPending_ = false;
  stopPending_ = false;
  return kZoscOk;
}

zoscResult zoscPlayer::OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) {
  const auto word = [&](uint32_t i) { return PlayerWord(value, valueSize, i); };
  const auto number = [&](uint32_t i) { return PlayerFloat(value, valueSize, i); };
  switch (code) {
    case zoscFourCC("rele"): Release(); return kZoscOk;
    case zoscFourCC("sevt"):
    case zoscFourCC("sevf"):
    case zoscFourCC("sevu"): return kZoscOk;
    case zoscFourCC("pos "): SetPosition(number(0), number(1), number(2)); return kZoscOk;
    case zoscFourCC("velo"): SetVelocity(number(0), number(1), number(2)); return kZoscOk;
    case zoscFourCC("dir "): SetDirection(number(0), number(1), number(2)); return kZoscOk;
    case zoscFourCC("up  "): SetUp(number(0), number(1), number(2)); return kZoscOk;
    case zoscFourCC("kyof"): KeyOffAll(static_cast<int32_t>(word(0))); return kZoscOk;
    case zoscFourCC("stop"): StopAll(static_cast<int32_t>(word(0))); return kZoscOk;
    case zoscFourCC("paus"): SetPause(word(0) != 0); return kZoscOk;
    case zoscFourCC("mute"): SetMute(word(0) != 0); return kZoscOk;
    case zoscFourCC("volu"): SetVolume(number(0)); return kZoscOk;
    case zoscFourCC("pan "): SetPan(number(0)); return kZoscOk;
    case zoscFourCC("pitc"): SetPitch(number(0)); return kZoscOk;
    case zoscFourCC("lpfi"): SetLowPass(number(0)); return kZoscOk;
    case zoscFourCC("hpfi"): SetHighPass(number(0)); return kZoscOk;
    case zoscFourCC("sfrz"): SetFreeze(word(0) != 0); return kZoscOk;
    case zoscFourCC("smcb"): {
      zoscMarkerCallback callback = nullptr;
      void* user = nullptr;
      if (valueSize >= sizeof(callback)) std::memcpy(&callback, value, sizeof(callback));
      if (valueSize >= sizeof(callback) + sizeof(user)) std::memcpy(&user, value + sizeof(callback), sizeof(user));
      SetCallback(callback, user);
      return kZoscOk;
    }
    case zoscFourCC("actr"): SetActr(static_cast<int32_t>(word(0))); return kZoscOk;
    case zoscFourCC("styp"): SetStyp(static_cast<int32_t>(word(0))); return kZoscOk;
    case zoscFourCC("sgps"): SetSgps(static_cast<int32_t>(word(0))); return kZoscOk;
    case zoscFourCC("sswt"): return SetSwitch(word(0), static_cast<int32_t>(word(1)));
    default: return zoscObject::OnCommand(code, value, valueSize);
  }
}

zoscResult zoscPlayer::GetInfo(void* out) {
  if (out == nullptr) return kZoscNullPointer;
  auto* info = static_cast<zoscPlayerInfo*>(out);
  info->position = position_;
  info->velocity = velocity_;
  info->direction = direction_;
  info->attachedVoices = attached_;
  info->id = Id();
  info->distance = distance_;
  info->azimuth = azimuth_;
  info->radialSpeed = radialSpeed_;
  info->elevation = elevation_;
  info->coneAngle = coneAngle_;
  info->notFinished = IsFinished() ? 0 : 1;
  info->muted = muted_ ? 1 : 0;
  changed_ = false;
  return kZoscOk;
}

zoscResult zoscMakePlayer(const zoscPlayerDesc* desc, zoscPlayer** out) {
  if (out == nullptr) return kZoscNullPointer;
  *out = nullptr;
  auto* player = zoscNew<zoscPlayer>();
  if (player == nullptr) return kZoscOutOfMemory;
  if (const zoscResult bound = player->Bind(desc); bound != kZoscOk) {
    zoscDestroyObject(player);
    return bound;
  }
  player->SetId(zoscNextPlayerId());
  if (const zoscResult linked = zoscLinkLater(kZoscListPlayers, player); linked != kZoscOk) {
    zoscDestroyObject(player);
    return linked;
  }
  *out = player;
  return kZoscOk;
}
