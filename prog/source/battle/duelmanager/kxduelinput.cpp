#include "battle/duelmanager/kxduelinput.h"

#include <cstring>

#include "database/kxdatabasesupportitem.h"
#include "savedata/kxsavedata.h"

namespace {

void DefaultCustom(kxDuelCustomRecord (&custom)[3]) {
  for (kxDuelCustomRecord& c : custom) c = kxDuelCustomRecord{};
}

void DefaultProfile(kxKeyConfigProfile* profile) { ResetKeyConfigProfile(profile, 0, 0); }

}  // namespace

void kxDuelInput::Reset(int32_t side) {
  side_ = static_cast<int8_t>(side);
  slot_ = static_cast<int8_t>(side);
  charaId_ = 0;
  endPose_ = 0;
  specialTauntBlock_ = 0;
  std::memset(name_, 0, sizeof(name_));
  std::strcpy(name_, "no setting");
  cpuFlag_ = 0;
  supportAllowed_ = 1;
  cpuLevel_ = 0;
  // Width placeholder for the player card's name.
  std::memset(cardName_, 0, sizeof(cardName_));
  std::memset(cardName_, 'W', 15);
  DefaultCustom(custom_);
  DefaultProfile(&keyProfile_);
  costume_ = 0;
  colour_ = 0;
  for (kxHealthRequest& r : fighterRequests_) r.Clear();
  for (kxHealthRequest& r : supportRequests_) r.Clear();
  for (kxDuelSupportItemSlot& s : items_) s = kxDuelSupportItemSlot{};
  for (kxHealthRequest& r : itemRequests_) r.Clear();
  for (float& f : rateFactors_) f = 1.0f;
  for (float& f : itemValues_) f = -1.0f;
  supportId_ = 0;
  supportA_ = 0;
  supportB_ = 0;
  platformUserId_ = 0;
  optionFlag_ = 0;
  playerNumber_ = static_cast<uint8_t>(side);
}

void kxDuelInput::ResetItems() {
  for (kxDuelSupportItemSlot& s : items_) s = kxDuelSupportItemSlot{};
  for (kxHealthRequest& r : itemRequests_) r.Clear();
  for (float& f : rateFactors_) f = 1.0f;
  for (float& f : itemValues_) f = -1.0f;
  optionFlag_ = 0;
}

void kxDuelInput::SetAppearance(int32_t charaId, int32_t costume, int32_t colour,
                                const kxDuelCustomRecord (&custom)[3]) {
  SetCharaId(charaId);
  SetCostume(costume);
  SetColour(colour);
  for (int i = 0; i < 3; ++i) custom_[i] = custom[i];
}

void kxDuelInput::SetCharacter(int32_t charaId, int32_t costume, int32_t colour, const kxDuelCustomRecord (&custom)[3],
                               const kxKeyConfigProfile& profile) {
  SetAppearance(charaId, costume, colour, custom);
  keyProfile_ = profile;
}

void kxDuelInput::LoadCustomization(int32_t charaId, int32_t costume, int32_t colour, int32_t /*custom0*/,
                                    int32_t /*custom1*/, int32_t /*custom2*/) {
  // The save data's per-character record carries no customisation choices
  // yet: the defaults stand in for them.
  kxDuelCustomRecord custom[3];
  SetAppearance(charaId, costume, colour, custom);
  if (const kxKeyConfigProfile* p = FindKeyConfigProfile(GetSaveData(), 0, slot_, nullptr)) keyProfile_ = *p;
}

void kxDuelInput::SetCpu(int32_t charaId, int32_t level, int32_t costume, int32_t colour) {
  cpuFlag_ = 1;
  cpuLevel_ = static_cast<int8_t>(level);
  kxDuelCustomRecord custom[3];
  SetAppearance(charaId, costume, colour, custom);
  DefaultProfile(&keyProfile_);
}

void kxDuelInput::SetHuman(int32_t charaId, int32_t costume, int32_t colour, int32_t custom0, int32_t custom1,
                           int32_t custom2) {
  cpuFlag_ = 0;
  cpuLevel_ = 0;
  LoadCustomization(charaId, costume, colour, custom0, custom1, custom2);
}

void kxDuelInput::SetRequests(const kxHealthRequest* fighter, int32_t fighterCount, const kxHealthRequest* support,
                              int32_t supportCount) {
  for (int32_t i = 0; i < kRequests; ++i) {
    fighterRequests_[i].Clear();
    supportRequests_[i].Clear();
    if (fighter != nullptr && i < fighterCount) fighterRequests_[i] = fighter[i];
    if (support != nullptr && i < supportCount) supportRequests_[i] = support[i];
  }
}

void kxDuelInput::SetSupportItems(const kxDuelSupportItemSlot (&slots)[kItemSlots]) {
  for (int32_t i = 0; i < kItemSlots; ++i) items_[i] = slots[i];
  ApplySupportItems();
}

void kxDuelInput::SetItemRequests(const kxHealthRequest* requests, int32_t count) {
  for (int32_t i = 0; i < kItemRequests; ++i) {
    itemRequests_[i].Clear();
    if (requests != nullptr && i < count) itemRequests_[i] = requests[i];
  }
}

void kxDuelInput::SetSupport(int32_t supportId, int32_t a, int32_t b) {
  supportId_ = static_cast<int16_t>(supportId);
  supportA_ = static_cast<int16_t>(a);
  supportB_ = static_cast<int16_t>(b);
}

void kxDuelInput::SetRateFactor(int32_t index, float rate) {
  if (index < 0 || index >= kRateFactors || !(rate >= 0.0f)) return;
  rateFactors_[index] = rate;
  ApplySupportItems();
}

void kxDuelInput::ApplySupportItems() {
  const kxDatabaseSupportItem& db = kxDatabaseSupportItem::GetInstance();
  int32_t n = 0;
  for (kxHealthRequest& r : itemRequests_) r.Clear();
  for (const kxDuelSupportItemSlot& slot : items_) {
    if (slot.id < 0) continue;
    const kxDatabaseSupportItemRecord* record = db.Find(slot.id);
    if (record == nullptr) continue;
    kxHealthRequest produced[2];
    kxDatabaseSupportItem::GetHealthRequests(*record, &produced[0], &produced[1]);
    for (const kxHealthRequest& r : produced) {
      if (r.conditionId > 0 && n < kItemRequests) itemRequests_[n++] = r;
    }
  }
}

int32_t kxDuelInput::CountItemRequests() const {
  int32_t n = 0;
  for (const kxHealthRequest& r : itemRequests_) n += r.conditionId != 0 ? 1 : 0;
  return n;
}

const kxDuelCustomRecord& kxDuelInput::GetCustomRecord(int32_t index) const { return custom_[index == 1 ? 1 : 0]; }

void kxDuelInput::VaryTriple(kxAppearanceTriple* triple, bool keep) const {
  kxAppearance::Vary(GetCharacterTriple(), triple, keep);
  if (supportId_ > 0 && supportId_ == triple->charaId) kxAppearance::Vary(GetSupportTriple(), triple, keep);
}

void kxDuelInput::AvoidClashWith(kxDuelInput* other, bool keep) const {
  if (other == nullptr) return;
  kxAppearanceTriple character = other->GetCharacterTriple();
  kxAppearanceTriple support = other->GetSupportTriple();
  VaryTriple(&character, keep);
  VaryTriple(&support, keep);
  other->SetCostume(character.a);
  other->SetColour(character.b);
  other->SetSupport(other->supportId_, support.a, support.b);
}
