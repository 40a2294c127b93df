#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"

#include "database/kxparampayload.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cmn/kxgame.h"
#include "cmn/kxstringtable.h"
#include "database/kxplayerparam.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "mode/gallery/dictionary/kxdictionaryparam.h"
#include "mode/gallery/imageviewer/kxgalleryparam.h"
#include "mode/gallery/soundtest/kxsoundtestparam.h"
#include "mode/playertitle/kxplayertitleparam.h"
#include "network/kxnetrecordkeeping.h"
#include "savedata/kxsavedata.h"
#include "ui/kxmessagetext.h"
#include "zokxhash.h"

namespace {

kxOnlineMissionManager* g_manager = nullptr;
bool g_owned = false;
kxOnlineMissionManager::DuelSource g_duelSource = nullptr;
kxOnlineMissionManager::ClockSource g_clockSource = nullptr;
kxOnlineMissionManager::LanguageSource g_languageSource = nullptr;

constexpr int32_t kGroup9[] = {17, 3, 1, 29, 20, 26, 39, 42, 35};
constexpr int32_t kGroup10[] = {5, 13, 12, 40, 41, 32, 43, 82, 34, 109};
// 100-nanosecond ticks of a file time.
constexpr int64_t kTicksPerSecond = 10000000;

int32_t ReadI32(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

int64_t ReadI64(const uint8_t* p) {
  int64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The string of the 64-bit offset at `field` (counted from the field); 0 is
// the empty string. False when the text starts outside the bytes or has no
// terminating zero inside them.
bool ReadString(const uint8_t* data, size_t size, size_t field, std::string* out) {
  const int64_t offset = ReadI64(data + field);
  if (offset == 0) {
    out->clear();
    return true;
  }
  // The offset's range first: the sum of a huge offset and the field would
  // overflow.
  if (offset < -static_cast<int64_t>(field) || offset > static_cast<int64_t>(size)) return false;
  const int64_t at = static_cast<int64_t>(field) + offset;
  if (at >= static_cast<int64_t>(size)) return false;
  const void* end = std::memchr(data + at, 0, size - static_cast<size_t>(at));
  if (end == nullptr) return false;
  out->assign(reinterpret_cast<const char*>(data + at), static_cast<const uint8_t*>(end) - (data + at));
  return true;
}

int64_t ServerTime() { return g_clockSource != nullptr ? g_clockSource() : kxNetGetServerTime(); }
int32_t Language() { return g_languageSource != nullptr ? g_languageSource() : kxGame::GetLanguage(); }

bool Duel(kxOnlineMissionDuel* out) { return g_duelSource != nullptr && g_duelSource(out); }

// Seconds since 1601-01-01 of a date; -1 for an invalid one.
int64_t SecondsOf(const rxDateTime& date) {
  uint64_t ticks = 0;
  if (date.ToFileTime(&ticks) != 0) return -1;
  return static_cast<int64_t>(ticks / kTicksPerSecond);
}

// The same instant read as the PC's local calendar, in seconds.
int64_t ToLocalSeconds(int64_t seconds) {
  if (seconds < 0) return seconds;
  rxDateTime utc, local;
  if (utc.FromFileTime(static_cast<uint64_t>(seconds) * kTicksPerSecond) != 0) return seconds;
  if (utc.ToLocal(&local) != 0) return seconds;
  const int64_t back = SecondsOf(local);
  return back >= 0 ? back : seconds;
}

const kxCustomCardItem* RewardCard(const kxOnlineMission& m) {
  const kxCustomCardParam* cards = kxCustomCardParam::Get();
  if (cards == nullptr || m.rewardName.empty()) return nullptr;
  return cards->FindByNameHash(kxCustomCardParam::HashName(m.rewardName.c_str()));
}

bool IsDone(int32_t id) {
  const kxSaveOnlineMissionEntry* e = kxOnlineMissionManager::Progress(id);
  return e != nullptr && e->value4 != 0;
}

void AssignText(std::string& out, const char* text) {
  if (text != nullptr) out = text;
}

}  // namespace

kxOnlineMissionManager::kxOnlineMissionManager() {
  std::fill(std::begin(campaignTable_), std::end(campaignTable_), -1);
  baseDate_.year = 1601;
  baseDate_.month = 1;
  baseDate_.day = 1;
}

kxOnlineMissionManager::~kxOnlineMissionManager() {
  Clear();
  if (g_manager == this) {
    g_manager = nullptr;
    g_owned = false;
  }
}

kxOnlineMissionManager* kxOnlineMissionManager::Get() { return g_manager; }

kxOnlineMissionManager* kxOnlineMissionManager::Create() {
  Destroy();
  g_manager = new kxOnlineMissionManager();
  g_owned = true;
  return g_manager;
}

void kxOnlineMissionManager::Destroy() {
  if (g_manager != nullptr && g_owned) delete g_manager;
  g_manager = nullptr;
  g_owned = false;
}

void kxOnlineMissionManager::SetInstance(kxOnlineMissionManager* manager) {
  if (g_manager == manager) return;
  Destroy();
  g_manager = manager;
}

void kxOnlineMissionManager::SetDuelSource(DuelSource source) { g_duelSource = source; }
void kxOnlineMissionManager::SetClockSource(ClockSource source) { g_clockSource = source; }
void kxOnlineMissionManager::SetLanguageSource(LanguageSource source) { g_languageSource = source; }

kxSaveOnlineMissionEntry* kxOnlineMissionManager::Progress(int32_t id) {
  kxSaveData* save = GetSaveData();
  return save != nullptr ? save->GetOnlineMissionProgress(id) : nullptr;
}

void kxOnlineMissionManager::Load() {
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  if (data == nullptr || size <= 0) return;
  kxReportRowsBeyondPayload(kPath, data, static_cast<size_t>(size), kRecordSize, true);
  LoadPayload(data, static_cast<size_t>(size));
}

void kxOnlineMissionManager::LoadPayload(const uint8_t* data, size_t size) {
  if (data == nullptr || size < kHeaderSize) return;
  const int32_t count = ReadI32(data + 4);
  const int64_t offset = ReadI64(data + 8);
  if (count <= 0 || offset < 0 || static_cast<uint64_t>(offset) > size - 8) return;
  const size_t first = 8 + static_cast<size_t>(offset);
  if (static_cast<uint64_t>(count) > (size - first) / kRecordSize) return;

  // Every record is read before any is kept: one bad string makes the whole
  // table bad.
  std::vector<kxOnlineMission> read;
  read.reserve(static_cast<size_t>(count));
  for (int32_t r = 0; r < count; ++r) {
    const size_t at = first + static_cast<size_t>(r) * kRecordSize;
    kxOnlineMission m;
    m.campaign = ReadI32(data + at);
    m.id = ReadI32(data + at + 4);
    m.condition = ReadI32(data + at + 8);
    m.modes = ReadI32(data + at + 12);
    m.fighterGroup = ReadI32(data + at + 16);
    m.target = ReadI32(data + at + 40);
    m.slot = ReadI32(data + at + 64);
    m.gold = ReadI32(data + at + 80);
    m.rewardKind = ReadI32(data + at + 84);
    if (!ReadString(data, size, at + 24, &m.fighterCode) || !ReadString(data, size, at + 32, &m.opponentCode) ||
        !ReadString(data, size, at + 48, &m.stageName) || !ReadString(data, size, at + 56, &m.textId) ||
        !ReadString(data, size, at + 72, &m.eventText) || !ReadString(data, size, at + 88, &m.rewardName) ||
        !ReadString(data, size, at + 96, &m.bannerName))
      return;
    read.push_back(std::move(m));
  }

  Clear();
  for (kxOnlineMission& m : read) {
    // The id indexes the 64 progress entries and campaign x 5 + slot the
    // table's cells: a record outside them would reach past both.
    if (m.id < 0 || m.id >= kMissionIds || m.campaign < 0 || m.campaign >= kCampaigns || m.slot < 0 || m.slot >= kSlots)
      continue;
    m.fighterId = m.fighterCode.empty() ? 0 : GetCharaIdByCode(m.fighterCode.c_str());
    m.opponentId = m.opponentCode.empty() ? 0 : GetCharaIdByCode(m.opponentCode.c_str());
    const int32_t cell = m.campaign * kSlots + m.slot;
    const int32_t id = m.id;
    missions_.emplace(id, std::move(m));  // a repeated id keeps its first mission
    campaignTable_[cell] = id;
  }
  missionCount_ = static_cast<int32_t>(missions_.size());
  baseDate_ = rxDateTime{};
  baseDate_.year = 2022;
  baseDate_.month = 9;
  baseDate_.day = 1;
  UpdateCampaign();
}

void kxOnlineMissionManager::Clear() {
  missions_.clear();
  missionCount_ = 0;
  std::fill(std::begin(campaignTable_), std::end(campaignTable_), -1);
}

void kxOnlineMissionManager::UpdateCampaign() {
  int64_t now = ServerTime();
  if (Language() == kxGame::kJapanese) now = ToLocalSeconds(now);
  const int64_t base = SecondsOf(baseDate_);
  if (base < 0 || now < base) {
    weeks_ = campaign_ = -1;
    return;
  }
  const int64_t weeks = (now - base) / kSecondsPerWeek;
  weeks_ = static_cast<int32_t>(std::min<int64_t>(weeks, INT32_MAX));
  campaign_ = static_cast<int32_t>(weeks % kCampaigns);

  // An unfinished mission of another campaign starts again from zero when
  // its campaign comes round.
  for (int32_t cell = 0; cell < kCampaigns * kSlots; ++cell) {
    const kxOnlineMission* m = FindMission(campaignTable_[cell]);
    if (m == nullptr || m->campaign == campaign_) continue;
    if (kxSaveOnlineMissionEntry* e = Progress(m->id); e != nullptr && e->value4 == 0) e->value0 = 0;
  }
  // The reward of a campaign whose first week has passed becomes available
  // outside the missions.
  kxSaveData* save = GetSaveData();
  if (save == nullptr) return;
  for (int32_t c = 0; c < kCampaigns && c < weeks_; ++c) {
    const kxOnlineMission* m = FindMissionAt(c, 0);
    const kxCustomCardItem* card = m != nullptr ? RewardCard(*m) : nullptr;
    if (card == nullptr) continue;
    kxSaveItemEntry* record = save->GetCardRecord(card->info.id);
    if (record == nullptr || save->IsCardObtained(card->info.id)) continue;
    if (save->GetCardCount(card->info.id) >= card->stockLimit) continue;
    record->state = (record->state & ~0x63u) | 0x2u;
  }
}

std::vector<const kxOnlineMission*> kxOnlineMissionManager::GetActiveMissions() const {
  if (campaign_ < 0) return {};
  return GetCampaignMissions(campaign_);
}

std::vector<const kxOnlineMission*> kxOnlineMissionManager::GetCampaignMissions(int32_t campaign) const {
  std::vector<const kxOnlineMission*> out;
  for (int32_t slot = 0; slot < kSlots; ++slot)
    if (const kxOnlineMission* m = FindMissionAt(campaign, slot)) out.push_back(m);
  return out;
}

const kxOnlineMission* kxOnlineMissionManager::FindMission(int32_t id) const {
  const auto it = missions_.find(id);
  return it != missions_.end() ? &it->second : nullptr;
}

const kxOnlineMission* kxOnlineMissionManager::FindMissionAt(int32_t campaign, int32_t slot) const {
  if (campaign < 0 || campaign >= kCampaigns || slot < 0 || slot >= kSlots) return nullptr;
  return FindMission(campaignTable_[campaign * kSlots + slot]);
}

bool kxOnlineMissionManager::PassesMode(const kxOnlineMission& m, const kxOnlineMissionDuel& duel) {
  return duel.mode == 7 || (m.modes == 6 && duel.mode == 6);
}

bool kxOnlineMissionManager::PassesFilters(const kxOnlineMission& m, const kxOnlineMissionDuel& duel) const {
  if (!PassesMode(m, duel)) return false;
  if (m.campaign != campaign_) return false;
  const int32_t human = duel.humanSide == 1 ? 1 : 0;
  const int32_t chara = duel.charaId[human];
  if (m.fighterId != 0) {
    if (chara != m.fighterId && !(m.fighterId == 43 && chara == 82)) return false;
  } else if (m.fighterGroup == 9) {
    if (std::find(std::begin(kGroup9), std::end(kGroup9), chara) == std::end(kGroup9)) return false;
  } else if (m.fighterGroup == 10) {
    if (std::find(std::begin(kGroup10), std::end(kGroup10), chara) == std::end(kGroup10)) return false;
  } else if (m.fighterGroup != 0) {
    const std::string& model = duel.modelCode[human];
    if (model.empty() || model[0] != static_cast<char>('0' + m.fighterGroup)) return false;
  }
  if (m.opponentId != 0 && duel.charaId[1 - human] != m.opponentId) return false;
  if (!m.stageName.empty() && NameCrc32String(m.stageName.c_str()) != static_cast<uint32_t>(duel.stageId)) return false;
  return true;
}

void kxOnlineMissionManager::Count(int32_t id) {
  kxSaveOnlineMissionEntry* e = Progress(id);
  // The count is one byte: it stops at 255 rather than wrap to 0.
  if (e != nullptr && e->value4 == 0 && e->value0 < 255) ++e->value0;
}

void kxOnlineMissionManager::ReportEvent(int32_t id, const char* eventName) {
  const kxOnlineMission* m = FindMission(id);
  if (m == nullptr || m->eventText.empty() || eventName == nullptr) return;
  if (id == kSkillMission && std::strstr(eventName, kLensSkillName) == nullptr &&
      std::strstr(eventName, kLaserSkillName) == nullptr)
    return;
  if (std::strstr(eventName, m->eventText.c_str()) == nullptr) return;
  kxOnlineMissionDuel duel;
  if (!Duel(&duel) || !PassesFilters(*m, duel)) return;
  if (id == kSpecialLevelMission && duel.specialLevel != 2) return;
  Count(id);
}

void kxOnlineMissionManager::ReportEventAll(const char* eventName) {
  for (const kxOnlineMission* m : GetActiveMissions()) ReportEvent(m->id, eventName);
}

void kxOnlineMissionManager::ReportSupportCall(int32_t id) {
  const kxOnlineMission* m = FindMission(id);
  if (m == nullptr) return;
  kxOnlineMissionDuel duel;
  if (!Duel(&duel) || !PassesMode(*m, duel) || m->campaign != campaign_) return;
  if (duel.supportModelCode != m->eventText) return;
  Count(id);
}

void kxOnlineMissionManager::ResetEventCounts() {
  for (const kxOnlineMission* m : GetActiveMissions()) {
    if (m->eventText.empty() || m->id == kSupportCallMission) continue;
    if (kxSaveOnlineMissionEntry* e = Progress(m->id); e != nullptr && e->value4 == 0) e->value0 = 0;
  }
}

std::vector<const kxOnlineMission*> kxOnlineMissionManager::EvaluateMatch() {
  std::vector<const kxOnlineMission*> out;
  kxOnlineMissionDuel duel;
  if (!Duel(&duel)) return out;
  const bool won = duel.winner >= 0 && duel.winner == duel.humanSide;
  for (const kxOnlineMission* m : GetActiveMissions()) {
    if (m->condition == 1 && !won) continue;
    if (!PassesFilters(*m, duel)) continue;
    kxSaveOnlineMissionEntry* e = Progress(m->id);
    if (e == nullptr || e->value4 != 0) continue;
    if (m->eventText.empty() && e->value0 < 255) ++e->value0;
    if (e->value0 >= static_cast<uint8_t>(m->target)) {
      e->value8 = 0;
      e->value4 = 1;
      out.push_back(m);
    }
  }
  return out;
}

const kxOnlineMission* kxOnlineMissionManager::GetPendingCampaignReward(int32_t campaign) const {
  if (campaign < 0 || campaign >= kCampaigns) return nullptr;
  for (int32_t slot = 0; slot < kSlots; ++slot)
    if (!IsDone(campaignTable_[campaign * kSlots + slot])) return nullptr;
  const kxOnlineMission* first = FindMissionAt(campaign, 0);
  if (first == nullptr) return nullptr;
  const kxCustomCardItem* card = RewardCard(*first);
  const kxSaveData* save = GetSaveData();
  if (card == nullptr || save == nullptr) return nullptr;
  return save->GetCardCount(card->info.id) < card->stockLimit ? first : nullptr;
}

bool kxOnlineMissionManager::IsReadyToClear(int32_t id) const {
  const kxOnlineMission* m = FindMission(id);
  const kxSaveOnlineMissionEntry* e = Progress(id);
  if (m == nullptr || e == nullptr || e->value4 != 0 || m->condition == 1) return false;
  return e->value0 >= static_cast<uint8_t>(m->target);
}

void kxOnlineMissionManager::GetProgressText(std::string& out, int32_t id) const {
  out.clear();
  const kxOnlineMission* m = FindMission(id);
  const kxSaveOnlineMissionEntry* e = Progress(id);
  if (m == nullptr || m->target < 2) return;
  const int32_t count = e != nullptr ? e->value0 : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%d / %d", std::min(count, m->target), m->target);
  out = text;
}

void kxOnlineMissionManager::GetRewardName(std::string& out, const kxOnlineMission* mission) const {
  if (mission == nullptr) return;
  const char* name = mission->rewardName.c_str();
  switch (mission->rewardKind) {
    case 1: {
      const kxCharViewerParam* viewer = GetCharViewerParam();
      const kxCharViewerEntry* entry = viewer != nullptr ? viewer->FindByName(name) : nullptr;
      out.clear();
      if (entry != nullptr) AssignText(out, kxGetText(entry->nameTextId.c_str()));
      return;
    }
    case 2: {
      const kxDictionaryParam* dictionary = GetDictionaryParam();
      const char* textId = dictionary != nullptr ? dictionary->GetTitleTextId(name) : nullptr;
      if (textId != nullptr) AssignText(out, kxGetText(textId));
      return;
    }
    case 3:
    case 6: {
      const kxCustomCardParam* cards = kxCustomCardParam::Get();
      std::string text;
      if (cards != nullptr && cards->GetItemNameText(text, name, false, false, false) != 0) out = text;
      return;
    }
    case 4: {
      // A player title: the title table's name.
      const PlayerTitleParam* titles = PlayerTitleParam::GetInstance();
      const kxPlayerTitle* title = titles != nullptr ? titles->FindByName(name) : nullptr;
      if (title != nullptr && title->info.nameTextHash != 0) AssignText(out, kxGetTextByHash(title->info.nameTextHash));
      return;
    }
    case 5: {
      const kxSoundTestParam* sound = GetSoundTestParam();
      const kxSoundTestEntry* entry = sound != nullptr ? sound->FindMusicByName(name) : nullptr;
      if (entry != nullptr && entry->unlock.nameTextHash != 0)
        AssignText(out, kxGetTextByHash(entry->unlock.nameTextHash));
      return;
    }
    case 7: {
      const kxGalleryParam* art = GetGalleryParam();
      const kxGalleryArtEntry* entry = art != nullptr ? art->FindByName(name) : nullptr;
      if (entry != nullptr && entry->unlock.nameTextHash != 0)
        AssignText(out, kxGetTextByHash(entry->unlock.nameTextHash));
      return;
    }
    case 8: {
      const kxCustomCardItem* card = RewardCard(*mission);
      if (card != nullptr) AssignText(out, GetCharaNameText(card->info.code.c_str()));
      return;
    }
    default: return;  // gold, or a kind without a name
  }
}

bool kxOnlineMissionManager::IsRewardCampaignStarted(const char* itemName) const {
  if (itemName == nullptr) return false;
  for (int32_t c = 0; c < kCampaigns; ++c) {
    const kxOnlineMission* m = FindMissionAt(c, 0);
    if (m != nullptr && m->rewardName == itemName) return weeks_ >= c;
  }
  return false;
}

bool kxOnlineMissionManager::HasNew(int32_t any) const {
  if (any != 0) {
    for (const kxOnlineMission* m : GetActiveMissions())
      if (const kxSaveOnlineMissionEntry* e = Progress(m->id); e != nullptr && e->value8 != 0) return true;
    return false;
  }
  const kxSaveData* save = GetSaveData();
  return campaign_ >= 0 && save != nullptr && save->profile.GetOnlineMissionValue(campaign_) != 0;
}

void kxOnlineMissionManager::GetWeekStart(rxDateTime* out) const {
  if (out == nullptr) return;
  *out = baseDate_;
  // The calendar steps at most 32,767 days at a time.
  int64_t days = weeks_ > 0 ? static_cast<int64_t>(weeks_) * 7 : 0;
  while (days > 0) {
    const int16_t step = static_cast<int16_t>(std::min<int64_t>(days, 7000));
    if (out->AddDays(step) != 0) return;
    days -= step;
  }
}
