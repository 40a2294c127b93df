#include "recordingpassops.h"

#include <algorithm>
#include <cmath>

namespace testsupport {

namespace {
RecordingPassOps* g_current = nullptr;
std::string N(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
  return b;
}
void Log(const std::string& s) { g_current->log.push_back(s); }
}  // namespace

RecordingPassOps::RecordingPassOps(float w, float h) : viewport{0, 0, w, h, 0, 1}, ops_{} {
  g_current = this;
  ops_.clear = [](uint32_t f) { Log("clear " + std::to_string(f)); };
  ops_.setClearColor = [](float r, float g, float b, float a) {
    Log("clear-colour " + N(r) + " " + N(g) + " " + N(b) + " " + N(a));
  };
  ops_.setRenderTarget = [](int32_t id) { Log("target " + std::to_string(id)); };
  ops_.setDefaultRenderTarget = [] { Log("default-target"); };
  ops_.setViewport = [](float x, float y, float w, float h, float, float) {
    Log("viewport " + N(x) + " " + N(y) + " " + N(w) + " " + N(h));
  };
  ops_.beginSequence = [] { Log("begin"); };
  ops_.nextSequence = [] { Log("next"); };
  ops_.loadIdentity = [] { Log("identity"); };
  ops_.pushMatrix = [] { Log("push"); };
  ops_.popMatrix = [] { Log("pop"); };
  ops_.scaleMatrix = [](float, float, float) { Log("scale"); };
  ops_.drawSprite = [](const zokxLayerSpriteDesc& s) {
    g_current->sprites.push_back(s);
    Log("sprite");
  };
  ops_.setTargetWriteMask = [](int32_t t, int32_t m, uint32_t stage) {
    Log("mask " + std::to_string(t) + " " + std::to_string(m) + " @" + std::to_string(stage));
  };
  ops_.setTargetBlendEnable = [](int32_t t, int32_t on, uint32_t stage) {
    Log("blend " + std::to_string(t) + " " + std::to_string(on) + " @" + std::to_string(stage));
  };
  ops_.getProjection = [](float* m) { std::fill(m, m + 16, 0.0f); };
  ops_.setProjection = [](const float*) { Log("projection"); };
  ops_.setOrthoProjection = [](float l, float r, float b, float t, float, float) {
    Log("ortho " + N(l) + " " + N(r) + " " + N(b) + " " + N(t));
  };
  ops_.drawScreenCopy = [](float, float, float, float, int32_t, float, float, float, float) { Log("copy"); };
  ops_.getScreenScale = [](float* sx, float* sy) { *sx = *sy = 1.0f; };
  ops_.setShaderParam = [](int32_t shader, const char* name, const float* v) {
    g_current->params[{shader, name}] = {v[0], v[1], v[2], v[3]};
    g_current->paramLog.push_back({shader, name, {v[0], v[1], v[2], v[3]}});
  };
  ops_.setShaderTexture = [](int32_t shader, const char* name, int32_t texture, uint32_t) {
    g_current->textures[{shader, name}] = texture;
  };
  ops_.getViewport = [](float* out) { std::copy(g_current->viewport, g_current->viewport + 6, out); };
  ops_.getViewMatrix = [](float* m) { std::fill(m, m + 16, 0.0f); };
  ops_.setViewMatrix = [](const float*) { Log("view"); };
  ops_.setIdentityView = [] { Log("identity-view"); };
  ops_.setBackBufferTarget = [] { Log("back-buffer"); };
  ops_.setBlendOverride = [](int32_t t, int32_t on, int32_t colour, int32_t alpha) {
    Log("blend-override " + std::to_string(t) + " " +
        (on != 0 ? "on " + std::to_string(colour) + " " + std::to_string(alpha) : std::string("off")));
  };
  ops_.drawSpriteMulti = [](const zokxLayerSpriteDesc& s, const uint32_t* ids, uint32_t count) {
    g_current->sprites.push_back(s);
    g_current->spriteTextures.emplace_back(ids, ids + count);
    Log("sprite-multi " + std::to_string(count));
  };
  ops_.bindRenderTarget = [](int32_t id) {
    Log("target " + std::to_string(id));
    return g_current->bindFails ? 0 : 1;
  };
  ops_.stencilCommand = [](int32_t kind, uint32_t stage) {
    Log("stencil " + std::to_string(kind) + " @" + std::to_string(stage));
  };
  ops_.setClearStencil = [](uint32_t v) { Log("clear-stencil " + std::to_string(v)); };
  ops_.drawPolygon = [](const zorxPolygonDesc&, const void*, uint32_t count) {
    Log("polygon " + std::to_string(count));
  };
  zokxSetLayerPassOps(&ops_);
}

RecordingPassOps::~RecordingPassOps() {
  zokxSetLayerPassOps(nullptr);
  g_current = nullptr;
}

std::array<float, 4> RecordingPassOps::Param(int32_t shader, const std::string& name) const {
  auto it = params.find({shader, name});
  if (it != params.end()) return it->second;
  const float nan = std::nanf("");
  return {nan, nan, nan, nan};
}

int RecordingPassOps::Count(const std::string& entry) const {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

void RecordingPassOps::Clear() {
  log.clear();
  sprites.clear();
  spriteTextures.clear();
  params.clear();
  paramLog.clear();
  textures.clear();
}

const zokxRenderTargetOps& NoRenderTargetOps() {
  static const zokxRenderTargetOps ops = {
      [](int32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
      [](int32_t, uint32_t, uint32_t, uint32_t, uint32_t, int32_t) {},
      [](uint32_t, const int32_t*, int32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
      [](int32_t) {},
      [](int32_t, uint32_t) {},
      [] { return uint64_t{0}; }};
  return ops;
}

}  // namespace testsupport
