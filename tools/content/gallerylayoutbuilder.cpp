#include "gallerylayoutbuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "anmchunkwriter.h"
#include "fighterportraitbuilder.h"
#include "pictureshapes.h"
#include "uifilebuilder.h"
#include "versusmenubuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kGalleryScreenPass = 600;
// How far the top menu's bars and mascot stand off the screen before they
// come in.
constexpr float kGalleryOffScreen = 1400.0f;
using GalleryBox = UiFileBuilder::Box;

// Under a selected row or tab: a deep amber on which white letters keep a
// contrast of some 5.9 : 1 even where it is opaque (a pale yellow gave
// 1.3). The tabs: the dark blue of the plates.
constexpr uint32_t kGallerySelectedColour = 0x8C5A10D0u;
constexpr uint32_t kGalleryTabColour = 0x2A3C70FFu;

GalleryBox GalleryRect(float x0, float y0, float x1, float y1, float z, uint32_t colour) {
  return {{x0, y0, z}, {x1, y1, z}, colour};
}

void AddGalleryAnm(UiFileBuilder& b, const std::string& name, const std::vector<UiFileBuilder::Coord>& coords,
                   const GalleryBox* box, uint32_t end, bool loop) {
  const uint32_t clump = b.AddClump(name, coords, box, 0);
  b.AddAnm(name, {clump}, end, loop);
}

std::string GalleryNodeName(const char* format, int32_t n) {
  char name[64];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

std::string GalleryRectXml(const char* name, int32_t x, int32_t y, int32_t w, int32_t h) {
  return std::string("<collision><name>") + name + "</name><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) +
         "</y><w>" + std::to_string(w) + "</w><h>" + std::to_string(h) + "</h></collision>";
}

float GalleryTabX(int32_t k, int32_t count) {
  return kGalleryDicTabLeft +
         (static_cast<float>(k) + 0.5f) * (kGalleryDicTabRight - kGalleryDicTabLeft) / static_cast<float>(count);
}

}  // namespace

