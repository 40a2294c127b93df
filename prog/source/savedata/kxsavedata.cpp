#include "savedata/kxsavedata.h"

#include <algorithm>
#include <cstring>

#include "database/kxplayerparam.h"
#include "savedata/kxsavecontent.h"
#include "zokxhash.h"

// The image layout: every section at its offset.
static_assert(offsetof(kxSaveData, options) == 4);
static_assert(offsetof(kxSaveData, collection) == 60692);
static_assert(offsetof(kxSaveData, playTime) == 1512752);
static_assert(offsetof(kxSaveData, missions) == 1520952);
static_assert(offsetof(kxSaveData, missions.staffRollFlag) == 1733944);
static_assert(offsetof(kxSaveData, mainMode) == 1734080);
static_assert(offsetof(kxSaveData, mainMode.value) == 1787328);
static_assert(offsetof(kxSaveData, profile) == 1787464);
static_assert(offsetof(kxSaveData, achievements) == 1925808);
static_assert(offsetof(kxSaveData, cards) == 1934280);
static_assert(offsetof(kxSaveData, supportItems) == 2032584);
static_assert(offsetof(kxSaveData, ghost) == 2042824);
static_assert(offsetof(kxSaveData, arcade) == 2059244);
static_assert(offsetof(kxSaveData, battleModes) == 2179052);
static_assert(offsetof(kxSaveData, battleModes.tournamentWins) == 2180600);
static_assert(offsetof(kxSaveData, tutorial) == 2181628);
static_assert(offsetof(kxSaveData, eulaMarker) == 2182708);
static_assert(offsetof(kxSaveData, privacyPolicyMarker) == 2182712);
static_assert(offsetof(kxSaveData, dataAnalysisAnswered) == 2182716);
static_assert(offsetof(kxSaveData, dataAnalysisConsent) == 2182720);
static_assert(offsetof(kxSaveData, dataVersion) == 2182724);
static_assert(offsetof(kxSaveData, reservedTail) == 2182728);
static_assert(offsetof(kxSaveData, checksum) == kxSaveData::kChecksummedSize);
// Options fields by section offset.
static_assert(offsetof(kxSaveOptions, bgmVolume) == 1036);
static_assert(offsetof(kxSaveOptions, voiceFlag) == 1048);
static_assert(offsetof(kxSaveOptions, brightness) == 2076);
static_assert(offsetof(kxSaveOptions, subtitleSwitch) == 2080);
static_assert(offsetof(kxSaveOptions, mainModeSwitch) == 2092);
static_assert(offsetof(kxSaveOptions, regionSwitchDefault) == 2100);
static_assert(offsetof(kxSaveOptions, keyPresets) == 3112);
static_assert(offsetof(kxSaveOptions, practice) == 58600);
static_assert(offsetof(kxSaveData, options.practice) == kxSaveData::kPracticeBlockOffset);
static_assert(offsetof(kxSavePracticeBlock, words100) == 100);
static_assert(offsetof(kxSavePracticeBlock, word116) == 116);
static_assert(offsetof(kxKeyConfigProfile, player) == 124);
static_assert(offsetof(kxKeyConfigProfile, profileIndex) == 128);
// Collection fields by section offset.
static_assert(offsetof(kxSaveCollection, charas) == 4);
static_assert(offsetof(kxSaveCollection, stages) == 729604);
static_assert(offsetof(kxSaveCollection, unread730884) == 730884);
static_assert(offsetof(kxSaveCollection, music) == 741124);
static_assert(offsetof(kxSaveCollection, battleMusicSide) == 746244);
static_assert(offsetof(kxSaveCollection, musicChoice) == 746259);
static_assert(offsetof(kxSaveCollection, costumes) == 748436);
static_assert(offsetof(kxSaveCollection, dictionary) == 912276);
static_assert(offsetof(kxSaveCollection, galleryArt) == 1076116);
static_assert(offsetof(kxSaveCollection, prologue) == 1086356);
static_assert(offsetof(kxSaveCollection, modes) == 1086396);
static_assert(offsetof(kxSaveCollection, soundItems) == 1091516);
static_assert(offsetof(kxSaveCollection, battlePresets) == 1419196);
static_assert(offsetof(kxSaveCollection, bootBonusFlag) == 1419292);
static_assert(offsetof(kxSaveData, collection.firstBattleFlag) == 1479985);
static_assert(offsetof(kxSaveCollection, rankMatchPreset) == 1419360);
static_assert(offsetof(kxSaveCollection, zero1419400) == 1419400);
static_assert(offsetof(kxSaveCharaRecord, countersA) == 4996);
static_assert(offsetof(kxSaveCharaRecord, effects) == 5028);
static_assert(offsetof(kxSaveCharaRecord, effects2) == 5236);
// The other sections.
static_assert(offsetof(kxSaveMissionRecord, value12) == 12);
static_assert(offsetof(kxSaveMissionRecord, value32) == 32);
static_assert(offsetof(kxSaveProfile, selectedTitle) == 52);
static_assert(offsetof(kxSaveProfile, titles) == 56);
static_assert(offsetof(kxSaveProfile, matchHistory) == 71736);
static_assert(offsetof(kxSaveProfile, onlineMissions) == 129340);
static_assert(offsetof(kxSaveProfile, onlineMissionValues) == 130108);
static_assert(offsetof(kxSaveMatchRecord, keepFlag) == 120);
static_assert(offsetof(kxSaveMatchRecord, state) == 124);
static_assert(sizeof(kxSaveAchievementBlock) == 8472);
static_assert(sizeof(kxSaveGhostBlock) == 16420);
static_assert(sizeof(kxSaveArcadeSection) == 119808);
static_assert(offsetof(kxSaveBattleModeBlock, endlessBest) == 512);
static_assert(offsetof(kxSaveBattleModeBlock, tournamentFlags) == 1028);
static_assert(sizeof(kxSaveBattleModeBlock) == 2576);
static_assert(sizeof(kxSaveTutorialBlock) == 1080);

