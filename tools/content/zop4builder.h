// Builds shader packages ("ZOP4") in memory: tag, u32, version byte, byte,
// u32 check word (the CRC-32 of what follows), u16 entry count and the
// entries {u32 id, u32 size + vertex code, u32 size + pixel code}, in the
// machine's byte order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Zop4Shader {
  uint32_t id = 0;
  std::vector<uint8_t> vertex;
  std::vector<uint8_t> pixel;
};

struct Zop4Builder {
  char tag[4] = {'Z', 'O', 'P', '4'};
  uint8_t version = 3;
  uint8_t second = 0;
  std::vector<Zop4Shader> shaders;

  std::vector<uint8_t> Build() const;
};

// The bytes of a file (a compiled shader written at build time); empty when
// it cannot be read.
std::vector<uint8_t> Zop4ReadFile(const std::string& path);
