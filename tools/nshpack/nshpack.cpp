// Packs compiled vertex and pixel shaders into a shader package ("ZOP4"):
//
//   qel_nshpack <out.nsh> <id> <vertex.fxo> <pixel.fxo> [<id> <vs> <ps> ...]
//
// Ids are decimal or 0x-prefixed hexadecimal.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "zop4builder.h"

namespace {
bool ReadFile(const char* path, std::vector<uint8_t>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || (argc - 2) % 3 != 0) {
    std::fprintf(stderr, "usage: qel_nshpack <out.nsh> <id> <vertex.fxo> <pixel.fxo> [...]\n");
    return 2;
  }
  Zop4Builder pack;
  for (int i = 2; i < argc; i += 3) {
    Zop4Shader s;
    s.id = static_cast<uint32_t>(std::strtoul(argv[i], nullptr, 0));
    if (!ReadFile(argv[i + 1], &s.vertex) || !ReadFile(argv[i + 2], &s.pixel)) {
      std::fprintf(stderr, "qel_nshpack: cannot read the shaders of id %s\n", argv[i]);
      return 1;
    }
    pack.shaders.push_back(std::move(s));
  }
  const std::vector<uint8_t> bytes = pack.Build();
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream's last bytes reach the file only as it closes (a full disk
  // fails there).
  out.close();
  return out ? 0 : 1;
}
