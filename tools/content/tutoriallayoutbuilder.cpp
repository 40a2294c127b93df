#include "tutoriallayoutbuilder.h"

#include <algorithm>
#include <cmath>

#include "anmchunkwriter.h"
#include "tutorialparambuilder.h"
#include "uifilebuilder.h"
#include "wordpicturebuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kTutorialKeyEnd = 0xFFFFFFFFu;
constexpr uint32_t kTutorialFrameStep = 3000 / 30;
constexpr float kTutorialFrameHalfWidth = 520.0f, kTutorialFrameHalfHeight = 290.0f;
constexpr float kTutorialPageHalfWidth = 480.0f, kTutorialPageHalfHeight = 250.0f;
constexpr int32_t kTutorialIndicatorSteps = 8;

UiFileBuilder::Box TutorialRect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return UiFileBuilder::Box{{x0, y0, z}, {x1, y1, z}, colour};
}

// The pages' pictures: each a small drawing of what its page tells, in
// flat shapes with a few letters (key caps, the knock-out's call).
class TutorialCanvas {
 public:
  TutorialCanvas() : texels_(size_t(kTutorialPictureWidth) * kTutorialPictureHeight, 0) {}
  const std::vector<uint32_t>& Texels() const { return texels_; }
  void Fill(uint32_t c) { std::fill(texels_.begin(), texels_.end(), c); }
  // A vertical gradient from `top` to `bottom` over rows y0..y1.
  void Gradient(int y0, int y1, uint32_t top, uint32_t bottom) {
    for (int y = std::max(0, y0); y < std::min<int>(kTutorialPictureHeight, y1); ++y) {
      const float t = y1 > y0 + 1 ? float(y - y0) / float(y1 - y0 - 1) : 0.0f;
      Rect(0, y, kTutorialPictureWidth, y + 1, Mix(top, bottom, t));
    }
  }
  void Rect(int x0, int y0, int x1, int y1, uint32_t c) {
    for (int y = std::max(0, y0); y < std::min<int>(kTutorialPictureHeight, y1); ++y)
      for (int x = std::max(0, x0); x < std::min<int>(kTutorialPictureWidth, x1); ++x) Put(x, y, c);
  }
  // A rectangle with a border of `edge` texels in another colour.
  void Panel(int x0, int y0, int x1, int y1, uint32_t fill, uint32_t border, int edge = 3) {
    Rect(x0, y0, x1, y1, border);
    Rect(x0 + edge, y0 + edge, x1 - edge, y1 - edge, fill);
  }
  void Disc(float cx, float cy, float r, uint32_t c) {
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
      for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Put(x, y, c);
  }
  void Line(float x0, float y0, float x1, float y1, float thick, uint32_t c) {
    const float len = std::max(1.0f, std::hypot(x1 - x0, y1 - y0));
    for (float s = 0; s <= len; s += 0.5f) {
      const float t = s / len;
      Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thick / 2, c);
    }
  }
  // An arrow from (x0, y0) to (x1, y1) with its head at the end.
  void Arrow(float x0, float y0, float x1, float y1, float thick, uint32_t c) {
    Line(x0, y0, x1, y1, thick, c);
    const float a = std::atan2(y1 - y0, x1 - x0), head = thick * 3;
    for (float side : {0.5f, -0.5f})
      Line(x1, y1, x1 - head * std::cos(a + side), y1 - head * std::sin(a + side), thick, c);
  }
  // Words in a box (x, y the box's top left), drawn as the kind letters.
  void Words(const std::string& words, WordKind kind, int x, int y, int w, int h) {
    WordPicture picture;
    std::string error;
    if (PaintWordPicture({words, kind, WordFont::kLatin, WordAlign::kCentre, float(w), float(h)}, &picture, &error))
      PutWordPicture(picture, x, y, kTutorialPictureWidth, &texels_);
  }
  // A key cap with its label, `size` texels square.
  void Key(int x, int y, int size, const std::string& label, uint32_t cap = 0xE8E8ECFFu) {
    Rect(x + 1, y + 3, x + size + 1, y + size + 3, 0x30303AFFu);
    Panel(x, y, x + size, y + size, cap, 0x8C8C98FFu, 2);
    Words(label, WordKind::kPlate, x + 4, y + 4, size - 8, size - 8);
  }
  // A pad's face button: a disc in its colour with its letter.
  void Button(float cx, float cy, float r, const std::string& label, uint32_t c) {
    Disc(cx, cy + 2, r, 0x30303AFFu);
    Disc(cx, cy, r, c);
    Words(label, WordKind::kTag, int(cx - r + 3), int(cy - r + 3), int(2 * r - 6), int(2 * r - 6));
  }
  // A fighter standing on `foot`, `height` texels tall, in its colour;
  // `reach` > 0 puts its front arm out towards +x (< 0 towards -x).
  void Figure(float cx, float foot, float height, uint32_t c, float reach = 0) {
    const float u = height / 10.0f;
    const uint32_t skin = 0xE0B890FFu, dark = Mix(c, 0x000000FFu, 0.35f);
    Line(cx - u, foot - 4.5f * u, cx - 1.6f * u, foot, 1.3f * u, dark);
    Line(cx + u, foot - 4.5f * u, cx + 1.6f * u, foot, 1.3f * u, dark);
    Rect(int(cx - 1.5f * u), int(foot - 8 * u), int(cx + 1.5f * u), int(foot - 4.2f * u), c);
    const float dir = reach >= 0 ? 1.0f : -1.0f;
    Line(cx - dir * 1.4f * u, foot - 7.6f * u, cx - dir * 2.2f * u, foot - 5.2f * u, 1.1f * u, c);
    Line(cx + dir * 1.4f * u, foot - 7.6f * u, cx + dir * (1.6f + 2.6f * std::fabs(reach)) * u, foot - 7.4f * u,
         1.1f * u, c);
    Disc(cx, foot - 9 * u, 1.05f * u, skin);
  }
  // A fighter's life bar: its frame and `share` of it filled.
  void LifeBar(int x0, int y0, int x1, int y1, float share, bool fromRight) {
    Panel(x0, y0, x1, y1, 0x402020FFu, 0x101018FFu, 2);
    const int w = int(float(x1 - x0 - 4) * share);
    if (fromRight)
      Rect(x1 - 2 - w, y0 + 2, x1 - 2, y1 - 2, 0x30D050FFu);
    else
      Rect(x0 + 2, y0 + 2, x0 + 2 + w, y1 - 2, 0x30D050FFu);
  }
  // The arena: a clear sky over a green floor.
  void Arena() {
    Rect(0, 0, kTutorialPictureWidth, 150, 0x7098D8FFu);
    Gradient(150, kTutorialPictureHeight, 0x4A9A40FFu, 0x2E6A2AFFu);
  }
  // A coin of gold with its "G".
  void Coin(float cx, float cy, float r) {
    Disc(cx, cy, r, 0x9A6A10FFu);
    Disc(cx, cy, r - 3, 0xF0C030FFu);
    Words("G", WordKind::kPlate, int(cx - r + 5), int(cy - r + 5), int(2 * r - 10), int(2 * r - 10));
  }
  // A tick, drawn as two strokes in a box of `s` texels.
  void Tick(float x, float y, float s, uint32_t c) {
    Line(x, y + s * 0.55f, x + s * 0.38f, y + s * 0.9f, s * 0.16f, c);
    Line(x + s * 0.38f, y + s * 0.9f, x + s, y + s * 0.1f, s * 0.16f, c);
  }

 private:
  static uint32_t Mix(uint32_t a, uint32_t b, float t) {
    uint32_t out = 0;
    for (int shift = 8; shift <= 24; shift += 8) {
      const float va = float((a >> shift) & 255), vb = float((b >> shift) & 255);
      out |= uint32_t(std::lround(va + (vb - va) * t)) << shift;
    }
    return out | 0xFFu;
  }
  void Put(int x, int y, uint32_t c) {
    if (x < 0 || y < 0 || x >= kTutorialPictureWidth || y >= kTutorialPictureHeight) return;
    texels_[size_t(y) * kTutorialPictureWidth + x] = c;
  }
  std::vector<uint32_t> texels_;
};

