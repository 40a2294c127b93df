#include "network/kxnetplayerrecord.h"

#include <algorithm>
#include <cstring>

#include "savedata/kxplayercarddata.h"
#include "savedata/kxsavedata.h"

void BuildPlayerCardDataFromRecord(kxPlayerCardData* card, const kxNetPlayerProfile& profile,
                                   const kxNetBattleCounters& counters) {
  if (card == nullptr) return;
  *card = kxPlayerCardData{};
  auto count = [&counters](int32_t w) { return std::min<uint32_t>(counters.words[w] & 0x1FFFF, 99999); };
  card->counters[0] = count(2);
  card->counters[1] = count(0);
  card->counters[2] = count(1);
  card->counters[3] = 0;
  card->counters[4] = std::min<uint32_t>(counters.disconnections, 50000);
  card->onlinePoints = std::min<uint32_t>(profile.battlePoints, kxSaveProfile::kMaxOnlinePoints);
  card->ghostValue = std::min<uint32_t>(profile.value48, 99999999);
  card->playTimeMicroseconds = profile.value56;
  card->cardSetting44 = static_cast<uint16_t>(profile.cardValue2);
  card->cardSetting48 = static_cast<uint16_t>(profile.cardValue3);
  card->selectedTitle = static_cast<uint16_t>(profile.cardValue1);
  card->regionCode = profile.regionCode;
  std::memcpy(card->identity, profile.userId.bytes, sizeof card->identity);
  card->ownedCards = profile.collectionCount;
  const kxNetPlatformUser& user = kxNetPlatformUser::Get();
  CopyPlayerCardName(card->name, user.nameOf != nullptr ? user.nameOf(profile.userId.bytes).c_str() : "");
  for (int32_t k = 0; k < kxPlayerCardData::kCategories; ++k)
    for (int32_t n = 0; n < kxPlayerCardData::kRows; ++n)
      SetStatisticRow(&card->statsA[k][n], n, counters.favouriteIds[n], static_cast<int32_t>(counters.words[n] >> 17));
}
