#include "mode/versusonline/onlinemission/kxonlinemissionpages.h"

#include <algorithm>
#include <cstdio>

#include "base/rxdatetime.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "savedata/kxsavedata.h"
#include "ui/kxmessagetext.h"
#include "system/ui/draw/kxuitextprep.h"

namespace {

constexpr const char* kCampaignNames[kxOnlineMissionManager::kCampaigns] = {
    "online_mission_Campaign001", "online_mission_Campaign002", "online_mission_Campaign003",
    "online_mission_Campaign010", "online_mission_Campaign004", "online_mission_Campaign005",
    "online_mission_Campaign006", "online_mission_Campaign009", "online_mission_Campaign007",
    "online_mission_Campaign010", "online_mission_Campaign008", "online_mission_Campaign011",
};

// The text of an id, or `fallback` while the message tables have none.
const char* TemplateOf(const char* id, const char* fallback) {
  const char* text = kxGetText(id);
  return text != nullptr && text[0] != '\0' ? text : fallback;
}

std::string PagesText(const char* id) {
  const char* text = kxGetText(id);
  return text != nullptr ? text : "";
}

std::string DateText(const rxDateTime& date) {
  char year[8], month[8], day[8];
  std::snprintf(year, sizeof year, "%d", date.year);
  std::snprintf(month, sizeof month, "%d", date.month);
  std::snprintf(day, sizeof day, "%d", date.day);
  const char* const parts[3] = {year, month, day};
  zokxString out;
  kxTextReplaceStrings(out, TemplateOf("online_mission_sys_015", "<string 1 />/<string 2 />/<string 3 />"), parts, 3);
  return out.c_str();
}

}  // namespace

const char* kxOnlineMissionPages::CampaignName(int32_t campaign) {
  return campaign >= 0 && campaign < kxOnlineMissionManager::kCampaigns ? kCampaignNames[campaign] : "";
}

void kxOnlineMissionPages::Open(kxOnlineMissionManager* missions) {
  missions_ = missions;
  pages_[0].clear();
  pages_[1].clear();
  page_ = 0;
  selected_ = -1;
  if (missions_ == nullptr) return;
  missions_->UpdateCampaign();
  pages_[0] = missions_->GetActiveMissions();
  if (pages_[0].empty()) pages_[0] = missions_->GetCampaignMissions(0);
  const int32_t c = pages_[0].empty() ? -1 : pages_[0].front()->campaign;
  pages_[1] = missions_->GetCampaignMissions(c + 1 >= kxOnlineMissionManager::kCampaigns ? 0 : c + 1);
}

void kxOnlineMissionPages::Start() {
  page_ = 0;
  if (!pages_[0].empty()) {
    FillCards();
    selected_ = -1;
    Select(0);
  }
  if (kxSaveData* save = GetSaveData(); save != nullptr && !pages_[0].empty())
    save->profile.SetOnlineMissionValue(pages_[0].front()->campaign, 0);
}

int32_t kxOnlineMissionPages::GetPageCampaign() const {
  const std::vector<const kxOnlineMission*>& page = pages_[page_];
  return page.empty() ? -1 : page.front()->campaign;
}

void kxOnlineMissionPages::ChangePage(int32_t page) {
  if (page < 0) page = 1;
  if (pages_[page_].empty()) return;
  page_ = page == 0 || page == 1 ? page : 0;
  FillCards();
  selected_ = -1;
  Select(0);
}

