// Arbitrary bytes as the sound data of every built-in sample codec (the
// transform codecs of the "PLVQ" container among them): the
// stream-size query, the open, and for an open stream a few decode calls, a
// seek and the write-region query. Every call must stay inside the exactly
// sized buffer; the first byte picks how much of it counts as present.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "mixer/zoscplugin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  std::vector<uint8_t> bytes(data + 1, data + size);
  const uint32_t dataSize = static_cast<uint32_t>(bytes.size());
  const uint32_t available = (data[0] & 1) != 0 ? dataSize : dataSize / 2;
  const zoscCodecDescriptor* codecs[] = {&zoscCodecWav,  &zoscCodecCaf, &zoscCodecVag,  &zoscCodecIvag, &zoscCodecDsp,
                                         &zoscCodecIdsp, &zoscCodecAt9, &zoscCodecIs14, &zoscCodecIs22};
  // The transform codecs' shared work, keyed with the builders' test key so
  // that enciphered inputs are decoded too.
  static std::vector<uint64_t> keyedWork = [] {
    std::vector<uint64_t> work(5136 / 8, 0);
    static const char kKey[] = "qel-test-stream-key";
    const auto* key = reinterpret_cast<const uint8_t*>(kKey);
    zoscCodecIs14.ops.init(work.data(), &key, 8);
    return work;
  }();
  std::vector<uint8_t> scratch(32768);
  for (const zoscCodecDescriptor* codec : codecs) {
    void* work = codec->ops.getWorkSize == zoscCodecIs14.ops.getWorkSize ? keyedWork.data() : nullptr;
    uint32_t stateSize = 0;
    if (codec->ops.getStreamSize(work, bytes.data(), dataSize, available, 48000, nullptr, &stateSize) != 0) {
      continue;
    }
    // The ATRAC9 codec's state holds three decoded blocks; the transform
    // codecs' nearly 10 kB a channel.
    if (stateSize == 0 || stateSize > (1u << 18)) continue;
    std::vector<uint64_t> state((stateSize + 7) / 8);
    zoscCodecStreamInfo info{};
    uint32_t writable = 0;
    if (codec->ops.openStream(state.data(), work, bytes.data(), dataSize, available, 48000, nullptr, &info, &stateSize,
                              &writable) != 0) {
      continue;
    }
    // The engine lends a buffer to every channel; wider sounds are only opened.
    if (info.channels > 64) continue;
    std::vector<std::vector<int16_t>> channels(info.channels, std::vector<int16_t>(512));
    std::vector<int16_t*> pointers;
    for (auto& c : channels) pointers.push_back(c.data());
    for (int pass = 0; pass < 4; ++pass) {
      uint32_t got = 0, position = 0, flags = 0;
      codec->ops.stream.decode(state.data(), 448, pointers.data(), &got, &position, &flags, scratch.data(),
                               static_cast<uint32_t>(scratch.size()));
      if (pass == 1) codec->ops.stream.seek(state.data(), info.frames / 2);
      void* region = nullptr;
      uint32_t regionSize = 0, offset = 0;
      codec->ops.stream.getWriteRegion(state.data(), &region, &regionSize, &offset);
    }
  }
  return 0;
}
