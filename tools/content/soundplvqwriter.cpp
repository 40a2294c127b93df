#include "soundplvqwriter.h"

#include <algorithm>

#include "codec/zosctransformcodec.h"
#include "soundg719writer.h"

namespace {

void PlvqWriterBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}
void PlvqWriterBe16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}
void PlvqWriterTag(std::vector<uint8_t>& out, const std::string& tag) {
  for (size_t i = 0; i < 4; ++i) out.push_back(i < tag.size() ? static_cast<uint8_t>(tag[i]) : ' ');
}

constexpr uint32_t kPlvqWriterFormatBytes = 20;

}  // namespace

uint32_t SoundPlvqPayloadOffset(const SoundPlvqSpec& spec) {
  return 12 + 8 + kPlvqWriterFormatBytes + (spec.hasLoop ? 16 : 0) + 8;
}

std::vector<uint8_t> SoundPlvqFile(const SoundPlvqSpec& spec) {
  std::vector<uint8_t> out;
  PlvqWriterTag(out, "PLVQ");
  PlvqWriterBe32(out, 0);  // the size, set below
  PlvqWriterTag(out, spec.form);
  PlvqWriterTag(out, "sfmt");
  PlvqWriterBe32(out, kPlvqWriterFormatBytes);
  out.push_back(0);
  out.push_back(spec.flags);
  PlvqWriterBe16(out, spec.channels);
  PlvqWriterBe32(out, spec.rate);
  PlvqWriterBe32(out, spec.totalSamples);
  PlvqWriterBe32(out, spec.delay);
  PlvqWriterBe16(out, spec.blockSize);
  PlvqWriterBe16(out, 0);
  if (spec.hasLoop) {
    PlvqWriterTag(out, "loop");
    PlvqWriterBe32(out, 8);
    PlvqWriterBe32(out, spec.loopStart);
    PlvqWriterBe32(out, spec.loopEnd);
  }
  PlvqWriterTag(out, "sdat");
  PlvqWriterBe32(out, static_cast<uint32_t>(spec.payload.size()));
  out.insert(out.end(), spec.payload.begin(), spec.payload.end());
  if ((spec.payload.size() & 1u) != 0) out.push_back(0);
  const auto size = static_cast<uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(size >> (24 - 8 * i));
  return out;
}

std::vector<uint8_t> SoundIs14File(const SoundIs14Spec& spec, const std::vector<std::vector<int16_t>>& channels) {
  const auto count = static_cast<uint32_t>(channels.size());
  const uint32_t bytes = zoscTransformFrameBytes(spec.bitRate);
  size_t length = 0;
  for (const auto& c : channels) length = std::max(length, c.size());
  const uint32_t total = spec.delay + static_cast<uint32_t>(length);
  const uint32_t groups = (total + 639) / 640;
  SoundPlvqSpec file;
  file.form = "IS14";
  file.flags = spec.key.empty() ? 0 : kSoundPlvqEnciphered;
  file.channels = static_cast<uint16_t>(count);
  file.rate = spec.rate;
  file.totalSamples = total;
  file.delay = spec.delay;
  file.blockSize = static_cast<uint16_t>(bytes * count);
  file.hasLoop = spec.hasLoop;
  file.loopStart = spec.loopStart + spec.delay;
  file.loopEnd = spec.loopEnd + spec.delay;
  file.payload.assign(size_t{groups} * bytes * count, 0);
  for (uint32_t c = 0; c < count; ++c) {
    // The sound behind the delay's silence, in whole frames.
    std::vector<int16_t> input(size_t{groups} * 640, 0);
    std::copy(channels[c].begin(), channels[c].end(), input.begin() + spec.delay);
    int16_t history[640] = {};
    for (uint32_t g = 0; g < groups; ++g) {
      uint8_t* frame = file.payload.data() + (size_t{g} * count + c) * bytes;
      uint32_t written = 0;
      zoscTransformEncodeFrame(spec.bitRate, input.data() + size_t{g} * 640, history, frame, &written);
      if (!spec.key.empty()) SoundAesEncipherBlock(spec.key, frame);
    }
  }
  return SoundPlvqFile(file);
}

std::vector<uint8_t> SoundIs22File(uint32_t rate, uint32_t totalSamples, uint32_t delay, uint32_t share,
                                   const std::vector<std::vector<std::vector<uint8_t>>>& groups, const std::string& key,
                                   bool hasLoop, uint32_t loopStart, uint32_t loopEnd) {
  SoundPlvqSpec file;
  file.form = "IS22";
  file.flags = key.empty() ? 0 : kSoundPlvqEnciphered;
  file.channels = static_cast<uint16_t>(groups.empty() ? 1 : groups[0].size());
  file.rate = rate;
  file.totalSamples = totalSamples;
  file.delay = delay;
  file.blockSize = static_cast<uint16_t>(share * file.channels);
  file.hasLoop = hasLoop;
  file.loopStart = loopStart;
  file.loopEnd = loopEnd;
  for (const auto& group : groups) {
    for (std::vector<uint8_t> frame : group) {
      frame.resize(share, 0);
      if (!key.empty() && frame.size() >= 16) SoundAesEncipherBlock(key, frame.data());
      file.payload.insert(file.payload.end(), frame.begin(), frame.end());
    }
  }
  return SoundPlvqFile(file);
}
