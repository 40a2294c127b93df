// The wave voice's output stage: its combined parameters become the voice
// player's settings and its insert effects' parameters; the sends and
// effects are set up once the data is ready; the 3D evaluation, the
// markers and the game-parameter graph.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "object/zoscbus.h"
#include "object/zoscchannelmap.h"
#include "object/zosceffectslot.h"
#include "object/zoscengine.h"
#include "object/zoscengineobjects.h"
#include "object/zoscgameparams.h"
#include "object/zoscglobals.h"
#include "object/zoscgraph.h"
#include "object/zoscgroup.h"
#include "object/zoscplayer.h"
#include "object/zoscrandomizer.h"
#include "object/zoscspeakerset.h"
#include "object/zoscwavevoice.h"

namespace {

// One entry of a tone's marker table.
struct WaveOutputMarker {
  uint32_t id;
  uint32_t position;
  uint32_t labelOffset;
  uint32_t reserved;
};
static_assert(sizeof(WaveOutputMarker) == 16);

const zoscChannelMap& WaveOutputBuiltInMap() {
  // A map without a record routes by the default table.
  static const zoscChannelMap map;
  return map;
}

}  // namespace

zoscBus* zoscWaveVoice::SendBus(uint32_t busId) const {
  const int32_t id = zoscResolveBusId(static_cast<int32_t>(busId), static_cast<uint32_t>(actr_));
  return dynamic_cast<zoscBus*>(zoscFindByIdUnlocked(kZoscListBuses, id));
}

float zoscWaveVoice::GroupSendOffset(uint32_t busId) const {
  float offset = 0.0f;
  for (uint32_t i = 0; record_->groups != nullptr && i < record_->groupCount; ++i) {
    const auto* group =
        dynamic_cast<const zoscGroup*>(zoscFindByIdUnlocked(kZoscListGroups, static_cast<int32_t>(record_->groups[i])));
    const zoscGroupDesc* desc = group != nullptr ? group->Desc() : nullptr;
    if (desc == nullptr || desc->list == nullptr) continue;
    for (uint32_t k = 0; k < desc->listCount; ++k) {
      if (desc->list[k].id == busId) {
        offset += desc->list[k].value;
        break;
      }
    }
  }
  return offset;
}

float zoscWaveVoice::OverrideDb(uint32_t busId, bool* found) const {
  for (uint32_t i = 0; i < overrideCount_; ++i) {
    if (overrides_[i].busId == busId) {
      if (found != nullptr) *found = true;
      return overrides_[i].db;
    }
  }
  if (found != nullptr) *found = false;
  return 0.0f;
}

