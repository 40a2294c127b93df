// The sound system's load sets: the paths of its files, the sets' requests,
// the banks attached once a set's files are loaded, and their release.
#include <cstdio>
#include <cstring>

#include "sound/kxsndcmnparam.h"
#include "sound/kxsndevent.h"
#include "sound/kxsndfileloader.h"
#include "sound/kxsndlipsync.h"
#include "sound/kxsndstagesemanager.h"
#include "file/zokxcrifsmanager.h"
#include "sound/kxsoundsystem.h"
#include "sound/zokxcriadx2manager.h"
#include "sound/zokxsoundsys.h"

namespace {

constexpr uint32_t kSndLoadHeapId = 9;  // the sound heap
constexpr const char* kSndPcFolder = "disc:data/sound/PC/";
constexpr const char* kSndJpFolder = "disc:data/sound/PC/JP/";
constexpr const char* kSndCommonFile = "disc:data/sound/PC/common.tgbin";
constexpr const char* kSndStageSeFile = kxSndStageSeManager::kPath;

struct kxSndStageRow {
  uint32_t key;
  const char* soundName;
  const char* effectBank;
  const char* crowdBank;
};

constexpr kxSndStageRow kSndStageRows[kxSoundSystem::kStageRowCount] = {
    {0x23EF2730u, "stage_1_yekcastle_snd", "sd01a_sf", "sd01a_mob"},
    {0x9EB710D5u, "stage_2_morvanto_snd", "sd02a_sf", "sd02a_mob"},
    {0x8B605475u, "stage_3_zembu_snd", "sd03a_sf", nullptr},
    {0xD477355Bu, "stage_3_yekcastle_snd", "sd03b_sf", "sd03b_mob"},
    {0xBD0F29D2u, "stage_4_yij_snd", "sd04a_sf", "sd04a_mob"},
    {0x25173D72u, "stage_4_zeq_snd", "sd04b_sf", "sd04b_mob"},
    {0x433EAB01u, "stage_5_tebu_snd", "sd05a_sf", "sd05a_mob"},
    {0x5DD5D24Eu, "stage_5_tavelora_snd", "sd05b_sf", nullptr},
    {0xA6AD7F47u, "stage_6_vux_snd", "sd06a_sf", "sd06a_mob"},
    {0x29BA4C1Cu, "stage_6_qw_snd", "sd06b_sf", "sd06b_mob"},
    {0xB2979A7Bu, "stage_7_zub_snd", "sd07a_sf", "sd07a_mob"},
    {0xAB6CCE1Du, "stage_8_qix_snd", "sd08a_sf", "sd08a_mob"},
    {0x840099BEu, nullptr, "sa03e_sf", nullptr},
    {0xB19E22D9u, nullptr, "sa04b_sf", nullptr},
    {0xC51112D1u, nullptr, "sa05a_sf", nullptr},
    {0xFE97F7B6u, nullptr, "sd06c_sf", nullptr},
    {0xBBCED2F1u, nullptr, "sa07a_sf", nullptr},
    {0x22936425u, nullptr, nullptr, nullptr},
    {0xDD361D8Fu, nullptr, nullptr, nullptr},
};

// The one distance curve every stage row uses.
constexpr float kSndCurveDistances[10] = {0, 5, 10, 15, 20, 25, 30, 35, 40, 50};
constexpr float kSndCurveGains[10] = {1.0f, 1.0f, 0.9f, 0.85f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f};
constexpr float kSndCurvePosition = 7.5f;

void SndSetPath(char* buffer, const char* a, const char* b, const char* c = "") {
  if (b == nullptr || b[0] == '\0') {
    buffer[0] = '\0';
    return;
  }
  std::snprintf(buffer, kxSoundSystem::kPathBytes, "%s%s%s", a, b, c);
}

// Requests the built path of a kind for a character (nothing when empty).
void SndRequestBuilt(const kxSoundSystem& sys, kxSndFileLoader& loader, int32_t kind, int32_t chara, int32_t index) {
  char path[kxSoundSystem::kPathBytes];
  sys.BuildSoundFilePath(kind, chara, path, index);
  if (path[0] != '\0') loader.Request(path, kSndLoadHeapId);
}

}  // namespace

int32_t kxSoundSystem::FindStageRow(uint32_t stageKey) {
  for (int32_t i = 0; i < kStageRowCount; ++i) {
    if (kSndStageRows[i].key == stageKey) return i;
  }
  return -1;
}

const char* kxSoundSystem::StageSoundName(int32_t row) {
  return row >= 0 && row < kStageRowCount ? kSndStageRows[row].soundName : nullptr;
}

