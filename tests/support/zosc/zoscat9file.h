#pragma once
// Wave files of the "AT9 " codec whose blocks the stand-in decoder reads:
// interleaved 16-bit PCM, samples per block × channels × 2 bytes a block.

#include <cstdint>
#include <cstring>
#include <vector>

struct SoundAt9Spec {
  uint16_t channels = 1;
  uint16_t samplesPerBlock = 64;
  uint32_t sampleRate = 48000;
  uint32_t totalSamples = 640;
  uint32_t delay = 0;
  bool fact = true;
  // The sampler chunk: written when loops is not 0.
  uint32_t loops = 0;
  uint32_t loopStart = 0;
  uint32_t loopEnd = 0;
  bool smplBeforeFact = false;
  uint32_t formatSize = 52;
  bool dataChunk = true;
  uint8_t mode = 0;  // the stand-in's mode byte
  uint8_t config[4] = {0, 0, 0, 0};
  bool ownConfig = false;   // use `config` as it is
  uint16_t blockAlign = 0;  // 0: what the stand-in's blocks take
};

// The sample the file holds for sample i of channel c (before the delay is
// taken off, i counts from the start of the data).
inline int16_t SoundAt9Sample(uint32_t i, uint32_t c) {
  return static_cast<int16_t>((i * 7u + 3u + c * 1000u) & 0x7FFF);
}

inline void SoundAt9Put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
inline void SoundAt9Put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
inline void SoundAt9Id(std::vector<uint8_t>& v, const char* id) { v.insert(v.end(), id, id + 4); }

inline uint32_t SoundAt9Blocks(const SoundAt9Spec& spec) {
  if (spec.samplesPerBlock == 0) return 0;
  return (spec.totalSamples + spec.samplesPerBlock - 1) / spec.samplesPerBlock;
}

// The file and the offset of its payload.
inline std::vector<uint8_t> SoundAt9File(const SoundAt9Spec& spec, uint32_t* payloadOffset = nullptr) {
  std::vector<uint8_t> f;
  SoundAt9Id(f, "RIFF");
  SoundAt9Put32(f, 0);
  SoundAt9Id(f, "WAVE");
  const uint16_t align =
      spec.blockAlign != 0 ? spec.blockAlign : static_cast<uint16_t>(spec.samplesPerBlock * spec.channels * 2);
  SoundAt9Id(f, "fmt ");
  SoundAt9Put32(f, spec.formatSize);
  const size_t fmt = f.size();
  f.resize(fmt + spec.formatSize, 0);
  auto at16 = [&](size_t o, uint32_t x) {
    if (o + 2 <= spec.formatSize) std::memcpy(&f[fmt + o], &x, 2);
  };
  auto at32 = [&](size_t o, uint32_t x) {
    if (o + 4 <= spec.formatSize) std::memcpy(&f[fmt + o], &x, 4);
  };
  at16(0, 0xFFFE);
  at16(2, spec.channels);
  at32(4, spec.sampleRate);
  at16(12, align);
  at16(16, 34);
  at16(18, spec.samplesPerBlock);
  at32(24, 0x47E142D2);
  at32(40, 1);
  uint8_t config[4] = {static_cast<uint8_t>(spec.channels), static_cast<uint8_t>(spec.samplesPerBlock),
                       static_cast<uint8_t>(spec.samplesPerBlock >> 8), spec.mode};
  if (spec.ownConfig) std::memcpy(config, spec.config, 4);
  for (size_t i = 0; i < 4 && 44 + i < spec.formatSize; ++i) f[fmt + 44 + i] = config[i];
  auto writeFact = [&] {
    SoundAt9Id(f, "fact");
    SoundAt9Put32(f, 12);
    SoundAt9Put32(f, spec.totalSamples);
    SoundAt9Put32(f, 0);
    SoundAt9Put32(f, spec.delay);
  };
  auto writeSmpl = [&] {
    SoundAt9Id(f, "smpl");
    SoundAt9Put32(f, 60);
    const size_t s = f.size();
    f.resize(s + 60, 0);
    std::memcpy(&f[s + 28], &spec.loops, 4);
    std::memcpy(&f[s + 44], &spec.loopStart, 4);
    std::memcpy(&f[s + 48], &spec.loopEnd, 4);
  };
  if (spec.smplBeforeFact && spec.loops != 0) writeSmpl();
  if (spec.fact) writeFact();
  if (!spec.smplBeforeFact && spec.loops != 0) writeSmpl();
  const uint32_t blocks = SoundAt9Blocks(spec);
  if (spec.dataChunk) {
    SoundAt9Id(f, "data");
    SoundAt9Put32(f, blocks * align);
  }
  if (payloadOffset != nullptr) *payloadOffset = static_cast<uint32_t>(f.size());
  if (spec.dataChunk) {
    for (uint32_t i = 0; i < blocks * spec.samplesPerBlock; ++i) {
      for (uint32_t c = 0; c < spec.channels; ++c) SoundAt9Put16(f, static_cast<uint16_t>(SoundAt9Sample(i, c)));
    }
  }
  const uint32_t riff = static_cast<uint32_t>(f.size() - 8);
  std::memcpy(&f[4], &riff, 4);
  return f;
}
