// Pictures of the fighters' generated bodies for the selection screens,
// drawn on the processor while the data is built: the humanoid of a
// fighter's body file (CharacterModelBuilder::HumanoidMesh, with what the
// fighter wears) posed in the first key of its stance, seen from the front
// and a little from the side, lit from the upper left front, with a dark
// rim around it (the figure with its shadow behind it on the ground). The
// same body and request always give the same texels.
//
// Two framings: the face (head and shoulders over a backdrop in a dark
// tone of the fighter's clothes, for the face grid and the support
// picture) and the whole figure on a transparent ground (the bust-up the
// fighter panel and the versus screen show).
//
//   const FighterPortraits& p = FighterPortraitsOf("1qel");
//   b.AddTexture("csel_face_1qel_pic", p.face.width, p.face.height, p.face.texels);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "charactermodelbuilder.h"

namespace testsupport {

// Texels 0xRRGGBBAA, rows top first.
struct FighterPicture {
  uint16_t width = 0, height = 0;
  std::vector<uint32_t> texels;
};

struct FighterPortraitRequest {
  enum class Framing { kFace, kFigure } framing = Framing::kFigure;
  uint16_t width = 64, height = 64;
  // Samples per texel along each axis (edges blend over them).
  int supersample = 3;
  // The face's backdrop colour (0xRRGGBBAA, dimmed from top to bottom);
  // the figure's ground stays transparent.
  uint32_t backdrop = 0x404040FFu;
  // Every box in this colour instead of its own (a body standing for an
  // unknown pick), 0 for the body's own colours.
  uint32_t flatColour = 0;
};

// The body posed in its stance's first key ("<model>_stand"; the rest pose
// without one), drawn as asked.
FighterPicture DrawFighterPortrait(const CharacterModelBuilder& body, const FighterPortraitRequest& request);

// A code's pictures: the face (64 x 64) and the figure (128 x 224, facing
// to the right of the screen; side 1 shows it mirrored). A synthetic
// fighter's show its body; any other code (the random pick, a row without
// a fighter) a plain humanoid in grey. Drawn once per code and process.
struct FighterPortraits {
  FighterPicture face, figure;
};
const FighterPortraits& FighterPortraitsOf(const std::string& code);

// The guide's pictures: the game's host (the plain humanoid in the guide's
// blue) as a bust for the guide's corner (kGuideBustWidth x
// kGuideBustHeight, over a dark blue) and standing for the mode select
// (kGuideFigureWidth x kGuideFigureHeight, transparent ground). Drawn once
// per process.
constexpr uint16_t kGuideBustWidth = 80, kGuideBustHeight = 92;
constexpr uint16_t kGuideFigureWidth = 156, kGuideFigureHeight = 258;
struct GuidePortraits {
  FighterPicture bust, figure;
};
const GuidePortraits& GuidePortraitsDrawn();

}  // namespace testsupport