// The picture of each page's node.
std::vector<uint32_t> DrawTutorialPicture(const std::string& node) {
  TutorialCanvas c;
  const int W = kTutorialPictureWidth, H = kTutorialPictureHeight;
  const uint32_t kRed = 0xC8302CFFu, kYellow = 0xD8B020FFu, kNight = 0x1C2438FFu, kPanel = 0x2A3C70FFu;
  if (node == "main_tutorial_pic_welcome_ko") {
    // The round: one fighter down to no life, knocked out by the other.
    c.Arena();
    c.LifeBar(16, 14, 220, 34, 0.8f, false);
    c.LifeBar(260, 14, 464, 34, 0.0f, true);
    c.Figure(150, 214, 130, kRed, 1.0f);
    c.Line(300, 206, 380, 196, 26, kYellow);  // the fallen opponent
    c.Disc(392, 190, 13, 0xE0B890FFu);
    c.Words("K.O.", WordKind::kCall, 150, 40, 180, 60);
  } else if (node == "main_tutorial_pic_welcome_keys") {
    // The keys: arrows or W A S D to move, R T G to attack; the pad's
    // stick and X Y B.
    c.Fill(kNight);
    const int k = 44;
    c.Key(60 + k, 18, k - 4, "\u2191");
    c.Key(60, 18 + k, k - 4, "\u2190");
    c.Key(60 + k, 18 + k, k - 4, "\u2193");
    c.Key(60 + 2 * k, 18 + k, k - 4, "\u2192");
    c.Key(60 + k, 126, k - 4, "W");
    c.Key(60, 126 + k, k - 4, "A");
    c.Key(60 + k, 126 + k, k - 4, "S");
    c.Key(60 + 2 * k, 126 + k, k - 4, "D");
    c.Key(260, 60, k - 4, "R", 0xF0D8D0FFu);
    c.Key(260 + k, 60, k - 4, "T", 0xF0E8C8FFu);
    c.Key(260 + 2 * k, 60, k - 4, "G", 0xD8E8F0FFu);
    c.Disc(300, 180, 26, 0x505868FFu);
    c.Disc(300, 180, 16, 0x303440FFu);
    c.Button(370, 180, 16, "X", 0x3070D0FFu);
    c.Button(405, 152, 16, "Y", 0xD8B020FFu);
    c.Button(440, 180, 16, "B", 0xC83030FFu);
  } else if (node == "main_tutorial_pic_welcome_pause") {
    // A step aside (F, the pad's A) and the pause (2, Start) with its
    // list of moves.
    c.Fill(kNight);
    c.Key(40, 30, 48, "F");
    c.Button(120, 54, 22, "A", 0x30A040FFu);
    c.Figure(200, 210, 110, 0x8A5030FFu);
    c.Figure(250, 210, 110, kRed);
    c.Arrow(180, 224, 270, 224, 6, 0xF0F0F0FFu);
    c.Key(300, 30, 48, "2");
    c.Panel(300, 100, 460, 220, kPanel, 0xC8D0E0FFu);
    c.Rect(360, 112, 372, 140, 0xF0F0F0FFu);
    c.Rect(388, 112, 400, 140, 0xF0F0F0FFu);
    for (int row = 0; row < 3; ++row) c.Rect(320, 156 + row * 20, 440, 166 + row * 20, 0x8098C8FFu);
  } else if (node == "main_tutorial_pic_board") {
    // The board: panels in rows, the cursor on one.
    c.Fill(0x182848FFu);
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 5; ++col) {
        const int x = 40 + col * 82, y = 30 + row * 64;
        c.Panel(x, y, x + 72, y + 52, row == 1 && col == 2 ? 0xF0C040FFu : 0x4070C0FFu, 0xC8D8F0FFu);
      }
    c.Arrow(300, 230, 268, 150, 8, 0xF0F0F0FFu);
  } else if (node == "main_tutorial_pic_panel") {
    // Cleared panels (ticked) lead to a new one.
    c.Fill(0x182848FFu);
    for (int i = 0; i < 3; ++i) {
      const int x = 30 + i * 110;
      c.Panel(x, 80, x + 80, 160, 0x4070C0FFu, 0xC8D8F0FFu);
      if (i < 2) {
        c.Tick(x + 20, 96, 40, 0x60E070FFu);
        c.Arrow(x + 84, 120, x + 106, 120, 5, 0xF0F0F0FFu);
      }
    }
    c.Arrow(334, 120, 356, 120, 5, 0xF0F0F0FFu);
    c.Disc(410, 120, 52, 0xF0E0A0FFu);
    c.Panel(370, 80, 450, 160, 0xF0C040FFu, 0xFFFFFFFFu);
  } else if (node == "main_tutorial_pic_gold") {
    // Gold won in a duel.
    c.Fill(0x2A2440FFu);
    for (int i = 0; i < 5; ++i) c.Coin(140 + 8 * i, 190 - 16 * i, 30);
    c.Coin(260, 150, 40);
    c.Coin(350, 176, 34);
    c.Panel(300, 30, 440, 100, 0x6A4020FFu, 0xF0C030FFu);
    c.Tick(350, 42, 44, 0xF0C030FFu);
  } else if (node == "main_tutorial_pic_rule") {
    // A scenario's rule card: a heading and its rules, one to a line.
    c.Fill(0x1E2A40FFu);
    c.Panel(110, 20, 370, 224, 0xF4F0E6FFu, 0xC8C0B0FFu);
    c.Rect(130, 36, 350, 60, 0x3858A0FFu);
    for (int row = 0; row < 5; ++row) {
      c.Disc(142, 86 + row * 28, 6, 0x3858A0FFu);
      c.Rect(158, 82 + row * 28, 330 - (row % 2) * 50, 90 + row * 28, 0x60646CFFu);
    }
  } else if (node == "main_tutorial_pic_secret") {
    // A secret mission: a hidden panel with its question mark and a star.
    c.Fill(0x181830FFu);
    c.Panel(150, 40, 330, 200, 0x403070FFu, 0xA090E0FFu);
    c.Words("?", WordKind::kTitle, 190, 60, 100, 120);
    c.Disc(380, 60, 20, 0xF0D040FFu);
    c.Disc(100, 180, 14, 0xF0D040FFu);
  } else if (node == "main_tutorial_pic_reward") {
    // The rewards: a gift, a star and a picture, each in its slot.
    c.Fill(0x1E2A40FFu);
    for (int i = 0; i < 3; ++i) c.Panel(40 + i * 140, 60, 160 + i * 140, 180, 0x2A3C70FFu, 0xC8D0E0FFu);
    c.Rect(70, 100, 130, 160, 0xC83030FFu);
    c.Rect(95, 100, 105, 160, 0xF0D040FFu);
    c.Rect(66, 90, 134, 104, 0xE04040FFu);
    c.Disc(240, 120, 36, 0xF0D040FFu);
    c.Disc(240, 120, 20, 0xFFF0A0FFu);
    c.Panel(346, 84, 434, 156, 0x5078C8FFu, 0x8A6030FFu, 6);
    c.Rect(352, 136, 428, 150, 0x4A9A40FFu);
  } else if (node == "main_tutorial_pic_gallery") {
    // The gallery: pictures on a wall, one bought with gold.
    c.Gradient(0, H, 0x504048FFu, 0x302830FFu);
    for (int i = 0; i < 3; ++i) {
      const int x = 50 + i * 140;
      c.Panel(x, 40, x + 110, 150, 0x5078C8FFu, 0x8A6030FFu, 8);
      c.Figure(float(x + 55), 142, 80, i == 0 ? kRed : (i == 1 ? kYellow : 0x3070D0FFu));
    }
    c.Coin(400, 200, 24);
  } else if (node == "main_tutorial_pic_customize") {
    // A fighter's taunt in its bubble, and colours to choose.
    c.Arena();
    c.Figure(150, 220, 150, kRed, 0.6f);
    c.Panel(220, 30, 440, 110, 0xFFFFFFFFu, 0x303040FFu);
    c.Words("!", WordKind::kCall, 300, 40, 60, 60);
    const uint32_t colours[4] = {kRed, kYellow, 0x3070D0FFu, 0x30A040FFu};
    for (int i = 0; i < 4; ++i) c.Panel(250 + i * 50, 160, 290 + i * 50, 200, colours[i], 0xF0F0F0FFu);
  } else if (node == "main_tutorial_pic_online_mission") {
    // The week's five missions, ticked off, and the prize at their end.
    c.Fill(0x182848FFu);
    for (int i = 0; i < 5; ++i) {
      const int x = 20 + i * 78;
      c.Panel(x, 70, x + 66, 170, 0x2A3C70FFu, 0xC8D0E0FFu);
      if (i < 3) c.Tick(x + 13, 100, 40, 0x60E070FFu);
    }
    c.Disc(440, 120, 30, 0xF0C030FFu);
    c.Rect(430, 150, 450, 190, 0xC09020FFu);
    c.Rect(416, 190, 464, 200, 0xC09020FFu);
  } else if (node == "main_tutorial_pic_versus") {
    // Two players, or a player and the computer, face each other.
    c.Arena();
    c.Figure(150, 214, 140, kRed, 1.0f);
    c.Figure(330, 214, 140, kYellow, -1.0f);
    c.Words("VS", WordKind::kCall, 190, 30, 100, 60);
  } else if (node == "main_tutorial_pic_arcade") {
    // One opponent after another, to the last.
    c.Fill(0x281C38FFu);
    const uint32_t colours[4] = {kYellow, 0x3070D0FFu, 0x30A040FFu, 0x8048C0FFu};
    for (int i = 0; i < 4; ++i) {
      const int x = 40 + i * 110, y = 220 - i * 40;
      c.Rect(x - 10, y, x + 90, y + 12, 0x8090B0FFu);
      c.Figure(float(x + 40), float(y), 60 + 10 * i, colours[i], -1.0f);
    }
    c.Disc(440, 40, 18, 0xF0C030FFu);
  } else if (node == "main_tutorial_pic_online") {
    // Two games joined over the network.
    c.Fill(0x101C38FFu);
    c.Disc(240, 120, 70, 0x3068B0FFu);
    c.Line(170, 120, 310, 120, 3, 0x80B0F0FFu);
    c.Line(240, 50, 240, 190, 3, 0x80B0F0FFu);
    for (int side = 0; side < 2; ++side) {
      const int x = side == 0 ? 30 : 350;
      c.Panel(x, 70, x + 100, 140, 0x202838FFu, 0xC8D0E0FFu);
      c.Figure(float(x + 50), 132, 52, side == 0 ? kRed : kYellow, side == 0 ? 1.0f : -1.0f);
      c.Rect(x + 40, 140, x + 60, 160, 0xC8D0E0FFu);
    }
    c.Line(130, 105, 350, 105, 4, 0xF0D040FFu);
  } else if (node == "main_tutorial_pic_select") {
    // The fighters' faces, the cursor on one, its colours beside.
    c.Fill(0x202840FFu);
    const uint32_t colours[6] = {kRed, kYellow, 0x3070D0FFu, 0x30A040FFu, 0x8048C0FFu, 0xD07030FFu};
    for (int i = 0; i < 6; ++i) {
      const int x = 40 + (i % 3) * 84, y = 36 + (i / 3) * 92;
      c.Panel(x, y, x + 72, y + 80, 0x384060FFu, i == 0 ? 0xF0D040FFu : 0x8090B0FFu, i == 0 ? 5 : 3);
      c.Figure(float(x + 36), float(y + 140), 150, colours[i]);
      c.Rect(x, y + 80, x + 72, y + 90, 0x202840FFu);
    }
    for (int i = 0; i < 4; ++i) c.Panel(330, 40 + i * 46, 440, 76 + i * 46, colours[i], 0xF0F0F0FFu);
  } else if (node == "main_tutorial_pic_support") {
    // A fighter and, behind it, its support character.
    c.Arena();
    c.Figure(300, 220, 100, 0x30A040FFu, 1.0f);
    c.Figure(200, 224, 160, kRed, 1.0f);
    c.Panel(340, 30, 460, 80, 0x202840FFu, 0x30A040FFu);
    c.Rect(348, 50, 430, 60, 0x60E070FFu);
  } else if (node == "main_tutorial_pic_practice") {
    // The trained fighter and the dummy it trains on.
    c.Gradient(0, H, 0x404858FFu, 0x202830FFu);
    for (int x = 0; x < W; x += 40) c.Rect(x, 0, x + 2, H, 0x505868FFu);
    c.Rect(0, 214, W, 218, 0x8090A0FFu);
    c.Figure(160, 214, 140, kRed, 1.0f);
    c.Figure(320, 214, 140, 0x909098FFu, -0.2f);
  } else if (node == "main_tutorial_pic_stage") {
    // Three stages to choose from, the first picked.
    c.Fill(0x202840FFu);
    const uint32_t skies[3] = {0x5078C8FFu, 0xD08050FFu, 0x202850FFu};
    const uint32_t grounds[3] = {0x4A9A40FFu, 0x907050FFu, 0x404858FFu};
    for (int i = 0; i < 3; ++i) {
      const int x = 24 + i * 148;
      c.Panel(x, 60, x + 136, 180, skies[i], i == 0 ? 0xF0D040FFu : 0xC8D0E0FFu, i == 0 ? 6 : 3);
      c.Rect(x + 6, 140, x + 130, 174, grounds[i]);
    }
    c.Disc(70, 90, 14, 0xF8E890FFu);
    c.Rect(230, 96, 266, 140, 0x706050FFu);
    c.Disc(400, 86, 10, 0xF0F0E0FFu);
  } else {
    c.Fill(0x404040FFu);
  }
  return c.Texels();
}

