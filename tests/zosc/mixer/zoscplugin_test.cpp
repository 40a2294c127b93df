#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "core/zoscfourcc.h"
#include "memory/zoscmemory.h"
#include "mixer/zosceffectparams.h"
#include "mixer/zoscplugin.h"
#include "mixer/zoscsoundformat.h"
#include "soundfilebuilder.h"

namespace {

// What the fake plugins saw; reset by the fixture.
struct FakePluginLog {
  uint32_t workSize = 0;
  void* initWork = nullptr;
  const void* initArgs = nullptr;
  int inits = 0;
  int terms = 0;
  const zoscCodecStreamInfo* sizeLoop = reinterpret_cast<const zoscCodecStreamInfo*>(1);
  bool openLoopNull = false;
  zoscCodecStreamInfo openLoop{};
  zoscResult sizeResult = kZoscOk;
  zoscResult openResult = kZoscOk;
  int closes = 0;
  uint32_t instanceSize = 64;
  zoscResult instanceSizeResult = kZoscOk;
  zoscResult createResult = kZoscOk;
  int processes = 0;
  int destroys = 0;
  uint32_t lastTag = 0;
};
FakePluginLog gFake;

zoscResult FakeWorkSize(const void*, uint32_t, uint32_t* out) {
  *out = gFake.workSize;
  return kZoscOk;
}
zoscResult FakeInit(void* work, const void* args, uint32_t) {
  ++gFake.inits;
  gFake.initWork = work;
  gFake.initArgs = args;
  return kZoscOk;
}
zoscResult FakeTerm(void*) {
  ++gFake.terms;
  return kZoscOk;
}
zoscResult FakeStreamSize(void*, const void*, uint32_t, uint32_t, uint32_t, const zoscCodecStreamInfo* loop,
                          uint32_t* out) {
  gFake.sizeLoop = loop;
  *out = 32;
  return gFake.sizeResult;
}
zoscResult FakeOpen(void*, void*, const void*, uint32_t, uint32_t, uint32_t rate, const zoscCodecStreamInfo* loop,
                    zoscCodecStreamInfo* info, uint32_t* state, uint32_t* writable) {
  gFake.openLoopNull = loop == nullptr;
  if (loop != nullptr) gFake.openLoop = *loop;
  *info = zoscCodecStreamInfo{1000, 2, rate, 0, 0};
  *state = 32;
  *writable = 16;
  return gFake.openResult;
}
zoscResult FakeClose(void*) {
  ++gFake.closes;
  return kZoscOk;
}
zoscResult FakeInstanceSize(void*, uint32_t, uint32_t, uint32_t, uint32_t* out) {
  *out = gFake.instanceSize;
  return gFake.instanceSizeResult;
}
zoscResult FakeCreate(void* instance, void*, uint32_t channels, uint32_t, uint32_t, uint32_t* paramSize,
                      uint32_t* second) {
  static_cast<uint32_t*>(instance)[0] = channels;
  *paramSize = 24;
  *second = 0;
  return gFake.createResult;
}
zoscResult FakeDestroy(void*) {
  ++gFake.destroys;
  return kZoscOk;
}
zoscResult FakeProcess(void*, uint32_t, const float*, float*, void*, void*, uint32_t) {
  ++gFake.processes;
  return kZoscOk;
}

zoscCodecDescriptor FakeCodec(const char (&id)[5], uint32_t tag = 0) {
  zoscCodecDescriptor d{};
  d.magic = kZoscCodecDescriptorMagic;
  d.size = 112;
  d.id = zoscFourCC(id);
  d.zero = tag;  // lets a test tell two registrations of one id apart
  d.ops.getWorkSize = FakeWorkSize;
  d.ops.init = FakeInit;
  d.ops.term = FakeTerm;
  d.ops.getStreamSize = FakeStreamSize;
  d.ops.openStream = FakeOpen;
  d.ops.stream.closeStream = FakeClose;
  return d;
}

zoscEffectDescriptor FakeEffect(const char (&id)[5], uint32_t tag = 0) {
  zoscEffectDescriptor d{};
  d.magic = kZoscEffectDescriptorMagic;
  d.size = 96;
  d.id = zoscFourCC(id);
  d.zero = tag;
  d.ops.getWorkSize = FakeWorkSize;
  d.ops.init = FakeInit;
  d.ops.term = FakeTerm;
  d.ops.getInstanceSize = FakeInstanceSize;
  d.ops.create = FakeCreate;
  d.ops.instance.destroy = FakeDestroy;
  d.ops.instance.process = FakeProcess;
  return d;
}

// Engine memory in a pool of its own and started plugin lists.
class ZoscPluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gFake = FakePluginLog{};
    block_.resize(1 << 20);
    ASSERT_EQ(zoscMemoryStart(block_.data(), static_cast<uint32_t>(block_.size() * 8), nullptr), kZoscOk);
    freeAtStart_ = zoscMemoryFreeBytes();
    ASSERT_EQ(zoscStartPluginLists(48000, 480), kZoscOk);
  }
  void TearDown() override {
    zoscStopPluginLists();
    EXPECT_EQ(zoscMemoryFreeBytes(), freeAtStart_);
    zoscMemoryStop();
    gFake = FakePluginLog{};
  }
  std::vector<uint64_t> block_;
  uint32_t freeAtStart_ = 0;
};

