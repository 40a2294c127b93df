#include "demo/scene/kxdemosoundstate.h"

#include <cstdlib>
#include <cstring>

#include "demo/system/kxdemosound.h"
#include "demo/system/kxlodemodemostate.h"
#include "kxframework.h"
#include "math/zokxvector.h"
#include "memory/zokxmemory.h"
#include "sound/kxsndsys.h"
#include "ui/kxmessagemanager.h"

namespace {

const char* const kDemoSoundRowNames[kxDemoSoundState::kRowCount] = {"INIT", "PLAY_SE", "PLAY_BGM", "STOP_BGM",
                                                                     "PLAY_VOICE"};

// "0, 30, 60": the offsets of a channel's schedule; parsing stops at the
// first text that is no number.
zokxVector<int32_t> DemoSoundParseSchedule(const char* text) {
  zokxVector<int32_t> out;
  const char* p = text;
  while (p != nullptr && *p != '\0' && out.size() < 256) {
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    if (end == p) break;
    out.push_back(static_cast<int32_t>(value));
    p = end;
    while (*p == ',' || *p == ' ') ++p;
  }
  return out;
}

// Script keys: {frame, row, soundId, label}. A row request with a
// "schedule" fills a positional channel {chara, soundId, schedule}.
class kxDemoSoundStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoSoundState"; }
  int32_t GetList() const override { return kDemoListNone; }
  int32_t GetSingleSlot() const override { return kxLoDemoDemoState::kSound; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoSoundState::kRowCount;
    return kDemoSoundRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {{"soundId", kxDemoKeyField::kNumber},
                                    {"label", kxDemoKeyField::kText},
                                    {"chara", kxDemoKeyField::kText},
                                    {"schedule", kxDemoKeyField::kText}};
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoSoundState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* sound = static_cast<kxDemoSoundState*>(track);
    for (; sound->convertedKeys < sound->GetKeyCount(); ++sound->convertedKeys) {
      const kxDemoScriptKey& key = *sound->GetKey(sound->convertedKeys);
      kxDemoSoundKey k;
      k.time = key.frame;
      k.soundId = static_cast<int32_t>(key.GetNumber("soundId", -1.0));
      k.label.assign(key.GetText("label"));
      k.command = key.row;
      sound->AddSoundKey(k);
    }
    sound->NextKey();
  }
  void RequestRow(kxDemoTrackBase* track, int32_t row, const kxDemoScriptKey& fields) override {
    auto* sound = static_cast<kxDemoSoundState*>(track);
    if (fields.Find("schedule") != nullptr) {
      sound->AddChannel(fields.GetText("chara"), static_cast<int32_t>(fields.GetNumber("soundId", -1.0)),
                        DemoSoundParseSchedule(fields.GetText("schedule")));
      return;
    }
    track->RequestState(row);
  }
};

kxDemoSoundStateKind g_demoSoundStateKind;

}  // namespace

const kxStateTableTask::State kxDemoSoundState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, nullptr},
    {"PLAY_SE", nullptr, &UpdatePlaySe, nullptr, nullptr},
    {"PLAY_BGM", nullptr, &UpdatePlayBgm, nullptr, nullptr},
    {"STOP_BGM", nullptr, &UpdateStopBgm, nullptr, nullptr},
    {"PLAY_VOICE", nullptr, &UpdatePlayVoice, nullptr, nullptr},
};

kxDemoSoundState::kxDemoSoundState() : kxDemoTrackBase(kStates, kRowCount) {}

kxDemoSoundState::~kxDemoSoundState() {
  for (kxDemoSoundChannel& channel : channels) channel.schedule.clear();
  keys.clear();
}

kxDemoTrackKind& kxDemoSoundState::GetKind() { return g_demoSoundStateKind; }

void kxDemoSoundState::NextKey() {
  if (keyIndex >= static_cast<int32_t>(keys.size())) {
    RequestState(kInit);
    return;
  }
  const kxDemoSoundKey& key = keys[static_cast<size_t>(keyIndex)];
  keyTime = key.time;
  keySoundId = key.soundId;
  keyLabel = key.label;
  RequestState(key.command);
  ++keyIndex;
  RunStates();
}

int32_t kxDemoSoundState::AddChannel(const char* charaName, int32_t soundId, const zokxVector<int32_t>& schedule) {
  if (soundId < 0) return -1;
  for (int32_t i = 0; i < kChannelCount; ++i) {
    kxDemoSoundChannel& channel = channels[i];
    if (channel.soundId >= 0) continue;
    channel.charaName.assign(charaName != nullptr ? charaName : "");
    channel.soundId = soundId;
    channel.counter = 0;
    channel.schedule = schedule;
    return i;
  }
  return -1;
}

void kxDemoSoundState::UpdatePlaySe(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSoundState*>(self);
  if (!track->Due()) return;
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(track->keySoundId, -1);
  track->NextKey();
}

void kxDemoSoundState::UpdatePlayBgm(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSoundState*>(self);
  if (!track->Due()) return;
  // The key's sound id is the music cue, on music player 0.
  kxDemoPlayMusic(track->keySoundId, 0);
  track->NextKey();
}

void kxDemoSoundState::UpdateStopBgm(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSoundState*>(self);
  if (!track->Due()) return;
  kxDemoStopMusicPlayer(0);
  track->NextKey();
}

void kxDemoSoundState::UpdatePlayVoice(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSoundState*>(self);
  if (!track->Due()) return;
  const kxMessageManager* messages = kxFramework::Get().messages;
  if (messages != nullptr && !track->keyLabel.empty() && messages->FindById(track->keyLabel.c_str()) != nullptr)
    kxDemoPlaySpeakingLine(track->keyLabel.c_str(), 1);
  track->NextKey();
}

void kxDemoSoundState::UpdateChannels() {
  for (kxDemoSoundChannel& channel : channels) {
    if (channel.soundId < 0) continue;
    if (channel.schedule.empty()) {
      channel.charaName.clear();
      channel.soundId = -1;
      channel.counter = 0;
      channel.schedule.clear();
      continue;
    }
    if (channel.counter >= channel.schedule.front()) {
      channel.schedule.erase(channel.schedule.begin());
      kxSndSys* sound = kxSndSys::GetInstance();
      if (!channel.charaName.empty()) {
        const kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent();
        const kxDemoTrackBase* chara = demo != nullptr ? demo->FindCharaTrack(channel.charaName.c_str()) : nullptr;
        zokxVector3 position(0.0f, 0.0f, 0.0f);
        if (chara != nullptr && chara->GetCharacterPosition(&position) && sound != nullptr)
          sound->PlayAt(channel.soundId, position, nullptr, 0, -1);
      } else if (sound != nullptr) {
        sound->Play(channel.soundId, -1);
      }
    }
    ++channel.counter;
  }
}
