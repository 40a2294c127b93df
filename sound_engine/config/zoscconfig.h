// The configuration object: the engine object that stands for a loaded
// configuration file. It owns the reader of the file's version, answers how
// many records of each kind exist and creates the engine object of each
// (buses, effect slots, groups, duckings, graphs, randomizers, channel maps,
// RMIC tables, speaker sets, game parameters, players), edits the reader's
// cached descriptors ("stif", "stiu", "stib") and accepts the sound-control
// commands of a sound container without acting on them. It must outlive
// every object it made: they point at its descriptors.
#pragma once

#include <cstdint>

#include "config/zoscconfigreader.h"
#include "object/zoscbus.h"
#include "object/zoscobject.h"

class zoscEffectSlot;
class zoscGroup;
class zoscGraph;
class zoscGameParameterSet;
class zoscPlayer;
class zoscDucking;
class zoscRandomizer;
class zoscChannelMap;
class zoscRmic;
class zoscSpeakerSet;

class zoscConfig : public zoscObject, public zoscEffectFactory {
 public:
  // Takes ownership of a reader made in engine memory.
  explicit zoscConfig(zoscConfigReader* reader) : reader_(reader) {}
  ~zoscConfig() override;

  // Parses the image; on success the object takes the reader's name, id 0.
  zoscResult Load(const void* image, uint32_t size);

  zoscResult Update() override { return kZoscOk; }
  void Release() override { finished_ = true; }
  bool IsFinished() const override { return finished_; }
  zoscResult OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) override;

  // Sound-container operations a configuration cannot do.
  virtual zoscResult PlayMemory() { return kZoscRefused; }
  virtual zoscResult PlayFile() { return kZoscRefused; }
  virtual zoscResult PrepareMemory() { return kZoscRefused; }
  virtual zoscResult PrepareFile() { return kZoscRefused; }
  virtual zoscResult SetToneIndex(uint32_t, uint32_t) { return kZoscRefused; }
  virtual zoscResult ResetToneIndices() { return kZoscRefused; }
  // A configuration has voices and lets tones start as far as it knows.
  virtual bool HasActiveVoices() const { return true; }
  virtual bool MayToneStart() const { return true; }

  zoscResult GetProperties(zoscConfigProperties* out);
  uint32_t GetCount(uint32_t kind);
  zoscResult GetItem(uint32_t kind, uint32_t index, void** out);
  zoscResult FindIndex(uint32_t kind, const char* name, int32_t* out);
  zoscResult GetCommon(zoscCommonSettings* settings);
  // Writes into the cached descriptor (kind, index) at a byte offset:
  // 0x80000000 when it cannot be read, 0x80000006 when the value would not
  // lie inside it.
  zoscResult SetItemFloat(uint32_t kind, uint32_t index, uint32_t offset, float value);
  zoscResult SetItemInt(uint32_t kind, uint32_t index, uint32_t offset, uint32_t value);
  zoscResult SetItemByte(uint32_t kind, uint32_t index, uint32_t offset, uint8_t value);
  bool Changed() const { return changed_; }

  // Counts (0 for a kind the file lacks) and creations: each fetches the
  // descriptor (its failure unchanged), builds the object and registers it
  // in its list; 0x80000004 without memory, 0x80000016 for a refused record.
  uint32_t GetBusCount() { return GetCount(kZoscKindBus); }
  zoscResult CreateBus(uint32_t index, zoscBus** out);
  zoscResult GetBusDesc(uint32_t index, zoscBusDesc** out);
  uint32_t GetFxPresetCount() { return GetCount(kZoscKindEffect); }
  zoscResult CreateFxPreset(uint32_t index, uint32_t channels, zoscEffectSlot** out) override;
  zoscResult CreateFxPresetDefault(uint32_t index, zoscEffectSlot** out);
  uint32_t GetGroupCount() { return GetCount(kZoscKindGroup); }
  zoscResult CreateGroup(uint32_t index, zoscGroup** out);
  uint32_t GetAttnGraphCount() { return GetCount(kZoscKindAttenuation); }
  zoscResult CreateAttnGraph(uint32_t index, zoscGraph** out);
  uint32_t GetFxCurveCount() { return GetCount(kZoscKindEffectCurve); }
  zoscResult CreateFxCurve(uint32_t index, zoscGraph** out);
  uint32_t GetTpcGraphCount() { return GetCount(kZoscKindTpcGraph); }
  zoscResult CreateTpcGraph(uint32_t index, zoscGraph** out);
  uint32_t GetTpcVarCount() { return GetCount(kZoscKindTpcVariable); }
  zoscResult CreateTpcVar(uint32_t index, zoscGameParameterSet** out);
  uint32_t GetPlayerCount() { return GetCount(kZoscKindPlayer); }
  zoscResult CreatePlayer(uint32_t index, zoscPlayer** out);
  zoscResult FindPlayer(const char* name, int32_t* outIndex) { return FindIndex(kZoscKindPlayer, name, outIndex); }
  zoscResult GetPlayerDesc(uint32_t index, void** out) { return GetItem(kZoscKindPlayer, index, out); }
  uint32_t GetDuckingCount() { return GetCount(kZoscKindDucking); }
  zoscResult CreateDucking(uint32_t index, zoscDucking** out);
  uint32_t GetRandomizerCount() { return GetCount(kZoscKindRandomizer); }
  zoscResult CreateRandomizer(uint32_t index, zoscRandomizer** out);
  uint32_t GetChannelMapCount() { return GetCount(kZoscKindChannelMap); }
  zoscResult CreateChannelMap(uint32_t index, zoscChannelMap** out);
  uint32_t GetRmicCount() { return GetCount(kZoscKindRmic); }
  zoscResult CreateRmic(uint32_t index, zoscRmic** out);
  uint32_t GetSpeakerSetCount() { return GetCount(kZoscKindSpeakerSet); }
  zoscResult CreateSpeakerSet(uint32_t index, zoscSpeakerSet** out);
  uint32_t GetSwitchCount() { return GetCount(kZoscKindSwitch); }

  zoscConfigReader* Reader() const { return reader_; }

 private:
  zoscResult CreateGraph(uint32_t kind, uint32_t index, zoscGraph** out);
  zoscResult SetItem(uint32_t kind, uint32_t index, uint32_t offset, const void* bytes, uint32_t size);

  zoscConfigReader* reader_ = nullptr;
  bool changed_ = false;
  bool finished_ = false;
};

// Makes the configuration object of the image's version (version 3 unless
// it starts "zosc", a version-2 file) in engine memory; 0x80000004 without memory.
zoscResult zoscMakeConfig(const void* image, uint32_t size, zoscConfig** out);
