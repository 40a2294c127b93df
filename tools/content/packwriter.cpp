#include "packwriter.h"

#include <cstdio>
#include <unordered_map>
#include <utility>

#include "middleware/mwfs.h"

namespace testsupport {
namespace {
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
}  // namespace

std::vector<uint8_t> BuildPack(const std::vector<PackFile>& files) {
  uint64_t tableSize = 0;
  for (const PackFile& f : files) tableSize += 18 + f.name.size();
  std::vector<uint8_t> out(mwfs::kPackMagic, mwfs::kPackMagic + 4);
  Put32(out, mwfs::kPackVersion);
  Put32(out, static_cast<uint32_t>(files.size()));
  Put32(out, static_cast<uint32_t>(tableSize));
  // Files of equal bytes (a language folder's copy of another's, say) share
  // one stored copy: their entries name the same offset.
  std::unordered_map<uint64_t, std::vector<std::pair<const PackFile*, uint64_t>>> stored;
  std::vector<const PackFile*> data;
  uint64_t offset = mwfs::kPackHeaderSize + tableSize;
  for (const PackFile& f : files) {
    uint64_t hash = 1469598103934665603ull;
    for (uint8_t b : f.data) hash = (hash ^ b) * 1099511628211ull;
    auto& same = stored[hash];
    uint64_t at = offset;
    bool fresh = true;
    for (const auto& [other, otherOffset] : same)
      if (other->data == f.data) {
        at = otherOffset;
        fresh = false;
        break;
      }
    Put64(out, at);
    Put64(out, f.data.size());
    out.push_back(static_cast<uint8_t>(f.name.size()));
    out.push_back(static_cast<uint8_t>(f.name.size() >> 8));
    out.insert(out.end(), f.name.begin(), f.name.end());
    if (fresh) {
      same.emplace_back(&f, offset);
      data.push_back(&f);
      offset += f.data.size();
    }
  }
  for (const PackFile* f : data) out.insert(out.end(), f->data.begin(), f->data.end());
  return out;
}

bool WritePack(const std::string& path, const std::vector<PackFile>& files) {
  const std::vector<uint8_t> bytes = BuildPack(files);
  FILE* fp = std::fopen(path.c_str(), "wb");
  if (!fp) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
  return std::fclose(fp) == 0 && ok;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

}  // namespace testsupport
