#pragma once
// The shop's new-item tests that the gallery menu reads before the shop
// screen itself exists: art on sale (a price above 0, in the shop) whose
// shop word is still new.

// Some art of the gallery table is on sale and new in the shop.
bool IsAnyShopArtNew();
// The gallery menu's shop mark: the categories the shop sells, tested in
// its order (art for now).
bool HasNewShopItems();
