#include "zop4builder.h"

#include "renderbridge/zorxshaderpackage.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t b[4];
  std::memcpy(b, &v, 4);
  out.insert(out.end(), b, b + 4);
}
}  // namespace

std::vector<uint8_t> Zop4Builder::Build() const {
  std::vector<uint8_t> out(tag, tag + 4);
  Put32(out, 0x01020304);
  out.push_back(version);
  out.push_back(second);
  Put32(out, 0x05060708);
  const uint16_t count = uint16_t(shaders.size());
  uint8_t c[2];
  std::memcpy(c, &count, 2);
  out.insert(out.end(), c, c + 2);
  for (const Zop4Shader& s : shaders) {
    Put32(out, s.id);
    Put32(out, uint32_t(s.vertex.size()));
    out.insert(out.end(), s.vertex.begin(), s.vertex.end());
    Put32(out, uint32_t(s.pixel.size()));
    out.insert(out.end(), s.pixel.begin(), s.pixel.end());
  }
  const uint32_t check = zorxShaderPackage::CheckWord(out.data(), out.size());
  std::memcpy(out.data() + 10, &check, 4);
  return out;
}

std::vector<uint8_t> Zop4ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