void zoscWaveVoice::ApplySettings(uint32_t changed) {
  const zoscVariation& v = Variation();
  const zoscToneDesc& r = *record_;
  const float floor = zoscGetFloorDb();
  // 1. Volume.
  if ((changed & (1u | 0x20000u)) != 0) {
    if (block_.GetFlag(17)) {
      player_->SetVolume(0.0f);
    } else {
      const float db = v.volumeDb + r.volumeDb + fade_.levelDb - zoscGetLevelOffsetDb() + block_.Total(0);
      player_->SetVolume(db > floor ? zoscDbToGain(db) : 0.0f);
    }
  }
  // 2. Panning through the channel map and the speaker set.
  if ((changed & 2u) != 0 || panChanged_) {
    panChanged_ = false;
    float pan = v.pan + r.pan + block_.Total(1);
    if (binauralSlot_ >= 0 && effects_[binauralSlot_] != nullptr) {
      effects_[binauralSlot_]->SetParamFloat(8, pan);
      if (player3d_ != nullptr) effects_[binauralSlot_]->SetParamFloat(12, player3d_->GetElevation());
      pan = 0.0f;
    }
    const float gain = (r.pannerLevelDb > floor ? zoscDbToGain(r.pannerLevelDb) : 0.0f) *
                       zoscDbToGain(distanceVolumeDb_) * zoscDbToGain(directivityVolumeDb_);
    const float spread = std::clamp(std::min(r.spread, distanceRatio_) + v.extra, 0.0f, 1.0f);
    const zoscChannelMap* map = channelMap_;
    if (map == nullptr)
      map = dynamic_cast<const zoscChannelMap*>(zoscFindByName(kZoscListChannelMaps, "System_MasterChannelmap"));
    if (map == nullptr) map = &WaveOutputBuiltInMap();
    zoscSpeakerSet* surround = nullptr;
    if (speakerSet_ == nullptr) {
      surround = dynamic_cast<zoscSpeakerSet*>(zoscFindByName(kZoscListSpeakerSets, "System_SurroundSpeakerset"));
    }
    const uint32_t outputs = std::min(zoscGetOutputChannels(), 8u);
    for (uint32_t c = 0; c < sourceChannels_; ++c) {
      float gains[8] = {};
      if (c < 8) {
        zoscChannelRoute route;
        map->GetRoute(sourceChannels_, c, &route);
        int32_t speaker = kZoscRoleNone;
        float angle = 0.0f;
        if (route.type == 1) {
          std::memcpy(&angle, &route.value, 4);
        } else {
          speaker = static_cast<int32_t>(route.value);
        }
        if (sourceChannels_ == 2) angle += (c == 0 ? -1.0f : 1.0f) * (r.stereoWidth + widthOffset_);
        zoscSpeakerSet* set = speakerSet_ != nullptr ? speakerSet_ : (c < 6 ? surround : nullptr);
        if (set != nullptr) {
          set->Pan(speaker, angle + pan, gain, r.pannerShape, spread, gains);
        } else if (speakerSet_ == nullptr && c < 6 && outputs != 0) {
          // Without any speaker set the channel keeps its own output.
          gains[speaker >= 0 ? static_cast<uint32_t>(speaker) % outputs : c % outputs] = 1.0f;
        }
        for (uint32_t k = 0; k < 8; ++k) gains[k] *= speakerGains_[k];
      }
      player_->SetPanGains(c, outputs, gains);
    }
  }
  // 3. Pitch.
  if ((changed & 4u) != 0) player_->SetPitch(zoscCentsToRatio(v.pitch + r.pitchCents + block_.Total(2)));
  // 4, 5. Filters.
  if ((changed & 8u) != 0) player_->SetLowPass(FilterCutoff(std::min(v.lowPass + r.lowPass, block_.Total(3))));
  if ((changed & 0x10u) != 0) {
    player_->SetHighPass(FilterCutoff(1.0f - std::min(v.highPass + r.highPass, block_.Total(4))));
  }
  // 6. Pause; a voice that reported its stop is not paused again.
  if ((changed & 0x10000u) != 0) {
    const bool paused = block_.GetFlag(16);
    if (!(stopReported_ && paused)) player_->SetPause(paused ? 1 : 0);
  }
  // 7, 8. Speaker filters.
  if (speakerLowPassChanged_) {
    for (uint32_t k = 0; k < kSpeakers; ++k) player_->SetSpeakerLowPass(k, FilterCutoff(speakerLowPass_[k]));
    speakerLowPassChanged_ = false;
  }
  if (speakerHighPassChanged_) {
    for (uint32_t k = 0; k < kSpeakers; ++k) player_->SetSpeakerHighPass(k, FilterCutoff(1.0f - speakerHighPass_[k]));
    speakerHighPassChanged_ = false;
  }
  // 9. Send overrides.
  if (sendVolumesChanged_) {
    for (uint32_t i = 0; r.sends != nullptr && i < r.sendCount; ++i) {
      bool found = false;
      const float overrideDb = OverrideDb(r.sends[i].bus, &found);
      if (!found) continue;
      zoscBus* bus = SendBus(r.sends[i].bus);
      if (bus == nullptr) continue;
      const float level = r.sends[i].levelDb + GroupSendOffset(r.sends[i].bus) + overrideDb;
      player_->SetSendLevel(bus, zoscDbToGain(level));
    }
    sendVolumesChanged_ = false;
  }
}

