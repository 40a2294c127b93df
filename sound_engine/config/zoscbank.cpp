#include "config/zoscbank.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "memory/zoscmemory.h"
#include "mixer/zoscsoundformat.h"
#include "object/zosccontainervoice.h"
#include "object/zoscengine.h"
#include "object/zoscglobals.h"
#include "config/zosctonevoice.h"

namespace {

// The tone kind the bank asks its reader for.
constexpr uint32_t kBankItemKind = 11;

uint32_t BankWord(const uint8_t* value, uint32_t size, uint32_t index) {
  uint32_t word = 0;
  if (value != nullptr && size >= (index + 1) * 4) std::memcpy(&word, value + index * 4, 4);
  return word;
}

float BankFloat(const uint8_t* value, uint32_t size, uint32_t index) {
  float number = 0.0f;
  if (value != nullptr && size >= (index + 1) * 4) std::memcpy(&number, value + index * 4, 4);
  return number;
}

bool BankIsVersion2(const void* image, uint32_t size) {
  if (image == nullptr || size < 8) return false;
  const auto* bytes = static_cast<const uint8_t*>(image);
  uint32_t word = 0;
  std::memcpy(&word, bytes + 4, 4);
  return bytes[1] == 2 && bytes[2] == 1 && bytes[3] == 0 && word == 0;
}

uint32_t BankTicks(uint32_t ms) {
  const uint32_t period = zoscGetPeriodMicroseconds();
  if (period == 0) return 0;
  return static_cast<uint32_t>(static_cast<float>(ms) * 1000.0f / static_cast<float>(period));
}

// The record a user value or marker query reads: a container's first entry.
const zoscToneDesc* BankFirstEntryRecord(zoscBankReader* reader, const zoscToneDesc* record, bool randomToo) {
  if (record == nullptr || record->typeData == nullptr) return record;
  const bool sequence = record->type == kZoscToneSequence;
  const bool random = record->type == kZoscToneRandom;
  if (!sequence && !(randomToo && random)) return record;
  const auto* list = static_cast<const zoscToneContainer*>(record->typeData);
  if (list->words[0] == 0 || list->entries == nullptr) return record;
  const uint32_t tone = sequence ? static_cast<const zoscToneSequenceEntry*>(list->entries)[0].toneIndex
                                 : static_cast<const zoscToneRandomEntry*>(list->entries)[0].toneIndex;
  zoscToneDesc* first = nullptr;
  return reader->GetTone(tone, &first) == kZoscOk ? first : record;
}

}  // namespace

zoscBank::zoscBank(bool version2) : version2_(version2) {
  if (version2) {
    reader_ = new (readerStorage_) zoscBankV2();
  } else {
    reader_ = new (readerStorage_) zoscBankV3();
  }
}

zoscBank::~zoscBank() {
  FreeArrays();
  if (reader_ != nullptr) reader_->~zoscBankReader();
  reader_ = nullptr;
}

void zoscBank::FreeArrays() {
  zoscFree(playingCounts_);
  zoscFree(holdOff_);
  zoscFree(remap_);
  zoscFree(records_);
  playingCounts_ = nullptr;
  holdOff_ = nullptr;
  remap_ = nullptr;
  records_ = nullptr;
  slots_ = 0;
}

zoscResult zoscBank::Load(const void* image, uint32_t size) {
  const zoscResult loaded = reader_->Load(image, size, nullptr, 0, false, nullptr, 0);
  if (loaded != kZoscOk) return loaded;
  zoscObject::Bind(reader_->GetName(), static_cast<int32_t>(reader_->GetBankId()), nullptr, 0);
  toneCount_ = reader_->GetToneCount();
  bankSize_ = reader_->GetSize();
  // A version-2 bank answers twice its tone count of indexes.
  slots_ = version2_ ? toneCount_ * 2 : toneCount_;
  if (slots_ > 0) {
    playingCounts_ = static_cast<uint32_t*>(zoscAlloc(sizeof(uint32_t) * slots_));
    holdOff_ = static_cast<uint32_t*>(zoscAlloc(sizeof(uint32_t) * slots_));
    records_ = static_cast<zoscToneDesc**>(zoscAlloc(sizeof(zoscToneDesc*) * slots_));
    if (playingCounts_ == nullptr || holdOff_ == nullptr || records_ == nullptr) {
      FreeArrays();
      return kZoscOutOfMemory;
    }
    std::memset(playingCounts_, 0, sizeof(uint32_t) * slots_);
    std::memset(holdOff_, 0, sizeof(uint32_t) * slots_);
    std::memset(records_, 0, sizeof(zoscToneDesc*) * slots_);
  }
  return kZoscOk;
}

