// The fighters' pictures the data builder draws for the character select
// and the versus screen: every fighter of the roster has a face that is a
// picture (not one flat colour) and a whole figure standing inside its
// picture below the room its panel keeps for lettering; no two fighters
// share a face; the same body always gives the
// same texels and the same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "charaselectbuilder.h"
#include "fighterportraitbuilder.h"
#include "fightertablebuilder.h"
#include "syntheticfighterbuilder.h"

namespace {

using testsupport::FighterPicture;

int Alpha(uint32_t texel) { return static_cast<int>(texel & 0xFF); }
int Luma(uint32_t texel) {
  return (299 * static_cast<int>(texel >> 24) + 587 * static_cast<int>((texel >> 16) & 0xFF) +
          114 * static_cast<int>((texel >> 8) & 0xFF)) /
         1000;
}

TEST(FighterPortrait, EveryFighterHasAShadedFaceAndAWholeFigure) {
  const std::vector<std::string> codes = testsupport::CharaSelectFighterCodes();
  ASSERT_GE(codes.size(), 10u);
  std::set<std::vector<uint32_t>> faces;
  for (const std::string& code : codes) {
    SCOPED_TRACE(code);
    const testsupport::FighterPortraits& p = testsupport::FighterPortraitsOf(code);
    // The face: opaque throughout, with the body's shading in the middle
    // (many tones, a spread of brightness), unlike a flat square.
    ASSERT_EQ(p.face.width, 64);
    ASSERT_EQ(p.face.texels.size(), 64u * 64u);
    std::set<uint32_t> tones;
    int darkest = 255, brightest = 0;
    for (int y = 16; y < 48; ++y)
      for (int x = 16; x < 48; ++x) {
        const uint32_t t = p.face.texels[size_t(y) * 64 + x];
        tones.insert(t);
        darkest = std::min(darkest, Luma(t));
        brightest = std::max(brightest, Luma(t));
      }
    for (uint32_t t : p.face.texels) ASSERT_EQ(Alpha(t), 255);
    EXPECT_GE(tones.size(), 40u);
    EXPECT_GE(brightest - darkest, 40);
    faces.insert(p.face.texels);
    // The figure: a silhouette on a clear ground, standing on the lower
    // margin and inside the picture's sides and top.
    const FighterPicture& f = p.figure;
    ASSERT_EQ(f.texels.size(), size_t(f.width) * f.height);
    int covered = 0, top = f.height, bottom = -1, left = f.width, right = -1;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x)
        if (Alpha(f.texels[size_t(y) * f.width + x]) > 128) {
          ++covered;
          top = std::min(top, y), bottom = std::max(bottom, y);
          left = std::min(left, x), right = std::max(right, x);
        }
    const double share = static_cast<double>(covered) / (f.width * f.height);
    EXPECT_GT(share, 0.08);
    EXPECT_LT(share, 0.6);
    // Room above the head for the panel's style lettering.
    EXPECT_GE(top, f.height / 6);
    EXPECT_GT(left, 0);
    EXPECT_LT(right, f.width - 1);
    EXPECT_GE(bottom, f.height * 9 / 10);
    EXPECT_LT(bottom, f.height - 1);
    // Taller than wide: a standing figure.
    EXPECT_GT(bottom - top, (right - left) * 3 / 2);
  }
  EXPECT_EQ(faces.size(), codes.size()) << "two fighters share a face";
}

TEST(FighterPortrait, TheSameBodyGivesTheSameTexelsAndFiles) {
  const testsupport::SyntheticFighterSpec* fighter =
      testsupport::FindSyntheticFighter(testsupport::kSyntheticFighterId);
  ASSERT_NE(fighter, nullptr);
  testsupport::FighterPortraitRequest face;
  face.framing = testsupport::FighterPortraitRequest::Framing::kFace;
  const FighterPicture a = testsupport::DrawFighterPortrait(testsupport::SyntheticFighterBody(*fighter), face);
  const FighterPicture b = testsupport::DrawFighterPortrait(testsupport::SyntheticFighterBody(*fighter), face);
  EXPECT_EQ(a.texels, b.texels);
  const std::vector<testsupport::GameDataFile> first =
      testsupport::BuildCharaSelectFighterFiles({testsupport::kSyntheticFighterCode});
  const std::vector<testsupport::GameDataFile> second =
      testsupport::BuildCharaSelectFighterFiles({testsupport::kSyntheticFighterCode});
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].path, second[i].path);
    EXPECT_EQ(first[i].bytes, second[i].bytes) << first[i].path;
  }
}

// A code of no fighter (the random pick's bust-up, the character table's
// placeholder row) stands as a grey figure.
TEST(FighterPortrait, AnUnknownCodeIsAGreyFigure) {
  const FighterPicture& f = testsupport::FighterPortraitsOf("99ran01").figure;
  int covered = 0;
  for (uint32_t t : f.texels) {
    if (Alpha(t) < 255) continue;
    ++covered;
    const int r = static_cast<int>(t >> 24), g = static_cast<int>((t >> 16) & 0xFF),
              b = static_cast<int>((t >> 8) & 0xFF);
    ASSERT_LE(std::max({r, g, b}) - std::min({r, g, b}), 40) << std::hex << t;
  }
  EXPECT_GT(covered, f.width * f.height / 12);
}

}  // namespace