float kxSoundSystem::StageDistanceFactor() {
  const auto i = static_cast<int32_t>(kSndCurvePosition);
  const float t = kSndCurvePosition - static_cast<float>(i);
  const float d = kSndCurveDistances[i] + (kSndCurveDistances[i + 1] - kSndCurveDistances[i]) * t;
  const float g = kSndCurveGains[i] + (kSndCurveGains[i + 1] - kSndCurveGains[i]) * t;
  return (1.0f - g) / d * 50.0f;
}

int32_t kxSoundSystem::SpecialVoiceVariant(int32_t chara, int32_t opponent, uint32_t stageKey, int32_t sideFlag) {
  if (chara == 36) return sideFlag == 1 ? 1 : 0;
  if ((chara == 4 || chara == 39) && opponent == 34) return 1;
  if (chara == 12 && opponent == 1) return 1;
  if (chara == 43 && stageKey == 0xA6AD7F47u) return 1;
  return 0;
}

int32_t kxSoundSystem::BuildSoundPath(int32_t kind, int32_t id, char* buffer, int32_t index) const {
  buffer[0] = '\0';
  const int32_t voiceResult = voiceLanguage_ == 0 ? 1 : 0;
  const kxSndCmnParam* param = kxSndCmnParam::Get();
  const kxSndPlRow* chara = param != nullptr ? param->GetPlRow(id) : nullptr;
  switch (kind) {
    case 0: SndSetPath(buffer, kSndPcFolder, "commse0.nub"); return 0;
    case 1:
      if (id == 0 || id == 1) SndSetPath(buffer, kSndPcFolder, id == 0 ? "battle" : "battle");
      return 0;
    case 3:
      if (chara != nullptr) SndSetPath(buffer, kSndJpFolder, chara->soundName, "_pl");
      return voiceResult;
    case 4:
      if (chara != nullptr) SndSetPath(buffer, "disc:data/sound/", chara->soundName, "_ev");
      return 0;
    case 5:
      if (chara != nullptr) SndSetPath(buffer, "disc:data/sound/LipSync/", chara->soundName, "_lip");
      return 0;
    case 6:
      if (chara != nullptr)
        SndSetPath(buffer, kSndJpFolder, chara->soundName, index == 0 ? "_spl1" : index == 1 ? "_spl2" : "");
      return voiceResult;
    case 7:
      if (chara != nullptr && (index == 0 || index == 1)) SndSetPath(buffer, kSndJpFolder, chara->voice[index]);
      return voiceResult;
    case 9:
      if (chara != nullptr && (index == 0 || index == 1)) SndSetPath(buffer, kSndJpFolder, chara->special[index]);
      return voiceResult;
    case 11: std::snprintf(buffer, kPathBytes, "%s", "/data/sound/PC/JP/"); return 0;
    case 12: return voiceResult;  // the movie table's sound files are the movie manager's
    case 13:
    case 14: {
      const int32_t row = index < 0 ? FindStageRow(static_cast<uint32_t>(id)) : id;
      if (row >= 0 && row < kStageRowCount) {
        SndSetPath(buffer, kSndJpFolder, kind == 13 ? kSndStageRows[row].effectBank : kSndStageRows[row].crowdBank);
      }
      return voiceResult;
    }
    default: return 0;
  }
}

int32_t kxSoundSystem::BuildSoundFilePath(int32_t kind, int32_t id, char* buffer, int32_t index) const {
  const int32_t result = BuildSoundPath(kind, id, buffer, index);
  if (buffer[0] != '\0') std::strncat(buffer, ".tgbin", kPathBytes - 1 - std::strlen(buffer));
  return result;
}

