// Music on the kit's three music players from the common cue sheet: the
// request records, stops and fades, the scene music of the situations, the
// battle themes, story music, the stop-everything operations and the music
// ducking around appeal voices and the ducking fighters.
#include <cstring>

#include "sound/kxsndcmnparam.h"
#include "sound/kxsndevent.h"
#include "sound/kxsndstagesemanager.h"
#include "sound/kxsoundsystem.h"
#include "sound/zokxcriadx2manager.h"

namespace {

struct kxSndBattleTheme {
  int32_t chara;
  int32_t cue;
};

constexpr kxSndBattleTheme kSndBattleThemes[62] = {
    {-1, -1}, {1, 19},   {2, 21},   {3, 10},   {4, 41},   {5, 5},    {6, 13},  {7, 7},   {8, 35},  {9, 8},   {10, 27},
    {11, 29}, {12, 15},  {13, 11},  {15, 12},  {16, 20},  {17, 6},   {18, 9},  {19, 14}, {20, 34}, {21, -1}, {22, 25},
    {23, 38}, {24, 16},  {25, 18},  {26, 39},  {27, 33},  {28, 22},  {29, 23}, {30, 28}, {31, 30}, {32, 32}, {33, 36},
    {34, 43}, {35, 4},   {36, 17},  {37, 31},  {38, 37},  {39, 42},  {40, 24}, {41, 26}, {42, 44}, {43, 40}, {84, 76},
    {87, 77}, {92, 78},  {75, 79},  {81, 80},  {77, 81},  {93, 82},  {96, 83}, {97, 84}, {79, 85}, {82, 86}, {88, 87},
    {99, 90}, {100, 91}, {101, 92}, {102, 93}, {105, 94}, {107, 95}, {109, 96}};

kxSoundSystem::StoryMusicSource g_sndStoryMusicSource = nullptr;

bool SndAppealFighter(int32_t chara) { return chara == 8 || chara == 27 || chara == 33; }

}  // namespace

void kxSoundSystem::SetStoryMusicSource(StoryMusicSource source) { g_sndStoryMusicSource = source; }

int32_t kxSoundSystem::PlayMusic(int32_t cue, int32_t player) {
  zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
  if (kit == nullptr || player < 0 || player >= zokxCriAdx2Manager::kBgmPlayerCount || IsMusicRequested(cue) != 0) {
    return -1;
  }
  const uint32_t playback = kit->PlayCue(cue, player, zokxCriAdx2Manager::kCommonSheet, 0, volumes_[kMusic],
                                         zokxCriAdx2Manager::kDefaultMusicFadeMs);
  musicCue_[player] = cue;
  return static_cast<int32_t>(playback);
}

int32_t kxSoundSystem::IsMusicRequested(int32_t cue) const {
  if (cue == -1) return 0;
  for (int32_t player = 0; player < zokxCriAdx2Manager::kBgmPlayerCount; ++player) {
    if (musicCue_[player] == cue) return 1;
  }
  return 0;
}

void kxSoundSystem::StopMusicPlayer(int32_t player) {
  if (player < 0 || player >= zokxCriAdx2Manager::kBgmPlayerCount) return;
  if (zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get()) {
    kit->CancelFade(player);
    kit->Stop(zokxCriAdx2Manager::kCommonSheet, player);
  }
  musicCue_[player] = -1;
}

void kxSoundSystem::StopMusicPlayerNow(int32_t player) {
  if (player < 0 || player >= zokxCriAdx2Manager::kBgmPlayerCount) return;
  if (zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get()) {
    kit->CancelFade(player);
    kit->StopNow(zokxCriAdx2Manager::kCommonSheet, player);
  }
  musicCue_[player] = -1;
}

void kxSoundSystem::StopMainBgm() { StopMusicPlayerNow(0); }

void kxSoundSystem::FadeMusicPlayer(int32_t forget, float gain, int32_t frames, int32_t player) {
  zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
  if (kit == nullptr || player < 0 || player >= zokxCriAdx2Manager::kBgmPlayerCount) return;
  kit->FadeMusic(gain, frames, player);
  if (forget == 1) musicCue_[player] = -1;
}

void kxSoundSystem::AisacRamp(float from, float to) {
  if (zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get()) kit->StartAisacRamp(2, from, to, 30, 0, 0);
}