void AddGalleryScreenLayouts(UiFileBuilder& g) {
  // The top menu: the bar carrier and the mascot.
  std::vector<UiFileBuilder::Coord> bars = {{"root"}};
  for (int32_t i = 0; i < 6; ++i)
    bars.push_back({GalleryNodeName("dmy_gallery_top_bar%02d", i),
                    0,
                    {kGalleryBarX, kGalleryBarTop + kGalleryBarPitch * static_cast<float>(i), 0}});
  // The carrier's nodes slide the bars in from beyond the screen's left edge: the
  // menu closes by playing it backwards, so a closed menu (under the screen
  // it opened) shows no bar.
  std::vector<UiFileBuilder::CoordCurves> barsIn;
  for (uint16_t i = 0; i < 6; ++i) {
    const std::vector<float> at = {bars[i + 1].translation[0], bars[i + 1].translation[1], 0};
    const std::vector<float> away = {at[0] - kGalleryOffScreen, at[1], 0};
    barsIn.push_back({0,
                      static_cast<uint16_t>(i + 1),
                      {AnmFrameCurve(0, 6, {{0, away}, {kGalleryScreenPass, at}, {0xFFFFFFFFu, at}})}});
  }
  g.AddAnm("dmy_gallery_top_bar00_in", {g.AddClump("dmy_gallery_top_bar00_in", bars, nullptr, 0)}, kGalleryScreenPass,
           false, barsIn);
  const std::vector<float> home = {0, 0, 0}, right = {kGalleryOffScreen, 0, 0};
  // The mascot comes in from the right and leaves to the right: after its
  // exit (which the closing menu plays and leaves shown) it is off the
  // screen.
  // The mascot is the guide's standing figure, in its own proportions.
  const FighterPicture& figure = GuidePortraitsDrawn().figure;
  g.AddTexture("gallery_top_char00_pic", figure.width, figure.height, figure.texels);
  const float mascotHalfWidth = 200.0f * static_cast<float>(figure.width) / static_cast<float>(figure.height);
  const GalleryBox mascot = GalleryRect(970 - mascotHalfWidth, 200, 970 + mascotHalfWidth, 600, 66, 0xFFFFFFFFu);
  const auto mascotClump = [&](const char* name) {
    return g.AddPictureClump(name, {{"root"}}, mascot, "gallery_top_char00_pic", 0);
  };
  const UiFileBuilder::CoordCurves mascotIn{
      0, 0, {AnmFrameCurve(0, 6, {{0, right}, {kGalleryScreenPass, home}, {0xFFFFFFFFu, home}})}};
  const UiFileBuilder::CoordCurves mascotOut{
      0, 0, {AnmFrameCurve(0, 6, {{0, home}, {kGalleryScreenPass, right}, {0xFFFFFFFFu, right}})}};
  g.AddAnm("gallery_top_char00_in", {mascotClump("gallery_top_char00_in")}, kGalleryScreenPass, false, {mascotIn});
  g.AddAnm("gallery_top_char00_loop", {mascotClump("gallery_top_char00_loop")}, 3000, true);
  g.AddAnm("gallery_top_char00_out", {mascotClump("gallery_top_char00_out")}, kGalleryScreenPass, false, {mascotOut});

  // The dictionary: its carrier, window and cursors.
  AddGalleryAnm(g, "dmy_gallery_dictionary_top_in",
                {{"root"}, {"dmy_window", 0, {0, 0, 0}}, {"dmy_title", 0, {160, 100, 0}}}, nullptr, kGalleryScreenPass,
                false);
  std::vector<UiFileBuilder::Coord> window = {{"root"}};
  for (int32_t k = 0; k < 9; ++k)
    window.push_back({GalleryNodeName("dmy_content_part_%02d", k), 0, {GalleryTabX(k, 9), 150, 0}});
  window.push_back({"dmy_button_l1", 0, {kGalleryDicTabLeft - 40, kGalleryDicTabY, 0}});
  window.push_back({"dmy_button_r1", 0, {kGalleryDicTabRight + 40, kGalleryDicTabY, 0}});
  window.push_back({"dmy_txt_sort_l", 0, {kGalleryDicTabLeft, kGalleryDicTabY, 0}});
  window.push_back({"dmy_txt_sort_r", 0, {kGalleryDicTabRight, kGalleryDicTabY, 0}});
  window.push_back({"dmy_txt_itemize_lt", 0, {170, kGalleryDicRowTop, 0}});
  window.push_back({"dmy_txt_itemize_rb", 0, {520, 600, 0}});
  window.push_back({"dmy_content_char_neme", 0, {600, 270, 0}});
  window.push_back({"dmy_content_txt_lt", 0, {600, 330, 0}});
  window.push_back({"dmy_scrollbar00_top", 0, {540, kGalleryDicRowTop, 0}});
  window.push_back({"dmy_scrollbar00_bottom", 0, {540, 600, 0}});
  const GalleryBox pane = GalleryRect(130, 170, 1150, 640, 65, 0x1C2440E8u);
  AddGalleryAnm(g, "gallery_dictionary_window00", window, &pane, 100, false);
  const GalleryBox cursor = GalleryRect(-10, -16, 350, 16, 62, kGallerySelectedColour);
  AddGalleryAnm(g, "gallery_dictionary_cursor00", {{"root"}}, &cursor, 1000, true);
  const GalleryBox tabCursor = GalleryRect(-50, -14, 50, 14, 61, 0xF0E07090u);
  AddGalleryAnm(g, "gallery_dictionary_cursor01", {{"root"}}, &tabCursor, 100, false);

  // The image viewer: carriers, window with the fifteen slots, the slot,
  // cursor, overlay and lock.
  AddGalleryAnm(
      g, "dmy_gallery_imageviewer_top_in",
      {{"root"}, {"dmy_window", 0, {0, 0, 0}}, {"dmy_title", 0, {160, 100, 0}}, {"dmy_black_bg", 0, {0, 0, 0}}},
      nullptr, kGalleryScreenPass, false);
  AddGalleryAnm(g, "dmy_gallery_imageviewer_arrow_in", {{"root"}}, nullptr, kGalleryScreenPass, false);
  AddGalleryAnm(g, "dmy_gallery_imageviewer_arrow_move", {{"root"}}, nullptr, 1000, false);
  std::vector<UiFileBuilder::Coord> grid = {{"root"}};
  for (int32_t s = 0; s < 15; ++s)
    grid.push_back({GalleryNodeName("dmy_img_%02d", s + 1),
                    0,
                    {kGalleryArtSlotX + kGalleryArtSlotPitchX * static_cast<float>(s % 5),
                     kGalleryArtSlotY + kGalleryArtSlotPitchY * static_cast<float>(s / 5), 0}});
  grid.push_back({"dmy_button_l", 0, {90, 400, 0}});
  grid.push_back({"dmy_button_r", 0, {1190, 400, 0}});
  // The left page arrow's node is turned round: the screen does not turn
  // its arrow itself.
  grid.push_back({"dmy_arrow_l", 0, {130, 400, 0}, {0, 0, 180}});
  grid.push_back({"dmy_arrow_r", 0, {1150, 400, 0}});
  grid.push_back({"dmy_txt_l", 0, {200, 620, 0}});
  grid.push_back({"dmy_txt_r", 0, {900, 620, 0}});
  grid.push_back({"dmy_page", 0, {1080, 620, 0}});
  const GalleryBox gridPane = GalleryRect(110, 160, 1170, 650, 65, 0x1C2440E8u);
  AddGalleryAnm(g, "gallery_imageviewer_window00", grid, &gridPane, 100, false);
  const GalleryBox slot = GalleryRect(-80, -60, 80, 60, 63, 0x30384CFFu);
  AddGalleryAnm(g, "dmy_gallery_imageviewer_thumbnail",
                {{"root"}, {"dmy_image", 0, {0, 0, 0}}, {"dmy_newicon", 0, {60, -50, 0}}, {"dmy_cursor", 0, {0, 0, 0}}},
                &slot, 100, false);
  const GalleryBox artCursor = GalleryRect(-86, -66, 86, 66, 62, 0xF0C84860u);
  AddGalleryAnm(g, "gallery_imageviewer_cursor00", {{"root"}}, &artCursor, 1000, true);
  const GalleryBox overlay = GalleryRect(0, 0, 1280, 720, 50, 0xFFFFFF20u);
  AddGalleryAnm(g, "gallery_imageviewer_eff", {{"root"}}, &overlay, 1000, true);

  // The character list: carriers, the window with eight name rows, new
  // mark, scroll-bar and portrait nodes, the cursor, the costume lock.
  // The carrier holds the nodes its window and its title follow (the
  // title stood at the screen's corner, cut by its top edge).
  AddGalleryAnm(g, "dmy_gallery_charviewer_top_in",
                {{"root"}, {"dmy_window", 0, {0, 0, 0}}, {"dmy_title", 0, {160, 100, 0}}}, nullptr, kGalleryScreenPass,
                false);
  AddGalleryAnm(g, "dmy_gallery_charviewer_char_in", {{"root"}, {"dmy_char", 0, {900, 400, 0}}}, nullptr,
                kGalleryScreenPass, false);
  std::vector<UiFileBuilder::Coord> list = {{"root"}, {"dmy_window", 0, {0, 0, 0}}, {"dmy_title", 0, {160, 130, 0}}};
  for (int32_t k = 0; k < 8; ++k) {
    const float y = kGalleryCharRowTop + kGalleryCharRowPitch * static_cast<float>(k);
    list.push_back({GalleryNodeName("dmy_name_%02d", k), 0, {kGalleryCharRowX, y, 0}});
    list.push_back({GalleryNodeName("dmy_newicon_%02d", k), 0, {kGalleryCharRowX - 24, y, 0}});
  }
  list.push_back({"dmy_scrollbar_top", 0, {kGalleryCharRowX + 380, kGalleryCharRowTop, 0}});
  list.push_back(
      {"dmy_scrollbar_bottom", 0, {kGalleryCharRowX + 380, kGalleryCharRowTop + 7 * kGalleryCharRowPitch, 0}});
  const GalleryBox listPane = GalleryRect(120, 160, 560, 620, 65, 0x1C2440E8u);
  AddGalleryAnm(g, "gallery_charviewer_window00", list, &listPane, kGalleryScreenPass, false);
  const GalleryBox rowCursor = GalleryRect(-10, -20, 370, 20, 62, kGallerySelectedColour);
  AddGalleryAnm(g, "gallery_charviewer_cursor00", {{"root"}}, &rowCursor, 1000, true);
  const GalleryBox lock = GalleryRect(-12, -12, 12, 12, 40, 0x909090FFu);
  AddGalleryAnm(g, "gallery_icon_lock", {{"root"}}, &lock, 100, false);

  // The character viewer's two panels: the name panel at the upper left,
  // the costume and pose panel below it.
  const GalleryBox namePanel = GalleryRect(40, 40, 420, 100, 60, 0x1C2440C0u);
  AddGalleryAnm(g, "gallery_charviewer_window01_in", {{"root"}, {"dmy_char_name", 0, {60, 70, 0}}}, &namePanel,
                kGalleryScreenPass, false);
  const GalleryBox posePanel = GalleryRect(40, 110, 420, 200, 60, 0x1C2440C0u);
  AddGalleryAnm(g, "gallery_charviewer_window02_in",
                {{"root"}, {"dmy_costume", 0, {60, 135, 0}}, {"dmy_costume_name", 0, {60, 175, 0}}}, &posePanel,
                kGalleryScreenPass, false);
}

