#pragma once
// One side's player setting for a battle (one team member): character,
// appearance, CPU control, key profile, status-condition requests and
// support items. A set-up record filled by the modes before a battle, not
// per-frame input.

#include <cstdint>

#include "cmn/kxhealthrequest.h"
#include "cmn/kxkeyconfig.h"
#include "mode/kxappearance.h"

// One customisation choice (52 bytes as the save data keeps it).
struct kxDuelCustomRecord {
  int32_t id = 0;
  float offset[2] = {0.0f, 0.0f};
  int32_t value = 0;
  float scale = 1.0f;
  uint8_t data[32] = {};
};
static_assert(sizeof(kxDuelCustomRecord) == 52);

// One chosen support item.
struct kxDuelSupportItemSlot {
  int32_t id = -1;  // -1 empty
  int32_t count = 9999;
  int32_t level = 1;
  int32_t rate = 100;
};

// A player setting's customisation block as the modes keep it between
// battles: the three customisation records, the key-configuration profile,
// then costume and colour (each kept within 0..32,767).
struct kxDuelCustomBlock {
  kxDuelCustomRecord records[3];
  kxKeyConfigProfile profile{};
  uint16_t costume = 0;
  uint16_t colour = 0;
  void Set(int32_t costumeValue, int32_t colourValue, const kxDuelCustomRecord& record0,
           const kxDuelCustomRecord& record1, const kxDuelCustomRecord& record2) {
    records[0] = record0;
    records[1] = record1;
    records[2] = record2;
    costume = static_cast<uint16_t>(ClampValue(costumeValue));
    colour = static_cast<uint16_t>(ClampValue(colourValue));
  }
  static int32_t ClampValue(int32_t v) { return v < 0 ? 0 : (v > 32767 ? 32767 : v); }
};

class kxDuelInput {
 public:
  static constexpr int32_t kRequests = 3;
  static constexpr int32_t kItemSlots = 50;
  static constexpr int32_t kItemRequests = 50;
  static constexpr int32_t kRateFactors = 6;
  static constexpr int32_t kItemValues = 4;
  static constexpr int32_t kMaxAppearance = 32767;

  kxDuelInput() { Reset(0); }

  void Reset(int32_t side);
  void SetCharacter(int32_t charaId, int32_t costume, int32_t colour, const kxDuelCustomRecord (&custom)[3],
                    const kxKeyConfigProfile& profile);
  // Customisation defaults and the key profile of the side's pad from the
  // save data.
  void LoadCustomization(int32_t charaId, int32_t costume, int32_t colour, int32_t custom0, int32_t custom1,
                         int32_t custom2);
  void SetCpu(int32_t charaId, int32_t level, int32_t costume, int32_t colour);
  void SetHuman(int32_t charaId, int32_t costume, int32_t colour, int32_t custom0, int32_t custom1, int32_t custom2);
  void SetAppearance(int32_t charaId, int32_t costume, int32_t colour, const kxDuelCustomRecord (&custom)[3]);
  void SetCharaId(int32_t charaId) { charaId_ = static_cast<int16_t>(charaId); }
  void SetSlot(int32_t slot) { slot_ = static_cast<int8_t>(slot); }
  void SetCpuLevel(int32_t level) { cpuLevel_ = static_cast<int8_t>(level); }
  void SetRequests(const kxHealthRequest* fighter, int32_t fighterCount, const kxHealthRequest* support,
                   int32_t supportCount);
  void SetSupportItems(const kxDuelSupportItemSlot (&slots)[kItemSlots]);
  void SetItemRequests(const kxHealthRequest* requests, int32_t count);
  void SetSupport(int32_t supportId, int32_t a, int32_t b);
  // Takes only rates of 0 or more, then applies the items again.
  void SetRateFactor(int32_t index, float rate);
  // Turns every support-item slot with an id of 0 or more into its
  // status-condition requests (through the support-item database).
  void ApplySupportItems();
  const kxDuelCustomRecord& GetCustomRecord(int32_t index) const;

  // The character's and the support character's look.
  kxAppearanceTriple GetCharacterTriple() const { return {charaId_, costume_, colour_}; }
  kxAppearanceTriple GetSupportTriple() const { return {supportId_, supportA_, supportB_}; }
  // Varies `triple` against this setting's character, and also against its
  // support character when that is the triple's character.
  void VaryTriple(kxAppearanceTriple* triple, bool keep) const;
  // Varies the other setting's character and support looks against this
  // setting and stores the results into it.
  void AvoidClashWith(kxDuelInput* other, bool keep) const;