TEST_F(ZoscPluginTest, WrongMagicsAreNotRegistered) {
  zoscCodecDescriptor codec = FakeCodec("WAV ");
  codec.magic = zoscFourCC("ZSDQ");
  zoscEffectDescriptor effect = FakeEffect("GATE");
  effect.magic = zoscFourCC("ZSFQ");
  const uint32_t before = zoscMemoryFreeBytes();
  uint32_t id = 7;
  EXPECT_EQ(zoscRegisterCodecPlugin(&codec, nullptr, 0, &id), kZoscPluginBadCodecMagic);
  EXPECT_EQ(zoscRegisterEffectPlugin(&effect, &id), kZoscPluginBadEffectMagic);
  EXPECT_EQ(id, 7u);
  EXPECT_EQ(zoscFindCodecRegistration(zoscFourCC("WAV ")), nullptr);
  EXPECT_EQ(zoscFindEffectRegistration(zoscFourCC("GATE")), nullptr);
  EXPECT_EQ(zoscPlugins().codecs->next, nullptr);
  EXPECT_EQ(zoscPlugins().effects->next, nullptr);
  EXPECT_EQ(zoscMemoryFreeBytes(), before);
  EXPECT_EQ(gFake.inits, 0);
  const uint8_t* key = nullptr;
  EXPECT_EQ(zoscRegisterBuiltinPlugins(&key), kZoscOk);
}

TEST_F(ZoscPluginTest, TheLaterOfTwoRegistrationsIsFound) {
  const zoscCodecDescriptor first = FakeCodec("DSP ", 1), second = FakeCodec("DSP ", 2);
  const zoscEffectDescriptor firstFx = FakeEffect("GATE", 1), secondFx = FakeEffect("GATE", 2);
  uint32_t id = 0;
  ASSERT_EQ(zoscRegisterCodecPlugin(&first, nullptr, 0, &id), kZoscOk);
  EXPECT_EQ(id, zoscFourCC("DSP "));
  ASSERT_EQ(zoscRegisterCodecPlugin(&second, nullptr, 0, nullptr), kZoscOk);
  ASSERT_EQ(zoscRegisterEffectPlugin(&firstFx, nullptr), kZoscOk);
  ASSERT_EQ(zoscRegisterEffectPlugin(&secondFx, &id), kZoscOk);
  EXPECT_EQ(id, zoscFourCC("GATE"));
  ASSERT_NE(zoscFindCodecRegistration(zoscFourCC("DSP ")), nullptr);
  EXPECT_EQ(zoscFindCodecRegistration(zoscFourCC("DSP "))->zero, 2u);
  EXPECT_EQ(zoscFindEffectRegistration(zoscFourCC("GATE"))->zero, 2u);
  // The list links both ways, the first record back to the head.
  zoscPluginLink* head = zoscPlugins().codecs;
  EXPECT_EQ(head->next->previous, head);
  EXPECT_EQ(head->next->next->previous, head->next);
  zoscStopPluginLists();
  EXPECT_EQ(gFake.terms, 4);
  ASSERT_EQ(zoscStartPluginLists(48000, 480), kZoscOk);
}

