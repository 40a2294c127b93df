#include "charviewerbuilder.h"

#include <cstring>

#include "charactermodelbuilder.h"
#include "galleryparambuilder.h"
#include "fightertablebuilder.h"
#include "syntheticfighterbuilder.h"
#include "tgbinwriter.h"

namespace testsupport {

namespace {

// A colour file: the texture variation of one colour slot. The viewer only
// needs it present; the model's pattern selects the colour.
std::vector<uint8_t> ColourFile(const std::string& model, int32_t slot) {
  TgbinWriter w;
  w.AddBinaryChunk(model + "col" + std::to_string(slot), std::vector<uint8_t>(16, static_cast<uint8_t>(slot)));
  return w.Write();
}

}  // namespace

void SetCharViewerDefaultView(CharViewerRow* row) {
  const float values[8] = {100.0f, -530.0f, -20.0f, 25.0f, 100.0f, 0.0f, 0.0f, 0.0f};
  for (int32_t i = 0; i < 8; ++i) std::memcpy(&row->viewValues[i], &values[i], sizeof values[i]);
  row->viewMin = 20.0f;
  row->viewMax = 90.0f;
}

std::vector<GameDataFile> BuildCharViewerFiles() {
  std::vector<GameDataFile> files;
  CharacterLook look;
  look.main = kCharViewerSecondColour;
  const CharacterModelBuilder second = SyntheticBody(kCharViewerSecondModel, look);
  files.push_back({second.BodyPath(), second.BodyFile()});
  files.push_back({second.FacePath(), second.FaceFile()});
  const std::string first = std::string(kSyntheticFighterCode) + "00";
  for (const std::string& model : {first, std::string(kCharViewerSecondModel)})
    for (int32_t slot = 0; slot < 2; ++slot)
      files.push_back({"data/spc/" + model + "col" + std::to_string(slot) + ".tgbin", ColourFile(model, slot)});

  // The viewer's animations are written for the character code: the
  // viewer plays them on a costume's body through the code's replacement.
  CharacterModelBuilder viewer(kSyntheticFighterCode);
  viewer.humanoid = true;
  std::vector<CharacterMotion> motions;
  for (int32_t slot = 0; slot < 6; ++slot) {
    CharacterMotion m;
    m.name = kCharViewerMotions[slot];
    m.endFrame = slot == 0 ? kCharViewerFaceLength : kCharViewerBodyLength;
    m.loop = slot == 2 || slot == 4;
    m.reverse = false;
    motions.push_back(m);
    // The poses lean the chest and breathe with the hips.
    const float lean = slot >= 3 ? 6.0f : 0.0f;
    viewer.motionKeys[m.name] = {
        {"trall", 0, {0, 0, 0}}, {"trall", m.endFrame / 2, {lean, 0, -2}}, {"trall", m.endFrame, {0, 0, 0}}};
  }
  files.push_back({kCharViewerFile, viewer.MotionFile(motions)});
  return files;
}

}  // namespace testsupport