namespace {

kxSaveData* g_snapshotTaken = nullptr;

}  // namespace

void kxSaveMissionRecord::Reset() {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  value12 = -1;
}

void kxSaveGhostBlock::Reset() {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  word4 = 10;
  ResetGhostSettings(&settings);
}

void ResetGhostSettings(kxSaveGhostSettings* settings) {
  if (settings == nullptr) return;
  settings->model = GetDefaultGhostModel();
  for (uint32_t& word : settings->settings) word = 0;
  settings->settings[3] = 1;
}

uint32_t GetDefaultGhostModel() { return 17; }

void SetGhostSettings(kxSaveGhostSettings* settings, uint32_t model, uint32_t a, uint32_t b, const uint32_t pair[2],
                      uint32_t e) {
  if (settings == nullptr) return;
  settings->model = model;
  settings->settings[0] = a;
  settings->settings[1] = b;
  settings->settings[2] = pair != nullptr ? pair[0] : 0;
  settings->settings[3] = pair != nullptr ? pair[1] : 0;
  settings->settings[4] = e;
}

kxSaveGhostSettings* GetGhostSettings() {
  kxSaveData* save = GetSaveData();
  return save != nullptr ? &save->ghost.settings : nullptr;
}

kxSaveData::kxSaveData() {
  // Construction clears every byte (the achievement progress only here),
  // builds the sections, then resets.
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  options.Construct();
  collection.Construct();
  Reset();
}

namespace {

const kxSaveData::MainModeHooks kSaveNoMainModeHooks{};
const kxSaveData::MainModeHooks* g_saveMainModeHooks = &kSaveNoMainModeHooks;

}  // namespace

void kxSaveData::SetMainModeHooks(const MainModeHooks* hooks) {
  g_saveMainModeHooks = hooks != nullptr ? hooks : &kSaveNoMainModeHooks;
}

const kxSaveData::MainModeHooks& kxSaveData::GetMainModeHooks() { return *g_saveMainModeHooks; }

void kxSaveData::ResetMainModePanels() {
  if (g_saveMainModeHooks->reset != nullptr) {
    g_saveMainModeHooks->reset(this);
    return;
  }
  for (auto& group : mainMode.panels)
    for (kxSaveMissionRecord& r : group) r.Reset();
  mainMode.value = 0;
  std::memset(mainMode.zero, 0, sizeof mainMode.zero);
}

