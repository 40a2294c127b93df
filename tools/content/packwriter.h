// Writes pack archives of the middleware file system (format in
// middleware/mwfs.h) for tests and sample data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct PackFile {
  std::string name;  // path inside the pack, "/" separators
  std::vector<uint8_t> data;
};

// The whole archive as bytes: header, file table, then each file's data in
// the order given.
std::vector<uint8_t> BuildPack(const std::vector<PackFile>& files);
// Writes BuildPack(files) to a host path; false when the file cannot be written.
bool WritePack(const std::string& path, const std::vector<PackFile>& files);

std::vector<uint8_t> Bytes(const std::string& text);

}  // namespace testsupport
