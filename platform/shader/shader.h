// platform/shader: our own HLSL shader compiler and reflection.
//
// HLSL source (vs_*, ps_*, cs_* profiles) is compiled with glslang to SPIR-V
// and translated with SPIRV-Cross to GLSL 4.50 for the GL back end of
// platform/gpu. Alongside the GLSL the compiler reports what a Direct3D-style
// reflection would: constant buffers with their variables (HLSL byte offsets
// and sizes, and whether the shader reads them), the bound resources by
// register kind and number, and the input and output parameters by semantic.
//
// Conventions of the produced GLSL (they match platform/gpu's bindings):
//   - constant buffer register bN    -> uniform block binding stage * 16 + N;
//     a buffer whose HLSL packing std140 cannot express is flattened into a
//     std140 block of vec4s, so the CPU copy keeps the HLSL byte layout;
//   - texture tN sampled with sampler sM -> one combined sampler at GLSL unit
//     stage * 16 + U (the combined-sampler map gives N, M and U; a texture
//     read without a sampler has sampler slot gpu::kNoSampler);
//   - read-only buffer tN (StructuredBuffer, ByteAddressBuffer) -> storage
//     buffer binding 8 + stage * 16 + N;
//   - read-write buffer or texture uN -> storage buffer / image binding N;
//   - vertex inputs keep the locations of their declaration order (reported
//     per input); vertex outputs and pixel inputs get locations from their
//     semantic, so that separately compiled stages meet by semantic.
//
// The compiled form ("fxo", our own format) holds the GLSL and the
// reflection; writeCompiled/readCompiled convert it to and from bytes.
// Every function may be called from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gpu/gpu.h"

namespace shader {

enum class Stage : uint8_t { Vertex, Pixel, Compute };

enum class ResourceKind : uint8_t {
  ConstantBuffer,       // bN
  Texture,              // tN: Texture1D/2D/3D/Cube and arrays
  Sampler,              // sN
  StructuredBuffer,     // tN
  ByteAddressBuffer,    // tN
  TypedBuffer,          // tN: Buffer<T>
  RWStructuredBuffer,   // uN
  RWByteAddressBuffer,  // uN
  RWTexture,            // uN
};

enum class ComponentType : uint8_t { Unknown = 0, UInt32 = 1, SInt32 = 2, Float32 = 3 };

struct Variable {
  std::string name;
  uint32_t offset = 0;  // HLSL byte offset in the buffer
  uint32_t size = 0;    // HLSL packed byte size
  bool used = false;    // the shader reads it
};

struct ConstantBuffer {
  std::string name;  // the loose globals' buffer is "$Globals"
  uint32_t slot = 0;
  uint32_t size = 0;  // bytes, a multiple of 16
  std::vector<Variable> variables;
};

struct BoundResource {
  std::string name;
  ResourceKind kind = ResourceKind::Texture;
  uint32_t bindPoint = 0;  // register number
  uint32_t bindCount = 1;  // array elements
};

struct Parameter {
  std::string semanticName;  // upper case, without the index
  uint32_t semanticIndex = 0;
  uint32_t location = 0;  // GLSL location (0 for system values)
  ComponentType componentType = ComponentType::Float32;
  uint8_t mask = 0xF;        // components: 1 x, 3 xy, 7 xyz, 15 xyzw
  bool systemValue = false;  // SV_ semantics (built-in variables)
};

struct CombinedSampler {
  uint32_t textureSlot = 0;
  uint32_t samplerSlot = 0;  // gpu::kNoSampler: the texture is only read by texel
  uint32_t unit = 0;         // GLSL unit within the stage's range
};

struct Reflection {
  std::vector<ConstantBuffer> constantBuffers;
  std::vector<BoundResource> resources;  // every kind, constant buffers included
  std::vector<Parameter> inputs;         // in signature order
  std::vector<Parameter> outputs;
  std::vector<CombinedSampler> combinedSamplers;
  uint32_t threadGroup[3] = {0, 0, 0};  // compute only
};

struct CompiledShader {
  Stage stage = Stage::Vertex;
  std::string entry;
  std::string profile;
  std::string glsl;  // GLSL 4.50 core
  Reflection reflection;
};

struct Macro {
  std::string name;
  std::string value;
};

struct CompileOptions {
  std::string entry;    // entry point
  std::string profile;  // "vs_5_0", "ps_5_0", "cs_5_0" (and other *_4_0/*_5_0 forms)
  std::vector<Macro> macros;
  std::string sourceName = "shader.hlsl";  // used in messages only
};

// The stage a profile names; false for a profile this compiler does not take.
bool stageFromProfile(std::string_view profile, Stage* stage);

// Compiles HLSL source. Includes are refused (the source must be
// self-contained). On failure returns false and, when log is given, the
// compiler's messages.
bool compileHlsl(std::string_view source, const CompileOptions& options, CompiledShader& out,
                 std::string* log = nullptr);

// The compiled form: bytes of our own format, and back. readCompiled checks
// every count and length against the bytes present and refuses anything else.
std::vector<uint8_t> writeCompiled(const CompiledShader& shader);
bool readCompiled(const void* data, size_t size, CompiledShader& out);

// What platform/gpu needs to create the shader.
gpu::ShaderDesc toGpuShader(const CompiledShader& shader);

}  // namespace shader
