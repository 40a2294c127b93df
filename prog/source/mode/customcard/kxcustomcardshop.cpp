#include "mode/customcard/kxcustomcardshop.h"

#include <algorithm>

#include "database/kxplayerparam.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/playertitle/kxplayertitleparam.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveitem.h"

namespace {

constexpr int32_t kShopKindOrder[] = {kCustomCardTaunt,   kCustomCardWinPose,    kCustomCardLettering,
                                      kCustomCardColour,  kCustomCardCostume,    kCustomCardWord,
                                      kCustomCardSpecial, kCustomCardPlayerTitle};
constexpr int32_t kOwnCodeChara = 109;
constexpr const char* kOwnCodeTitles = "8qov01";

bool IsOwned(const kxSaveData* save, int32_t id) { return save != nullptr && save->IsCardObtained(id); }

bool IsDetailKind(int32_t kind) { return (kind >= 1 && kind <= 5) || kind == 7 || kind == 9 || kind == 10; }

void AddLineRows(kxCardListDetail& out, const std::vector<int32_t>& lines, const char* code, bool win) {
  for (const int32_t line : lines) {
    if (line < 0) continue;
    kxCardListDetailRow row;
    if (win) {
      kxCustomCardMakeWinLineName(row.text, code, static_cast<uint32_t>(line));
    } else {
      kxCustomCardMakeTauntLineName(row.text, code, static_cast<uint32_t>(line));
    }
    row.byId = true;
    out.rows.push_back(row);
  }
}

}  // namespace

void kxCustomCardMarkSeen(int32_t id) {
  kxSaveData* save = GetSaveData();
  if (save == nullptr || !save->IsCardNew(id)) return;
  if (kxSaveItemEntry* record = save->GetCardRecord(id)) record->state = (record->state & ~0x63u) | kItemObtainedSeen;
}

void kxCustomCardAddOwned(int32_t id) {
  kxCustomCardTelemetryMedal(id);
  if (kxSaveData* save = GetSaveData()) save->ChangeCardCount(id, 1);
}

bool kxCardListIsListed(const kxCustomCardItem* item) {
  if (item == nullptr) return true;
  const kxSaveData* save = GetSaveData();
  const int32_t kind = item->info.kind;
  if (IsOwned(save, item->info.id) || (kind != 5 && kind != 3)) return true;
  if (kind != 5) return false;
  if (save != nullptr && save->IsCardListed(item->info.id)) return true;
  const kxOnlineMissionManager* missions = kxOnlineMissionManager::Get();
  return missions != nullptr && missions->IsRewardCampaignStarted(item->name.c_str());
}

kxCardListMedalState kxCardListGetMedalState(const kxCustomCardItem* item, int32_t gold) {
  kxCardListMedalState state;
  const kxSaveData* save = GetSaveData();
  if (item != nullptr) {
    state.price = item->info.shopValueB;
    const int32_t count = save != nullptr ? save->GetCardCount(item->info.id) : 0;
    state.soldOut = count >= item->stockLimit;
    const bool forSale = save != nullptr && save->IsCardListed(item->info.id);
    state.locked = !state.soldOut && (item->info.kind == 6 || (item->info.kind == 5 && !forSale));
  }
  state.tooDear = !state.soldOut && gold < state.price;
  state.canBuy = item != nullptr && !state.soldOut && gold >= state.price && item->info.kind != 6 && !state.locked;
  return state;
}

std::vector<const kxCustomCardItem*> kxCardListFill(const std::string& code) {
  std::vector<const kxCustomCardItem*> out;
  const kxCustomCardParam* table = kxCustomCardParam::Get();
  if (table == nullptr) return out;
  for (const int32_t kind : kShopKindOrder) {
    const std::vector<const kxCustomCardItem*> items = table->GetItemsOfCharaAndKind(code, kind, true);
    // Numbers run from 0 to the kind's largest; a negative number is never
    // reached, so its item is not listed.
    int32_t last = -1;
    for (const kxCustomCardItem* item : items) last = std::max(last, item->GetNumber());
    for (int32_t j = 0; j <= last; ++j)
      for (const kxCustomCardItem* item : items) {
        if (item->GetNumber() != j || !kxCardListIsListed(item)) continue;
        if (static_cast<int32_t>(out.size()) == kCardListMedals) return out;
        out.push_back(item);
      }
  }
  return out;
}

