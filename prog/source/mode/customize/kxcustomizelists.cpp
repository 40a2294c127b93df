#include "mode/customize/kxcustomizelists.h"

#include <algorithm>

#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "savedata/kxsavedata.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "ui/kxmessagetext.h"

namespace {

std::string CodeOf(int32_t charaId) {
  const kxPlayerParam* table = kxGame::Get().owned.playerParam;
  const char* code = table != nullptr ? table->GetCodeById(charaId) : nullptr;
  return code != nullptr ? code : "";
}

bool IsOwned(const kxCustomCardItem& card) {
  const kxSaveData* save = GetSaveData();
  return save != nullptr && save->IsCardObtained(card.info.id);
}

std::string Text(const char* id) {
  const char* text = kxGetText(id);
  return text != nullptr ? text : "";
}

bool HasId(const std::vector<kxCustomizeListItem>& list, int32_t id) {
  return std::any_of(list.begin(), list.end(), [id](const kxCustomizeListItem& i) { return i.id == id; });
}

bool HasText(const std::vector<kxCustomizeListItem>& list, const std::string& text) {
  return std::any_of(list.begin(), list.end(), [&text](const kxCustomizeListItem& i) { return i.text == text; });
}

}  // namespace

std::string kxCustomizeTauntLineId(int32_t charaId, int32_t line) {
  std::string out;
  kxCustomCardMakeTauntLineName(out, CodeOf(charaId).c_str(), static_cast<uint32_t>(line));
  return out;
}

std::string kxCustomizeVictoryLineId(int32_t charaId, int32_t line, int32_t split) {
  std::string out;
  if (charaId == kxCustomizeLists::kPairChara && split > 0 && line >= split) {
    kxCustomCardMakeWinLineName(out, CodeOf(kxCustomizeLists::kPairPartner).c_str(),
                                static_cast<uint32_t>(line - split));
  } else {
    kxCustomCardMakeWinLineName(out, CodeOf(charaId).c_str(), static_cast<uint32_t>(line));
  }
  return out;
}

void kxCustomizeLists::Clear() {
  tauntPoses.clear();
  victoryPoses.clear();
  soundEffects.clear();
  tauntLines.clear();
  victoryLines.clear();
  lineSplit = 0;
}

void kxCustomizeLists::Rebuild(int32_t charaId) {
  Clear();
  const kxCustomCardParam* cards = kxCustomCardParam::Get();
  const std::string code = CodeOf(charaId);
  if (cards == nullptr || code.empty()) return;
  const bool pair = charaId == kPairChara;
  const std::string partnerCode = pair ? CodeOf(kPairPartner) : std::string();
  lineSplit = pair ? kxCustomCardGetWinLineSplit(charaId) : 0;
  kxUiSoundEffectManager* letterings = kxUiSoundEffectManager::Get();

  for (const kxCustomCardItem* card : cards->GetItemsInFileOrder()) {
    const int32_t kind = card->kind;
    if (kind != kCustomCardTaunt && kind != kCustomCardWinPose && kind != kCustomCardLettering &&
        kind != kCustomCardWord && kind != kCustomCardSpecial)
      continue;
    const bool own = card->info.code == code;
    const bool partner = pair && !partnerCode.empty() && card->info.code == partnerCode;
    if (!own && !partner) continue;
    kxCustomizeListItem base;
    base.name = card->name.c_str();
    base.card = card;
    base.available = IsOwned(*card) ? 1 : 0;
    const std::string& cardCode = card->info.code;

    // Lines.
    std::vector<int32_t> taunt, victory;
    if (kind == kCustomCardTaunt) {
      taunt = {card->tauntLine0, card->tauntLine1};
    } else if (kind == kCustomCardWinPose) {
      victory = {card->winLine0, card->winLine1};
    } else if (kind == kCustomCardWord) {
      for (int32_t i = 0; i < card->tauntLine0; ++i) taunt.push_back(10 + i);
      for (int32_t i = 0; i < card->winLine0; ++i) victory.push_back(10 + i);
    } else if (kind == kCustomCardSpecial) {
      taunt = cards->GetSpecialTauntLines(cardCode);
      victory = cards->GetSpecialWinLines(cardCode);
    }
    for (int32_t line : taunt) {
      if (line < 0) continue;
      kxCustomizeListItem item = base;
      item.id = line;
      item.text = Text(kxCustomizeTauntLineId(charaId, line).c_str());
      tauntLines.push_back(item);
    }
    for (int32_t line : victory) {
      if (line < 0) continue;
      kxCustomizeListItem item = base;
      item.id = partner ? line + lineSplit : line;
      std::string id;
      kxCustomCardMakeWinLineName(id, cardCode.c_str(), static_cast<uint32_t>(line));
      item.text = Text(id.c_str());
      victoryLines.push_back(item);
    }

    // Poses.
    if (kind == kCustomCardTaunt && tauntPoses.size() < kMaxPoses) {
      kxCustomizeListItem item = base;
      item.id = card->GetNumber();
      kxCustomCardGetTauntName(item.text, code.c_str(), item.id);
      tauntPoses.push_back(item);
    } else if (kind == kCustomCardWinPose && victoryPoses.size() < kMaxPoses &&
               !HasId(victoryPoses, card->GetNumber())) {
      kxCustomizeListItem item = base;
      item.id = card->GetNumber();
      kxCustomCardGetWinPoseName(item.text, code.c_str(), item.id, false);
      victoryPoses.push_back(item);
    }

    // Letterings: the two common ones first, then the card's own.
    if (kind == kCustomCardLettering) {
      for (const char* common : {"CMN_PROVOKE", "VAMPIRE_SUCK"}) {
        kxCustomizeListItem item = base;
        item.id = letterings != nullptr ? static_cast<int32_t>(letterings->GetIdByName(common)) : 0;
        const char* text = kxUiSoundEffectManager::GetText(static_cast<uint32_t>(item.id));
        item.text = text != nullptr ? text : "";
        if (!HasText(soundEffects, item.text)) soundEffects.push_back(item);
      }
      for (const std::string& name : card->letteringNames) {
        if (name.empty()) continue;
        kxCustomizeListItem item = base;
        item.id = letterings != nullptr ? static_cast<int32_t>(letterings->GetIdByName(name.c_str())) : 0;
        item.text = Text(name.c_str());
        soundEffects.push_back(item);
      }
    }
  }
  if (pair)
    std::stable_sort(victoryLines.begin(), victoryLines.end(),
                     [](const kxCustomizeListItem& a, const kxCustomizeListItem& b) {
                       return a.card->info.tableValue < b.card->info.tableValue;
                     });
}
