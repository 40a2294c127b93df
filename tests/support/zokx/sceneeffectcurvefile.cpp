#include "sceneeffectcurvefile.h"

#include "tgbinwriter.h"

namespace testsupport {

std::vector<uint8_t> SceneEffectCurveFile(const std::string& baseName,
                                          const std::vector<std::pair<std::string, std::string>>& curves) {
  TgbinWriter w(98);
  for (const auto& [suffix, text] : curves)
    w.AddBinaryChunk(baseName + suffix, std::vector<uint8_t>(text.begin(), text.end()));
  return w.Write();
}

}  // namespace testsupport
