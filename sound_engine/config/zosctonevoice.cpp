#include "config/zosctonevoice.h"

#include <cstring>

#include "config/zoscbankv2.h"
#include "config/zoscbankv3.h"
#include "memory/zoscmemory.h"
#include "mixer/zoscfile.h"
#include "object/zoscengine.h"
#include "object/zoscglobals.h"
#include "object/zoscgroup.h"
#include "object/zoscrandom.h"

namespace {

// The creation flags each set-up hands to the wave voice.
constexpr uint32_t kToneVoiceFlags = 2;
constexpr uint32_t kMemoryVoiceFlags = 10;
constexpr uint32_t kFileVoiceFlags = 1;
constexpr uint32_t kFileVoiceBankToneFlags = 3;
constexpr uint32_t kFileVoiceSequenceFlags = 7;

// The format override of a record whose loop range is its own.
bool ToneVoiceLoopOverride(const zoscToneDesc* record, zoscVoicePlayerFormat* format) {
  if (record == nullptr || record->loopStart >= record->loopEnd) return false;
  *format = zoscVoicePlayerFormat{};
  format->loopStart = record->loopStart;
  format->loopEnd = record->loopEnd;
  return true;
}

template <typename Voice>
zoscResult ToneVoiceFinishMake(Voice* voice, zoscResult setup, zoscVoice** out) {
  if (setup != kZoscOk) {
    zoscDestroyObject(voice);
    return setup;
  }
  *out = voice;
  return kZoscOk;
}

}  // namespace

zoscResult zoscToneVoice::Setup(const zoscToneDesc* record) {
  if (record == nullptr || record->typeData == nullptr) return kZoscNotFound;
  const auto* wave = static_cast<const zoscToneWaveform*>(record->typeData);
  zoscVoicePlayerFormat format;
  const bool override = ToneVoiceLoopOverride(record, &format);
  zoscVoicePlayer::Bind(wave->data, wave->size, wave->size, override ? &format : nullptr);
  if (const zoscResult made = zoscVoicePlayer::Create(); made != kZoscOk) return made;
  zoscWaveVoice::Bind(record, static_cast<zoscVoicePlayer*>(this), kToneVoiceFlags);
  return kZoscOk;
}

zoscResult zoscMemoryVoice::Setup(const void* data, uint32_t size, const zoscToneDesc* record) {
  if (const zoscResult bound = voicePlayer_.Bind(data, size, size, nullptr); bound != kZoscOk) return bound;
  if (const zoscResult made = voicePlayer_.Create(); made != kZoscOk) return made;
  if (record != nullptr) {
    zoscWaveVoice::Bind(record, &voicePlayer_, kMemoryVoiceFlags);
  } else {
    zoscWaveVoice::Bind(&defaultRecord_, &voicePlayer_, 0);
  }
  return kZoscOk;
}

zoscFileVoice::~zoscFileVoice() { FreeResources(); }

void zoscFileVoice::FreeResources() {
  if (reader_ != nullptr) zoscDelete(reader_);
  reader_ = nullptr;
  zoscFree(buffer_);
  buffer_ = nullptr;
  path_ = nullptr;
}

zoscResult zoscFileVoice::Setup(const char* path, const char* toneName, uint32_t fileOffset,
                                const zoscToneDesc* record) {
  bufferSize_ = zoscGetStreamBufferCount() * zoscGetStreamChunkSize();
  buffer_ = static_cast<uint8_t*>(zoscAlloc(bufferSize_));
  if (buffer_ == nullptr) return kZoscOutOfMemory;
  creationRecord_ = record;
  path_ = path;
  toneName_ = toneName;
  fileOffset_ = fileOffset;
  zoscWaveVoice::Bind(record, &stream_, kFileVoiceFlags);
  return kZoscOk;
}

