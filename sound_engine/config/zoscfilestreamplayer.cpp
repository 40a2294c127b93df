#include "config/zoscfilestreamplayer.h"

#include <algorithm>

#include "mixer/zoscfile.h"
#include "object/zoscglobals.h"

zoscResult zoscFileStreamPlayer::Bind(const void*, uint32_t, uint32_t, const zoscVoicePlayerFormat*) {
  return 0xFFFFFFFFu;
}

zoscResult zoscFileStreamPlayer::BindPath(const char* path, uint32_t fileStart, void* buffer, uint32_t bufferSize,
                                          uint32_t firstRead, const zoscVoicePlayerFormat* format) {
  path_ = path;
  file_ = 0;
  fileStart_ = fileStart;
  buffer_ = buffer;
  bufferSize_ = bufferSize;
  firstRead_ = firstRead;
  formatPresent_ = format != nullptr;
  if (format != nullptr) format_ = *format;
  return kZoscOk;
}

zoscResult zoscFileStreamPlayer::BindFile(uint64_t file, uint32_t fileStart, void* buffer, uint32_t bufferSize,
                                          uint32_t firstRead, const zoscVoicePlayerFormat* format) {
  BindPath(nullptr, fileStart, buffer, bufferSize, firstRead, format);
  file_ = file;
  return kZoscOk;
}

zoscResult zoscFileStreamPlayer::OnRequestDone(zoscResult result, void* user) {
  auto* self = static_cast<zoscFileStreamPlayer*>(user);
  self->result_.store(result, std::memory_order_relaxed);
  // Publishes the result and every byte the request wrote.
  self->busy_.store(0, std::memory_order_release);
  return kZoscOk;
}

zoscResult zoscFileStreamPlayer::Release() {
  released_ = true;
  return kZoscOk;
}

zoscResult zoscFileStreamPlayer::Play() {
  playRequested_ = true;
  prepareRequested_ = true;
  return inner_.IsCreated() ? inner_.Play() : kZoscOk;
}

zoscResult zoscFileStreamPlayer::KeyOff() {
  playRequested_ = false;
  prepareRequested_ = false;
  return inner_.IsCreated() ? inner_.KeyOff() : kZoscOk;
}

zoscResult zoscFileStreamPlayer::Stop() {
  playRequested_ = false;
  prepareRequested_ = false;
  return inner_.IsCreated() ? inner_.Stop() : kZoscOk;
}

zoscResult zoscFileStreamPlayer::Prepare() {
  prepareRequested_ = true;
  return kZoscOk;
}

bool zoscFileStreamPlayer::IsPlaying() const {
  if (inner_.IsCreated()) return inner_.IsPlaying();
  if (inner_.IsReleased() && inner_.ReleaseRequested()) return false;
  return playRequested_;
}

#define ZOSC_STREAM_INNER(call) return inner_.IsCreated() ? inner_.call : kZoscStreamNoVoice