// An animated coord stands where its curves put it, at scale 0 without a
// scale curve: the indicator's marker carries both.
AnmCurve TutorialUnitScale() { return AnmFrameCurve(2, 6, {{0, {1, 1, 1}}, {kTutorialKeyEnd, {1, 1, 1}}}); }

std::vector<uint8_t> BuildTutorialFrameBytes() {
  UiFileBuilder b(kTutorialFramePath);
  const UiFileBuilder::Box panel =
      TutorialRect(-kTutorialFrameHalfWidth, -kTutorialFrameHalfHeight, kTutorialFrameHalfWidth,
                   kTutorialFrameHalfHeight, 0.0f, kTutorialFrameColour);
  // The root stands on the screen's centre and carries the panel; the
  // nodes hang on it.
  const uint32_t clump = b.AddClump("dmy_game_tutorial_campaign_in",
                                    {{"root", 0xFFFF, {640.0f, 360.0f, 0.0f}},
                                     {"dmy_image", 0, {0.0f, 0.0f, 0.0f}},
                                     {"dmy_arrow_r", 0, {kTutorialFrameHalfWidth - 30.0f, 0.0f, -1.0f}},
                                     {"dmy_arrow_l", 0, {-kTutorialFrameHalfWidth + 30.0f, 0.0f, -1.0f}, {0, 0, 180}}},
                                    &panel, 0);
  // The opening's length; the backdrop darkens over it. The frame itself
  // stands still (its coords keep their places).
  b.AddAnm("dmy_game_tutorial_campaign_in", {clump}, kTutorialFrameOpenTime, false);
  return b.Write();
}

