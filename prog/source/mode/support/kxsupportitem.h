#pragma once
// The support items chosen for the coming story battle: a process-wide set
// of flags by item id (never saved), the rules that keep it to at most
// three items none of which is covered by an equal or stronger chosen item
// or made pointless by the battle's status conditions, and the hand-over of
// the chosen items to the duel parameters. The items themselves are the
// support-item database's records.

#include <cstdint>

struct kxDatabaseSupportItemRecord;

constexpr int32_t kxSupportItemIdCount = 256;
// The item the random function stands for, and the items it picks from,
// in order.
constexpr int32_t kxRandomSupportItemId = 23;
constexpr int32_t kxRandomSupportCandidateCount = 16;
extern const int32_t kxRandomSupportCandidates[kxRandomSupportCandidateCount];
// The story support window's item kind.
constexpr int32_t kxStorySupportItemKind = 2;
constexpr int32_t kxMaxSupportItems = 3;

// Why the row under the cursor cannot be bought (0: it can).
enum kxSupportRefusal : int32_t {
  kSupportSelectable = 0,
  kSupportAlreadyChosen = 2,
  kSupportNoEffect = 3,
  kSupportNotUsable = 4,
  kSupportTooMany = 5,
  kSupportTooDear = 6,
  kSupportNoRow = 7,
};

// The flag of an id; 0 for an id outside 0..255.
int32_t IsSupportItemSet(int32_t id);
// Stores the flag (nothing for an id outside 0..255); with prune, then
// un-chooses, in increasing id order, every chosen item that no longer has
// an effect.
void SetSupportItem(int32_t id, int32_t value, int32_t prune);
int32_t CountSetSupportItems();
void ClearSupportItems();

// An item has an effect unless every pair of its effects is matched by an
// equal or stronger pair of a chosen item below id 35, or the battle's
// status conditions make it pointless. A missing item, one out of stock or
// one whose effects give no pair has an effect.
bool SupportItemHasEffect(int32_t id);
// Not chosen, in the database and with an effect.
bool IsRandomSupportCandidate(int32_t id);
// Whether any random candidate exists.
bool HasRandomSupportCandidate();

int32_t GetSupportItemCategory(const kxDatabaseSupportItemRecord* record);
// Category 1 everywhere, category 0 nowhere, others in a window of their
// kind.
bool IsSupportItemUsable(const kxDatabaseSupportItemRecord* record, int32_t windowKind);
// The first refusal that applies to a row's item (null: the row is outside
// the list) against `gold`; the random item while no candidate exists is
// refused as without effect, before anything is paid.
int32_t GetSupportItemRefusal(const kxDatabaseSupportItemRecord* record, int32_t windowKind, int64_t gold);

// The function a purchase of the item runs.
enum kxSupportFunctionKind : int32_t {
  kSupportFunctionSetting = 0,
  kSupportFunctionDefault = 1,
  kSupportFunctionRandom = 2
};
int32_t GetSupportFunctionKind(int32_t id);

// One of the first status-condition requests the current duel gives the
// side asks for the condition (false without a duel).
bool kxSupportSideRequests(int32_t side, int32_t condition);

// The current duel's mode (0 without a duel).
int32_t kxSupportDuelMode();
// The player settings' easy-beat-off flag of the current duel (0 without a
// duel; storing without a duel does nothing).
int32_t kxGetEasyBeatOff();
void kxSetEasyBeatOff(int32_t off);

// The chosen items with a record, in increasing id order, into the duel's
// 50 item slots (the rest blank), turned into the sides' requests. The set
// is left as it is.
void ApplySupportItemsToDuel();