int32_t kxSoundSystem::LoadSoundSet(int32_t set, int32_t argument) {
  ReleaseUnloadedBanks();
  kxSndFileLoader* loader = kxSndFileLoader::Get();
  if (loader == nullptr) return 1;
  char path[kPathBytes];
  if (set == 0) {
    loader->Request(kSndCommonFile, kSndLoadHeapId);
    loader->Request(kxSndCmnParam::kPath, kSndLoadHeapId);
  } else if (set == 1) {
    stageKey_ = argument;
    BuildSoundFilePath(1, 0, path, 0);
    loader->Request(path, kSndLoadHeapId);
    for (int32_t kind : {13, 14}) {
      BuildSoundFilePath(kind, argument, path, -1);
      if (path[0] != '\0') loader->Request(path, kSndLoadHeapId);
    }
    // The two sides' voices, events and lip sync, then their support
    // characters'.
    for (int32_t record = 0; record < kPlayerVoiceCount; ++record) {
      const int32_t chara = DuelRecordChara(record);
      if (chara < 0) continue;
      for (int32_t kind : {3, 4, 5}) SndRequestBuilt(*this, *loader, kind, chara, 0);
      if (record < 2) {
        const kxSndDuelSource& duel = DuelSource();
        const int32_t flag = duel.recordFlag != nullptr ? duel.recordFlag(record) : 0;
        const int32_t variant =
            SpecialVoiceVariant(chara, DuelRecordChara(1 - record), static_cast<uint32_t>(argument), flag);
        SndRequestBuilt(*this, *loader, 6, chara, variant);
      }
      const kxSndCmnParam* param = kxSndCmnParam::Get();
      if (const kxSndPlRow* row = param != nullptr ? param->GetPlRow(chara) : nullptr) {
        for (int32_t related : row->related) {
          if (related != -1) SndRequestBuilt(*this, *loader, 4, related, 0);
        }
      }
    }
    zokxSoundSys::SetDistanceFactor(StageDistanceFactor());
    loader->Request(kSndStageSeFile, kSndLoadHeapId);
    LoadVoiceSheet(1, 0, -1);
    LoadVoiceSheet(1, 2, -1);
    const kxSndCmnParam* param = kxSndCmnParam::Get();
    for (int32_t side = 0; side < 2; ++side) {
      const kxSndPlRow* row = param != nullptr ? param->GetPlRow(DuelRecordChara(side)) : nullptr;
      if (row != nullptr && row->voiceSheet >= 0) LoadVoiceSheet(1, row->voiceSheet, 6 + side);
    }
  } else if (set == 3 || set == 11) {
    LoadStandardVoiceSheets();
  } else if (set == 4) {
    LoadVoiceSheet(1, 1, -1);
    LoadVoiceSheet(1, 55, -1);
    LoadStandardVoiceSheets();
  } else if (set == 5) {
    LoadVoiceSheet(1, 54, -1);
    LoadStandardVoiceSheets();
  } else if (set == 10) {
    const kxSndCmnParam* param = kxSndCmnParam::Get();
    const kxSndPlRow* row = param != nullptr ? param->GetPlRow(argument) : nullptr;
    if (row == nullptr) return -1;
    LoadVoiceSheet(1, row->voiceSheet, 6);
    BuildSoundFilePath(5, argument, path, 0);
    if (path[0] != '\0') loader->Request(path, kSndLoadHeapId);
  }
  return 1;
}

void kxSoundSystem::CreateSoundSet(int32_t set) {
  kxSndFileLoader* loader = kxSndFileLoader::Get();
  // A file that failed has been reported by the idle test; the set goes on
  // without its banks once every file has finished.
  if (loader == nullptr || (!loader->IsLoaded() && !loader->AreAllDone())) return;
  char path[kPathBytes];
  if (set == 0) {
    LoadBankChunk(kSndCommonFile, "commse0", 0, 0);
    if (kxSndCmnParam* param = kxSndCmnParam::Get()) {
      param->LoadNameLists();
      param->LoadCriData();
      param->LoadPlData();
      BuildSoundNameIndex(param->NameLists());
      param->Listen();
    }
    // The common cue sheet: the music of the scenes and the battle themes.
    LoadVoiceSheet(0, 0, -1);
  } else if (set == 1) {
    BuildSoundFilePath(1, 0, path, 0);
    LoadBankChunk(path, "battle", 3, 0);
    LoadBankChunk(path, "gimmick", 3, 1);
    const int32_t row = FindStageRow(static_cast<uint32_t>(stageKey_));
    if (row >= 0) {
      BuildSoundFilePath(13, row, path, row);
      LoadBankChunk(path, kSndStageRows[row].effectBank, 1, 6);
      BuildSoundFilePath(14, row, path, row);
      LoadBankChunk(path, kSndStageRows[row].crowdBank, 3, 4);
    }
    CreateVoiceBanks();
  }
}

void kxSoundSystem::CreateVoiceBanks() {
  const kxSndCmnParam* param = kxSndCmnParam::Get();
  char path[kPathBytes];
  for (int32_t record = 0; record < kPlayerVoiceCount; ++record) {
    const int32_t chara = DuelRecordChara(record);
    const kxSndPlRow* row = param != nullptr ? param->GetPlRow(chara) : nullptr;
    if (row == nullptr) continue;
    if (const kxSndPlayerVoice* held = FindVoiceRecord(chara)) {
      const kxSndPlayerVoice reused = *held;
      playerVoices_[record] = reused;
      continue;
    }
    // Sides' voices in voice bank slots 3i and 3i + 1 with their special
    // voices in extra slot 3i; the support characters' in 6, 7 and 9, 10.
    const int32_t first = record < 2 ? 3 * record : 6 + 3 * (record - 2);
    BuildSoundFilePath(3, chara, path, 0);
    for (int32_t bank = 0; bank < 2; ++bank) {
      if (row->voice[bank][0] == '\0') continue;
      LoadBankChunk(path, row->voice[bank], 2, first + bank);
      SetVoiceRecordBank(record, bank, first + bank);
    }
    if (record < 2) {
      const kxSndDuelSource& duel = DuelSource();
      const int32_t flag = duel.recordFlag != nullptr ? duel.recordFlag(record) : 0;
      const int32_t variant =
          SpecialVoiceVariant(chara, DuelRecordChara(1 - record), static_cast<uint32_t>(stageKey_), flag);
      BuildSoundFilePath(6, chara, path, variant);
      if (row->special[variant][0] != '\0') {
        LoadBankChunk(path, row->special[variant], 1, first);
        SetVoiceRecordExtra(record, first);
      }
    }
    SetVoiceRecordCharacter(record, chara);
  }
}

