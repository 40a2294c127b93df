#include "playercardbuilder.h"

#include <algorithm>
#include <set>
#include <utility>

#include "customizeparambuilder.h"
#include "fighterportraitbuilder.h"
#include "fightertablebuilder.h"
#include "ruleiconpictures.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

using Coord = UiFileBuilder::Coord;
using Box = UiFileBuilder::Box;

constexpr float kCardZ = 58.0f;
// The texts and pictures on a card follow its nodes and stand at their
// depth: a few units in front of the card's plate, the plates and marks
// laid on it (whose own corners hold their depth) between the two. At the
// layout's z 0 they stood in front of anything the screen puts over the
// card, a window's dim layer too.
constexpr float kCardFaceZ = kCardZ - 4.0f;
constexpr float kCardBackgroundZ = kCardZ - 1.0f;

Box CardRect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return Box{{x0, y0, z}, {x1, y1, z}, colour};
}

Coord At(const std::string& name, float x, float y, float z = kCardFaceZ) { return Coord{name, 0, {x, y, z}}; }
// A node that carries a plate or a mark of its own: its corners hold their
// depth, so the node stays at the layout's z 0.
Coord Mount(const std::string& name, float x, float y) { return Coord{name, 0, {x, y, 0.0f}}; }

// Three portrait columns across a card of width w, starting at x0.
float Column(int32_t j) { return 60.0f + 120.0f * static_cast<float>(j); }

uint32_t Shade(uint32_t colour, float k) {
  auto channel = [&](int shift) {
    const float v = static_cast<float>((colour >> shift) & 0xFFu) * k;
    return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f)) << shift;
  };
  return channel(24) | channel(16) | channel(8) | (colour & 0xFFu);
}

// A rank plate of the group's colour: lit along its top, shaded toward its
// bottom, a dark rim and a light bevel inside it.
void AddPlateTexture(UiFileBuilder& b, const std::string& name, uint16_t w, uint16_t h, uint32_t colour) {
  std::vector<uint32_t> texels(static_cast<size_t>(w) * h);
  for (uint16_t y = 0; y < h; ++y)
    for (uint16_t x = 0; x < w; ++x) {
      const bool rim = x == 0 || y == 0 || x + 1 == w || y + 1 == h;
      const bool bevel = !rim && (y == 1 || x == 1);
      const float light = 1.25f - 0.6f * static_cast<float>(y) / static_cast<float>(h - 1);
      texels[static_cast<size_t>(y) * w + x] = rim     ? Shade(colour, 0.35f)
                                               : bevel ? Shade(colour, 1.6f)
                                                       : Shade(colour, light);
    }
  b.AddTexture(name, w, h, texels);
}

// A title's card background: a slanted stripe pattern over a gradient of
// its colour, lighter toward the top left.
void AddBackgroundTexture(UiFileBuilder& b, const std::string& name, uint16_t w, uint16_t h, uint32_t colour) {
  std::vector<uint32_t> texels(static_cast<size_t>(w) * h);
  for (uint16_t y = 0; y < h; ++y)
    for (uint16_t x = 0; x < w; ++x) {
      const float along = (static_cast<float>(x) / w + static_cast<float>(y) / h) / 2;
      const bool stripe = ((x + 2 * y) / 12) % 2 == 0;
      texels[static_cast<size_t>(y) * w + x] = Shade(colour, 1.3f - 0.6f * along + (stripe ? 0.08f : 0.0f));
    }
  b.AddTexture(name, w, h, texels);
}