bool kxCardListCursor::Move(int32_t d, int32_t n, uint32_t triggered) {
  if (n <= 0) return false;
  if (holdHorizontal && (d == 1 || d == -1)) {
    if ((triggered & (d == 1 ? kRight : kLeft)) == 0) return false;
    holdHorizontal = false;
  }
  if (holdVertical && (d == kCardListColumns || d == -kCardListColumns)) {
    if ((triggered & (d == kCardListColumns ? kDown : kUp)) == 0) return false;
    holdVertical = false;
  }
  const int32_t a = cursor;
  const int32_t column = a % kCardListColumns;
  int32_t c = std::clamp(a + d, 0, n - 1);
  if (column == 0 && d == -1) c = a + 5 >= n ? n - 1 : a + 5;
  if (column == kCardListColumns - 1 && d == 1) c = a - 5;
  if (a == n - 1 && d == 1) c = kCardListColumns * (a / kCardListColumns);
  if (a < kCardListColumns && d == -kCardListColumns) {
    c = a + kCardListColumns * (n / kCardListColumns);
    if (c >= n) c -= kCardListColumns;
  }
  if (a + kCardListColumns >= n && d == kCardListColumns) c = a % kCardListColumns;
  if (c == a) return false;
  cursor = c;
  const int32_t newColumn = c % kCardListColumns;
  if ((newColumn == 0 && d == -1) || ((newColumn == kCardListColumns - 1 || c == n - 1) && d == 1))
    holdHorizontal = true;
  if ((c < kCardListColumns && d == -kCardListColumns) || (c + kCardListColumns >= n && d == kCardListColumns))
    holdVertical = true;
  return true;
}

int32_t kxCardListWrapChara(int32_t index, int32_t step, int32_t count) {
  if (count <= 0) return 0;
  const int32_t next = index + step;
  if (next < 0) return count - 1;
  if (next >= count) return 0;
  return next;
}

kxCardListDetail kxCardListGetDetail(const kxCustomCardItem* item, int32_t charaId) {
  kxCardListDetail out;
  const kxCustomCardParam* table = kxCustomCardParam::Get();
  if (table == nullptr || item == nullptr || !IsDetailKind(item->kind)) return out;
  const char* charaCode = GetCharaCode(charaId);
  std::string code = charaCode != nullptr ? charaCode : "";
  if (charaId == kOwnCodeChara) code = item->info.code;
  const int32_t number = item->GetNumber();
  switch (item->kind) {
    case kCustomCardColour:
    case kCustomCardCostume: {
      kxCardListDetailRow row;
      table->GetItemNameText(row.text, item->name.c_str(), true, false, false);
      out.rows.push_back(row);
      return out;
    }
    case kCustomCardTaunt: AddLineRows(out, table->GetTauntLines(code, number), code.c_str(), false); break;
    case kCustomCardWinPose: AddLineRows(out, table->GetWinPoseLines(code, number), code.c_str(), true); break;
    case kCustomCardLettering:
      for (const std::string& name : item->letteringNames)
        if (!name.empty()) out.rows.push_back({name, true, false, 0});
      return out;
    case kCustomCardWord:
      AddLineRows(out, table->GetWordWinLines(code, false), code.c_str(), true);
      AddLineRows(out, table->GetWordTauntLines(code, false), code.c_str(), false);
      break;
    case kCustomCardSpecial:
      AddLineRows(out, table->GetSpecialWinLines(code), code.c_str(), true);
      AddLineRows(out, table->GetSpecialTauntLines(code), code.c_str(), false);
      break;
    case kCustomCardPlayerTitle: {
      const PlayerTitleParam* titles = PlayerTitleParam::GetInstance();
      std::string asked = item->info.code;
      if (charaId == kOwnCodeChara && charaCode != nullptr && asked == charaCode) asked = kOwnCodeTitles;
      if (titles != nullptr)
        for (const kxPlayerTitle* title : titles->GetTitlesOfCode(asked.c_str())) {
          const int32_t content = title->info.contentCode;
          if (title->info.kind == 4 && (content < 10000 || content > 10013)) continue;
          out.rows.push_back({std::string(), false, true, title->info.nameTextHash});
        }
      break;
    }
    default: break;
  }
  out.fixedWidth = true;
  return out;
}
