#include "soundtestbuilder.h"

#include <cstdio>
#include <string>

#include "anmchunkwriter.h"
#include "fighterportraitbuilder.h"
#include "gallerylayoutbuilder.h"
#include "gamesoundbuilder.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kSoundTestPass = 600;
// How far above its place a closed title stands: its plate is off the screen.
constexpr float kSoundTestTitleRise = 300.0f;
// How far right of their place the "Music" and "Voices" entries start.
constexpr float kSoundTestEntriesAway = 600.0f;
using SoundTestBox = UiFileBuilder::Box;

SoundTestBox SoundTestRect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return {{x0, y0, z}, {x1, y1, z}, colour};
}

void AddSoundTestAnm(UiFileBuilder& b, const std::string& name, const std::vector<UiFileBuilder::Coord>& coords,
                     const SoundTestBox* box, uint32_t end, bool loop) {
  const uint32_t clump = b.AddClump(name, coords, box, 0);
  b.AddAnm(name, {clump}, end, loop);
}

std::string SoundTestName(const char* format, int32_t n) {
  char name[64];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

// The list window: seven rows of 48 pixels from (300, 190).
std::vector<UiFileBuilder::Coord> SoundTestWindowNodes() {
  std::vector<UiFileBuilder::Coord> nodes = {{"root"}};
  for (int32_t i = 0; i < 7; ++i) {
    const float y = 190.0f + 48.0f * static_cast<float>(i);
    nodes.push_back({SoundTestName("dmy_miusic_name0%d", i), 0, {380, y, 0}});
    nodes.push_back({SoundTestName("dmy_miusic_no0%d", i), 0, {320, y, 0}});
    nodes.push_back({SoundTestName("dmy_newicon%02d", i), 0, {730, y, 0}});
    nodes.push_back({SoundTestName("dmy_miusic_icon0%d", i), 0, {350, y, 0}});
  }
  nodes.push_back({"dmy_scrollbar00_top", 0, {780, 170, 0}});
  nodes.push_back({"dmy_scrollbar00_bottom", 0, {780, 500, 0}});
  nodes.push_back({"dmy_title", 0, {320, 150, 0}});
  return nodes;
}

}  // namespace

