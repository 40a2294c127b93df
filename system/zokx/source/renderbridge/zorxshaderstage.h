#pragma once
// The bridge's two shader stages of one shader, on the render engine's shader
// objects: made from compiled code in memory, holding the device shader and
// the reflection that the bridge merges into its shader's tables.

#include <cstddef>
#include <memory>
#include <vector>

class rxResourceNameTable;
class rxShader;
struct rxDeviceShader;
struct zorxConstantBufferDesc;

class zorxShaderStage {
 public:
  explicit zorxShaderStage(std::unique_ptr<rxShader> shader);
  ~zorxShaderStage();
  zorxShaderStage(const zorxShaderStage&) = delete;
  zorxShaderStage& operator=(const zorxShaderStage&) = delete;

  const rxDeviceShader* DeviceShader() const;
  const rxShader& Shader() const { return *shader_; }

 private:
  std::unique_ptr<rxShader> shader_;
};

// kind 1 vertex, 2 pixel; null when the code cannot be made into a stage.
std::unique_ptr<zorxShaderStage> zorxMakeShaderStage(int kind, const void* code, size_t size);

// The merged reflection of a vertex and a pixel stage (either may be null),
// vertex first: constant buffers by register (a buffer both stages declare
// once, its variables merged), and the texture and sampler names with their
// registers.
void zorxMergeShaderReflection(const zorxShaderStage* vertex, const zorxShaderStage* pixel,
                               std::vector<zorxConstantBufferDesc>& buffers, rxResourceNameTable& textures,
                               rxResourceNameTable& samplers);