zoscResult zoscFileVoice::OnRequestDone(zoscResult result, void* user) {
  auto* self = static_cast<zoscFileVoice*>(user);
  self->result_.store(result, std::memory_order_relaxed);
  // Publishes the result and whatever the request wrote (file, bytes read).
  self->busy_.store(0, std::memory_order_release);
  return kZoscOk;
}

zoscResult zoscFileVoice::MapOpenResult(zoscResult result) {
  switch (result) {
    case kZoscFileCannotOpen: return kZoscFileVoiceOpenFailed;
    case kZoscFileNoSlot:
    case kZoscFileRingFull: return kZoscFileVoiceNoSlot;
    case kZoscQueueFull: return kZoscFileVoiceQueueFull;
    default: return kZoscFileVoiceIoFailed;
  }
}

void zoscFileVoice::KeyOn(int32_t fadeMs, uint32_t curve) {
  loadRequested_ = true;
  ownError_ = 0;
  zoscWaveVoice::KeyOn(fadeMs, curve);
}

// Fades of a file voice follow curve 0 whatever the command carries.
void zoscFileVoice::KeyOff(int32_t fadeMs, uint32_t curve) {
  (void)curve;
  if (fadeMs == 0) loadRequested_ = false;
  zoscWaveVoice::KeyOff(fadeMs, 0);
}

void zoscFileVoice::Stop(int32_t fadeMs, uint32_t curve) {
  (void)curve;
  if (fadeMs == 0) loadRequested_ = false;
  zoscWaveVoice::Stop(fadeMs, 0);
}

void zoscFileVoice::Prepare() {
  ownError_ = 0;
  loadRequested_ = true;
  zoscWaveVoice::Prepare();
}

int32_t zoscFileVoice::GetLastError() const { return ownError_ != 0 ? ownError_ : zoscWaveVoice::GetLastError(); }

zoscResult zoscFileVoice::GetBankName(const char** out) {
  if (out != nullptr) *out = reader_ != nullptr ? reader_->GetName() : nullptr;
  return kZoscOk;
}

void zoscFileVoice::Fail(zoscResult error, uint32_t next) {
  ownError_ = static_cast<int32_t>(error);
  Stop(0, 0);
  state_ = next;
}