void kxSoundSystem::PlaySceneBgm(int32_t situation, int32_t /*extra*/) {
  zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
  if (kit == nullptr) return;
  const auto play = [this](int32_t cue) { PlayMusic(cue, 0); };
  const auto stop = [this] { StopMusicPlayer(0); };
  switch (situation) {
    case 0: play(75); break;
    case 2:
    case 6:
    case 12:
    case 18:
    case 20:
    case 25:
    case 27:
    case 29:
    case 31:
    case 33:
    case 35:
    case 37:
    case 39:
    case 45: stop(); break;
    case 3:
      if (IsMusicRequested(45) != 0) break;
      stop();
      play(45);
      break;
    case 4:
    case 8:
    case 23:
    case 46:
      stop();
      StopVoiceChannel(0);
      break;
    case 5:
    case 22: play(46); break;
    case 7:
      if (kit->IsCuePlaying(1)) break;
      [[fallthrough]];
    case 10:
      play(1);
      kit->SetMusicAisac(2, 0);
      AisacRamp(0.0f, 0.0f);
      break;
    case 9: {
      const float value = kit->rampActive[0] != 0 ? kit->GetAisacValue(0) : 1.0f;
      AisacRamp(value, 0.0f);
      break;
    }
    case 11: {
      const float value = kit->GetAisacValue(0);
      AisacRamp(value < 0.0f ? 0.0f : value, 1.0f);
      break;
    }
    case 13:
      play(1);
      kit->SetMusicAisac(2, 0);
      AisacRamp(1.0f, 1.0f);
      break;
    case 14: {
      const kxSndDuelSource& duel = DuelSource();
      const int32_t mode = duel.gameMode != nullptr ? duel.gameMode() : -1;
      int32_t side = -1;
      if (mode == 2 || mode == 4 || mode == 8) {
        side = 1;
      } else if (mode == 6 || mode == 7) {
        side = duel.humanSide != nullptr && duel.humanSide() == 1 ? 0 : 1;
      } else {
        const int32_t music = duel.mainModeMusic != nullptr ? duel.mainModeMusic() : 0;
        if (music == 0 || music == 1) {
          side = music;
        } else if (music == 2 || music == 3) {
          if (kxSndCmnParam* param = kxSndCmnParam::Get()) param->mainModeMusicNote = 1;
        }
      }
      const int32_t cue = side >= 0 ? BattleMusicOfSide(side) : -1;
      if (cue >= 0) play(cue);
      // The stage's sound effects start with the battle music.
      CreateStageSeForStage();
      RestartStageSe(-1, -1);
      break;
    }
    case 15: {
      const kxSndDuelSource& duel = DuelSource();
      const int32_t mode = duel.gameMode != nullptr ? duel.gameMode() : -1;
      const int32_t music = duel.mainModeMusic != nullptr ? duel.mainModeMusic() : 0;
      const bool versus = mode == 2 || mode == 4 || mode == 6 || mode == 7 || mode == 8;
      kxSndCmnParam* param = kxSndCmnParam::Get();
      if (!versus && music > 1) {
        if (music == 2 || music == 3) {
          if (param == nullptr || param->mainModeMusicNote == 0) stop();
          if (param != nullptr) param->mainModeMusicNote = 0;
        }
      } else {
        stop();
      }
      StopVoiceChannel(0);
      break;
    }
    case 17: play(2); break;
    case 19: play(63); break;
    case 24: play(66); break;
    case 26: play(67); break;
    case 28: play(68); break;
    case 30: play(69); break;
    case 32: play(70); break;
    case 34: play(71); break;
    case 36: play(72); break;
    case 38: play(73); break;
    case 40: play(74); break;
    case 41:
      stop();
      play(88);
      break;
    case 42: play(88); break;
    case 43:
      stop();
      play(89);
      break;
    case 44: play(89); break;
    default: break;
  }
}

int32_t kxSoundSystem::BattleMusicOfChara(int32_t chara) {
  for (const kxSndBattleTheme& theme : kSndBattleThemes) {
    if (theme.chara == chara) return theme.cue;
  }
  return -1;
}

int32_t kxSoundSystem::BattleMusicOfSide(int32_t side) const {
  if (side != 0 && side != 1) return -1;
  const int32_t chara = DuelRecordChara(side);
  return chara >= 0 ? BattleMusicOfChara(chara) : -1;
}

