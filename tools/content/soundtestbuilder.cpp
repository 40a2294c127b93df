#include "soundtestbuilder.h"

#include <algorithm>
#include <cmath>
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
// Where their bars start: over the right end of the track list's window
// (300 to 800), which comes only once they have left, so that highlighted
// at their full length they end some sixty units inside the screen's right
// edge.
constexpr float kSoundTestEntriesX = 780.0f;
using SoundTestBox = UiFileBuilder::Box;

SoundTestBox SoundTestRect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return {{x0, y0, z}, {x1, y1, z}, colour};
}

void AddSoundTestAnm(UiFileBuilder& b, const std::string& name, const std::vector<UiFileBuilder::Coord>& coords,
                     const SoundTestBox* box, uint32_t end, bool loop) {
  const uint32_t clump = b.AddClump(name, coords, box, 0);
  b.AddAnm(name, {clump}, end, loop);
}

// The player's pictures: its buttons, their press glow, the repeat mark
// and the lock of a track not yet won, drawn texel by texel.
constexpr int32_t kSoundTestButtonTexels = 64;

class SoundTestPicture {
 public:
  explicit SoundTestPicture(int32_t size) : size_(size), texels_(size_t(size) * size, 0) {}
  const std::vector<uint32_t>& Texels() const { return texels_; }
  void Put(int32_t x, int32_t y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < size_ && y < size_) texels_[size_t(y) * size_ + x] = c;
  }
  // A disc lit from above: `top` at its top edge shading to `bottom`.
  void Disc(float cx, float cy, float r, uint32_t top, uint32_t bottom) {
    for (int32_t y = 0; y < size_; ++y)
      for (int32_t x = 0; x < size_; ++x)
        if ((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy) <= r * r)
          Put(x, y, Mix(top, bottom, std::clamp((y + 0.5f - (cy - r)) / (2 * r), 0.0f, 1.0f)));
  }
  void Ring(float cx, float cy, float r0, float r1, uint32_t c) {
    for (int32_t y = 0; y < size_; ++y)
      for (int32_t x = 0; x < size_; ++x) {
        const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        if (d >= r0 && d <= r1) Put(x, y, c);
      }
  }
  void Rect(float x0, float y0, float x1, float y1, uint32_t c) {
    for (int32_t y = int32_t(y0); y < int32_t(y1); ++y)
      for (int32_t x = int32_t(x0); x < int32_t(x1); ++x) Put(x, y, c);
  }
  // A triangle pointing right (dir 1) or left (-1), its flat side at x0.
  void Triangle(float x0, float cy, float w, float h, int32_t dir, uint32_t c) {
    for (int32_t i = 0; i < int32_t(w); ++i) {
      const float half = h / 2 * (1.0f - (i + 0.5f) / w);
      const float x = dir > 0 ? x0 + i : x0 - i - 1;
      Rect(x, cy - half, x + 1, cy + half, c);
    }
  }
  // A glow about the middle: `c` at the centre fading out to the edge.
  void Glow(uint32_t c) {
    const float mid = size_ / 2.0f;
    for (int32_t y = 0; y < size_; ++y)
      for (int32_t x = 0; x < size_; ++x) {
        const float t = std::clamp(1.0f - std::hypot(x + 0.5f - mid, y + 0.5f - mid) / mid, 0.0f, 1.0f);
        Put(x, y, (c & 0xFFFFFF00u) | uint32_t(float(c & 0xFF) * t * t));
      }
  }

 private:
  static uint32_t Mix(uint32_t a, uint32_t b, float t) {
    uint32_t out = 0;
    for (int32_t shift = 0; shift < 32; shift += 8) {
      const float x = float(a >> shift & 0xFF), y = float(b >> shift & 0xFF);
      out |= uint32_t(x + (y - x) * t + 0.5f) << shift;
    }
    return out;
  }
  int32_t size_;
  std::vector<uint32_t> texels_;
};

