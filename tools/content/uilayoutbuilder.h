// Builds the payload of a user-interface layout chunk: a 12-byte header
// (version, entry count, entry array offset) and 56-byte entries of 14
// words whose string words point (relative to themselves) into a string
// pool after the entries. Big-endian as stored, or in the machine's order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct UiLayoutEntry {
  const char* name = nullptr;
  uint32_t createAtLoad = 0;
  const char* type = nullptr;  // null: the entry is skipped
  const char* nodeName = nullptr;
  const char* file = nullptr;  // null: the earlier entry's file
  int32_t layer = 0;
  const char* colour = nullptr;
  const char* animMode = nullptr;
  const char* params = nullptr;
  const char* bindMode = nullptr;
  const char* parentName = nullptr;
  const char* parentNodeName = nullptr;
  uint32_t followOpacity = 0;
};

class UiLayoutBuilder {
 public:
  UiLayoutBuilder& Add(const UiLayoutEntry& entry) {
    entries_.push_back(entry);
    return *this;
  }
  std::vector<uint8_t> Build(bool bigEndian = true, uint32_t version = 1002) const;

 private:
  std::vector<UiLayoutEntry> entries_;
};

}  // namespace testsupport