void AddOfflineCards(UiFileBuilder& b) {
  const float w = kPlayerCardOfflineWidth, h = kPlayerCardOfflineHeight;
  // The two usage pages: characters above, support characters below.
  std::vector<Coord> usage = {{"root"},
                              At("dmy_txt_title", w / 2, 22),
                              At("dmy_txt_play_char", 16, 52),
                              At("dmy_txt_play_supportchar", 16, 192)};
  const char* supportMarks[3] = {"dmy_txt_play_char_006", "dmy_txt_play_char_005", "dmy_txt_play_char_004"};
  const char* supportIcons[3] = {"dmy_play_char_icon006", "dmy_play_char_icon005", "dmy_play_char_icon004"};
  for (int32_t j = 0; j < 3; ++j) {
    const std::string n = "0" + std::to_string(j + 1);
    usage.push_back(Mount("dmy_txt_play_char_" + n, Column(j) - 36, 82));
    usage.push_back(At("dmy_play_char_icon" + n, Column(j), 112));
    usage.push_back(At("dmy_play_char_" + n + "_percent", Column(j) - 20, 150));
    usage.push_back(Mount(supportMarks[j], Column(j) - 36, 222));
    usage.push_back(At(supportIcons[j], Column(j), 252));
    usage.push_back(At("dmy_play_char_" + n + "_percent001", Column(j) - 20, 290));
  }
  const Box usageBox = CardRect(0, 0, w, h, kCardZ, kPlayerCardOfflineColour);
  b.AddClump("playercard00_offline", usage, &usageBox, 0);

  std::vector<Coord> tournament = {{"root"},
                                   At("dmy_txt_title", w / 2, 22),
                                   At("dmy_txt_tournament01", 16, 52),
                                   At("dmy_txt_tournament00", 16, 92),
                                   At("dmy_txt_tournament_num", w - 16, 92)};
  const char* levels[5] = {"very_easy", "easy", "normal", "hard", "very_hard"};
  for (int32_t k = 0; k < 5; ++k) {
    const float y = 132.0f + 36.0f * static_cast<float>(k);
    tournament.push_back(At(std::string("dmy_txt_") + levels[k], 16, y));
    tournament.push_back(At(std::string("dmy_txt_") + levels[k] + "_num", w - 16, y));
  }
  const Box tournamentBox = CardRect(0, 0, w, h, kCardZ, kPlayerCardTournamentColour);
  b.AddClump("playercard00_offline_tournament", tournament, &tournamentBox, 0);

  std::vector<Coord> records = {
      {"root"}, At("dmy_txt_title", w / 2, 22), At("dmy_txt", 16, 52), Mount("dmy_txt_play_char_006", 0, 0)};
  const char* recordIcons[3] = {"dmy_play_char_icon01", "dmy_play_char_icon002", "dmy_play_char_icon003"};
  for (int32_t e = 0; e < 3; ++e) {
    const float y = 110.0f + 72.0f * static_cast<float>(e);
    const std::string n = "0" + std::to_string(e + 1);
    records.push_back(Mount("dmy_lank" + n, 30, y));
    records.push_back(At(recordIcons[e], 88, y));
    records.push_back(Mount("dmy_txt_grade" + n, 250, y));
    records.push_back(At("dmy_txt_score" + n, w - 16, y + 20));
  }
  const Box recordBox = CardRect(0, 0, w, h, kCardZ, kPlayerCardArcadeColour);
  b.AddClump("playercard00_arcade_challenge", records, &recordBox, 0);
}

void AddProfileCard(UiFileBuilder& b) {
  const float w = kPlayerCardProfileWidth, h = kPlayerCardProfileHeight;
  std::vector<Coord> card = {{"root"},
                             Mount("dmy_playercard_region", w - 30, 24),
                             At("dmy_txt_player_name", w / 2, 24),
                             Mount("dmy_title_plate", w / 2, 58),
                             At("dmy_lank_icon", 90, 110),
                             At("dmy_txt_play_char", 16, 216),
                             At("dmy_bg", w / 2, h / 2, kCardBackgroundZ)};
  const char* rows[5] = {"dmy_txt_player_lank", "dmy_txt_win", "dmy_txt_lose", "dmy_txt_draw", "dmy_txt_cut"};
  for (int32_t r = 0; r < 5; ++r) {
    const float y = 96.0f + 22.0f * static_cast<float>(r);
    card.push_back(At(rows[r], 200, y));
    card.push_back(At(std::string(rows[r]) + "_number", w - 16, y));
  }
  for (int32_t j = 0; j < 3; ++j) {
    const std::string n = "0" + std::to_string(j + 1);
    const float x = 80.0f + 150.0f * static_cast<float>(j);
    card.push_back(Mount("dmy_txt_play_char_" + n, x - 40, 240));
    card.push_back(At("dmy_play_char_icon" + n, x, 256));
    card.push_back(At("dmy_play_char_" + n + "_percent", x + 30, 284));
  }
  const Box box = CardRect(0, 0, w, h, kCardZ, 0x303850F0u);
  b.AddClump("playercard00", card, &box, 0);
}

