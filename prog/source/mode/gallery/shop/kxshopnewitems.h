#pragma once
// The shop's new-item tests by category, each true at the first entry on
// sale whose shop word is new, and the gallery menu's shop mark.

bool IsAnyShopArtNew();
bool IsAnyShopMusicNew();
bool IsAnyShopModelNew();
bool IsAnyShopVoiceNew();
// A custom card (not of type 0, 6 or 8) whose save word is owned and new.
bool IsAnyShopCustomCardNew();
// A player title with a price whose word is new.
bool IsAnyShopPlayerTitleNew();
// Art, music, player titles, models, voices, custom cards, in that order.
bool HasNewShopItems();
// The category window's mark: 1 music, 2 models, 3 voices, 4 custom cards,
// any other id art.
bool IsShopCategoryNew(int32_t category);