TEST_F(ZoscPluginTest, SharedWorkFollowsTheHeaderOrIsNull) {
  struct Case {
    const char* name;
    uint32_t workSize;
    bool effect;
  };
  const Case cases[] = {
      {"codec without work", 0, false},
      {"codec with work", 5136, false},
      {"effect without work", 0, true},
      {"effect with work", 8224, true},
  };
  const int args = 42;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gFake.workSize = c.workSize;
    gFake.initWork = reinterpret_cast<void*>(1);
    void* record = nullptr;
    uint32_t sizeField = 0;
    void* work = nullptr;
    if (c.effect) {
      const zoscEffectDescriptor d = FakeEffect("FRVB");
      ASSERT_EQ(zoscRegisterEffectPlugin(&d, nullptr), kZoscOk);
      zoscEffectRegistration* r = zoscFindEffectRegistration(d.id);
      record = r;
      sizeField = r->link.size - 112;
      work = r->work;
      EXPECT_EQ(gFake.initArgs, nullptr);
    } else {
      const zoscCodecDescriptor d = FakeCodec("IS22");
      ASSERT_EQ(zoscRegisterCodecPlugin(&d, &args, sizeof(args), nullptr), kZoscOk);
      zoscCodecRegistration* r = zoscFindCodecRegistration(d.id);
      record = r;
      sizeField = r->link.size - 128;
      work = r->work;
      EXPECT_EQ(gFake.initArgs, &args);
    }
    EXPECT_EQ(sizeField, c.workSize);
    EXPECT_EQ(gFake.initWork, work);
    if (c.workSize == 0) {
      EXPECT_EQ(work, nullptr);
    } else {
      EXPECT_EQ(work, static_cast<uint8_t*>(record) + (c.effect ? 136 : 152));
    }
  }
}

TEST_F(ZoscPluginTest, EffectRegistrationInCallerMemory) {
  gFake.workSize = 40;
  const zoscEffectDescriptor d = FakeEffect("EREF");
  uint32_t size = 0;
  ASSERT_EQ(zoscGetEffectRegistrationSize(&d, &size), kZoscOk);
  EXPECT_EQ(size, 176u);
  std::vector<uint64_t> memory(size / 8);
  ASSERT_EQ(zoscInitEffectRegistration(memory.data(), &d), kZoscOk);
  auto* r = reinterpret_cast<zoscEffectRegistration*>(memory.data());
  EXPECT_EQ(r->link.magic, kZoscEffectRecordMagic);
  EXPECT_EQ(r->work, reinterpret_cast<uint8_t*>(memory.data()) + 136);
  EXPECT_EQ(zoscPlugins().effects->next, nullptr);
  EXPECT_EQ(zoscTermEffectRegistration(r), kZoscOk);
  EXPECT_EQ(r->link.magic, 0u);
  EXPECT_EQ(gFake.terms, 1);
  zoscEffectDescriptor bad = d;
  bad.magic = 0;
  EXPECT_EQ(zoscInitEffectRegistration(memory.data(), &bad), kZoscPluginBadArgument);
}

TEST_F(ZoscPluginTest, EffectInstances) {
  const zoscEffectDescriptor d = FakeEffect("DIST");
  ASSERT_EQ(zoscRegisterEffectPlugin(&d, nullptr), kZoscOk);
  zoscEffectInstance* instance = reinterpret_cast<zoscEffectInstance*>(1);
  EXPECT_EQ(zoscCreateEffectInstance(zoscFourCC("NONE"), &instance, 2), kZoscPluginNoEffect);
  EXPECT_EQ(instance, nullptr);
  EXPECT_EQ(zoscCreateEffectInstance(d.id, nullptr, 2), kZoscPluginNullInstance);

  const uint32_t before = zoscMemoryFreeBytes();
  gFake.createResult = 0x80000009;
  EXPECT_EQ(zoscCreateEffectInstance(d.id, &instance, 2), kZoscPluginInstanceFailed);
  EXPECT_EQ(instance, nullptr);
  gFake.createResult = kZoscOk;
  gFake.instanceSizeResult = 0x80000001;
  EXPECT_EQ(zoscCreateEffectInstance(d.id, &instance, 2), kZoscPluginInstanceFailed);
  EXPECT_EQ(zoscMemoryFreeBytes(), before);
  gFake.instanceSizeResult = kZoscOk;

  ASSERT_EQ(zoscCreateEffectInstance(d.id, &instance, 6), kZoscOk);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->magic, kZoscEffectInstanceMagic);
  EXPECT_EQ(instance->size, 64u + 72);
  EXPECT_EQ(instance->unityA, 1.0f);
  EXPECT_EQ(instance->unityB, 1.0f);
  EXPECT_EQ(static_cast<uint32_t*>(instance->State())[0], 6u);
  uint32_t value = 0;
  EXPECT_EQ(zoscEffectInstanceGetParamSize(instance, &value), kZoscOk);
  EXPECT_EQ(value, 24u);
  float samples[4] = {};
  EXPECT_EQ(zoscEffectInstanceProcess(instance, 2, samples, samples, nullptr, nullptr, 0), kZoscOk);
  EXPECT_EQ(zoscEffectInstanceSetBypass(instance, 1), kZoscOk);
  EXPECT_EQ(zoscEffectInstanceProcess(instance, 2, samples, samples, nullptr, nullptr, 0), kZoscOk);
  EXPECT_EQ(gFake.processes, 1);
  EXPECT_EQ(zoscEffectInstanceGetParams(instance, nullptr, nullptr, nullptr), kZoscPluginNullInstance);

  instance->magic = 0;
  EXPECT_EQ(zoscEffectInstanceGetParamSize(instance, &value), kZoscPluginBadInstance);
  EXPECT_EQ(zoscDestroyEffectInstance(instance), kZoscPluginBadInstance);
  instance->magic = kZoscEffectInstanceMagic;
  EXPECT_EQ(zoscDestroyEffectInstance(instance), kZoscOk);
  EXPECT_EQ(gFake.destroys, 1);
  EXPECT_EQ(zoscDestroyEffectInstance(nullptr), kZoscPluginNullInstance);
}