void kxSaveData::Reset() {
  formatVersion = kFormatVersion;
  std::memset(&playTime, 0, sizeof playTime);
  options.Reset();
  profile.Reset();
  for (kxSaveItemEntry& e : supportItems) e.Reset();
  ghost.Reset();
  collection.Reset(this);
  // The card records after the collection, so that grants made by the
  // character unlocks do not survive a reset.
  ResetCards();
  ResetMissions();
  ResetMainModePanels();
  std::memset(&arcade, 0, sizeof arcade);
  std::memset(&battleModes, 0, sizeof battleModes);
  std::memset(&tutorial, 0, sizeof tutorial);
  privacyPolicyMarker = 0;
  dataAnalysisAnswered = 0;
  dataAnalysisConsent = 0;
  eulaMarker = kAgreedMarker;
  dataVersion = static_cast<uint32_t>(GetGameVersion());
  std::memset(reservedTail, 0, sizeof reservedTail);
  checksum = 0;
}

uint32_t kxSaveData::ComputeChecksum() const { return NameCrc32(this, static_cast<int32_t>(kChecksummedSize)); }

uint32_t kxSaveData::UpdateChecksum() {
  checksum = ComputeChecksum();
  return checksum;
}

bool kxSaveData::IsChecksumValid() const { return checksum == ComputeChecksum(); }

bool kxSaveData::IsNewerVersion() const { return dataVersion > static_cast<uint32_t>(GetGameVersion()); }

bool kxSaveData::Upgrade() {
  const uint32_t current = static_cast<uint32_t>(GetGameVersion());
  const uint32_t stored = dataVersion;
  if (stored != current) Migrate(stored);
  // The validators in their order.
  bool changed = false;
  changed |= ValidateCharacters();
  changed |= false;  // the validator that never grants
  changed |= collection.ValidateCostumes();
  changed |= collection.ValidateSoundItems();
  changed |= collection.ValidateMusic();
  changed |= collection.ValidateDictionary();
  changed |= collection.ValidateGalleryArt();
  changed |= profile.ValidateTitles();
  changed |= ValidateCards();
  if (g_saveMainModeHooks->reapplyClearedUnlocks != nullptr)
    changed |= g_saveMainModeHooks->reapplyClearedUnlocks(this);
  dataVersion = current;
  return changed;
}

void kxSaveData::Migrate(uint32_t storedVersion) {
  if (storedVersion < 140) {
    kxSaveItemEntry* first = collection.FindCostumeEntry("CVID_3206");
    if (first != nullptr && IsItemObtained(first->state)) {
      first->state = kItemUntouched;
      kxSaveItemEntry* second = collection.FindCostumeEntry("CVID_3207");
      if (second != nullptr && !IsItemObtained(second->state))
        second->state = (second->state & ~kItemHaveMask) | kItemObtainedSeen;
    }
  }
  static constexpr const char* kMirroredCard = "KXD_CUSTOM_CARD_ID_1453";
  kxSaveContentRow mirrored;
  if (FindSaveCardRowByName(kMirroredCard, &mirrored)) {
    const int32_t i = mirrored.saveIndex;
    const int32_t charaId = GetCharaIdByCode("6yez01");
    if (i >= 0 && i < 2048 && charaId > 0) SyncCostumesWithCard(charaId, kMirroredCard, &cards.records[i], i, this);
  }
  if (storedVersion < 230) {
    for (uint32_t& word : options.practice.words100) word = 10;
    options.practice.word116 = 0;
  }
}

void kxSaveData::CheckContent() {
  CheckCharacterContent();
  collection.CheckContent();
  profile.CheckTitleContent();
  CheckCardContent();
}

bool kxSaveData::GrantReward(uint32_t state, int32_t kind, const char* reward, int32_t amount) {
  const kxSaveContentTables& tables = GetSaveContentTables();
  auto merge = [state](kxSaveItemEntry* entry) {
    if (entry == nullptr) return false;
    entry->state = MergeItemState(entry->state, state);
    return true;
  };
  auto indexOf = [reward](const kxSaveContentTable& table) {
    const kxSaveContentRow* row = table.FindByName(reward);
    return row != nullptr ? row->saveIndex : -1;
  };
  switch (kind) {
    case 0: {
      if ((state & (kItemObtainedNew | kItemObtainedSeen)) == 0) return false;
      const int64_t sum = static_cast<int64_t>(collection.gold) + amount;
      collection.gold = static_cast<uint32_t>(std::clamp<int64_t>(sum, 0, kxSaveCollection::kMaxGold));
      return true;
    }
    case 1: return merge(collection.FindCostumeEntry(reward));
    case 2: return merge(collection.GetDictionaryEntry(indexOf(tables.dictionary)));
    case 3:
    case 6:
    case 8: {
      kxSaveContentRow card;
      const int32_t i = FindSaveCardRowByName(reward, &card) ? card.saveIndex : -1;
      if (i < 0 || i >= 2048) return false;
      ChangeCardCount(i, 1);
      return true;
    }
    case 4: {
      kxSaveContentRow title;
      const int32_t i = FindSaveTitleRowByName(reward, &title) ? title.saveIndex : -1;
      return merge(i >= 0 && i < 1024 ? &profile.titles[i] : nullptr);
    }
    case 5: return merge(collection.GetMusicEntry(indexOf(tables.music)));
    case 7: return merge(collection.GetGalleryArtEntry(indexOf(tables.galleryArt)));
    default: return false;
  }
}

