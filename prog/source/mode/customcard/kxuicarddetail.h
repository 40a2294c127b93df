#pragma once
// The detail window of a medal: a scrolling select window titled with the
// item's name that lists what the item holds (voice lines, lettering
// names, titles, or the name itself). Seven rows show at once; eight or
// more add a scroll bar.

#include <cstdint>

class kxUiSelectWindowScroll;
struct kxCustomCardItem;

// The opened window, or null when the item gives no rows (so that the
// caller keeps its input) or without the table or the item.
kxUiSelectWindowScroll* kxOpenCardDetailWindow(const kxCustomCardItem* item, int32_t charaId);