void kxSoundSystem::UnloadSoundSet(int32_t set) {
  if (set == 0) {
    UnloadBankGroup(0);
    ClearSoundNameIndex();
    if (kxSndCmnParam* param = kxSndCmnParam::Get()) {
      param->FreeNameLists();
      param->FreeCriData();
      param->FreePlData();
    }
    if (kxSndFileLoader* loader = kxSndFileLoader::Get()) loader->Release(kxSndCmnParam::kPath);
  } else if (set == 1) {
    if (kxSndEventManager* events = GetSndEventManager()) events->DeleteAll();
    if (kxSndFileLoader* loader = kxSndFileLoader::Get()) {
      const kxSndCmnParam* param = kxSndCmnParam::Get();
      char path[kPathBytes];
      for (const kxSndPlayerVoice& voice : playerVoices_) {
        const kxSndPlRow* row = param != nullptr ? param->GetPlRow(voice.charaId) : nullptr;
        if (row == nullptr) continue;
        for (int32_t kind : {4, 5}) {
          BuildSoundFilePath(kind, voice.charaId, path, 0);
          if (path[0] != '\0') loader->Release(path);
        }
        for (int32_t related : row->related) {
          BuildSoundFilePath(4, related, path, 0);
          if (related != -1 && path[0] != '\0') loader->Release(path);
        }
      }
    }
    UnloadBankGroup(3);
    UnloadBankGroup(2);
    UnloadBankGroup(1);
    StopAndDeleteStageSe();
    if (kxSndLipSync* lipSync = GetLipSyncManager()) lipSync->DeleteAll();
    if (kxSndFileLoader* loader = kxSndFileLoader::Get()) loader->Release(kSndStageSeFile);
    for (int32_t slot : {0, 8, 6, 7}) UnloadVoiceSheetSlot(1, slot);
    for (kxSndPlayerVoice& voice : playerVoices_) voice = kxSndPlayerVoice();
  } else if (set == 3 || set == 11) {
    UnloadStandardVoiceSheets();
  } else if (set == 4) {
    UnloadVoiceSheetSlot(1, GetVoiceSheetSlot(55));
    UnloadVoiceSheetSlot(1, GetVoiceSheetSlot(1));
    UnloadStandardVoiceSheets();
  } else if (set == 5) {
    UnloadVoiceSheetSlot(1, GetVoiceSheetSlot(54));
    UnloadStandardVoiceSheets();
  } else if (set == 7) {
    UnloadBank(1, 4);
  } else if (set == 8) {
    UnloadVoiceSheetSlot(1, 9);
  } else if (set == 9) {
    UnloadVoiceSheetSlot(1, 10);
  } else if (set == 10) {
    UnloadVoiceSheetSlot(1, 6);
  }
}

void kxSoundSystem::UnloadAllSoundSets() {
  if (kxSndEventManager* events = GetSndEventManager()) events->DeleteAll();
  StopAndDeleteStageSe();
  if (kxSndLipSync* lipSync = GetLipSyncManager()) lipSync->DeleteAll();
  for (int32_t kind = 0; kind < 4; ++kind) UnloadBankGroup(kind);
  ClearSoundNameIndex();
  if (kxSndCmnParam* param = kxSndCmnParam::Get()) {
    param->FreeNameLists();
    param->FreeCriData();
    param->FreePlData();
  }
  clearFilesWhenReleased_ = true;
  ReleaseUnloadedBanks();
}

void kxSoundSystem::RegisterSoundConfiguration() {
  zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
  if (kit == nullptr || !zokxCriFsManager::Exists()) return;
  kit->SetVoiceSheetCount(kVoiceSheetSlots);
  kit->LoadAcf("qel.acf");
}

void kxSoundSystem::ResetKitSound() {
  if (zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get()) {
    kit->StopAndReleaseAll();
    kit->UnregisterAcf();
  }
  for (int32_t& sheet : voiceSheets_) sheet = -1;
}

bool kxSoundSystem::IsLoadIdle() const { return kxIsSoundLoadIdle() != 0; }

void kxSoundSystem::GetFileLoadCounts(uint32_t* loaded, uint32_t* total) const {
  *loaded = 0;
  *total = 0;
  if (const kxSndFileLoader* loader = kxSndFileLoader::Get()) loader->List().GetProgressCounts(loaded, total);
}
