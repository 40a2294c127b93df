// The render bridge's shader calls that the engine's shader objects use:
// creating a pack's shaders in a group, listing a group, finding a shader's
// parameter by name, setting parameters and textures for the calling
// thread's draw, and screen scissors. By default the calls go to the render
// bridge's shader manager and its screen commands; tests install fakes.
#pragma once

#include <cstdint>

struct zokxShaderServices {
  // Creates the shaders of a pack in `group` under the ids the pack
  // stores; the number created, negative on failure.
  int32_t (*loadShaders)(const void* pack, uint32_t size, int32_t group) = nullptr;
  uint32_t (*groupCount)(int32_t group) = nullptr;
  uint32_t (*groupId)(int32_t group, uint32_t index) = nullptr;
  // Gives the shader at `index` of `group` a new id.
  void (*setGroupId)(int32_t group, uint32_t index, uint32_t id) = nullptr;
  // The parameter index of a constant or sampler name in a shader, -1 when
  // the shader has none or does not exist.
  int32_t (*findParam)(uint32_t shaderId, const char* name) = nullptr;
  void (*setShaderParam)(int32_t index, const void* source) = nullptr;
  void (*setShaderTexture)(int32_t index, uint32_t textureId, uint64_t sampler, float value) = nullptr;
  // Record a scissor command on the calling thread at the depth-sorted
  // position of `priority`: the draw context's scissor, or the rectangle.
  void (*setScissorFull)(int32_t priority) = nullptr;
  void (*setScissor)(int32_t x, int32_t y, int32_t width, int32_t height, int32_t priority) = nullptr;
};

// Null restores the default set; the object must outlive its use.
void zokxSetShaderServices(const zokxShaderServices* services);
const zokxShaderServices& zokxGetShaderServices();