void zoscFileVoice::Interpret() {
  const zoscToneDesc* bound = nullptr;
  uint32_t dataOffset = 0;
  if (reader_ == nullptr && Record() == nullptr) {
    const bool v3 =
        headerBytes_ >= 12 && std::memcmp(buffer_, "ZOS3", 4) == 0 && std::memcmp(buffer_ + 8, "BANK", 4) == 0;
    uint32_t word = 1;
    if (headerBytes_ >= 8) std::memcpy(&word, buffer_ + 4, 4);
    const bool v2 = !v3 && headerBytes_ >= 8 && buffer_[1] == 2 && buffer_[2] == 1 && buffer_[3] == 0 && word == 0;
    if (v3) {
      reader_ = zoscNew<zoscBankV3>();
    } else if (v2) {
      reader_ = zoscNew<zoscBankV2>();
    }
    if ((v3 || v2) && reader_ == nullptr) {
      Fail(kZoscOutOfMemory, kClose);
      return;
    }
  }
  if (reader_ != nullptr) {
    const zoscResult loaded = reader_->LoadStreamed(buffer_, headerBytes_, nullptr, 0);
    if (loaded != kZoscOk) {
      if (headerBytes_ < bufferSize_) {
        // The rest of the buffer is read and the load tried again.
        ownError_ = static_cast<int32_t>(loaded);
        readPosition_ = headerBytes_;
        readTarget_ = buffer_ + headerBytes_;
        readSize_ = bufferSize_ - headerBytes_;
        state_ = kSeek;
        return;
      }
      Fail(loaded, kClose);
      return;
    }
    ownError_ = 0;
    int32_t index = 0;
    if (toneName_ != nullptr) {
      if (const zoscResult found = reader_->FindTone(toneName_, &index); found != kZoscOk) {
        Fail(found, kClose);
        return;
      }
    }
    toneIndex_ = static_cast<uint32_t>(index);
    zoscToneDesc* tone = nullptr;
    if (const zoscResult got = reader_->GetTone(toneIndex_, &tone); got != kZoscOk || tone == nullptr) {
      Fail(got != kZoscOk ? got : kZoscNotFound, kClose);
      return;
    }
    uint32_t flags = kFileVoiceBankToneFlags;
    if (tone->type == kZoscToneSequence) {
      const auto* list = static_cast<const zoscToneContainer*>(tone->typeData);
      const uint32_t count = list != nullptr ? list->words[0] : 0;
      if (count == 0 || list->entries == nullptr) {
        // A sequence without entries has nothing to stream.
        Fail(kZoscNotFound, kClose);
        return;
      }
      const auto* entries = static_cast<const zoscToneSequenceEntry*>(list->entries);
      uint32_t picked = count - 1;
      for (uint32_t i = 0; i + 1 < count; ++i) {
        if (entries[i].chance >= 1.0f || static_cast<float>(zoscRandom()) * kZoscRandomScale < entries[i].chance) {
          picked = i;
          break;
        }
      }
      zoscToneDesc* entry = nullptr;
      if (const zoscResult got = reader_->GetTone(entries[picked].toneIndex, &entry); got != kZoscOk || !entry) {
        Fail(got != kZoscOk ? got : kZoscNotFound, kClose);
        return;
      }
      tone = entry;
      flags = kFileVoiceSequenceFlags;
    } else if (tone->type == kZoscToneNone) {
      Fail(kZoscNotFound, kClose);
      return;
    } else if (tone->type != kZoscToneWaveform) {
      Fail(kZoscRefused, kClose);
      return;
    }
    if (tone->type != kZoscToneWaveform || tone->typeData == nullptr) {
      Fail(kZoscRefused, kClose);
      return;
    }
    const auto* wave = static_cast<const zoscToneWaveform*>(tone->typeData);
    // Where the tone's data lies in the bank image, which starts at the file offset.
    dataOffset = static_cast<uint32_t>(wave->data - buffer_);
    zoscWaveVoice::Bind(tone, &stream_, flags);
    bound = tone;
  } else {
    if (creationRecord_ != nullptr) {
      zoscWaveVoice::Bind(creationRecord_, &stream_, kFileVoiceFlags);
    } else {
      defaultRecord_ = zoscToneDesc{};
      zoscWaveVoice::Bind(&defaultRecord_, &stream_, kFileVoiceFlags);
    }
  }
  zoscVoicePlayerFormat format;
  const bool override = ToneVoiceLoopOverride(bound, &format);
  stream_.BindFile(file_, fileOffset_ + dataOffset, buffer_, bufferSize_, zoscGetStreamChunkSize(),
                   override ? &format : nullptr);
  if (const zoscResult made = stream_.Create(); made != kZoscOk) {
    Fail(made, kClose);
    return;
  }
  if (loadRequested_) stream_.Prepare();
  state_ = kStreaming;
}