std::vector<uint8_t> PluginTestWave() {
  SoundRiffBuilder riff;
  riff.chunks.push_back({"fmt ", SoundFmtPayload(1, 2, 48000, 16)});
  riff.chunks.push_back({"data", std::vector<uint8_t>(400)});
  return riff.Build();
}

TEST_F(ZoscPluginTest, LoopOverrideOnlyForALoopThatRunsForwards) {
  const zoscCodecDescriptor d = FakeCodec("WAV ");
  ASSERT_EQ(zoscRegisterCodecPlugin(&d, nullptr, 0, nullptr), kZoscOk);
  const std::vector<uint8_t> wave = PluginTestWave();
  struct Case {
    const char* name;
    bool withFormat;
    uint32_t start;
    uint32_t end;
    bool overridden;
  };
  const Case cases[] = {
      {"no format record", false, 0, 0, false},
      {"start equals end", true, 50, 50, false},
      {"start after end", true, 60, 50, false},
      {"forward loop", true, 10, 90, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zoscSoundFormatInfo format{};
    format.loopStart = c.start;
    format.loopEnd = c.end;
    zoscCodecStream* stream = nullptr;
    ASSERT_EQ(zoscCreateCodecStream(wave.data(), static_cast<uint32_t>(wave.size()), static_cast<uint32_t>(wave.size()),
                                    c.withFormat ? &format : nullptr, &stream),
              kZoscOk);
    EXPECT_EQ(gFake.openLoopNull, !c.overridden);
    EXPECT_EQ(gFake.sizeLoop == nullptr, !c.overridden);
    if (c.overridden) {
      EXPECT_EQ(gFake.openLoop.loopStart, c.start);
      EXPECT_EQ(gFake.openLoop.loopEnd, c.end);
      EXPECT_EQ(gFake.openLoop.frames, 0u);
    }
    EXPECT_EQ(stream->magic, kZoscCodecRecordMagic);
    EXPECT_EQ(stream->codecId, zoscFourCC("WAV "));
    EXPECT_EQ(stream->info.sampleRate, 48000u);
    EXPECT_EQ(stream->size, 144u + 32 - 24);
    EXPECT_EQ(stream->stateEnd, 144u + 32);
    EXPECT_EQ(stream->writableEnd, 144u + 16);
    zoscDestroyCodecStream(stream);
  }
  EXPECT_EQ(gFake.closes, 4);
}

TEST_F(ZoscPluginTest, FailedStreamsLeaveNoAllocation) {
  const zoscCodecDescriptor d = FakeCodec("WAV ");
  ASSERT_EQ(zoscRegisterCodecPlugin(&d, nullptr, 0, nullptr), kZoscOk);
  const std::vector<uint8_t> wave = PluginTestWave();
  const std::vector<uint8_t> ogg = SoundMagicHeader("OggS", "", 64);
  const std::vector<uint8_t> zeros(64, 0);
  struct Case {
    const char* name;
    const std::vector<uint8_t>* data;
    zoscResult sizeResult;
    zoscResult openResult;
    zoscResult expected;
  };
  const Case cases[] = {
      {"open fails", &wave, kZoscOk, kZoscCodecLayoutUnsupported, 0x8000001c},
      {"size fails", &wave, kZoscCodecHeaderShort, kZoscOk, 0x8000001d},
      {"no codec of the id", &ogg, kZoscOk, kZoscOk, kZoscPluginNoCodec},
      {"unidentified data", &zeros, kZoscOk, kZoscOk, kZoscPluginUnknownFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gFake.sizeResult = c.sizeResult;
    gFake.openResult = c.openResult;
    const uint32_t before = zoscMemoryFreeBytes();
    zoscCodecStream* stream = reinterpret_cast<zoscCodecStream*>(1);
    const uint32_t size = static_cast<uint32_t>(c.data->size());
    EXPECT_EQ(zoscCreateCodecStream(c.data->data(), size, size, nullptr, &stream), c.expected);
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(zoscMemoryFreeBytes(), before);
  }
}

TEST(ZoscPluginResults, MappingToCoreAndApiCodes) {
  struct Row {
    zoscResult plugin;
    zoscResult core;
    zoscResult api;
  };
  const Row rows[] = {
      {0, 0, 0},
      {0x80000007, 0x80000001, 0x8000001d},
      {0x80000008, 0x80000002, 0x8000001c},
      {0x80000009, 0x80000003, 0x80000011},
      {0x80000004, 0x80000004, 0x80000005},
      {0x8000000a, 0x80000005, 0x8000001f},
      {0x8000000b, 0x80000006, 0x80000020},
      {0x80000001, 0x80000000, 0x8000000d},
      {0x12345678, 0x80000000, 0x8000000d},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.plugin);
    EXPECT_EQ(zoscMapPluginResult(r.plugin), r.core);
    EXPECT_EQ(zoscMapStreamResult(zoscMapPluginResult(r.plugin)), r.api);
  }
}

TEST(ZoscEffectParamGate, ProcessKeepsTheOldBlockWhileAClientHoldsTheLock) {
  struct Params {
    float gain;
    float mix;
  };
  zoscEffectParamGate<Params> gate(Params{1.0f, 0.5f});
  EXPECT_FALSE(gate.TakeOver());
  const Params changed{2.0f, 0.25f};
  gate.Store(&changed, sizeof(changed));
  bool taken = true;
  {
    std::lock_guard<std::mutex> client(gate.Lock());
    // The mixer runs on a thread of its own; it must not wait.
    std::thread mixer([&] { taken = gate.TakeOver(); });
    mixer.join();
  }
  EXPECT_FALSE(taken);
  EXPECT_EQ(gate.Current().gain, 1.0f);
  std::thread mixer([&] { taken = gate.TakeOver(); });
  mixer.join();
  EXPECT_TRUE(taken);
  EXPECT_EQ(gate.Current().gain, 2.0f);
  EXPECT_EQ(gate.Current().mix, 0.25f);
  EXPECT_FALSE(gate.TakeOver());
  // A short block changes only its own bytes.
  const float gainOnly = 3.0f;
  gate.Store(&gainOnly, sizeof(gainOnly));
  Params out{};
  gate.Load(&out);
  EXPECT_EQ(out.gain, 3.0f);
  EXPECT_EQ(out.mix, 0.25f);
}

}  // namespace