int32_t kxSoundSystem::FindMusicCueByName(const char* text) const {
  const zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
  if (kit == nullptr || text == nullptr) return -1;
  for (int32_t cue = 0; cue < kMusicCueCount; ++cue) {
    const char* name = kit->GetCueName(zokxCriAdx2Manager::kCommonSheet, cue, 0);
    if (name != nullptr && name[0] != '\0' && std::strstr(name, text) != nullptr) return cue;
  }
  return -1;
}

void kxSoundSystem::PlayStoryMusic(const char* name) {
  if (GetSndEventManager() == nullptr) return;
  if (name == nullptr && g_sndStoryMusicSource != nullptr) name = g_sndStoryMusicSource();
  if (name == nullptr || name[0] == '\0') return;
  const int32_t cue = FindMusicCueByName(name);
  if (cue >= 0) PlayMusic(cue, 0);
}

void kxSoundSystem::StopAllSound() {
  StopAll();
  StopVoiceChannel(1);
  StopVoiceChannel(2);
  if (kxSndEventManager* events = GetSndEventManager()) events->DeleteAll();
  StopMusicPlayer(0);
  StopVoiceChannel(0);
}

void kxSoundSystem::StopSoundsForDialog() {
  StopAll();
  StopMusicPlayer(0);
  for (int32_t channel = 0; channel < kVoiceChannels; ++channel) StopVoiceChannel(channel);
}

bool kxSoundSystem::IsBgmLoaded(int32_t musicId) const {
  if (musicId < 0) return false;
  for (const int32_t cue : musicCue_) {
    if (cue == musicId) return true;
  }
  return false;
}

void kxSoundSystem::StopMusicAndVoices() {
  StopVoiceChannel(1);
  StopVoiceChannel(2);
  StopMusicPlayer(0);
  StopVoiceChannel(0);
}

void kxSoundSystem::StopSoundForNetwork() {
  StopAll();
  StopVoiceChannel(0);
  if (kxSndEventManager* events = GetSndEventManager()) events->DeleteAll();
}

// ---- ducking

void kxSoundSystem::StartAppealVoice(int32_t player, int32_t chara, const char* anmName) {
  if (!SndAppealFighter(chara) || anmName == nullptr || std::strstr(anmName, "_dem_appeal_03_st") == nullptr) return;
  PlayVoiceEx(kAppealVoice, player, -1, 0.0f, 1.0f, 0);
  if (volumes_[kMusic] > 0.0f) FadeMusicPlayer(1, 0.001f, 30, 0);
}

void kxSoundSystem::StopAppealVoice(int32_t player) {
  if (volumes_[kMusic] > 0.0f) FadeMusicPlayer(0, volumes_[kMusic], 30, 0);
  StopByIdOwner(kAppealVoice, player);
}

int32_t kxSoundSystem::IsAppealVoiceActive() const {
  for (int32_t i = 0; i < kSlotCount; ++i) {
    const kxSndSlot slot = GetSlot(i);
    if (slot.soundId == kAppealVoice && SndAppealFighter(DuelRecordChara(slot.owner))) return 1;
  }
  return 0;
}

void kxSoundSystem::DuckMusicForFighter(int32_t chara) {
  if (chara == 43) {
    PauseStageSe(1);
  } else if (chara == 30 && volumes_[kMusic] > 0.0f) {
    FadeMusicPlayer(1, 0.001f, 30, 0);
    if (kxSndCmnParam* param = kxSndCmnParam::Get()) param->musicDuck = 1;
  }
}

void kxSoundSystem::RestoreMusicForFighter(int32_t chara) {
  if (chara == 41) PauseStageSe(0);
  if (kxSndCmnParam* param = kxSndCmnParam::Get()) param->musicDuck = 0;
  if (volumes_[kMusic] > 0.0f) FadeMusicPlayer(0, volumes_[kMusic], 30, 0);
}

void kxSoundSystem::OnFailPlayMusic() {
  const int32_t cue = BattleMusicOfSide(1);
  if (cue >= 0) PlayMusic(cue, 0);
  if (kxSndCmnParam* param = kxSndCmnParam::Get()) param->mainModeMusicNote = 0;
}
