#include "object/zoscdefaultdescs.h"

namespace {

constexpr uint32_t kDefaultDescNoId = 0xffffffffu;

void DefaultDescHeader(zoscDescHeader& header, const char* name) {
  header.name = name;
  header.index = kDefaultDescNoId;
}

}  // namespace

void zoscInitBusSettingsDesc(zoscBusSettingsDesc* out) {
  DefaultDescHeader(out->header, "DefaultBusSettings");
  for (uint32_t& word : out->words) word = 0;
}

void zoscInitRandDesc(zoscRandDesc* out) {
  DefaultDescHeader(out->header, "DefaultRandomizer");
  out->itemCount = 0;
  out->items = nullptr;
}

void zoscInitSpeakerSetDesc(zoscSpeakerSetDesc* out) {
  DefaultDescHeader(out->header, "DefaultSpeakerset");
  out->speakerCount = 0;
  out->speakers = nullptr;
}

void zoscInitGraphDesc(zoscGraphDesc* out) {
  DefaultDescHeader(out->header, "DefaultGraph");
  out->valueA = 0;
  out->valueB = 0;
  out->curveCount = 0;
  out->curves = nullptr;
}

void zoscInitFxPresetDesc(zoscFxPresetDesc* out) {
  DefaultDescHeader(out->header, "DefaultFx");
  out->effectType = nullptr;
  out->presetCount = 0;
  out->presets = nullptr;
}

void zoscInitDuckDesc(zoscDuckDesc* out) {
  DefaultDescHeader(out->header, "DefaultDucking");
  out->mode = 0;
  out->watchedGroup = -1;
  out->targetGroup = -1;
  out->thresholdDb = 1.0f;
  out->depthDb = 0.0f;
  out->lowPassFactor = 1.0f;
  out->highPassFactor = 1.0f;
  out->delayMs = 0;
  out->attackMs = 0;
  out->holdMs = 0;
  out->releaseMs = 0;
  out->fromCompressor = 0;
  out->holdOnce = 0;
  out->voiceThreshold = 0;
  out->levelAtMaximumDb = 0.0f;
  out->maximumDepthDb = 0.0f;
  out->voicesAtMaximum = 0;
}

void zoscInitBusDesc(zoscBusDesc* out) {
  DefaultDescHeader(out->header, "DefaultBus");
  out->outputBus = -1;
  out->preGainDb = 0.0f;
  out->postGainDb = 0.0f;
  out->effect = -1;
  out->presetIndex = 0;
  out->configuration = nullptr;
  out->channelCount = 0;
}

void zoscInitGroupDesc(zoscGroupDesc* out) {
  DefaultDescHeader(out->header, "DefaultGroup");
  out->volumeDb = 0.0f;
  out->pan = 0.0f;
  out->pitch = 0.0f;
  out->lowPass = 1.0f;
  out->highPass = 1.0f;
  out->voiceLimit = 0;
  out->stealMode = 0;
  out->holdOffMs = 0;
  out->parentGroup = -1;
  out->listCount = 0;
  out->list = nullptr;
  out->cullQuietVoices = 0;
}

void* zoscSharedToneVariation() {
  alignas(8) static uint8_t zeros[kZoscToneVariationBytes] = {};
  return zeros;
}

void zoscInitToneDesc(zoscToneDesc* out) {
  *out = zoscToneDesc{};
  out->variation = zoscSharedToneVariation();
}
