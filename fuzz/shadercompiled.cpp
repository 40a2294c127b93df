// Compiled shader files come from disk: reading any bytes must either fail
// or give a shader whose written form reads back to the same shader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "shader/shader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  shader::CompiledShader s;
  if (!shader::readCompiled(data, size, s)) return 0;
  std::vector<uint8_t> once = shader::writeCompiled(s);
  shader::CompiledShader again;
  if (!shader::readCompiled(once.data(), once.size(), again) || shader::writeCompiled(again) != once) std::abort();
  return 0;
}