zoscResult zoscBank::Update() {
  keyOffLatched_ = keyOffRequest_;
  stopLatched_ = stopRequest_;
  keyOffRequest_ = false;
  stopRequest_ = false;
  for (uint32_t i = 0; i < slots_; ++i) {
    if (holdOff_[i] != 0) --holdOff_[i];
  }
  changedBits_ = 0;
  if (released_ && !finished_ && users_ == 0 && pending_.load(std::memory_order_acquire) == 0) {
    reader_->Unload();
    FreeArrays();
    zoscEngineState& engine = zoscEngine();
    engine.bankMemory -= std::min<uint64_t>(engine.bankMemory, bankSize_);
    finished_ = true;
  }
  return kZoscOk;
}

void zoscBank::Release() {
  KeyOffAll(0);
  released_ = true;
}

zoscResult zoscBank::OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) {
  const auto word = [&](uint32_t i) { return BankWord(value, valueSize, i); };
  switch (code) {
    case zoscFourCC("rele"): Release(); return kZoscOk;
    case zoscFourCC("kyof"): KeyOffAll(static_cast<int32_t>(word(0))); return kZoscOk;
    case zoscFourCC("stop"): StopAll(static_cast<int32_t>(word(0))); return kZoscOk;
    case zoscFourCC("paus"): SetPause(word(0) != 0); return kZoscOk;
    case zoscFourCC("mute"): SetMute(word(0) != 0); return kZoscOk;
    case zoscFourCC("volu"):
      // The bank's volume contribution changes only through SetVolume.
      return kZoscOk;
    case zoscFourCC("pan "): SetPan(BankFloat(value, valueSize, 0)); return kZoscOk;
    case zoscFourCC("pitc"): SetPitch(BankFloat(value, valueSize, 0)); return kZoscOk;
    case zoscFourCC("lpfi"): SetLowPass(BankFloat(value, valueSize, 0)); return kZoscOk;
    case zoscFourCC("hpfi"): SetHighPass(BankFloat(value, valueSize, 0)); return kZoscOk;
    case zoscFourCC("stif"): return SetToneFloat(word(0), word(1), word(2), BankFloat(value, valueSize, 3));
    case zoscFourCC("stiu"): return SetToneInt(word(0), word(1), word(2), word(3));
    case zoscFourCC("stib"): return SetToneByte(word(0), word(1), word(2), valueSize >= 13 ? value[12] : 0);
    case zoscFourCC("stix"): return SetToneRemap(word(0), word(1));
    case zoscFourCC("rtix"): return ResetToneRemap();
    default: return zoscObject::OnCommand(code, value, valueSize);
  }
}

zoscResult zoscBank::GetInfo(void* out) {
  if (out == nullptr) return kZoscNullPointer;
  auto* info = static_cast<zoscBankInfo*>(out);
  info->toneCount = toneCount_;
  info->playing = playing_;
  zoscConfigProperties properties;
  if (reader_->GetProperties(&properties) == kZoscOk) {
    info->projectNumbers[0] = properties.firstNumber;
    info->projectNumbers[1] = properties.secondNumber;
    std::memset(info->project, 0, sizeof(info->project));
    if (properties.firstString != nullptr) std::strncpy(info->project, properties.firstString, 31);
  }
  info->bankId = static_cast<uint32_t>(Id());
  info->size = bankSize_;
  changed_ = false;
  return kZoscOk;
}

void zoscBank::KeyOffAll(int32_t fadeMs) {
  keyOffRequest_ = true;
  allFadeMs_ = fadeMs;
}

void zoscBank::StopAll(int32_t fadeMs) {
  stopRequest_ = true;
  allFadeMs_ = fadeMs;
}

void zoscBank::SetPause(bool pause) {
  if (pause == paused_) return;
  paused_ = pause;
  changedBits_ |= 0x10000;
}

void zoscBank::SetMute(bool mute) {
  if (mute == muted_) return;
  muted_ = mute;
  changedBits_ |= 0x20000;
}

void zoscBank::SetParam(uint32_t index, float value) {
  if (index >= 5 || !(value < params_[index] || value > params_[index])) return;
  params_[index] = value;
  changedBits_ |= 1u << index;
}