void AddPlates(UiFileBuilder& b) {
  // The title plate: the text area between its two end nodes, the
  // character's name at its right end (below it, the name stood over the
  // card's first record row).
  const Box plate = CardRect(-150, -14, 150, 14, kCardZ - 2, 0x181818E0u);
  b.AddClump("playercard00_title_plate",
             {{"root"},
              At("dmy_txt_title_plate", 0, 0),
              At("dmy_txt_title_plate_char", 140, 0),
              At("dmy_txt_title_plate_l", -140, 0),
              At("dmy_txt_title_plate_r", 140, 0)},
             &plate, 0);
  // The rank plate: the plate picture, five stars below it and the name
  // between its two text nodes, in front of the card's node it hangs on
  // (it has no corners of its own).
  std::vector<Coord> rank = {
      {"root"}, At("dmy_plate", 0, 0, -1), At("dmy_txt_lank_l", -50, -4, -2), At("dmy_txt_lank_r", 50, -4, -2)};
  for (int32_t k = 0; k < 5; ++k) rank.push_back(At("dmy_icon0" + std::to_string(k), -40.0f + 20.0f * k, 18, -2));
  b.AddClump("dmy_playercard_lank_plate", rank);
  const uint32_t groups[6] = {0x8C6A4AFFu, 0xA0A0A8FFu, 0xD8B040FFu, 0x60C0D0FFu, 0xB070E0FFu, 0xF04060FFu};
  for (int32_t g = 0; g < 6; ++g) {
    const std::string n = "0" + std::to_string(g);
    AddPlateTexture(b, "playercard_lank_plate" + n, 120, 32, groups[g]);
    // The plate's stars, drawn at their pictures' size.
    const RulePicture star = StarPicture(14, 14, groups[g] | 0x202020FFu);
    b.AddTexture("playercard_lank_plate_icon" + n, star.width, star.height, star.texels);
  }
  // The place marks: gold, silver, bronze.
  std::vector<Box> places;
  std::vector<std::string> placePictures;
  for (uint32_t colour : {0xE8C030FFu, 0xC0C8D0FFu, 0xB07040FFu}) {
    const RulePicture star = StarPicture(48, 40, colour);
    placePictures.push_back("playercard_lank_icon00_pic" + std::to_string(placePictures.size()));
    b.AddTexture(placePictures.back(), star.width, star.height, star.texels);
    places.push_back(CardRect(-12, -10, 12, 10, kCardZ - 3, 0xFFFFFFFFu));
  }
  AddUiPictureFrameAnm(b, "playercard_lank_icon00", {{"root"}}, places, placePictures);
  // The friend list's entry and its lock mark.
  const Box entry = CardRect(0, 0, 420, 64, kCardZ, 0x283048F0u);
  b.AddClump("playercard01",
             {{"root"},
              Mount("dmy_new_icon", 400, 12),
              Mount("dmy_lock_icon", 22, 32),
              At("dmy_txt_number", 56, 32),
              At("dmy_txt_playername", 90, 18),
              At("dmy_txt_name", 404, 18),
              At("dmy_txt_title", 90, 46)},
             &entry, 0);
  const Box lock = CardRect(-9, -9, 9, 9, kCardZ - 3, 0xFFFFFFFFu);
  const RulePicture padlock = PadlockPicture(36, 36);
  b.AddTexture("playercard_lock_icon00_pic", padlock.width, padlock.height, padlock.texels);
  b.AddPictureClump("playercard_lock_icon00", {{"root"}}, lock, "playercard_lock_icon00_pic", 0);
}

}  // namespace

void AddPlayerCardRegionMark(UiFileBuilder& onlineCmn) {
  AddRegionMark(onlineCmn, "online_region", 28, 20, kCardZ - 3,
                {0x808080FFu, 0xE04040FFu, 0x4060E0FFu, 0x40C060FFu, 0xE0C040FFu});
}

void AddRegionMark(UiFileBuilder& b, const std::string& name, float w, float h, float z,
                   const std::vector<uint32_t>& colours) {
  std::vector<Box> frames;
  std::vector<std::string> pictures;
  for (size_t k = 0; k < colours.size(); ++k) {
    const RulePicture p = RegionMarkPicture(uint16_t(2 * w), uint16_t(2 * h), colours[k]);
    pictures.push_back(name + "_f" + std::to_string(k) + "_pic");
    b.AddTexture(pictures.back(), p.width, p.height, p.texels);
    frames.push_back(CardRect(-w / 2, -h / 2, w / 2, h / 2, z, 0xFFFFFFFFu));
  }
  AddUiPictureFrameAnm(b, name, {{"root"}}, frames, pictures);
}