// The player's button in its frame order: 0 play, 1 pause, 2 back, 3 next,
// 4 stop; a blue disc with a light rim and the mark of what it does.
std::vector<uint32_t> SoundTestButtonTexels(int32_t kind) {
  const float m = kSoundTestButtonTexels / 2.0f;
  SoundTestPicture p(kSoundTestButtonTexels);
  p.Disc(m, m, m - 1, 0xD8E0F0FFu, 0x8090B0FFu);
  p.Disc(m, m, m - 5, 0x5C84D8FFu, 0x2A4C98FFu);
  const uint32_t mark = 0xF8F8FFFFu;
  switch (kind) {
    case 0: p.Triangle(m - 9, m, 22, 26, 1, mark); break;
    case 1:
      p.Rect(m - 11, m - 12, m - 4, m + 12, mark);
      p.Rect(m + 4, m - 12, m + 11, m + 12, mark);
      break;
    case 2:
      p.Rect(m - 15, m - 11, m - 11, m + 11, mark);
      p.Triangle(m + 1, m, 12, 22, -1, mark);
      p.Triangle(m + 13, m, 12, 22, -1, mark);
      break;
    case 3:
      p.Triangle(m - 13, m, 12, 22, 1, mark);
      p.Triangle(m - 1, m, 12, 22, 1, mark);
      p.Rect(m + 11, m - 11, m + 15, m + 11, mark);
      break;
    default: p.Rect(m - 10, m - 10, m + 10, m + 10, mark); break;
  }
  return p.Texels();
}

std::vector<uint32_t> SoundTestRepeatTexels() {
  const float m = kSoundTestButtonTexels / 2.0f;
  SoundTestPicture p(kSoundTestButtonTexels);
  p.Disc(m, m, m - 1, 0x30404CFFu, 0x1C2630FFu);
  p.Ring(m, m, 13, 20, 0x40C0E0FFu);
  // A gap at the ring's top with the arrow's head in it, pointing right.
  p.Rect(m - 4, m - 22, m + 6, m - 11, 0x26323EFFu);
  p.Triangle(m - 4, m - 16.5f, 11, 18, 1, 0x40C0E0FFu);
  return p.Texels();
}