void AddGalleryScreenTextLayouts(UiFileBuilder& text) {
  for (int32_t i = 0; i <= 6; ++i) {
    const GalleryBox strip = GalleryRect(0, -9, 200, 9, 50, 0xE8ECF8FFu);
    AddGalleryAnm(text, GalleryNodeName("gallery_top_select_txt%02d", i), {{"root"}}, &strip, 100, false);
  }
  for (const char* name :
       {"gallery_title_txt", "gallery_dictionary_title_txt", "gallery_imageviewer_txt", "gallery_charviewer_txt"}) {
    const GalleryBox plate = GalleryRect(0, -14, 280, 14, 50, 0xF4E8B0FFu);
    if (std::string(name) == "gallery_title_txt") {
      text.AddClump(name, {{"root"}}, &plate, 0);
    } else {
      AddGalleryAnm(text, name, {{"root"}}, &plate, 100, false);
    }
  }
  // The category tabs: frame k is category k, each with its own name (the
  // words of "<part>_f<k>"); the screen sets the frames at the game's rate.
  const GalleryBox tab = GalleryRect(-48, -14, 48, 14, 52, kGalleryTabColour);
  AddUiFrameAnm(text, "gallery_dictionary_part_txt", {{"root"}}, std::vector<GalleryBox>(9, tab), 50);
  const GalleryBox lit = GalleryRect(-50, -15, 50, 15, 51, kGallerySelectedColour);
  AddUiFrameAnm(text, "gallery_dictionary_part_txt01", {{"root"}}, std::vector<GalleryBox>(9, lit), 50);
}

