#pragma once
// The rules of the card shop: which items of a character the shop lists
// (and in what order, at most 24), the state of a medal (sold out, locked,
// too dear, buyable), the grid cursor with its row and column wraps and its
// edge holds, the wrap of the character index, the rows of a medal's
// detail list, and the two changes the shop makes to an item's save record
// (marked seen, one more owned).

#include <cstdint>
#include <string>
#include <vector>

struct kxCustomCardItem;

// When the save record exists and the item's record is owned and new, it
// turns seen: (flags AND NOT 0x63) OR 0x40.
void kxCustomCardMarkSeen(int32_t id);
// The medal acquisition goes to the telemetry, then the owned count rises
// by one (a newly owned item becomes new).
void kxCustomCardAddOwned(int32_t id);
// The telemetry's medal acquisition, defined beside the telemetry manager;
// nothing without it.
void kxCustomCardTelemetryMedal(int32_t id);

// The shop's medals: 6 columns, 4 rows.
constexpr int32_t kCardListColumns = 6;
constexpr int32_t kCardListMedals = 24;
// The price shown for a medal without an item.
constexpr int32_t kCardListNoItemPrice = 100000;

// An item is listed when owned, when its info kind is neither 3 nor 5, or
// (info kind 5) when it is unlocked for sale or an online mission's reward
// has been reached.
bool kxCardListIsListed(const kxCustomCardItem* item);

struct kxCardListMedalState {
  bool soldOut = false;
  bool locked = false;
  bool tooDear = false;
  bool canBuy = false;
  int32_t price = kCardListNoItemPrice;
};
kxCardListMedalState kxCardListGetMedalState(const kxCustomCardItem* item, int32_t gold);

// The listed items of a character in the shop's order: kinds 3, 4, 5, 1, 2,
// 7, 9, 10, each by number 0 up to the kind's largest number and in table
// order within a number. An item with a negative number is not listed. The
// list ends at 24 items.
std::vector<const kxCustomCardItem*> kxCardListFill(const std::string& code);

// The grid cursor over n medals. A move d (-6 up, +6 down, +1 right, -1
// left) wraps within the row and the column; a held direction that reached
// an edge stops there until the direction is pressed anew.
struct kxCardListCursor {
  static constexpr uint32_t kUp = 0x10, kRight = 0x20, kDown = 0x40, kLeft = 0x80;

  int32_t cursor = 0;
  bool holdHorizontal = false;
  bool holdVertical = false;

  // `triggered` holds the directions newly pressed this frame. True when
  // the cursor changed.
  bool Move(int32_t d, int32_t n, uint32_t triggered);
};

// index + step wrapped into 0 .. count - 1 (0 for an empty list).
int32_t kxCardListWrapChara(int32_t index, int32_t step, int32_t count);

// One row of a medal's detail list: a text id or a plain text.
struct kxCardListDetailRow {
  std::string text;
  bool byId = false;
  bool byHash = false;
  uint32_t hash = 0;
};
struct kxCardListDetail {
  std::vector<kxCardListDetailRow> rows;
  // Voice lines and titles are cut to one fixed width.
  bool fixedWidth = false;
};
// The detail rows of an item shown for a character; empty for kinds other
// than 1-5, 7, 9 and 10 or without the table.
kxCardListDetail kxCardListGetDetail(const kxCustomCardItem* item, int32_t charaId);