zoscResult zoscFileStreamPlayer::SetPause(uint8_t pause) { ZOSC_STREAM_INNER(SetPause(pause)); }
zoscResult zoscFileStreamPlayer::SetVolume(float gain) { ZOSC_STREAM_INNER(SetVolume(gain)); }
zoscResult zoscFileStreamPlayer::SetPitch(float ratio) { ZOSC_STREAM_INNER(SetPitch(ratio)); }
zoscResult zoscFileStreamPlayer::SetLowPass(float hz) { ZOSC_STREAM_INNER(SetLowPass(hz)); }
zoscResult zoscFileStreamPlayer::SetHighPass(float hz) { ZOSC_STREAM_INNER(SetHighPass(hz)); }
zoscResult zoscFileStreamPlayer::SetOutputGain(uint32_t index, float gain) {
  ZOSC_STREAM_INNER(SetOutputGain(index, gain));
}
zoscResult zoscFileStreamPlayer::SetPanGains(uint32_t sourceChannel, uint32_t outputs, const float* gains) {
  ZOSC_STREAM_INNER(SetPanGains(sourceChannel, outputs, gains));
}
zoscResult zoscFileStreamPlayer::SetSpeakerLowPass(uint32_t speaker, float hz) {
  ZOSC_STREAM_INNER(SetSpeakerLowPass(speaker, hz));
}
zoscResult zoscFileStreamPlayer::SetSpeakerHighPass(uint32_t speaker, float hz) {
  ZOSC_STREAM_INNER(SetSpeakerHighPass(speaker, hz));
}
zoscResult zoscFileStreamPlayer::SetEnvelope(int32_t attackMs, int32_t releaseMs) {
  ZOSC_STREAM_INNER(SetEnvelope(attackMs, releaseMs));
}
zoscResult zoscFileStreamPlayer::SetRelease(int32_t releaseMs) { ZOSC_STREAM_INNER(SetRelease(releaseMs)); }
zoscResult zoscFileStreamPlayer::GetPositionMs(int32_t* out) { ZOSC_STREAM_INNER(GetPositionMs(out)); }
zoscResult zoscFileStreamPlayer::GetPositionSamples(uint32_t* out) { ZOSC_STREAM_INNER(GetPositionSamples(out)); }
zoscResult zoscFileStreamPlayer::GetChannelLevel(uint32_t channel, int16_t* out) {
  ZOSC_STREAM_INNER(GetChannelLevel(channel, out));
}
zoscResult zoscFileStreamPlayer::GetElapsedMs(int32_t* out) { ZOSC_STREAM_INNER(GetElapsedMs(out)); }
zoscResult zoscFileStreamPlayer::GetInfo(zoscVoicePlayerFormat* out) { ZOSC_STREAM_INNER(GetInfo(out)); }
zoscResult zoscFileStreamPlayer::AddSend(zoscBus* bus) { ZOSC_STREAM_INNER(AddSend(bus)); }
zoscResult zoscFileStreamPlayer::SetSendLevel(zoscBus* bus, float gain) { ZOSC_STREAM_INNER(SetSendLevel(bus, gain)); }
zoscResult zoscFileStreamPlayer::WriteRegister(uint32_t offset, const void* data, uint32_t length) {
  ZOSC_STREAM_INNER(WriteRegister(offset, data, length));
}
zoscResult zoscFileStreamPlayer::SetInsertEffect(uint32_t index, zoscEffectHolder* holder) {
  ZOSC_STREAM_INNER(SetInsertEffect(index, holder));
}

#undef ZOSC_STREAM_INNER

zoscResult zoscFileStreamPlayer::SeekMs(int32_t ms) {
  seekValue_ = static_cast<uint32_t>(ms);
  seekUnit_ = 0;
  seekPending_ = true;
  return kZoscOk;
}

zoscResult zoscFileStreamPlayer::SeekSamples(int32_t frame) {
  seekValue_ = static_cast<uint32_t>(frame);
  seekUnit_ = 1;
  seekPending_ = true;
  return kZoscOk;
}

zoscResult zoscFileStreamPlayer::SetAfcbCallback(zoscVoicePlayerTapFn function, void* user) {
  return inner_.SetAfcbCallback(function, user);
}
zoscResult zoscFileStreamPlayer::SetPacbCallback(zoscVoicePlayerTapFn function, void* user) {
  return inner_.SetPacbCallback(function, user);
}
zoscResult zoscFileStreamPlayer::SetOacbCallback(zoscVoicePlayerTapFn function, void* user) {
  return inner_.SetOacbCallback(function, user);
}
zoscResult zoscFileStreamPlayer::GetWriteRegion(void** pointer, uint32_t* size, uint32_t* fileOffset) {
  return inner_.GetWriteRegion(pointer, size, fileOffset);
}
zoscResult zoscFileStreamPlayer::CommitWrite(uint32_t bytes) { return inner_.CommitWrite(bytes); }

void zoscFileStreamPlayer::ApplySeek() {
  if (!seekPending_) return;
  if (seekUnit_ == 1) {
    inner_.SeekSamples(static_cast<int32_t>(seekValue_));
  } else {
    inner_.SeekMs(static_cast<int32_t>(seekValue_));
  }
  seekPending_ = false;
}

zoscResult zoscFileStreamPlayer::Finish(zoscResult result) {
  // A file the player opened itself is closed before the inner release.
  state_ = path_ != nullptr && file_ != 0 ? kClose : kReleaseInner;
  return result;
}

zoscResult zoscFileStreamPlayer::Update() {
  const zoscResult result = Step();
  inner_.Update();
  return result;
}