void kxOnlineMissionPages::FillCards() {
  const std::vector<const kxOnlineMission*>& list = pages_[page_];
  const bool nextWeek = page_ == 1;
  const kxSaveData* save = GetSaveData();
  for (int32_t k = 0; k < kCards; ++k) {
    kxOnlineMissionCard& card = cards_[k];
    card = kxOnlineMissionCard{};
    const kxOnlineMission* m = list.empty()                                ? nullptr
                               : k == 0                                    ? list.front()
                               : k - 1 < static_cast<int32_t>(list.size()) ? list[k - 1]
                                                                           : nullptr;
    card.mission = m;
    if (m == nullptr) continue;
    card.dark = nextWeek;
    if (k == 0) {
      card.partName = "online_mission_reward_flm_comp";
      card.newMark = save != nullptr && save->profile.GetOnlineMissionValue(m->campaign) != 0;
      const kxCustomCardParam* cards = kxCustomCardParam::Get();
      const kxCustomCardItem* item =
          cards != nullptr ? cards->FindByNameHash(kxCustomCardParam::HashName(m->rewardName.c_str())) : nullptr;
      card.gotMark = item != nullptr && save != nullptr && save->GetCardCount(item->info.id) >= item->stockLimit;
      if (card.gotMark) card.newMark = false;
    } else {
      char name[40];
      std::snprintf(name, sizeof name, "online_mission_reward_flm%02d", m->slot + 1);
      card.partName = name;
      const kxSaveOnlineMissionEntry* e = kxOnlineMissionManager::Progress(m->id);
      card.newMark = e != nullptr && e->value8 != 0;
      card.clearedMark = e != nullptr && e->value4 != 0;
    }
    if (nextWeek) card.newMark = card.clearedMark = card.gotMark = false;
  }
}

void kxOnlineMissionPages::Select(int32_t card) {
  card = std::clamp(card, 0, kCards - 1);
  if (card == selected_) return;
  if (selected_ >= 0) cards_[selected_].newMark = false;
  selected_ = card;
  const kxOnlineMission* m = cards_[card].mission;
  if (card > 0 && m != nullptr && page_ == 0)
    if (kxSaveOnlineMissionEntry* e = kxOnlineMissionManager::Progress(m->id)) e->value8 = 0;
}

int32_t kxOnlineMissionPages::Browse(uint32_t pressed, bool cancel, int32_t pointerCard, std::vector<int32_t>* sounds) {
  auto play = [sounds](int32_t id) {
    if (sounds != nullptr) sounds->push_back(id);
  };
  if (pointerCard >= 0 && pointerCard < kCards && pointerCard != selected_) {
    Select(pointerCard);
    play(kSoundCursor);
  }
  if (cancel) {
    play(kSoundCancel);
    return kBack;
  }
  if ((pressed & kKeyLeft) != 0) {
    if (selected_ > 0) {
      Select(selected_ - 1);
      play(kSoundCursor);
    }
  } else if ((pressed & kKeyRight) != 0) {
    if (selected_ <= 4) {
      Select(selected_ + 1);
      play(kSoundCursor);
    }
  } else if ((pressed & (kKeyPageLeft | kKeyPageRight)) != 0) {
    play(kSoundCursor);
    ChangePage((pressed & kKeyPageLeft) != 0 ? page_ - 1 : page_ + 1);
  } else if ((pressed & kKeyTips) != 0) {
    return kTips;
  }
  return kStay;
}

std::string kxOnlineMissionPages::GetPeriodText() const {
  if (missions_ == nullptr) return "";
  rxDateTime start;
  missions_->GetWeekStart(&start);
  start.AddDays(static_cast<int16_t>(page_ * 7));
  rxDateTime end = start;
  end.AddDays(6);
  zokxString to;
  kxTextFormat(to, TemplateOf("online_mission_sys_001", "<string />"), "%s", DateText(end).c_str());
  return PagesText("online_mission_000") + "\n" + DateText(start) + "\n" + to.c_str();
}

std::string kxOnlineMissionPages::GetDetailText() const {
  if (selected_ < 0 || cards_[selected_].mission == nullptr) return "";
  const kxOnlineMission* m = cards_[selected_].mission;
  if (selected_ > 0) return PagesText(m->textId.c_str());
  std::string name;
  if (missions_ != nullptr) missions_->GetRewardName(name, m);
  zokxString reward;
  kxTextFormat(reward, kxGetText("online_mission_sys_005"), "%s", name.c_str());
  return PagesText("online_mission_sys_016") + "\n" + PagesText("online_mission_sys_014") + reward.c_str();
}

std::string kxOnlineMissionPages::GetGoldText() const {
  if (selected_ <= 0 || cards_[selected_].mission == nullptr) return "";
  return std::to_string(cards_[selected_].mission->gold);
}

std::string kxOnlineMissionPages::GetProgressText() const {
  std::string out;
  if (selected_ > 0 && cards_[selected_].mission != nullptr && missions_ != nullptr)
    missions_->GetProgressText(out, cards_[selected_].mission->id);
  return out;
}
