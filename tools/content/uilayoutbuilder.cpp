#include "uilayoutbuilder.h"

#include <cstring>

namespace testsupport {

std::vector<uint8_t> UiLayoutBuilder::Build(bool bigEndian, uint32_t version) const {
  const uint32_t entriesAt = 12;
  const uint32_t poolAt = entriesAt + static_cast<uint32_t>(entries_.size()) * 56;
  std::vector<uint8_t> out(poolAt, 0);
  auto put = [&](uint32_t at, uint32_t v) {
    if (bigEndian) {
      out[at] = static_cast<uint8_t>(v >> 24);
      out[at + 1] = static_cast<uint8_t>(v >> 16);
      out[at + 2] = static_cast<uint8_t>(v >> 8);
      out[at + 3] = static_cast<uint8_t>(v);
    } else {
      std::memcpy(&out[at], &v, 4);
    }
  };
  auto putString = [&](uint32_t at, const char* text) {
    if (!text) return;
    const uint32_t stringAt = static_cast<uint32_t>(out.size());
    out.insert(out.end(), text, text + std::strlen(text) + 1);
    put(at, stringAt - at);
  };
  put(0, version);
  put(4, static_cast<uint32_t>(entries_.size()));
  put(8, entries_.empty() ? 0 : entriesAt - 8);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const UiLayoutEntry& e = entries_[i];
    const uint32_t base = entriesAt + static_cast<uint32_t>(i) * 56;
    putString(base + 0, e.name);
    put(base + 4, e.createAtLoad);
    putString(base + 8, e.type);
    putString(base + 12, e.nodeName);
    putString(base + 16, e.file);
    put(base + 20, static_cast<uint32_t>(e.layer));
    putString(base + 24, e.colour);
    putString(base + 28, e.animMode);
    putString(base + 32, e.params);
    putString(base + 36, e.bindMode);
    putString(base + 40, e.parentName);
    putString(base + 44, e.parentNodeName);
    put(base + 48, e.followOpacity);
  }
  return out;
}

}  // namespace testsupport
