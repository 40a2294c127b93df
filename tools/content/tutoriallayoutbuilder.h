// The tutorial window's layouts:
//
// "data/ui/tutorial/game_tutorial.tgbin": the frame animation
// "dmy_game_tutorial_campaign_in" (a dark blue panel, the backdrop darkening
// over kTutorialFrameOpenTime) with the nodes "dmy_image" (the screen centre,
// where pages and the backdrop stand), "dmy_arrow_r" and "dmy_arrow_l".
//
// "data/ui/tutorial/main_tutorial.tgbin": the page layout
// "main_tutorial_page_base" (a light panel with the nodes
// "dmy_tutorial_txt", "dmy_tutorial_pic" and "dmy_tutoria_page"), the
// pictures "main_tutorial_pic_*" of the synthetic pages (a texture each, a
// drawing of what its page tells) and the page indicators "main_tutorial_page1" and
// "main_tutorial_page2" (a marker that moves one step a frame).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

constexpr const char* kTutorialFramePath = "data/ui/tutorial/game_tutorial.tgbin";
constexpr const char* kTutorialPagePath = "data/ui/tutorial/main_tutorial.tgbin";
constexpr uint32_t kTutorialFrameColour = 0x1C2C5CF0u, kTutorialPageColour = 0x2A3450FFu;
constexpr uint32_t kTutorialIndicatorColour = 0xF0A020FFu;
// Opening length of the frame (1/3000 s).
constexpr uint32_t kTutorialFrameOpenTime = 1000;
// Texel size of a page picture.
constexpr uint16_t kTutorialPictureWidth = 480, kTutorialPictureHeight = 240;

struct TutorialPicture {
  std::string node;
  uint32_t colour;  // the texel at the picture's centre
};
// The pictures of the synthetic pages: each a drawing of what its page
// tells (the round, the keys, the board, ...).
std::vector<TutorialPicture> TutorialPictures();

// The frame file alone (screens that open a tutorial window need it).
GameDataFile BuildTutorialFrameFile();
std::vector<GameDataFile> BuildTutorialLayoutFiles();

}  // namespace testsupport
