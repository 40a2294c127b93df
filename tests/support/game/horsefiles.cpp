#include "horsefiles.h"

#include <gtest/gtest.h>

#include <utility>

#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinwriter.h"

namespace testsupport {

CharacterSpec HorseFiles::Character(int32_t id) {
  CharacterSpec character;
  character.id = id;
  character.code = kCode;
  character.row.modelCodes = {kModel};
  return character;
}

HorseFiles& HorseFiles::Motion(const std::string& anmIdName, const std::string& name, bool loop) {
  const std::string motion = std::string(kModel) + "_" + name;
  CharacterMotion m;
  m.name = motion;
  m.endFrame = 3000;
  m.loop = loop;
  motions.push_back(m);
  rows.emplace_back(anmIdName, motion);
  return *this;
}

bool HorseFiles::Install(TgbinLoadSystem& sys) const {
  CharacterModelBuilder model(kModel);
  model.extraParts = extraParts;
  model.extraPartOffsets = extraPartOffsets;
  MotionParamBuilder params(std::string(kCode) + "prm_mot");
  for (const MotionRowSpec& row : rows) params.AddRow(row);
  TgbinWriter w;
  w.AddBinaryChunk(std::string(kCode) + "prm_mot", params.Payload());
  const std::pair<std::string, std::vector<uint8_t>> files[] = {
      {model.BodyPath(), model.BodyFile()},
      {kMotionPath, model.MotionFile(motions)},
      {std::string("data/spc/") + kCode + "prm.bin.tgbin", w.Write()},
  };
  for (const auto& f : files) {
    if (!sys.Write(f.first, f.second)) {
      ADD_FAILURE() << "write " << f.first;
      return false;
    }
    if (zokxTgbinDocManager::Get().LoadAndWait(f.first.c_str(), false) == nullptr) {
      ADD_FAILURE() << "load " << f.first;
      return false;
    }
  }
  return true;
}

}  // namespace testsupport
