#include "effects/zokxshaderservices.h"

#include <atomic>

#include "renderbridge/zorxscreen.h"
#include "renderbridge/zorxshader.h"

namespace {

// The render bridge's shader manager and screen commands.
zokxShaderServices BridgeServices() {
  zokxShaderServices s;
  s.loadShaders = [](const void* pack, uint32_t size, int32_t group) -> int32_t {
    return zorxLoadShaders(pack, size, 0, 0, group);
  };
  s.groupCount = [](int32_t group) -> uint32_t {
    const int n = zorxGetShaderCount(group);
    return n > 0 ? static_cast<uint32_t>(n) : 0u;
  };
  s.groupId = [](int32_t group, uint32_t index) {
    return static_cast<uint32_t>(zorxGetShaderIdAt(group, static_cast<int>(index)));
  };
  s.setGroupId = [](int32_t group, uint32_t index, uint32_t id) {
    zorxShaderManager* m = zorxGetShaderManager();
    zorxShader* shader = m ? m->ShaderAt(group, static_cast<int>(index)) : nullptr;
    if (shader) shader->SetId(static_cast<int32_t>(id));
  };
  s.findParam = [](uint32_t shaderId, const char* name) -> int32_t {
    return zorxGetShaderParam(static_cast<int32_t>(shaderId), name);
  };
  s.setShaderParam = [](int32_t index, const void* source) { zorxSetShaderParam(index, source); };
  s.setShaderTexture = [](int32_t index, uint32_t textureId, uint64_t sampler, float value) {
    zorxSetShaderTexture(index, textureId, sampler, value);
  };
  // A scissor at a draw priority goes between the depth-sorted draws at that
  // depth: the rectangle, or the draw context's own scissor (the screen's,
  // set with its viewport) back again.
  s.setScissorFull = [](int32_t priority) { zorxRecordScissorAtDepth(static_cast<float>(priority)); };
  s.setScissor = [](int32_t x, int32_t y, int32_t width, int32_t height, int32_t priority) {
    zorxRecordScissorRect(x, y, width, height, static_cast<float>(priority));
  };
  return s;
}

const zokxShaderServices kDefault = BridgeServices();
std::atomic<const zokxShaderServices*> g_services{&kDefault};
}  // namespace

void zokxSetShaderServices(const zokxShaderServices* services) { g_services.store(services ? services : &kDefault); }

const zokxShaderServices& zokxGetShaderServices() { return *g_services.load(); }