bool zoscBank::GetFlag(uint32_t kind) const {
  if (kind == 16) return paused_;
  if (kind == 17) return muted_;
  return false;
}

zoscResult zoscBank::GetPlayingCount(uint32_t* out) const {
  if (out != nullptr) *out = playing_;
  return kZoscOk;
}

const zoscToneDesc* zoscBank::RecordFor(int32_t tone) const {
  if (tone < 0 || static_cast<uint32_t>(tone) >= slots_ || records_ == nullptr) return nullptr;
  return records_[tone];
}

bool zoscBank::CanStart(const zoscVoice* voice, int32_t toneIndex) const {
  (void)voice;
  if (toneIndex == -1) return true;
  if (released_ || finished_) return false;
  const zoscToneDesc* record = RecordFor(toneIndex);
  if (record == nullptr) return true;
  if (holdOff_[toneIndex] != 0) return false;
  if (record->instanceLimit == 0 || playingCounts_[toneIndex] < record->instanceLimit) return true;
  return record->instanceStealMode == 0;
}

bool zoscBank::ShouldKill(const zoscVoice* voice, int32_t toneIndex) const {
  (void)voice;
  const zoscToneDesc* record = RecordFor(toneIndex);
  if (toneIndex == -1 || record == nullptr || record->instanceLimit == 0) return false;
  if (playingCounts_[toneIndex] <= record->instanceLimit) return false;
  return record->instanceStealMode == 0;
}

void zoscBank::OnVoiceJoined() {
  users_ += 1;
  int32_t pending = pending_.load(std::memory_order_acquire);
  while (pending > 0 && !pending_.compare_exchange_weak(pending, pending - 1, std::memory_order_acq_rel)) {
  }
}

void zoscBank::OnVoiceLeft() {
  if (users_ > 0) users_ -= 1;
}

void zoscBank::OnVoiceStarted(const zoscVoice* voice, int32_t toneIndex) {
  (void)voice;
  if (toneIndex == -1) return;
  playing_ += 1;
  const zoscToneDesc* record = RecordFor(toneIndex);
  if (record != nullptr) {
    playingCounts_[toneIndex] += 1;
    if (record->holdOffMs != 0 && playingCounts_[toneIndex] >= record->instanceLimit) {
      holdOff_[toneIndex] = BankTicks(record->holdOffMs);
    }
  }
  changed_ = true;
}

void zoscBank::OnVoiceStopped(const zoscVoice* voice, int32_t toneIndex) {
  (void)voice;
  if (toneIndex == -1) return;
  if (playing_ > 0) playing_ -= 1;
  if (RecordFor(toneIndex) != nullptr && playingCounts_[toneIndex] > 0) playingCounts_[toneIndex] -= 1;
  changed_ = true;
}

void zoscBank::OnVoiceUpdate(zoscVoice* voice, int32_t toneIndex) {
  if (voice == nullptr) return;
  if (released_) {
    voice->Stop(0, 0);
    return;
  }
  if (toneIndex == -1) return;
  if (stopLatched_) {
    voice->Stop(allFadeMs_, 0);
  } else if (keyOffLatched_) {
    voice->KeyOff(allFadeMs_, 0);
  }
}

uint32_t zoscBank::MapTone(uint32_t tone) const { return remap_ != nullptr && tone < toneCount_ ? remap_[tone] : tone; }

zoscResult zoscBank::CreateVoice(uint32_t tone, zoscVoice** out, const zoscPlayRequest* request) {
  pending_.fetch_add(1, std::memory_order_acq_rel);
  if (out != nullptr) *out = nullptr;
  const auto fail = [&](zoscResult result) {
    pending_.fetch_sub(1, std::memory_order_acq_rel);
    return result;
  };
  if (released_ || finished_) return fail(kZoscInvalidHandle);
  const uint32_t mapped = MapTone(tone);
  zoscToneDesc* record = nullptr;
  if (const zoscResult got = reader_->GetTone(mapped, &record); got != kZoscOk) return fail(got);
  if (record == nullptr || mapped >= slots_) return fail(kZoscNotFound);
  records_[mapped] = record;
  record->owningBank = static_cast<zoscToneOwner*>(this);
  const uint32_t kind = request != nullptr ? request->kind : 0;
  const uint32_t flags = request != nullptr ? request->flags : 0;
  zoscVoice* voice = nullptr;
  zoscResult made = kZoscOk;
  switch (kind) {
    case 0: made = zoscMakeToneRecordVoice(record, flags, &voice); break;
    case 1:
      if (request->data == nullptr || request->dataSize == 0) return fail(kZoscBankNoData);
      made = zoscMakeMemoryVoice(request->data, request->dataSize, record, &voice);
      if (made == kZoscOk) zoscEnterVoice(voice, flags);
      break;
    case 2:
      made = zoscMakeFileVoice(request->path, request->toneName, request->offset, record, &voice);
      if (made == kZoscOk) zoscEnterVoice(voice, flags);
      break;
    default: made = kZoscOutOfRange; break;
  }
  if (made != kZoscOk) return fail(made);
  if (out != nullptr) *out = voice;
  return kZoscOk;
}