void zoscWaveVoice::SetupOutputs() {
  const zoscVariation& v = Variation();
  const zoscToneDesc& r = *record_;
  const float floor = zoscGetFloorDb();
  uint32_t effectChannels = 0;
  bool anySend = false;
  // 1. The record's sends.
  for (uint32_t i = 0; r.sends != nullptr && i < r.sendCount; ++i) {
    zoscBus* bus = SendBus(r.sends[i].bus);
    if (bus == nullptr) continue;
    anySend = true;
    const float level = r.sends[i].levelDb + GroupSendOffset(r.sends[i].bus);
    bool graphSend = false;
    for (uint32_t row = 0; gameGraph_ != nullptr && row < gameGraph_->GetRowCount(); ++row) {
      if (gameGraph_->GetRowType(row) == 6 && gameGraph_->GetRowTarget(row) == r.sends[i].bus) graphSend = true;
    }
    if (!(level > floor) && !graphSend) continue;
    player_->AddSend(bus);
    float applied = level;
    for (uint32_t k = 0; k < pendingCount_; ++k) {
      if (pending_[k].bus == bus) {
        applied = pending_[k].db;
        break;
      }
    }
    player_->SetSendLevel(bus, zoscDbToGain(applied));
    effectChannels = std::max(effectChannels, static_cast<uint32_t>(std::max(0, bus->GetLink()->ChannelCount())));
  }
  // Levels refused before the sends existed have been applied; later
  // refusals are for sends the voice does not have.
  pendingCount_ = 0;
  sendsSetUp_ = true;
  // 2. Without a usable send the voice plays on the master bus.
  if (!anySend) {
    if (auto* master = dynamic_cast<zoscBus*>(zoscFindByName(kZoscListBuses, kZoscMasterBusName)); master != nullptr) {
      player_->AddSend(master);
      player_->SetSendLevel(master, 1.0f);
    }
  }
  // 3, 4. Envelope and start delay.
  player_->SetEnvelope(
      static_cast<int32_t>(static_cast<float>(v.integers[0]) + static_cast<float>(r.attackMs) + block_.Total(9)),
      static_cast<int32_t>(static_cast<float>(v.integers[1]) + static_cast<float>(r.releaseMs) + block_.Total(10)));
  const uint32_t period = zoscGetPeriodMicroseconds();
  const float delayMs = static_cast<float>(v.integers[2]) + static_cast<float>(r.delayMs) + block_.Total(11);
  delayTicks_ = period != 0 && delayMs > 0.0f
                    ? static_cast<uint32_t>(static_cast<int32_t>(delayMs * 1000.0f / static_cast<float>(period)))
                    : 0;
  // 5. Insert effects from the configuration.
  zoscEffectFactory* config = zoscGetConfigObject();
  for (uint32_t i = 0; i < kInsertEffects && config != nullptr; ++i) {
    if (r.insertEffects[i] < 0 || r.insertPresets[i] < 0 || effects_[i] != nullptr) continue;
    zoscEffectSlot* slot = nullptr;
    const uint32_t channels = effectChannels != 0 ? effectChannels : zoscGetOutputChannels();
    if (config->CreateFxPreset(static_cast<uint32_t>(r.insertEffects[i]), channels, &slot) != kZoscOk ||
        slot == nullptr) {
      continue;
    }
    effects_[i] = slot;
    slot->SetExtra(this, 0);
    slot->SelectPreset(static_cast<uint32_t>(r.insertPresets[i]), 0);
    slot->Update();
    player_->SetInsertEffect(i, slot->GetHolder());
    slot->AddReference();
    if (const char* type = slot->GetEffectType(); type != nullptr) {
      if (std::strcmp(type, "Binaural") == 0) binauralSlot_ = static_cast<int32_t>(i);
      if (std::strcmp(type, "Ambisonic") == 0) ambisonicSlot_ = static_cast<int32_t>(i);
    }
  }
}

void zoscWaveVoice::Update3D() {
  const zoscToneDesc& r = *record_;
  const float scale = zoscGetDistanceScale();
  // 1. Distance.
  const float d = std::max(0.0f, (player3d_->GetDistance() / scale + 0.0f) * zoscGetDistanceFactor());
  // 2. Azimuth.
  if (r.panLock == 0) SetContributor(1, 2, player3d_->GetAzimuth());
  // 3. Doppler ratio within the limit.
  float ratio = 1.0f - player3d_->GetRadialSpeed() * 59.998802f / (scale * zoscGetSpeedOfSound());
  const float limit = std::max(zoscGetDopplerLimit(), 1.0f);
  ratio = ratio > limit ? limit : std::max(1.0f / limit, ratio);
  // 4. Distance ratio.
  float maximum = r.maximumDistance;
  if (maximum == 0.0f && attenuation_ != nullptr) maximum = attenuation_->GetValueA();
  if (maximum > 0.0f) {
    const float distanceRatio = maximum <= d ? 1.0f : d / maximum;
    if (distanceRatio != distanceRatio_) {
      distanceRatio_ = distanceRatio;
      panChanged_ = true;
    }
  }
  // 5. The attenuation graph's outputs, at most one per row of the first ten.
  distanceVolumeDb_ = 0.0f;
  if (attenuation_ != nullptr) {
    const float x = r.graphDistanceUnit != 0.0f ? d / r.graphDistanceUnit : d;
    const uint32_t rows = std::min(attenuation_->GetRowCount(), kAttenuationOutputs);
    for (uint32_t row = 0; row < rows; ++row) {
      const uint32_t kind = attenuation_->GetRowType(row);
      const uint32_t id = attenuation_->GetRowTarget(row);
      const float value = attenuation_->Evaluate(x, row);
      if (kind == 5) {
        distanceVolumeDb_ += value;
        panChanged_ = true;
      } else if (kind == 7) {
        widthOffset_ = value;
      } else if (kind == 6) {
        for (uint32_t i = 0; r.sends != nullptr && i < r.sendCount; ++i) {
          if (r.sends[i].bus != id) continue;
          zoscBus* bus = SendBus(id);
          if (bus == nullptr) continue;
          const float level = r.sends[i].levelDb + GroupSendOffset(id) + value + OverrideDb(id, nullptr);
          if (player_->SetSendLevel(bus, zoscDbToGain(level)) != kZoscOk && !sendsSetUp_ &&
              pendingCount_ < kPendingSends) {
            pending_[pendingCount_++] = {bus, level};
          }
        }
      } else if (kind < zoscParamBlock::kValueRows && !(kind == 1 && r.panLock != 0)) {
        SetContributor(kind, 2, value);
      }
    }
  }
  // 6. Effect graphs, at most fifteen outputs each.
  for (uint32_t i = 0; i < kInsertEffects; ++i) {
    const zoscGraph* graph = effectGraphs_[i];
    if (graph == nullptr) continue;
    const uint32_t rows = std::min(graph->GetRowCount(), kEffectGraphOutputs);
    for (uint32_t row = 0; row < rows; ++row) {
      const auto index = static_cast<int32_t>(graph->GetRowTarget(row));
      if (graph->GetRowType(row) != 8 || index < 0 || index == 0x7FFFFFFF) continue;
      if (effects_[i] != nullptr)
        effects_[i]->SetParamFloat(4u * static_cast<uint32_t>(index), graph->Evaluate(d, row));
    }
  }
  // 7. Doppler pitch.
  SetContributor(2, 2, std::log(ratio) * 1200.0f * r.dopplerFactor * 1.4426954f);
  evaluated3d_ = true;
}