std::vector<GameDataFile> BuildSoundTestFiles() {
  std::vector<GameDataFile> files;
  UiFileBuilder g(kSoundTestLayoutFile);
  const SoundTestBox backdrop = SoundTestRect(0, 0, 1280, 720, 97, 0x101020C0u);
  AddSoundTestAnm(g, "gallery_bg_black00_in", {{"root"}}, &backdrop, kSoundTestBackdropTime, false);
  // The title's carrier slides its plate and heading down from above the
  // screen. The menu and the players each hold one, at one place; the menu
  // closes by playing its carrier backwards while a player is open, so its
  // "Sound Test" stands above the screen and not under the player's heading.
  const SoundTestBox titlePlate = SoundTestRect(300, 70, 980, 112, 70, 0x283C78E8u);
  const std::vector<float> titleHome = {0, 0, 0}, titleAway = {0, -kSoundTestTitleRise, 0};
  const UiFileBuilder::CoordCurves titleIn{
      0, 0, {AnmFrameCurve(0, 6, {{0, titleAway}, {kSoundTestPass, titleHome}, {0xFFFFFFFFu, titleHome}})}};
  g.AddAnm(
      "dmy_gallery_miusicplayer_title_in",
      {g.AddClump("dmy_gallery_miusicplayer_title_in", {{"root"}, {"dmy_title", 0, {320, 91, 0}}}, &titlePlate, 0)},
      kSoundTestPass, false, {titleIn});
  // The "Music" and "Voices" entries stand right of the track list's
  // window (300 to 800) and of the guide's box at the lower left: over the
  // list they covered its rows, and the guide covered the second entry.
  // Their carrier slides them in from the right; a player closes the menu
  // by playing it backwards, so they leave the screen and stand over none
  // of the player's parts (its character, its bar).
  const std::vector<float> entriesHome = {0, 0, 0}, entriesAway = {kSoundTestEntriesAway, 0, 0};
  const UiFileBuilder::CoordCurves entriesIn{
      0, 0, {AnmFrameCurve(0, 6, {{0, entriesAway}, {kSoundTestPass, entriesHome}, {0xFFFFFFFFu, entriesHome}})}};
  g.AddAnm("dmy_gallery_miusicplayer_top_in",
           {g.AddClump("dmy_gallery_miusicplayer_top_in",
                       {{"root"}, {"dmy_bar00", 0, {830, 300, 0}}, {"dmy_bar01", 0, {830, 380, 0}}}, nullptr, 0)},
           kSoundTestPass, false, {entriesIn});
  for (const char* menu : {"dmy_gallery_miusicplayer_bgm_menu_in", "dmy_gallery_miusicplayer_voice_menu_in",
                           "dmy_gallery_miusicplayer_voice_csel_menu_in"}) {
    // The screens loop the carriers themselves while they are open.
    AddSoundTestAnm(g, menu, {{"root"}, {"dmy_window", 0, {0, 0, 0}}, {"dmy_miusic_control", 0, {820, 560, 0}}},
                    nullptr, kSoundTestPass, false);
  }
  // The list window ends under its seventh row, above the player's bar.
  const SoundTestBox window = SoundTestRect(300, 160, 800, 508, 65, 0x1C2440E8u);
  AddSoundTestAnm(g, "gallery_miusicplayer_window00", SoundTestWindowNodes(), &window, 100, false);
  // A deep amber under the selected row: its white letters keep a contrast
  // of some 5.9 : 1 (on the pale yellow, 1.3).
  const SoundTestBox cursor = SoundTestRect(-70, -20, 400, 20, 62, 0x8C5A10D0u);
  AddSoundTestAnm(g, "gallery_miusicplayer_cursor00", {{"root"}}, &cursor, 1000, true);
  const SoundTestBox playing = SoundTestRect(-10, -10, 10, 10, 60, 0x60E060FFu);
  AddSoundTestAnm(g, "gallery_miusic_icon00", {{"root"}}, &playing, 1000, true);
  const SoundTestBox lock = SoundTestRect(-12, -14, 12, 14, 58, 0xA0A0A0FFu);
  AddSoundTestAnm(g, "gallery_icon_lock", {{"root"}}, &lock, 100, false);
  AddSoundTestAnm(g, "dmy_gallery_miusicplayer_char_in", {{"root"}, {"dmy_char", 0, {1000, 330, 0}}}, nullptr,
                  kSoundTestPass, false);
  // The player's character: the guide's figure, standing while the music
  // rests and raised a little while it plays.
  const FighterPicture& figure = GuidePortraitsDrawn().figure;
  g.AddTexture("gallery_miusicplayer_char_pic", figure.width, figure.height, figure.texels);
  const SoundTestBox dancing = SoundTestRect(-70, -130, 70, 110, 66, 0xFFFFFFFFu);
  const SoundTestBox still = SoundTestRect(-70, -120, 70, 120, 66, 0xFFFFFFFFu);
  for (const auto& [name, box] : {std::pair<const char*, const SoundTestBox*>{"gallery_miusicplayer_char_on", &dancing},
                                  {"gallery_miusicplayer_char_off", &still}})
    g.AddAnm(name, {g.AddPictureClump(name, {{"root"}}, *box, "gallery_miusicplayer_char_pic", 0)}, 1000, true);
  const SoundTestBox panel = SoundTestRect(-300, -40, 300, 40, 64, 0x202838E8u);
  AddSoundTestAnm(g, "gallery_miusicplayer_window02",
                  {{"root"},
                   {"dmy_button_play", 0, {0, 0, 0}},
                   {"dmy_button_back", 0, {-80, 0, 0}},
                   {"dmy_button_next", 0, {80, 0, 0}},
                   {"dmy_icon_loop", 0, {160, 0, 0}},
                   {"dmy_title_l", 0, {-280, -24, 0}},
                   {"dmy_title_r", 0, {280, -24, 0}}},
                  &panel, 100, false);
  const SoundTestBox button = SoundTestRect(-24, -24, 24, 24, 62, 0x5070C0FFu);
  AddSoundTestAnm(g, "gallery_miusicplayer_button00", {{"root"}}, &button, 400, false);
  const SoundTestBox flash = SoundTestRect(-30, -30, 30, 30, 60, 0xFFFFFFA0u);
  for (const char* name :
       {"gallery_miusicplayer_play_on", "gallery_miusicplayer_stay_on", "gallery_miusicplayer_back_on",
        "gallery_miusicplayer_next_on", "gallery_miusicplayer_stop_on"})
    AddSoundTestAnm(g, name, {{"root"}}, &flash, 300, false);
  const SoundTestBox loopIcon = SoundTestRect(-14, -14, 14, 14, 60, 0x40C0E0FFu);
  AddSoundTestAnm(g, "gallery_miusic_icon_loop", {{"root"}}, &loopIcon, 100, false);
  // The top menu's, the dictionary's and the image viewer's parts.
  AddGalleryScreenLayouts(g);
  files.push_back({kSoundTestLayoutFile, g.Write()});

  UiFileBuilder gion(kSoundTestGionFile);
  // The notes over the playing character: no picture of them is made, so
  // the part is not drawn (a flat yellow square stood for them).
  AddSoundTestAnm(gion, "gallery_miusicplayer_gion00_on", {{"root"}}, nullptr, 1000, true);
  files.push_back({kSoundTestGionFile, gion.Write()});

  UiFileBuilder text(kSoundTestTextFile);
  for (const char* name : {"gallery_miusicplayer_select_txt00", "gallery_miusicplayer_select_txt01"}) {
    const SoundTestBox strip = SoundTestRect(0, -9, 220, 9, 50, 0xE8ECF8FFu);
    AddSoundTestAnm(text, name, {{"root"}}, &strip, 100, false);
  }
  for (const char* name :
       {"gallery_miusicplayer_txt", "gallery_miusicplayer_voice_txt", "gallery_miusicplayer_bgm_txt"}) {
    const SoundTestBox plate = SoundTestRect(0, -12, 260, 12, 50, 0xF4E8B0FFu);
    text.AddClump(name, {{"root"}}, &plate, 0);
  }
  AddGalleryScreenTextLayouts(text);
  text.WriteInto(&files);
  return files;
}

