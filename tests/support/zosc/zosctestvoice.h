// A wave voice over sound data in memory for tests, and a rig around it: a
// started mixer core on the fake sink (48 kHz stereo, 10 ms periods), the
// engine's object lists, the master bus, the master group and a stereo
// speaker set under their system names. Each Tick is one engine tick
// followed by one mixed period, as the output thread runs them.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "mixer/zosccore.h"
#include "mixer/zosccorevoice.h"
#include "object/zoscbus.h"
#include "object/zoscengine.h"
#include "object/zoscengineobjects.h"
#include "object/zoscglobals.h"
#include "object/zoscgroup.h"
#include "object/zoscspeakerset.h"
#include "object/zoscwavevoice.h"
#include "zosccorefixture.h"

// The tone voice's shape: the wave voice with its own voice player, bound
// to the data and created at construction.
class ZoscTestVoice : public zoscWaveVoice {
 public:
  ZoscTestVoice(const zoscToneDesc* record, const std::vector<uint8_t>& data, uint32_t flags = 2,
                const zoscVoicePlayerFormat* format = nullptr) {
    embedded_.Bind(data.data(), static_cast<uint32_t>(data.size()), static_cast<uint32_t>(data.size()), format);
    createResult_ = embedded_.Create();
    Bind(record, &embedded_, flags);
  }
  zoscResult CreateResult() const { return createResult_; }
  zoscVoicePlayer& Player() { return embedded_; }
  zoscCoreVoice* Record() { return embedded_.GetVoiceRecord(); }

 private:
  zoscVoicePlayer embedded_;
  zoscResult createResult_ = 0;
};

class ZoscVoiceRig {
 public:
  static constexpr uint32_t kFrames = 480;

  ZoscVoiceRig() {
    EXPECT_EQ(core_.StartResult(), kZoscOk);
    EXPECT_EQ(zoscObjectsStart(), kZoscOk);
    zoscEngineTakeOutputFormat(2, 10000, 48000, kFrames);
    zoscSetDefaultPlayerRecord(nullptr);
    zoscSetConfigObject(nullptr);
    masterBusDesc_.header.name = kZoscMasterBusName;
    masterBusDesc_.header.index = 0;
    masterBusDesc_.channelCount = 2;
    EXPECT_EQ(zoscMakeBus(&masterBusDesc_, &masterBus_), kZoscOk);
    masterGroupDesc_.header.name = "System_MasterGroup";
    masterGroupDesc_.header.index = 1000;
    masterGroup_ = AddGroup(&masterGroupDesc_);
    speakers_[0] = {0, 0, -30.0f};
    speakers_[1] = {1, 1, 30.0f};
    speakerDesc_.header.name = "System_SurroundSpeakerset";
    speakerDesc_.speakerCount = 2;
    speakerDesc_.speakers = speakers_;
    speakerSet_ = zoscNew<zoscSpeakerSet>();
    EXPECT_EQ(speakerSet_->Bind(&speakerDesc_), kZoscOk);
    zoscAppendToList(kZoscListSpeakerSets, speakerSet_);
  }
  ~ZoscVoiceRig() {
    zoscEngineState& engine = zoscEngine();
    for (zoscObject* head : engine.lists) DestroyChildren(head);
    DestroyChildren(engine.finished);
    zoscSetDefaultPlayerRecord(nullptr);
    zoscSetConfigObject(nullptr);
    zoscObjectsStop();
  }
  ZoscVoiceRig(const ZoscVoiceRig&) = delete;
  ZoscVoiceRig& operator=(const ZoscVoiceRig&) = delete;

  zoscGroup* AddGroup(zoscGroupDesc* desc) {
    auto* group = zoscNew<zoscGroup>();
    EXPECT_EQ(group->Bind(desc), kZoscOk);
    zoscAppendToList(kZoscListGroups, group);
    return group;
  }
  // A voice in its priority's list, kept alive by one reference until the
  // rig goes.
  ZoscTestVoice* Voice(const zoscToneDesc* record, const std::vector<uint8_t>& data, uint32_t flags = 2,
                       const zoscVoicePlayerFormat* format = nullptr) {
    auto* voice = zoscNew<ZoscTestVoice>(record, data, flags, format);
    voice->SetId(zoscNextVoiceId());
    voice->AddReference();
    zoscAppendToList(zoscVoiceListFor(voice->GetPriority()), voice);
    return voice;
  }
  // One engine tick, then one mixed period.
  void Tick() {
    zoscEngineTick();
    core_.CommitAndStep();
  }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) Tick();
  }
  std::vector<float> Played() { return core_.Sink().PlayedFloats(); }
  ZoscCoreScope& Core() { return core_; }
  zoscBus* MasterBus() const { return masterBus_; }
  zoscGroup* MasterGroup() const { return masterGroup_; }
  zoscSpeakerSet* Speakers() const { return speakerSet_; }

 private:
  static void DestroyChildren(zoscObject* head) {
    if (head == nullptr) return;
    while (zoscObject* child = head->FirstChild()) {
      child->Unlink();
      zoscDestroyObject(child);
    }
  }

  ZoscCoreScope core_;
  zoscBusDesc masterBusDesc_;
  zoscBus* masterBus_ = nullptr;
  zoscGroupDesc masterGroupDesc_;
  zoscGroup* masterGroup_ = nullptr;
  zoscSpeaker speakers_[2];
  zoscSpeakerSetDesc speakerDesc_;
  zoscSpeakerSet* speakerSet_ = nullptr;
};

// A tone record with no fades of its own: attack 0, release 0.
inline zoscToneDesc ZoscTestTone(const char* name = "TestTone") {
  zoscToneDesc tone;
  tone.name = name;
  tone.toneIndex = 3;
  tone.type = kZoscToneWaveform;
  tone.releaseMs = 0;
  tone.priority = 2;
  return tone;
}