void zoscWaveVoice::FireMarkers(uint32_t position) {
  const uint32_t last = lastMarker_;
  if (position == last) return;
  const auto* markers = static_cast<const WaveOutputMarker*>(record_->markers.markers);
  for (uint32_t i = 0; markers != nullptr && i < record_->markers.count; ++i) {
    const uint32_t at = markers[i].position;
    bool fire = false;
    if (position > last) {
      fire = (last == 0 || last < at) && at <= position;
    } else if (looping_) {
      fire = (at >= record_->loopStart && at <= position) || (at <= record_->loopEnd && at > last);
    } else {
      fire = at > last;
    }
    if (fire && markerCallback_ != nullptr)
      markerCallback_(markerUser_, markers[i].id, at, static_cast<uint32_t>(Id()));
  }
  lastMarker_ = position;
}

void zoscWaveVoice::EvaluateGameParameters() {
  if (gameGraph_ == nullptr) return;
  bool changed = reevaluate_;
  for (uint32_t j = 0; j < kGameParameterVariables && !changed; ++j) {
    if (gameVariables_[j] != nullptr && gameVariables_[j]->IsChanged(gameInput_)) changed = true;
  }
  if (!changed) return;
  float sums[3] = {0.0f, 0.0f, 0.0f};
  float minima[2] = {1.0f, 1.0f};
  float maxima[3] = {0.0f, 0.0f, 0.0f};
  const uint32_t rows = std::min(gameGraph_->GetRowCount(), kGameParameterVariables);
  for (uint32_t j = 0; j < rows; ++j) {
    if (gameVariables_[j] == nullptr) continue;
    const float y = gameGraph_->Evaluate(gameVariables_[j]->GetValue(gameInput_), j);
    const uint32_t kind = gameGraph_->GetRowType(j);
    if (kind <= 2) {
      sums[kind] += y;
    } else if (kind <= 4) {
      minima[kind - 3] = std::min(minima[kind - 3], y);
    } else if (kind >= 9 && kind <= 11) {
      maxima[kind - 9] = std::max(maxima[kind - 9], y);
    }
  }
  for (uint32_t row = 0; row <= 2; ++row) SetContributor(row, 4, sums[row]);
  SetContributor(3, 4, minima[0]);
  SetContributor(4, 4, minima[1]);
  for (uint32_t row = 9; row <= 11; ++row) SetContributor(row, 4, maxima[row - 9]);
}

zoscResult zoscWaveVoice::SetStgs(uint32_t graphId) {
  if (graphId == 0xFFFFFFFFu) {
    gameGraph_ = nullptr;
    gameEntry_ = nullptr;
    for (zoscGameParameterSet*& variable : gameVariables_) variable = nullptr;
    for (uint32_t row = 0; row <= 2; ++row) SetContributor(row, 4, 0.0f);
    SetContributor(3, 4, 1.0f);
    SetContributor(4, 4, 1.0f);
    return kZoscOk;
  }
  auto* graph = dynamic_cast<zoscGraph*>(zoscFindByIdUnlocked(kZoscListTpcGraphs, static_cast<int32_t>(graphId)));
  if (graph == nullptr) return kZoscOutOfRange;
  if (graph == gameGraph_) return kZoscOk;
  ResolveGameParameters(graph);
  return kZoscOk;
}