zoscResult zoscBank::Play(uint32_t tone, const zoscPlayRequest& request, zoscVoice** out, bool prepare) {
  if (out != nullptr) *out = nullptr;
  if (released_) return kZoscInvalidHandle;
  zoscVoice* voice = nullptr;
  const zoscResult made = CreateVoice(tone, &voice, &request);
  if (made != kZoscOk) return made;
  if (prepare) {
    voice->Prepare();
  } else {
    voice->KeyOn(0, 0);
  }
  voice->Release();
  if (out != nullptr) {
    *out = voice;
  } else {
    voice->DropReference();
  }
  return kZoscOk;
}

zoscResult zoscBank::PlayByName(const char* name, zoscVoice** out, uint32_t flags) {
  int32_t index = -1;
  if (const zoscResult found = FindTone(name, &index); found != kZoscOk) return found;
  return PlayByIndex(static_cast<uint32_t>(index), out, flags);
}

zoscResult zoscBank::PlayByIndex(uint32_t tone, zoscVoice** out, uint32_t flags) {
  zoscPlayRequest request;
  request.flags = flags;
  return Play(tone, request, out, false);
}

zoscResult zoscBank::PlayMemory(uint32_t tone, const void* data, uint32_t size, zoscVoice** out, uint32_t flags) {
  zoscPlayRequest request;
  request.kind = 1;
  request.data = data;
  request.dataSize = size;
  request.flags = flags;
  return Play(tone, request, out, false);
}

zoscResult zoscBank::PlayStream(uint32_t tone, const char* path, const char* toneName, uint32_t offset, zoscVoice** out,
                                uint32_t flags) {
  zoscPlayRequest request;
  request.kind = 2;
  request.path = path;
  request.toneName = toneName;
  request.offset = offset;
  request.flags = flags;
  return Play(tone, request, out, false);
}

zoscResult zoscBank::PrepareByName(const char* name, zoscVoice** out) {
  int32_t index = -1;
  if (const zoscResult found = FindTone(name, &index); found != kZoscOk) return found;
  return PrepareByIndex(static_cast<uint32_t>(index), out);
}

zoscResult zoscBank::PrepareByIndex(uint32_t tone, zoscVoice** out) { return Play(tone, zoscPlayRequest{}, out, true); }

zoscResult zoscBank::PrepareMemory(uint32_t tone, const void* data, uint32_t size, zoscVoice** out) {
  zoscPlayRequest request;
  request.kind = 1;
  request.data = data;
  request.dataSize = size;
  return Play(tone, request, out, true);
}

zoscResult zoscBank::PrepareStream(uint32_t tone, const char* path, const char* toneName, uint32_t offset,
                                   zoscVoice** out) {
  zoscPlayRequest request;
  request.kind = 2;
  request.path = path;
  request.toneName = toneName;
  request.offset = offset;
  return Play(tone, request, out, true);
}

zoscResult zoscBank::GetToneCount(uint32_t* out) const {
  if (out != nullptr) *out = toneCount_;
  return kZoscOk;
}

bool zoscBank::IsToneLooping(uint32_t tone) {
  const uint32_t mapped = MapTone(tone);
  if (!IsValidTone(mapped)) return false;
  zoscToneDesc* record = nullptr;
  if (reader_->GetTone(mapped, &record) != kZoscOk || record == nullptr || record->type != kZoscToneWaveform) {
    return false;
  }
  const auto* wave = static_cast<const zoscToneWaveform*>(record->typeData);
  if (wave == nullptr || wave->data == nullptr) return false;
  zoscSoundFormatInfo info{};
  if (zoscGetSoundFormatInfo(wave->data, wave->size, 0, &info) != kZoscOk) return false;
  return info.loopStart != info.loopEnd;
}