const std::vector<CustomizeText>& SoundTestTexts() {
  static const std::vector<CustomizeText> texts = {
      {"gallery_sound_h001", "Listen to the music you have collected.", "集めた楽曲を聴きます。"},
      {"gallery_sound_h002", "Choose a track to play.", "再生する楽曲を選んでください。"},
      {"gallery_sound_h003", "Listen to the voices you have collected.", "集めたボイスを聴きます。"},
      {"gallery_sound_h004", "Choose a voice to play.", "再生するボイスを選んでください。"},
      {"gallery_sound_h005", "Choose a character.", "キャラクターを選んでください。"},
      {"gallery_sound_t000", "Music player", "ミュージックプレイヤー"},
      {"gallery_sound_t001", "Voice test", "ボイステスト"},
      {"gallery_sound_t005", "Play", "再生"},
      {"gallery_sound_t006", "Stop", "停止"},
      {"gallery_sound_t007", "Pause", "一時停止"},
      {"gallery_sound_t008", "Resume", "再開"},
      {"cmn_chara_select", "Character select", "キャラクター選択"},
  };
  return texts;
}

void ApplySoundTestCues(std::vector<MessageRecordSpec>* records) {
  for (MessageRecordSpec& record : *records) {
    for (int32_t k = 0; k < 3; ++k) {
      if (record.id == "bgm_title_1qel_" + std::to_string(k + 1)) {
        record.bgmId = 0;
        record.bgmCue = static_cast<int16_t>(kGameMusicSoundTestCues[k]);
      } else if (record.id == "voice_title_1qel_" + std::to_string(k + 1)) {
        record.bgmId = static_cast<int16_t>(kGameSoundTestVoiceSheet);
        record.bgmCue = static_cast<int16_t>(GameSoundTestVoiceCue(k));
      }
    }
  }
}

}  // namespace testsupport