  // The support-item block back to its reset state: items emptied, rates
  // 1.0, start values -1.0 and the option flag 0.
  void ResetItems();
  // The start life (-1 full) with the support items applied again.
  void SetStartLife(float life) {
    itemValues_[0] = life;
    ApplySupportItems();
  }
  void SetCpuFlag(int32_t cpu) { cpuFlag_ = cpu; }
  void SetSupportAllowed(int32_t allowed) { supportAllowed_ = allowed; }
  // The character select's option flag, carried unchanged into the battle.
  int32_t GetOptionFlag() const { return optionFlag_; }
  void SetOptionFlag(int32_t flag) { optionFlag_ = flag; }
  // The order of the human players (the side after a reset).
  int32_t GetPlayerNumber() const { return playerNumber_; }
  void SetPlayerNumber(int32_t number) { playerNumber_ = static_cast<uint8_t>(number); }

  int32_t GetSide() const { return side_; }
  int32_t GetSlot() const { return slot_; }
  int32_t GetCharaId() const { return charaId_; }
  const char* GetName() const { return name_; }
  bool IsCpu() const { return cpuFlag_ == 1; }
  int32_t GetCpuLevel() const { return cpuLevel_; }
  bool IsSupportAllowed() const { return supportAllowed_ == 1; }
  int32_t GetCostume() const { return costume_; }
  int32_t GetColour() const { return colour_; }
  void SetCostume(int32_t costume) { costume_ = ClampAppearance(costume); }
  void SetColour(int32_t colour) { colour_ = ClampAppearance(colour); }
  int32_t GetSupportId() const { return supportId_; }
  // The two values given with the support id: its variant and its colour.
  int32_t GetSupportVariant() const { return supportA_; }
  int32_t GetSupportColour() const { return supportB_; }
  const kxKeyConfigProfile& GetKeyProfile() const { return keyProfile_; }
  void SetKeyProfile(const kxKeyConfigProfile& profile) { keyProfile_ = profile; }
  // The online player card the side showed in the lobby (a display record
  // of profile and counters, 120 bytes).
  uint8_t onlineCard[120] = {};
  const char* GetCardName() const { return cardName_; }
  const kxHealthRequest* GetFighterRequests() const { return fighterRequests_; }
  const kxHealthRequest* GetSupportRequests() const { return supportRequests_; }
  const kxHealthRequest* GetItemRequests() const { return itemRequests_; }
  int32_t CountItemRequests() const;
  const kxDuelSupportItemSlot* GetSupportItems() const { return items_; }
  // The round-start values of the support-item block: start life, start
  // gauge and the support character's start value (negative: none), and
  // the ratios the current life and gauge are scaled by when no start
  // value is given.
  float GetStartLife() const { return itemValues_[0]; }
  float GetStartGauge() const { return itemValues_[1]; }
  float GetSupportStartValue() const { return itemValues_[2]; }
  // The fourth value of the block: negative lets the requests of status
  // condition 19 through at a practice reset.
  float GetCondition19Value() const { return itemValues_[3]; }
  float GetLifeRatio() const { return rateFactors_[0]; }
  float GetGaugeRatio() const { return rateFactors_[1]; }
  void SetItemValue(int32_t index, float value) { itemValues_[index & 3] = value; }
  // Online: the platform user id of the player behind the side (0 unset).
  uint64_t GetPlatformUserId() const { return platformUserId_; }
  void SetPlatformUserId(uint64_t id) { platformUserId_ = id; }
  // The round-end pose the side chose (0-2: "PL_ANM_DEM_END_01" and on) and
  // the word that keeps the side's taunt from turning into the special
  // taunt at a lying opponent.
  int32_t GetEndPose() const { return endPose_; }
  void SetEndPose(int32_t pose) { endPose_ = pose < 0 ? 0 : (pose > 2 ? 2 : pose); }
  bool IsSpecialTauntBlocked() const { return specialTauntBlock_ != 0; }
  void SetSpecialTauntBlocked(bool blocked) { specialTauntBlock_ = blocked ? 1 : 0; }

  static int16_t ClampAppearance(int32_t value) {
    return static_cast<int16_t>(value < 0 ? 0 : (value > kMaxAppearance ? kMaxAppearance : value));
  }

 private:
  int8_t side_ = 0;
  int8_t slot_ = 0;
  int16_t charaId_ = 0;
  char name_[128] = {};
  int32_t cpuFlag_ = 0;
  int32_t supportAllowed_ = 1;
  int8_t cpuLevel_ = 0;
  char cardName_[32] = {};
  kxDuelCustomRecord custom_[3];
  kxKeyConfigProfile keyProfile_{};
  int16_t costume_ = 0;
  int16_t colour_ = 0;
  kxHealthRequest fighterRequests_[kRequests];
  kxHealthRequest supportRequests_[kRequests];
  kxDuelSupportItemSlot items_[kItemSlots];
  kxHealthRequest itemRequests_[kItemRequests];
  float rateFactors_[kRateFactors] = {};
  float itemValues_[kItemValues] = {};
  int16_t supportId_ = 0;
  int16_t supportA_ = 0;
  int16_t supportB_ = 0;
  uint64_t platformUserId_ = 0;
  int32_t endPose_ = 0;
  int32_t specialTauntBlock_ = 0;
  int32_t optionFlag_ = 0;
  uint8_t playerNumber_ = 0;
};