std::vector<GameDataFile> BuildPlayerCardFiles(const std::vector<std::string>& fighterCodes,
                                               const std::vector<std::string>& backgroundNames) {
  std::vector<GameDataFile> files;
  UiFileBuilder card(kPlayerCardFile);
  AddProfileCard(card);
  AddOfflineCards(card);
  AddPlates(card);
  files.push_back({kPlayerCardFile, card.Write()});

  UiFileBuilder list(kPlayerCardTitlePlateFile);
  const Box plate = CardRect(-150, -14, 150, 14, kCardZ - 2, 0x181818E0u);
  list.AddClump("playercard_title_plate",
                {{"root"},
                 At("dmy_txt_title_plate", 0, 0),
                 At("dmy_txt_title_plate_char", 140, 0),
                 At("dmy_txt_title_plate_l", -140, 0),
                 At("dmy_txt_title_plate_r", 140, 0)},
                &plate, 0);
  files.push_back({kPlayerCardTitlePlateFile, list.Write()});

  // The grade letters, best first.
  UiFileBuilder text(kPlayerCardTextFile);
  const uint32_t grades[5] = {0xF0D040FFu, 0xE0A040FFu, 0xC0C0C0FFu, 0x90B0E0FFu, 0x808080FFu};
  std::vector<Box> gradeFrames;
  for (const uint32_t colour : grades) gradeFrames.push_back(CardRect(-16, -14, 16, 14, kCardZ - 3, colour));
  AddUiFrameAnm(text, "playercard_grade_txt", {{"root"}}, gradeFrames);
  text.WriteInto(&files);

  // Each fighter's portrait is the face of its generated body that the
  // character select shows; a place without a character shows the plain
  // figure that stands for none (both were flat squares of one colour).
  std::vector<std::pair<std::string, const FighterPicture*>> portraits;
  for (const std::string& code : fighterCodes) portraits.push_back({"icon_s_" + code, &FighterPortraitsOf(code).face});
  portraits.push_back({"icon_s_blank", &FighterPortraitsOf(kPlayerCardBlankPortraitCode).face});
  for (const auto& [name, picture] : portraits) {
    const std::string path = "data/ui/playerCard/icon_s/" + name + ".tgbin";
    UiFileBuilder icon(path);
    icon.AddTexture(name, picture->width, picture->height, picture->texels);
    files.push_back({path, icon.Write()});
  }
  for (const std::string& bg : std::set<std::string>(backgroundNames.begin(), backgroundNames.end())) {
    const std::string name = "playercard_bg_" + bg;
    const std::string path = "data/ui/playerCard/char_plate/" + name + ".tgbin";
    UiFileBuilder picture(path);
    AddBackgroundTexture(picture, name, 240, 150, 0x405878FFu);
    files.push_back({path, picture.Write()});
  }
  return files;
}

std::vector<GameDataFile> BuildPlayerCardFiles() {
  std::vector<std::string> codes, backgrounds;
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) codes.push_back(fighter.code);
  const PlayerTitleParamBuilder titles = PlayerTitleParamBuilder::Synthetic();
  for (const PlayerTitleRow& row : titles.Rows()) backgrounds.push_back(row.bgName);
  return BuildPlayerCardFiles(codes, backgrounds);
}

const std::vector<PlayerCardText>& PlayerCardTexts() {
  // "playercard_t001" and "ranking_008" come with the online overlay's
  // texts.
  static const std::vector<PlayerCardText> texts = {
      {"playercard_t002", "Region", "地域"},
      {"playercard_t003", "Wins", "勝ち"},
      {"playercard_t004", "Losses", "負け"},
      {"playercard_t005", "Draws", "引き分け"},
      {"playercard_t006", "Disconnections", "切断"},
      {"playercard_t007", "Play Time", "プレイ時間"},
      {"playercard_t008", "Collection", "コレクション"},
      {"playercard_t009", "Most Used", "よく使うキャラクター"},
      {"versus_data_000", "Tournaments", "トーナメント回数"},
      {"versus_data_002", "Characters", "キャラクター"},
      {"versus_data_003", "Support Characters", "サポートキャラクター"},
      {"versus_data_005", "Tournament Wins", "優勝回数"},
      {"versus_data_006", "Levels Cleared", "クリアしたレベル"},
      {"versus_data_007", "Best Records", "ベスト記録"},
      {"versus_cleared", "Cleared", "クリア"},
      {"versus_uncleared", "-", "-"},
      {"arcade_result_004_2", "<string /> clears", "<string />回"},
      {"btlresult_026", "<string /> pts", "<string />点"},
      {"cmn_percent", "<string />%", "<string />%"},
  };
  return texts;
}

}  // namespace testsupport
