#include "tutoriallayoutbuilder.h"

#include <cmath>

#include "anmchunkwriter.h"
#include "tutorialparambuilder.h"
#include "uifilebuilder.h"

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

uint32_t TutorialPictureColour(size_t index, size_t count) {
  // Hues spread round the wheel, away from the page's grey.
  const float h = static_cast<float>(index) / static_cast<float>(count > 0 ? count : 1) * 6.0f;
  const float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
  }
  auto byte = [](float v) { return static_cast<uint32_t>(40.0f + v * 200.0f); };
  return byte(r) << 24 | byte(g) << 16 | byte(b) << 8 | 0xFFu;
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
                                     {"dmy_arrow_l", 0, {-kTutorialFrameHalfWidth + 30.0f, 0.0f, -1.0f}}},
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
              {"dmy_tutorial_txt", 0, {0.0f, -150.0f, -1.0f}},
              {"dmy_tutorial_pic", 0, {0.0f, 40.0f, -1.0f}},
              {"dmy_tutoria_page", 0, {0.0f, 210.0f, -1.0f}}},
             &page, 0);
  const std::vector<TutorialPicture> pictures = TutorialPictures();
  for (const TutorialPicture& picture : pictures) {
    std::vector<uint32_t> texels(size_t(kTutorialPictureWidth) * kTutorialPictureHeight, picture.colour);
    // A lighter border so that the picture reads as one.
    for (uint16_t y = 0; y < kTutorialPictureHeight; ++y)
      for (uint16_t x = 0; x < kTutorialPictureWidth; ++x)
        if (x < 4 || y < 4 || x >= kTutorialPictureWidth - 4 || y >= kTutorialPictureHeight - 4)
          texels[size_t(y) * kTutorialPictureWidth + x] = 0xF8F8F8FFu;
    b.AddTexture(picture.node, kTutorialPictureWidth, kTutorialPictureHeight, texels);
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
  for (size_t i = 0; i < nodes.size(); ++i) pictures.push_back({nodes[i], TutorialPictureColour(i, nodes.size())});
  return pictures;
}

GameDataFile BuildTutorialFrameFile() { return {kTutorialFramePath, BuildTutorialFrameBytes()}; }

std::vector<GameDataFile> BuildTutorialLayoutFiles() {
  return {BuildTutorialFrameFile(), {kTutorialPagePath, BuildTutorialPageFile()}};
}

}  // namespace testsupport