zoscResult zoscBank::GetToneUserInt(uint32_t tone, uint32_t which, int32_t* out) {
  const uint32_t mapped = MapTone(tone);
  if (!IsValidTone(mapped)) return kZoscNotFound;
  const bool narrow = zoscGetEngineValue() == 16;
  if (which > 7 || (which >= 4 && !narrow)) return kZoscOutOfRange;
  zoscToneDesc* record = nullptr;
  if (const zoscResult got = reader_->GetTone(mapped, &record); got != kZoscOk) return got;
  const zoscToneDesc* used = BankFirstEntryRecord(reader_, record, true);
  if (out == nullptr) return kZoscOk;
  if (narrow) {
    const uint32_t word = used->userWords[which & 3];
    *out = static_cast<int16_t>(which < 4 ? word & 0xffffu : word >> 16);
  } else {
    *out = static_cast<int32_t>(used->userWords[which]);
  }
  return kZoscOk;
}

zoscResult zoscBank::GetProperties(zoscConfigProperties* out) {
  if (reader_ == nullptr) return kZoscInvalidHandle;
  return reader_->GetProperties(out);
}

zoscResult zoscBank::GetToneName(uint32_t tone, const char** out) {
  if (!IsValidTone(tone)) return kZoscNotFound;
  zoscToneDesc* record = nullptr;
  if (const zoscResult got = reader_->GetTone(tone, &record); got != kZoscOk) return got;
  if (out != nullptr) *out = record->name;
  return kZoscOk;
}

zoscResult zoscBank::FindTone(const char* name, int32_t* out) { return reader_->FindTone(name, out); }

zoscResult zoscBank::GetMarkerPosition(uint32_t tone, const char* label, uint32_t* out) {
  const uint32_t mapped = MapTone(tone);
  if (!IsValidTone(mapped)) return kZoscNotFound;
  zoscToneDesc* record = nullptr;
  if (const zoscResult got = reader_->GetTone(mapped, &record); got != kZoscOk) return got;
  const zoscToneDesc* used = BankFirstEntryRecord(reader_, record, false);
  const zoscToneMarkers& markers = used->markers;
  if (label == nullptr || markers.markers == nullptr) return kZoscOk;
  const auto* table = static_cast<const uint8_t*>(markers.markers);
  const uint64_t tableBytes = markers.tableBytes;
  for (uint32_t i = 0; i < markers.count && (uint64_t{i} + 1) * 16 <= tableBytes; ++i) {
    uint32_t words[4];
    std::memcpy(words, table + size_t{i} * 16, 16);
    if (words[2] == 0) continue;  // a marker without a label
    const uint64_t at = uint64_t{i} * 16 + words[2];
    if (at >= tableBytes) continue;
    // The label compares in at most 31 bytes and never past the table.
    const auto* text = reinterpret_cast<const char*>(table + at);
    const size_t room = static_cast<size_t>(std::min<uint64_t>(tableBytes - at, kNameLength));
    if (std::strncmp(text, label, room) != 0) continue;
    if (room < kNameLength && std::strlen(label) > room) continue;
    if (out != nullptr) *out = words[1];
    return kZoscOk;
  }
  return kZoscOk;
}

zoscResult zoscBank::GetToneData(const char* name, const void** data, uint32_t* size) {
  int32_t index = -1;
  if (const zoscResult found = FindTone(name, &index); found != kZoscOk) return found;
  zoscToneDesc* record = nullptr;
  if (const zoscResult got = reader_->GetTone(static_cast<uint32_t>(index), &record); got != kZoscOk) return got;
  if (record->type != kZoscToneWaveform || record->typeData == nullptr) return kZoscRefused;
  const auto* wave = static_cast<const zoscToneWaveform*>(record->typeData);
  if (data != nullptr) *data = wave->data;
  if (size != nullptr) *size = wave->size;
  return kZoscOk;
}

uint32_t zoscBank::GetCount(uint32_t kind) const {
  (void)kind;
  return reader_->GetToneCount();
}

zoscResult zoscBank::GetItem(uint32_t kind, uint32_t index, zoscToneDesc** out) {
  (void)kind;
  return reader_->GetTone(index, out);
}

zoscResult zoscBank::FindIndex(uint32_t kind, const char* name, int32_t* out) {
  (void)kind;
  return reader_->FindTone(name, out);
}

uint32_t zoscBank::GetSize() const { return reader_->GetSize(); }