int32_t GetSaveDataVersion() { return 230; }

kxSaveCharaRecord* kxSaveData::GetCharacterRecord(int32_t charaId) {
  const int32_t slot = GetCharaSlot(charaId);
  return slot >= 0 ? &collection.charas[slot] : nullptr;
}

const kxSaveCharaRecord* kxSaveData::GetCharacterRecord(int32_t charaId) const {
  return const_cast<kxSaveData*>(this)->GetCharacterRecord(charaId);
}

int32_t kxSaveData::GetAchievementCounter(int32_t n) const {
  return n >= 0 && n < kxSaveAchievementBlock::kCounters ? static_cast<int32_t>(achievements.counters[n]) : 0;
}

void kxSaveData::SetAchievementCounter(int32_t n, int32_t value) {
  if (n >= 0 && n < kxSaveAchievementBlock::kCounters)
    achievements.counters[n] = static_cast<uint32_t>(std::clamp(value, 0, kAchievementMax));
}

bool kxSaveData::SetEndlessBest(int32_t value) {
  if (value <= battleModes.endlessBest) return false;
  battleModes.endlessBest = value;
  return true;
}

bool kxSaveData::SetTournamentFlag(int32_t k) {
  if (k < 0 || k >= 5 || battleModes.tournamentFlags[k] != 0) return false;
  battleModes.tournamentFlags[k] = 1;
  return true;
}

bool kxSaveData::AreAllTournamentFlagsSet() const {
  for (uint8_t flag : battleModes.tournamentFlags)
    if (flag == 0) return false;
  return true;
}

void kxSaveData::AddTournamentWin() {
  if (battleModes.tournamentWins < static_cast<uint32_t>(kTournamentWinMax)) ++battleModes.tournamentWins;
}

bool kxSaveData::IsTutorialShown(int32_t i) const { return ::IsTutorialShown(tutorial.shown, i); }

void kxSaveData::SetTutorialShown(int32_t i, uint32_t value) { ::SetTutorialShown(tutorial.shown, i, value); }

void kxSaveData::AddPlayCount(int32_t counter, int32_t charaId) {
  if (counter < 0 || counter >= 4 || charaId < 1 || charaId > 110) return;
  kxSaveCharaRecord* record = GetCharacterRecord(charaId);
  if (record != nullptr && record->countersA[counter] < static_cast<uint32_t>(kxSaveCharaRecord::kMaxCounter))
    ++record->countersA[counter];
}

kxSaveData* GetSaveData() {
  if (GetPlayerParam() == nullptr) return nullptr;
  static kxSaveData live;
  return &live;
}

kxSaveData* GetSaveSnapshot() {
  if (GetPlayerParam() == nullptr) return nullptr;
  static kxSaveData snapshot;
  g_snapshotTaken = &snapshot;
  return &snapshot;
}

bool IsSaveDataChanged() {
  if (g_snapshotTaken == nullptr) return true;
  const kxSaveData* live = GetSaveData();
  if (live == nullptr) return false;
  return std::memcmp(live, g_snapshotTaken, sizeof(kxSaveData)) != 0;
}

void CopySaveDataToSnapshot() {
  kxSaveData* snapshot = GetSaveSnapshot();
  const kxSaveData* live = GetSaveData();
  if (snapshot != nullptr && live != nullptr) std::memcpy(static_cast<void*>(snapshot), live, sizeof(kxSaveData));
}

void RefreshSaveData() {
  kxSaveData* live = GetSaveData();
  if (live == nullptr) return;
  live->Upgrade();
  live->CheckContent();
}

void ForgetSaveSnapshot() { g_snapshotTaken = nullptr; }

int32_t kxSaveData::GetMatchHistoryCount() const {
  int32_t count = 0;
  for (const kxSaveMatchRecord& record : profile.matchHistory) {
    if (!IsItemObtained(record.state)) break;
    ++count;
  }
  return count;
}
