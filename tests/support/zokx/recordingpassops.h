// Layer pass operations that record what passes ask of the render bridge:
// one short text per call, the sprites drawn and the shader parameters set
// (by shader and name). Installed for the life of the object.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "effects/zokxlayerpassops.h"
#include "effects/zokxrendertexture.h"

namespace testsupport {

class RecordingPassOps {
 public:
  // viewport: what getViewport answers.
  explicit RecordingPassOps(float viewportWidth = 1280, float viewportHeight = 720);
  ~RecordingPassOps();
  RecordingPassOps(const RecordingPassOps&) = delete;
  RecordingPassOps& operator=(const RecordingPassOps&) = delete;

  // The parameter's four values (NaN when never set).
  std::array<float, 4> Param(int32_t shader, const std::string& name) const;
  int Count(const std::string& entry) const;
  void Clear();

  std::vector<std::string> log;
  std::vector<zokxLayerSpriteDesc> sprites;
  // The textures of each multi-texture sprite, in order.
  std::vector<std::vector<uint32_t>> spriteTextures;
  std::map<std::pair<int32_t, std::string>, std::array<float, 4>> params;
  // Every parameter set, in order: shader, name, the first four values.
  struct ParamSet {
    int32_t shader;
    std::string name;
    std::array<float, 4> values;
  };
  std::vector<ParamSet> paramLog;
  std::map<std::pair<int32_t, std::string>, int32_t> textures;
  float viewport[6];
  // Set: bindRenderTarget reports that the target cannot be bound.
  bool bindFails = false;

 private:
  zokxLayerPassOps ops_;
};

// Render target operations that create, bind and copy nothing: for passes
// tested through the recorded calls only.
const zokxRenderTargetOps& NoRenderTargetOps();

}  // namespace testsupport