// One tick of the state machine: states that finish their work go on in the
// same tick; a tick posts at most one request and ends while one is out.
zoscResult zoscFileStreamPlayer::Step() {
  for (;;) {
    switch (state_) {
      case kIdle:
        if (released_) return Finish(kZoscOk);
        if (!prepareRequested_ || (path_ == nullptr && file_ == 0) || buffer_ == nullptr) return kZoscOk;
        readTarget_ = static_cast<uint8_t*>(buffer_);
        readSize_ = firstRead_;
        readOffset_ = 0;
        state_ = file_ != 0 ? kSeek : kOpen;
        continue;
      case kOpen:
        state_ = kOpening;
        busy_.store(1, std::memory_order_relaxed);
        zoscFileRequestOpen(path_, zoscGetStreamRequestValue(), &file_, OnRequestDone, this);
        return kZoscOk;
      case kOpening:
        if (Waiting()) return kZoscOk;
        if (Failed()) {
          playRequested_ = false;
          prepareRequested_ = false;
          file_ = 0;
          state_ = kReleaseInner;
          return kZoscStreamOpenFailed;
        }
        state_ = kSeek;
        continue;
      case kSeek:
        state_ = kSeeking;
        busy_.store(1, std::memory_order_relaxed);
        zoscFileRequestSeek(file_, uint64_t{fileStart_} + readOffset_, OnRequestDone, this);
        return kZoscOk;
      case kSeeking:
        if (Waiting()) return kZoscOk;
        if (released_) return Finish(kZoscOk);
        if (Failed()) {
          playRequested_ = false;
          prepareRequested_ = false;
          return Finish(kZoscStreamIoFailed);
        }
        state_ = kRead;
        continue;
      case kRead:
        state_ = kReading;
        busy_.store(1, std::memory_order_relaxed);
        zoscFileRequestRead(file_, readTarget_, readSize_, &bytesRead_, OnRequestDone, this);
        return kZoscOk;
      case kReading:
        if (Waiting()) return kZoscOk;
        if (released_) return Finish(kZoscOk);
        if (Failed()) {
          playRequested_ = false;
          prepareRequested_ = false;
          return Finish(kZoscStreamIoFailed);
        }
        // A seek asked for new data: the block just read is dropped.
        state_ = seekPending_ && inner_.IsCreated() ? kStreaming : kCreate;
        continue;
      case kCreate: {
        if (released_) return Finish(kZoscOk);
        const auto bytes = static_cast<uint32_t>(bytesRead_);
        if (inner_.IsCreated()) {
          inner_.CommitWrite(bytes);
        } else {
          zoscResult made = inner_.Bind(buffer_, bufferSize_, bytes, formatPresent_ ? &format_ : nullptr);
          if (made == kZoscOk) made = inner_.Create();
          if (made != kZoscOk) {
            playRequested_ = false;
            prepareRequested_ = false;
            return Finish(made);
          }
          ApplySeek();
          if (prepareRequested_) inner_.Prepare();
          if (playRequested_) inner_.Play();
        }
        state_ = kStreaming;
        continue;
      }
      case kStreaming: {
        if (released_) return Finish(kZoscOk);
        ApplySeek();
        void* region = nullptr;
        uint32_t size = 0;
        uint32_t offset = 0;
        inner_.GetWriteRegion(&region, &size, &offset);
        // The read size doubles as the size offered in the previous tick: a
        // small region offered twice alike is read anyway.
        repeat_ = size == readSize_ && size != 0 ? repeat_ + 1 : 0;
        readSize_ = size;
        if (region != nullptr && size != 0 && (size >= firstRead_ || repeat_ != 0)) {
          readTarget_ = static_cast<uint8_t*>(region);
          readSize_ = std::min(size, firstRead_);
          readOffset_ = offset;
          repeat_ = 0;
          state_ = kSeek;
          continue;
        }
        return kZoscOk;
      }
      case kClose:
        state_ = kClosing;
        busy_.store(1, std::memory_order_relaxed);
        zoscFileRequestClose(file_, OnRequestDone, this);
        return kZoscOk;
      case kClosing: {
        if (Waiting()) return kZoscOk;
        file_ = 0;
        const zoscResult closed = Failed() ? kZoscStreamIoFailed : kZoscOk;
        if (released_) {
          inner_.Release();
          state_ = kWaitInner;
        } else {
          state_ = kIdle;
        }
        return closed;
      }
      case kReleaseInner:
        inner_.Release();
        state_ = kWaitInner;
        continue;
      case kWaitInner:
        if (!inner_.IsReleased()) return kZoscOk;
        buffer_ = nullptr;
        state_ = kFinished;
        return kZoscOk;
      default: return kZoscOk;
    }
  }
}