std::string GalleryPointerSetXml() {
  std::string xml = "<set><name>kxSceneGallery</name><_array num=\"6\">";
  for (int32_t i = 0; i < 6; ++i)
    xml += GalleryRectXml(
        "MenuList", static_cast<int32_t>(kGalleryBarX),
        static_cast<int32_t>(kGalleryBarTop + kGalleryBarPitch * static_cast<float>(i) - kVersusBarHeight / 2),
        static_cast<int32_t>(kVersusBarWidth), static_cast<int32_t>(kVersusBarHeight));
  xml += "</_array></set>";
  xml += "<set><name>kxSceneGalleryDictionary</name><_array num=\"19\">";
  for (int32_t count : {9, 8})
    for (int32_t k = 0; k < count; ++k)
      xml += GalleryRectXml(count == 9 ? "Category9" : "Category8", static_cast<int32_t>(GalleryTabX(k, count) - 48),
                            static_cast<int32_t>(kGalleryDicTabY - 14), 96, 28);
  xml += GalleryRectXml("ButtonL", static_cast<int32_t>(kGalleryDicTabLeft - 60),
                        static_cast<int32_t>(kGalleryDicTabY - 20), 40, 40);
  xml += GalleryRectXml("ButtonR", static_cast<int32_t>(kGalleryDicTabRight + 20),
                        static_cast<int32_t>(kGalleryDicTabY - 20), 40, 40);
  xml += "</_array></set>";
  xml += "<set><name>kxSceneGalleryImageViewer</name><_array num=\"17\">";
  for (int32_t s = 0; s < 15; ++s)
    xml += GalleryRectXml(
        "ListItem", static_cast<int32_t>(kGalleryArtSlotX + kGalleryArtSlotPitchX * static_cast<float>(s % 5) - 80),
        static_cast<int32_t>(kGalleryArtSlotY + kGalleryArtSlotPitchY * static_cast<float>(s / 5) - 60), 160, 120);
  xml += GalleryRectXml("ButtonL", 70, 380, 40, 40);
  xml += GalleryRectXml("ButtonR", 1170, 380, 40, 40);
  xml += "</_array></set>";
  xml += "<set><name>kxSceneGalleryCharViewer</name><_array num=\"23\">";
  for (int32_t k = 0; k < 8; ++k)
    xml += GalleryRectXml("CharList", static_cast<int32_t>(kGalleryCharRowX - 10),
                          static_cast<int32_t>(kGalleryCharRowTop + kGalleryCharRowPitch * static_cast<float>(k) - 20),
                          380, 40);
  xml += GalleryRectXml("BtnScale", kGalleryViewerScaleX, kGalleryViewerButtonY, 40, 40);
  xml += GalleryRectXml("BtnScale", kGalleryViewerScaleX + 50, kGalleryViewerButtonY, 40, 40);
  xml += GalleryRectXml("BtnPose", kGalleryViewerPoseX, kGalleryViewerButtonY, 40, 40);
  xml += GalleryRectXml("BtnPose", kGalleryViewerPoseX + 50, kGalleryViewerButtonY, 40, 40);
  xml += GalleryRectXml("BtnColor", kGalleryViewerColourX, kGalleryViewerButtonY, 40, 40);
  xml += GalleryRectXml("BtnReset", kGalleryViewerResetX, kGalleryViewerButtonY, 40, 40);
  // Up, down, right, left around each cross's centre.
  for (const char* cross : {"BtnCrossRot", "BtnCrossMove"}) {
    const int32_t cx = cross[8] == 'R' ? kGalleryViewerRotX : kGalleryViewerMoveX, cy = kGalleryViewerCrossY;
    xml += GalleryRectXml(cross, cx - 15, cy - 45, 30, 30);
    xml += GalleryRectXml(cross, cx - 15, cy + 15, 30, 30);
    xml += GalleryRectXml(cross, cx + 15, cy - 15, 30, 30);
    xml += GalleryRectXml(cross, cx - 45, cy - 15, 30, 30);
  }
  xml += GalleryRectXml("BtnVisible", kGalleryViewerVisibleX, kGalleryViewerButtonY, 40, 40);
  xml += "</_array></set>";
  return xml;
}

