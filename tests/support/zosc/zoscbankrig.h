// Banks and file voices on the voice rig: the rig of zosctestvoice.h plus
// the file table and its worker, tone specs for generated version-3 banks,
// and a tick that commits the posted commands first, as zoscUpdate does.
// DrainFiles waits on an event until every file request posted before it
// was served (requests are served in order), so tests never sleep.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mixer/zoscfile.h"
#include "config/zoscbank.h"
#include "object/zoscrandom.h"
#include "os/os.h"
#include "soundbankwriter.h"
#include "zosctestvoice.h"

// Waveform and container tones of a version-3 bank.
inline SoundToneSpec ZoscBankWave(const std::string& name, const std::vector<uint8_t>& data) {
  SoundToneSpec tone;
  tone.name = name;
  tone.type = kZoscToneWaveform;
  tone.data = data;
  tone.U32(0, 11, 0);  // release 0 ms
  tone.U32(0, 13, 3);  // priority 2
  return tone;
}

inline SoundToneSpec ZoscBankContainer(const std::string& name, int32_t type, uint32_t word0, uint32_t word1,
                                       const std::vector<uint32_t>& entryWords) {
  SoundToneSpec tone;
  tone.name = name;
  tone.type = type;
  tone.containerWords = {word0, word1};
  tone.entries.resize(entryWords.size() * 4);
  if (!entryWords.empty()) std::memcpy(tone.entries.data(), entryWords.data(), tone.entries.size());
  return tone;
}

inline uint32_t ZoscBankFloatBits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  return bits;
}

// Sequence entry: condition, chance, tone.
inline std::vector<uint32_t> ZoscSeqEntry(uint32_t condition, float chance, uint32_t tone) {
  return {0, condition, ZoscBankFloatBits(chance), tone};
}
// Random entry: history bit, chance, weight, tone.
inline std::vector<uint32_t> ZoscRandEntry(uint32_t bit, float chance, uint32_t weight, uint32_t tone) {
  return {bit, ZoscBankFloatBits(chance), weight, tone};
}
inline std::vector<uint32_t> ZoscJoin(std::initializer_list<std::vector<uint32_t>> parts) {
  std::vector<uint32_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A file in the temporary folder, removed with the scope.
class ZoscTempFile {
 public:
  explicit ZoscTempFile(const std::vector<uint8_t>& bytes) {
    const char* dir = std::getenv("TMPDIR");
    path_ = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/zoscstream_XXXXXX";
    const int fd = ::mkstemp(path_.data());
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
  }
  ~ZoscTempFile() { ::unlink(path_.c_str()); }
  ZoscTempFile(const ZoscTempFile&) = delete;
  ZoscTempFile& operator=(const ZoscTempFile&) = delete;
  const char* Path() const { return path_.c_str(); }

 private:
  std::string path_;
};

class ZoscBankRig {
 public:
  explicit ZoscBankRig(const zoscFileOps* ops = nullptr) {
    zoscSeedRandom(1);
    EXPECT_EQ(zoscFileTableInit(), kZoscOk);
    zoscSetFileOps(ops);
    EXPECT_EQ(zoscFileRequestStart(), kZoscOk);
  }
  ~ZoscBankRig() {
    DrainFiles();
    EXPECT_EQ(zoscFileRequestStop(), kZoscOk);
    EXPECT_EQ(zoscFileTableTerm(), kZoscOk);
    zoscSetFileOps(nullptr);
    zoscEngine().streamChunkSize = 65536;
    zoscEngine().streamBufferCount = 2;
    zoscSeedRandom(1);
  }
  ZoscBankRig(const ZoscBankRig&) = delete;
  ZoscBankRig& operator=(const ZoscBankRig&) = delete;

  // Loads a generated bank; the image stays with the rig.
  zoscBank* Load(const SoundBankV3Spec& spec, zoscResult expected = kZoscOk) {
    images_.push_back(SoundBankV3File(spec).image.bytes);
    zoscBank* bank = nullptr;
    EXPECT_EQ(zoscMakeBank(images_.back().data(), static_cast<uint32_t>(images_.back().size()), &bank), expected);
    return bank;
  }
  // Every file request posted so far has been served.
  static void DrainFiles() {
    if (!zoscFileRequestRunning()) return;
    os::Event served;
    zoscFileRequestClose(
        0,
        [](zoscResult, void* user) {
          static_cast<os::Event*>(user)->Set();
          return kZoscOk;
        },
        &served);
    served.Wait();
  }
  // zoscUpdate's fence, one engine tick, the file worker's work, one period.
  void Tick() {
    zoscPostFence();
    zoscEngineTick();
    DrainFiles();
    voices.Core().CommitAndStep();
  }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) Tick();
  }

  ZoscVoiceRig voices;

 private:
  std::vector<std::vector<uint8_t>> images_;
};
