// The interface both configuration readers offer the configuration object:
// the file is bound once, then descriptors of each kind are asked for by
// index and built on first request. Descriptors point into the image, which
// must outlive the reader, and live until the reader is destroyed.
#pragma once

#include <cstdint>

#include "config/zoscimageview.h"
#include "core/zoscdescriptors.h"
#include "core/zoscresult.h"
#include "object/zoscgraph.h"

struct zoscCommonSettings;

// Descriptor kinds.
enum zoscConfigKind : uint32_t {
  kZoscKindBus = 0,
  kZoscKindEffect = 1,
  kZoscKindPlayer = 3,
  kZoscKindAttenuation = 4,
  kZoscKindSpeakerSet = 5,
  kZoscKindRandomizer = 6,
  kZoscKindDucking = 7,
  kZoscKindChannelMap = 8,
  kZoscKindRmic = 9,
  kZoscKindGroup = 10,
  kZoscKindTone = 11,
  kZoscKindSwitch = 14,
  kZoscKindEffectCurve = 17,
  kZoscKindTpcGraph = 18,
  kZoscKindTpcList = 19,
  kZoscKindTpcVariable = 20,
};

// Graph descriptors are numbered from here.
constexpr uint32_t kZoscGraphIndexBase = 0x10000000u;

// A reader is also the store of its graph records (graph edits swap them).
class zoscConfigReader : public zoscGraphStore {
 public:
  zoscConfigReader() = default;
  zoscConfigReader(const zoscConfigReader&) = delete;
  zoscConfigReader& operator=(const zoscConfigReader&) = delete;
  // Frees every cached descriptor and the caches (not the image).
  ~zoscConfigReader() override = default;

  virtual zoscResult Load(const void* image, uint32_t size) = 0;
  virtual zoscResult Reserved3() { return kZoscOk; }
  // The back end's name.
  virtual const char* GetName() const = 0;
  virtual zoscResult Reserved5() { return kZoscOk; }
  // Writes the file's common and 3D settings into the record.
  virtual zoscResult GetCommon(zoscCommonSettings* settings) = 0;
  // Records of a kind; 0 for a kind the file does not have.
  virtual uint32_t GetCount(uint32_t kind) = 0;
  // The descriptor of a kind and index, built on first request; 0x80000011
  // for an unknown kind or an index beyond the count.
  virtual zoscResult GetItem(uint32_t kind, uint32_t index, void** out) = 0;
  virtual zoscResult FindIndex(uint32_t kind, const char* name, int32_t* outIndex) = 0;
  virtual zoscResult GetProperties(zoscConfigProperties* out) = 0;
};