std::vector<uint32_t> SoundTestLockTexels() {
  const float m = kSoundTestButtonTexels / 2.0f;
  SoundTestPicture p(kSoundTestButtonTexels);
  // The shackle: the upper half of a ring over the body.
  p.Ring(m, m - 6, 11, 17, 0xB8BCC8FFu);
  p.Rect(0, m - 6, kSoundTestButtonTexels, kSoundTestButtonTexels, 0x00000000u);
  p.Rect(m - 17, m - 6, m - 11, m, 0xB8BCC8FFu);
  p.Rect(m + 11, m - 6, m + 17, m, 0xB8BCC8FFu);
  // The body and its keyhole.
  p.Rect(m - 22, m, m + 22, m + 28, 0x7A7E8AFFu);
  p.Rect(m - 19, m + 3, m + 19, m + 25, 0xC8CCD8FFu);
  p.Disc(m, m + 11, 5, 0x3A3E48FFu, 0x3A3E48FFu);
  p.Rect(m - 2, m + 11, m + 2, m + 21, 0x3A3E48FFu);
  return p.Texels();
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
  g.AddAnm(
      "dmy_gallery_miusicplayer_top_in",
      {g.AddClump(
          "dmy_gallery_miusicplayer_top_in",
          {{"root"}, {"dmy_bar00", 0, {kSoundTestEntriesX, 300, 0}}, {"dmy_bar01", 0, {kSoundTestEntriesX, 380, 0}}},
          nullptr, 0)},
      kSoundTestPass, false, {entriesIn});
  for (const char* menu : {"dmy_gallery_miusicplayer_bgm_menu_in", "dmy_gallery_miusicplayer_voice_menu_in",
                           "dmy_gallery_miusicplayer_voice_csel_menu_in"}) {
    // The screens loop the carriers themselves while they are open.
    // The player's panel stands between the list window (its foot at 508)
    // and the help line (from 572).
    AddSoundTestAnm(g, menu, {{"root"}, {"dmy_window", 0, {0, 0, 0}}, {"dmy_miusic_control", 0, {820, 540, 0}}},
                    nullptr, kSoundTestPass, false);
  }
  // The list window ends under its seventh row, above the player's bar.
  const SoundTestBox window = SoundTestRect(300, 160, 800, 508, 65, 0x1C2440E8u);
  AddSoundTestAnm(g, "gallery_miusicplayer_window00", SoundTestWindowNodes(), &window, 100, false);
  // A deep amber under the selected row: its white letters keep a contrast
  // of some 5.9 : 1 (on the pale yellow, 1.3).
  const SoundTestBox cursor = SoundTestRect(-70, -20, 400, 20, 62, 0x8C5A10D0u);
  AddSoundTestAnm(g, "gallery_miusicplayer_cursor00", {{"root"}}, &cursor, 1000, true);
  // The mark of the track playing: a green disc with the play mark.
  SoundTestPicture playing(kSoundTestButtonTexels);
  const float mid = kSoundTestButtonTexels / 2.0f;
  playing.Disc(mid, mid, mid - 1, 0x90F090FFu, 0x30A040FFu);
  playing.Triangle(mid - 9, mid, 24, 28, 1, 0xF8FFF8FFu);
  g.AddTexture("gallery_miusic_icon00_pic", kSoundTestButtonTexels, kSoundTestButtonTexels, playing.Texels());
  g.AddAnm("gallery_miusic_icon00",
           {g.AddPictureClump("gallery_miusic_icon00", {{"root"}}, SoundTestRect(-10, -10, 10, 10, 60, 0xFFFFFFFFu),
                              "gallery_miusic_icon00_pic", 0)},
           1000, true);
  // A padlock beside a track not yet won.
  g.AddTexture("gallery_icon_lock_pic", kSoundTestButtonTexels, kSoundTestButtonTexels, SoundTestLockTexels());
  g.AddAnm("gallery_icon_lock",
           {g.AddPictureClump("gallery_icon_lock", {{"root"}}, SoundTestRect(-14, -14, 14, 14, 58, 0xFFFFFFFFu),
                              "gallery_icon_lock_pic", 0)},
           100, false);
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
  const SoundTestBox panel = SoundTestRect(-300, -30, 300, 30, 64, 0x202838E8u);
  AddSoundTestAnm(g, "gallery_miusicplayer_window02",
                  {{"root"},
                   {"dmy_button_play", 0, {0, 0, 0}},
                   {"dmy_button_back", 0, {-80, 0, 0}},
                   {"dmy_button_next", 0, {80, 0, 0}},
                   {"dmy_icon_loop", 0, {160, 0, 0}},
                   {"dmy_title_l", 0, {-280, -20, 0}},
                   {"dmy_title_r", 0, {280, -20, 0}}},
                  &panel, 100, false);
  // The button: its frames 0 to 4 (a hundred units apart) show play,
  // pause, back, next and stop, the player holding the one it shows. Each
  // frame's picture hangs on its own coord, scaled to nothing outside its
  // frame.
  const SoundTestBox button = SoundTestRect(-24, -24, 24, 24, 62, 0xFFFFFFFFu);
  const char* const buttonKinds[5] = {"play", "pause", "back", "next", "stop"};
  std::vector<uint32_t> buttonClumps;
  std::vector<UiFileBuilder::CoordCurves> buttonCurves;
  for (int32_t k = 0; k < 5; ++k) {
    const std::string name = std::string("gallery_miusicplayer_button00_") + buttonKinds[k];
    g.AddTexture(name, kSoundTestButtonTexels, kSoundTestButtonTexels, SoundTestButtonTexels(k));
    buttonClumps.push_back(g.AddPictureClump(name, {{"root"}, {"pic", 0}}, button, name, 1));
    const std::vector<float> on = {1, 1, 1}, off = {0, 0, 0};
    const uint32_t from = static_cast<uint32_t>(k) * 100;
    std::vector<std::pair<uint32_t, std::vector<float>>> keys;
    if (k > 0) keys.insert(keys.end(), {{0, off}, {from - 1, off}});
    keys.push_back({from, on});
    if (k < 4)
      keys.insert(keys.end(), {{from + 99, on}, {from + 100, off}, {0xFFFFFFFFu, off}});
    else
      keys.push_back({0xFFFFFFFFu, on});
    buttonCurves.push_back({static_cast<uint16_t>(k), 1, {AnmFrameCurve(2, 6, keys)}});
  }
  g.AddAnm("gallery_miusicplayer_button00", buttonClumps, 400, false, buttonCurves);
  // A press lights its button with a glow.
  SoundTestPicture glow(kSoundTestButtonTexels);
  glow.Glow(0xF0F8FFC0u);
  g.AddTexture("gallery_miusicplayer_glow", kSoundTestButtonTexels, kSoundTestButtonTexels, glow.Texels());
  for (const char* name :
       {"gallery_miusicplayer_play_on", "gallery_miusicplayer_stay_on", "gallery_miusicplayer_back_on",
        "gallery_miusicplayer_next_on", "gallery_miusicplayer_stop_on"})
    g.AddAnm(name,
             {g.AddPictureClump(name, {{"root"}}, SoundTestRect(-32, -32, 32, 32, 60, 0xFFFFFFFFu),
                                "gallery_miusicplayer_glow", 0)},
             300, false);
  g.AddTexture("gallery_miusic_icon_loop_pic", kSoundTestButtonTexels, kSoundTestButtonTexels, SoundTestRepeatTexels());
  g.AddAnm("gallery_miusic_icon_loop",
           {g.AddPictureClump("gallery_miusic_icon_loop", {{"root"}}, SoundTestRect(-16, -16, 16, 16, 60, 0xFFFFFFFFu),
                              "gallery_miusic_icon_loop_pic", 0)},
           100, false);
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