namespace {

// An art's picture at any size: the fighter standing on the arena's floor
// in a pool of light, before a backdrop in the art's colour that darkens
// towards the top, inside a thin light frame.
std::vector<uint32_t> GalleryArtPicture(uint16_t w, uint16_t h, uint32_t tint) {
  PictureCanvas canvas(w, h);
  const float fw = w, fh = h;
  const auto everywhere = [](float, float) { return true; };
  canvas.Paint([&](float x, float y) { return ShadedColour(tint << 8, 0.25f + 0.55f * y / fh + 0.1f * x / fw); },
               everywhere);
  // The light behind the fighter and the floor's ring under it.
  canvas.Fill(0xFFFFFF30u, Disc(fw / 2, fh * 0.45f, fh * 0.38f));
  canvas.Fill((ShadedColour(tint << 8, 0.18f) & 0xFFFFFF00u) | 0xC0u, [&](float x, float y) {
    const float dx = (x - fw / 2) / (fw * 0.36f), dy = (y - fh * 0.88f) / (fh * 0.08f);
    return dx * dx + dy * dy <= 1.0f;
  });
  // The fighter, the figure picture scaled to three quarters of the height
  // (sampled between its texels), its feet on the floor.
  const FighterPicture& figure = FighterPortraitsOf("1qel").figure;
  const float scale = fh * 0.75f / figure.height;
  const float left = fw / 2 - figure.width * scale / 2, top = fh * 0.9f - figure.height * scale;
  const auto texel = [&](int x, int y, int c) {
    x = std::clamp(x, 0, figure.width - 1);
    y = std::clamp(y, 0, figure.height - 1);
    const uint32_t t = figure.texels[static_cast<size_t>(y) * figure.width + x];
    return static_cast<float>((t >> (24 - 8 * c)) & 0xFFu);
  };
  for (int y = std::max(0, static_cast<int>(top));
       y < std::min<int>(h, static_cast<int>(top + figure.height * scale) + 1); ++y)
    for (int x = std::max(0, static_cast<int>(left));
         x < std::min<int>(w, static_cast<int>(left + figure.width * scale) + 1); ++x) {
      const float u = (x + 0.5f - left) / scale - 0.5f, v = (y + 0.5f - top) / scale - 0.5f;
      const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
      const float fx = u - x0, fy = v - y0;
      // Premultiplied by alpha between the four texels.
      float out[4] = {};
      for (int k = 0; k < 4; ++k) {
        const int tx = x0 + (k & 1), ty = y0 + (k >> 1);
        const float weight = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
        const float a =
            tx < 0 || ty < 0 || tx >= figure.width || ty >= figure.height ? 0.0f : texel(tx, ty, 3) / 255.0f;
        for (int c = 0; c < 3; ++c) out[c] += weight * a * texel(tx, ty, c);
        out[3] += weight * a;
      }
      if (out[3] <= 0.0f) continue;
      uint32_t colour = 0xFFu;
      for (int c = 0; c < 3; ++c)
        colour |= static_cast<uint32_t>(std::clamp(out[c] / out[3], 0.0f, 255.0f)) << (24 - 8 * c);
      canvas.Blend(x, y, colour, out[3]);
    }
  // The frame.
  const float edge = std::max(1.0f, fh / 60.0f);
  canvas.Fill(0xF0E8D0FFu, [&](float x, float y) { return x < edge || y < edge || x > fw - edge || y > fh - edge; });
  std::vector<uint32_t> texels = canvas.Packed();
  for (uint32_t& t : texels) t |= 0xFFu;
  return texels;
}

}  // namespace

std::vector<GameDataFile> BuildGalleryArtFiles(const std::vector<std::string>& artNames) {
  UiFileBuilder thumbs("data/ui/gallery/art/gallery_art_thumb.tgbin");
  UiFileBuilder images("data/ui/gallery/art/gallery_art_image.tgbin");
  const uint32_t tints[4] = {0xE05050u, 0x50C060u, 0x5070E0u, 0xD0B040u};
  for (size_t i = 0; i < artNames.size(); ++i) {
    const uint32_t tint = tints[i % 4];
    thumbs.AddTexture("thumb_" + artNames[i], kGalleryThumbWidth, kGalleryThumbHeight,
                      GalleryArtPicture(kGalleryThumbWidth, kGalleryThumbHeight, tint));
    images.AddOpaqueTexture("image_" + artNames[i], kGalleryImageWidth, kGalleryImageHeight,
                            GalleryArtPicture(kGalleryImageWidth, kGalleryImageHeight, tint));
  }
  return {{thumbs.Path(), thumbs.Write()}, {images.Path(), images.Write()}};
}

}  // namespace testsupport