std::vector<uint8_t> BuildTutorialPageFile() {
  UiFileBuilder b(kTutorialPagePath);
  const UiFileBuilder::Box page =
      TutorialRect(-kTutorialPageHalfWidth, -kTutorialPageHalfHeight, kTutorialPageHalfWidth, kTutorialPageHalfHeight,
                   -0.5f, kTutorialPageColour);
  b.AddClump("main_tutorial_page_base",
             {{"main_tutorial_page_base"},
              {"dmy_tutorial_txt", 0, {0.0f, -135.0f, -1.0f}},
              {"dmy_tutorial_pic", 0, {0.0f, 40.0f, -1.0f}},
              {"dmy_tutoria_page", 0, {0.0f, 210.0f, -1.0f}}},
             &page, 0);
  const std::vector<TutorialPicture> pictures = TutorialPictures();
  for (const TutorialPicture& picture : pictures) {
    std::vector<uint32_t> texels = DrawTutorialPicture(picture.node);
    // A light border so that the picture reads as one on the page.
    for (uint16_t y = 0; y < kTutorialPictureHeight; ++y)
      for (uint16_t x = 0; x < kTutorialPictureWidth; ++x)
        if (x < 4 || y < 4 || x >= kTutorialPictureWidth - 4 || y >= kTutorialPictureHeight - 4)
          texels[size_t(y) * kTutorialPictureWidth + x] = 0xF8F8F8FFu;
    b.AddOpaqueTexture(picture.node, kTutorialPictureWidth, kTutorialPictureHeight, texels);
  }
  // The indicators: a marker that steps to the right one frame per page.
  const UiFileBuilder::Box marker = TutorialRect(-10.0f, -10.0f, 10.0f, 10.0f, -2.0f, kTutorialIndicatorColour);
  for (int32_t kind = 1; kind <= 2; ++kind) {
    const std::string name = "main_tutorial_page" + std::to_string(kind);
    const uint32_t clump = b.AddClump(name, {{name}, {name + "_mark", 0}}, &marker, 1);
    const int32_t steps = kind == 1 ? 2 : kTutorialIndicatorSteps;
    std::vector<std::pair<uint32_t, std::vector<float>>> keys;
    for (int32_t i = 0; i < steps; ++i) {
      const float x = (static_cast<float>(i) - static_cast<float>(steps - 1) / 2.0f) * 40.0f;
      keys.push_back({static_cast<uint32_t>(i) * kTutorialFrameStep, {x, 0.0f, 0.0f}});
      keys.push_back({static_cast<uint32_t>(i) * kTutorialFrameStep + kTutorialFrameStep - 1, {x, 0.0f, 0.0f}});
    }
    const float last = (static_cast<float>(steps - 1) / 2.0f) * 40.0f;
    keys.push_back({kTutorialKeyEnd, {last, 0.0f, 0.0f}});
    b.AddAnm(name, {clump}, static_cast<uint32_t>(steps - 1) * kTutorialFrameStep, false,
             {{0, 1, {AnmFrameCurve(0, 6, keys), TutorialUnitScale()}}});
  }
  return b.Write();
}

}  // namespace

std::vector<TutorialPicture> TutorialPictures() {
  const std::vector<std::string> nodes = TutorialParamBuilder::SyntheticPictureNodes();
  std::vector<TutorialPicture> pictures;
  for (const std::string& node : nodes) {
    const std::vector<uint32_t> texels = DrawTutorialPicture(node);
    pictures.push_back(
        {node, texels[size_t(kTutorialPictureHeight / 2) * kTutorialPictureWidth + kTutorialPictureWidth / 2]});
  }
  return pictures;
}

GameDataFile BuildTutorialFrameFile() { return {kTutorialFramePath, BuildTutorialFrameBytes()}; }

std::vector<GameDataFile> BuildTutorialLayoutFiles() {
  return {BuildTutorialFrameFile(), {kTutorialPagePath, BuildTutorialPageFile()}};
}

}  // namespace testsupport