zoscResult zoscBank::SetTone(uint32_t kind, uint32_t tone, uint32_t offset, const void* bytes, uint32_t size) {
  (void)kind;
  zoscToneDesc* record = nullptr;
  if (const zoscResult got = reader_->GetTone(tone, &record); got != kZoscOk) return got;
  if (uint64_t{offset} + size > sizeof(zoscToneDesc)) return kZoscOutOfRange;
  std::memcpy(reinterpret_cast<uint8_t*>(record) + offset, bytes, size);
  return kZoscOk;
}

zoscResult zoscBank::SetToneFloat(uint32_t kind, uint32_t tone, uint32_t offset, float value) {
  return SetTone(kind, tone, offset, &value, 4);
}

zoscResult zoscBank::SetToneInt(uint32_t kind, uint32_t tone, uint32_t offset, uint32_t value) {
  return SetTone(kind, tone, offset, &value, 4);
}

zoscResult zoscBank::SetToneByte(uint32_t kind, uint32_t tone, uint32_t offset, uint8_t value) {
  return SetTone(kind, tone, offset, &value, 1);
}

zoscResult zoscBank::SetToneRemap(uint32_t tone, uint32_t target) {
  if (tone >= toneCount_ || target >= toneCount_) return kZoscNotFound;
  if (remap_ == nullptr) {
    remap_ = static_cast<uint32_t*>(zoscAlloc(sizeof(uint32_t) * toneCount_));
    if (remap_ == nullptr) return kZoscOutOfMemory;
    for (uint32_t i = 0; i < toneCount_; ++i) remap_[i] = i;
  }
  remap_[tone] = target;
  return kZoscOk;
}

zoscResult zoscBank::ResetToneRemap() {
  zoscFree(remap_);
  remap_ = nullptr;
  return kZoscOk;
}

zoscResult zoscPlayToneOfOwner(zoscToneOwner* owner, uint32_t tone, zoscVoice** out) {
  auto* bank = dynamic_cast<zoscBank*>(owner);
  if (bank == nullptr) return kZoscRefused;
  return bank->PlayByIndex(tone, out, 0);
}

void zoscEnterVoice(zoscVoice* voice, uint32_t flags) {
  voice->SetId(zoscNextVoiceId());
  voice->SetNeedsPlayer((flags & 1) != 0);
  voice->AddReference();
  zoscLinkLater(zoscVoiceListFor(voice->GetPriority()), voice);
}

zoscResult zoscMakeToneRecordVoice(zoscToneDesc* record, uint32_t flags, zoscVoice** out) {
  if (out == nullptr || record == nullptr) return kZoscNullPointer;
  *out = nullptr;
  zoscVoice* voice = nullptr;
  switch (record->type) {
    case kZoscToneNone: return kZoscNotFound;
    case kZoscToneWaveform: {
      const zoscResult made = zoscMakeToneVoice(record, &voice);
      if (made != kZoscOk) return made;
      break;
    }
    case kZoscToneSequence:
    case kZoscToneSwitch:
    case kZoscToneRandom: {
      auto* container = zoscNew<zoscContainerVoice>();
      if (container == nullptr) return kZoscOutOfMemory;
      container->Bind(record);
      voice = container;
      break;
    }
    default: return kZoscUnknownSource;
  }
  zoscEnterVoice(voice, flags);
  *out = voice;
  return kZoscOk;
}

zoscResult zoscMakeBank(const void* image, uint32_t size, zoscBank** out) {
  if (out == nullptr) return kZoscNullPointer;
  *out = nullptr;
  auto* bank = zoscNew<zoscBank>(BankIsVersion2(image, size));
  if (bank == nullptr) return kZoscOutOfMemory;
  if (const zoscResult loaded = bank->Load(image, size); loaded != kZoscOk) {
    zoscDestroyObject(bank);
    return loaded;
  }
  zoscEngineState& engine = zoscEngine();
  engine.listLock->Lock();
  if (zoscFindById(kZoscListBanks, bank->Id()) != nullptr) {
    engine.listLock->Unlock();
    zoscDestroyObject(bank);
    return kZoscAlreadyPresent;
  }
  bank->AddReference();
  zoscAppendToList(kZoscListBanks, bank);
  engine.bankMemory += bank->GetSize();
  engine.listLock->Unlock();
  if (engine.preloadTones) {
    for (uint32_t i = 0; i < bank->GetCount(kBankItemKind); ++i) {
      zoscToneDesc* record = nullptr;
      bank->GetItem(kBankItemKind, i, &record);
    }
  }
  *out = bank;
  return kZoscOk;
}
