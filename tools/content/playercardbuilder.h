// The player card's files:
//
// "data/ui/playerCard/playercard.tgbin": the profile card "playercard00",
// the offline cards "playercard00_offline", "playercard00_offline_tournament"
// and "playercard00_arcade_challenge", the friend list entry
// "playercard01", the title plate "playercard00_title_plate", the rank
// plate "dmy_playercard_lank_plate" with its pictures
// "playercard_lank_plate00".."05" and stars "playercard_lank_plate_icon00"
// .."05", the place marks "playercard_lank_icon00" (frames 1st, 2nd, 3rd)
// and the lock mark "playercard_lock_icon00", each card with every text,
// portrait and mark node its screen follows.
// "data/ui/playerCard/title_plate/playercard_title_plate.tgbin": the title
// list's plate "playercard_title_plate".
// "data/ui/playerCard/LANG/playercard_txt.tgbin": the grade letters
// "playercard_grade_txt" (frames 0-4).
// "data/ui/playerCard/icon_s/icon_s_<code>.tgbin": a portrait of each
// fighter code given and the blank portrait "icon_s_blank".
// "data/ui/playerCard/char_plate/playercard_bg_<name>.tgbin": a background
// picture of each title background name given.
// The region mark "online_region" (frames 0-4) goes into the online
// common file, and the card's texts into every language's messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

class UiFileBuilder;

constexpr const char* kPlayerCardFile = "data/ui/playerCard/playercard.tgbin";
constexpr const char* kPlayerCardTitlePlateFile = "data/ui/playerCard/title_plate/playercard_title_plate.tgbin";
constexpr const char* kPlayerCardTextFile = "data/ui/playerCard/LANG/playercard_txt.tgbin";
// The offline card is this wide and high below its carrier node.
constexpr float kPlayerCardOfflineWidth = 360.0f, kPlayerCardOfflineHeight = 330.0f;
constexpr uint32_t kPlayerCardOfflineColour = 0x284060FFu;
// The profile card ("playercard00") is this wide and high below and right
// of the node it is bound to: a screen centres it with its node.
constexpr float kPlayerCardProfileWidth = 480.0f, kPlayerCardProfileHeight = 300.0f;
constexpr uint32_t kPlayerCardTournamentColour = 0x70302CFFu;
constexpr uint32_t kPlayerCardArcadeColour = 0x2C6A40FFu;
// The blank portrait (a place without a character) shows the plain grey
// figure that stands for no fighter: the pictures of this code.
constexpr const char* kPlayerCardBlankPortraitCode = "99blank01";

// The card layouts, the title list's plate, the grade letters (LANG path:
// the caller expands it), the portraits of `fighterCodes` and the blank one,
// and the backgrounds of `backgroundNames`.
std::vector<GameDataFile> BuildPlayerCardFiles(const std::vector<std::string>& fighterCodes,
                                               const std::vector<std::string>& backgroundNames);
// The same for the synthetic fighters and titles of the generated folder.
std::vector<GameDataFile> BuildPlayerCardFiles();
// The region mark into the online common file.
void AddPlayerCardRegionMark(UiFileBuilder& onlineCmn);
// A region mark "name" of w x h at depth z: frame k a globe of colours[k].
void AddRegionMark(UiFileBuilder& b, const std::string& name, float w, float h, float z,
                   const std::vector<uint32_t>& colours);

struct PlayerCardText {
  const char* id;
  const char* english;
  const char* japanese;
};
const std::vector<PlayerCardText>& PlayerCardTexts();

}  // namespace testsupport