void zoscFileVoice::Load() {
  for (;;) {
    switch (state_) {
      case kIdle:
        if (closing_) {
          CloseOrFree();
          continue;
        }
        if (!loadRequested_) return;
        readTarget_ = buffer_;
        readSize_ = zoscGetStreamChunkSize();
        readPosition_ = 0;
        state_ = kOpen;
        continue;
      case kOpen:
        busy_.store(1, std::memory_order_relaxed);
        state_ = kOpening;
        zoscFileRequestOpen(path_, zoscGetStreamRequestValue(), &file_, OnRequestDone, this);
        continue;
      case kOpening:
        if (Waiting()) return;
        if ((RequestResult() & 0x80000000u) != 0) {
          file_ = 0;
          Fail(MapOpenResult(RequestResult()), kFree);
          continue;
        }
        state_ = kSeek;
        continue;
      case kSeek:
        busy_.store(1, std::memory_order_relaxed);
        state_ = kSeeking;
        zoscFileRequestSeek(file_, uint64_t{fileOffset_} + readPosition_, OnRequestDone, this);
        return;
      case kSeeking:
        if (Waiting()) return;
        if (closing_) {
          CloseOrFree();
          continue;
        }
        if ((RequestResult() & 0x80000000u) != 0) {
          Fail(kZoscFileVoiceIoFailed, kClose);
          continue;
        }
        state_ = kRead;
        continue;
      case kRead:
        busy_.store(1, std::memory_order_relaxed);
        state_ = kReading;
        zoscFileRequestRead(file_, readTarget_, readSize_, &bytesRead_, OnRequestDone, this);
        return;
      case kReading:
        if (Waiting()) return;
        if (closing_) {
          CloseOrFree();
          continue;
        }
        if ((RequestResult() & 0x80000000u) != 0) {
          Fail(kZoscFileVoiceIoFailed, kClose);
          continue;
        }
        headerBytes_ += static_cast<uint32_t>(bytesRead_);
        state_ = kInterpret;
        continue;
      case kInterpret:
        if (closing_) {
          CloseOrFree();
          continue;
        }
        Interpret();
        if (state_ == kStreaming) return;
        continue;
      case kStreaming:
        if (closing_) {
          CloseOrFree();
          continue;
        }
        return;
      case kClose:
        if (stream_.IsCreated() && !stream_.IsReleased()) return;
        if (zoscFileCountPending(file_) != 0) return;
        busy_.store(1, std::memory_order_relaxed);
        state_ = kClosing;
        zoscFileRequestClose(file_, OnRequestDone, this);
        return;
      case kClosing:
        if (Waiting()) return;
        if ((RequestResult() & 0x80000000u) != 0) ownError_ = static_cast<int32_t>(kZoscFileVoiceIoFailed);
        file_ = 0;
        if (closing_) {
          state_ = kFree;
          continue;
        }
        headerBytes_ = 0;
        state_ = kIdle;
        return;
      case kFree:
        FreeResources();
        state_ = kFinal;
        return;
      default: return;
    }
  }
}

zoscResult zoscFileVoice::Update() {
  if (!closing_ && zoscWaveVoice::IsFinished()) closing_ = true;
  // A stop or key-off pending on the master group reaches the voice while
  // it loads.
  if (masterGroup_ == nullptr) {
    masterGroup_ = dynamic_cast<zoscGroup*>(zoscFindByName(kZoscListGroups, "System_MasterGroup"));
  }
  if (masterGroup_ != nullptr) masterGroup_->OnVoiceUpdate(this, 1);
  Load();
  if (!zoscWaveVoice::IsFinished()) return zoscWaveVoice::Update();
  return kZoscOk;
}

zoscResult zoscMakeToneVoice(const zoscToneDesc* record, zoscVoice** out) {
  auto* voice = zoscNew<zoscToneVoice>();
  if (voice == nullptr) return kZoscOutOfMemory;
  return ToneVoiceFinishMake(voice, voice->Setup(record), out);
}

zoscResult zoscMakeMemoryVoice(const void* data, uint32_t size, const zoscToneDesc* record, zoscVoice** out) {
  auto* voice = zoscNew<zoscMemoryVoice>();
  if (voice == nullptr) return kZoscOutOfMemory;
  return ToneVoiceFinishMake(voice, voice->Setup(data, size, record), out);
}

zoscResult zoscMakeFileVoice(const char* path, const char* toneName, uint32_t fileOffset, const zoscToneDesc* record,
                             zoscVoice** out) {
  auto* voice = zoscNew<zoscFileVoice>();
  if (voice == nullptr) return kZoscOutOfMemory;
  return ToneVoiceFinishMake(voice, voice->Setup(path, toneName, fileOffset, record), out);
}