namespace {

TEST_F(ZoscPluginTest, BuiltinCodecsPlayTheirData) {
  const uint8_t* key = nullptr;
  ASSERT_EQ(zoscRegisterBuiltinPlugins(&key), kZoscOk);
  for (uint32_t id : {zoscFourCC("WAV "), zoscFourCC("CAF "), zoscFourCC("VAG "), zoscFourCC("IVAG"),
                      zoscFourCC("DSP "), zoscFourCC("IDSP"), zoscFourCC("PSG "), zoscFourCC("ESS "),
                      zoscFourCC("MIC "), zoscFourCC("R27 "), zoscFourCC("AT9 ")}) {
    const zoscCodecRegistration* registration = zoscFindCodecRegistration(id);
    ASSERT_NE(registration, nullptr) << std::hex << id;
    EXPECT_EQ(registration->work, nullptr);
  }
  // A wave file through identification, the registration and the stream.
  SoundPcmSpec spec;
  const std::vector<uint8_t> wave = SoundPcmFile(spec, SoundPcm16Bytes({100, -200, 300}));
  zoscCodecStream* stream = nullptr;
  ASSERT_EQ(zoscCreateCodecStream(wave.data(), static_cast<uint32_t>(wave.size()), static_cast<uint32_t>(wave.size()),
                                  nullptr, &stream),
            kZoscOk);
  EXPECT_EQ(stream->codecId, zoscFourCC("WAV "));
  EXPECT_EQ(stream->info.frames, 3u);
  EXPECT_EQ(stream->stateEnd, 144u + 112);
  std::vector<int16_t> out(8);
  int16_t* channels[1] = {out.data()};
  uint32_t got = 0, position = 0, flags = 0;
  EXPECT_EQ(zoscCodecStreamDecode(stream, 8, channels, &got, &position, &flags, nullptr, 0), kZoscOk);
  EXPECT_EQ(got, 3u);
  EXPECT_EQ(flags, kZoscDecodeEnded);
  EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + 3), (std::vector<int16_t>{100, -200, 300}));
  zoscDestroyCodecStream(stream);
}

}  // namespace
