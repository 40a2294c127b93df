#include "renderbridge/zorxdrawnparts.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

namespace {

struct Key {
  uint64_t key;
  uint64_t serial;
  uint32_t tag;
};

std::atomic<bool> g_recording{false};
std::atomic<uint32_t> g_nextTag{0};
std::atomic<uint64_t> g_nextSerial{0};
std::mutex g_lock;
std::vector<zorxDrawnPart> g_parts;
std::vector<uint32_t> g_partTags;
std::vector<Key> g_keys;

thread_local uint32_t t_tag = 0;
thread_local const void* t_element = nullptr;
thread_local const char* t_elementName = nullptr;

}  // namespace

void zorxRecordDrawnParts(bool on) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_recording.store(on, std::memory_order_relaxed);
  if (!on) {
    g_parts.clear();
    g_partTags.clear();
    g_keys.clear();
  }
}

bool zorxIsRecordingDrawnParts() { return g_recording.load(std::memory_order_relaxed); }

uint32_t zorxBeginDrawnPart() {
  if (!g_recording.load(std::memory_order_relaxed)) return 0;
  const uint32_t previous = t_tag;
  // Tag 0 is no part; the counter skips it when it wraps.
  uint32_t tag = g_nextTag.fetch_add(1, std::memory_order_relaxed) + 1;
  if (tag == 0) tag = g_nextTag.fetch_add(1, std::memory_order_relaxed) + 1;
  t_tag = tag;
  return previous;
}

void zorxEndDrawnPart(uint32_t previous, zorxDrawnPart part) {
  if (!g_recording.load(std::memory_order_relaxed)) return;
  const uint32_t tag = t_tag;
  t_tag = previous;
  // A part of kind '?' drew nothing to report: only its tag ends.
  if (tag == 0 || part.kind == '?') return;
  if (part.element == nullptr) part.element = t_element;
  if (part.name.empty() && t_elementName != nullptr) part.name = t_elementName;
  std::lock_guard<std::mutex> hold(g_lock);
  g_parts.push_back(std::move(part));
  g_partTags.push_back(tag);
}

uint32_t zorxCurrentDrawTag() { return t_tag; }
void zorxSetCurrentDrawTag(uint32_t tag) { t_tag = tag; }
const void* zorxCurrentDrawnElement() { return t_element; }
void zorxSetCurrentDrawnElement(const void* element, const char* name) {
  t_element = element;
  t_elementName = name;
}

void zorxNoteDrawnKey(uint64_t key) {
  if (t_tag == 0 || !g_recording.load(std::memory_order_relaxed)) return;
  const uint64_t serial = g_nextSerial.fetch_add(1, std::memory_order_relaxed);
  std::lock_guard<std::mutex> hold(g_lock);
  g_keys.push_back({key, serial, t_tag});
}

std::vector<zorxDrawnPart> zorxTakeDrawnParts() {
  std::vector<zorxDrawnPart> parts;
  std::vector<uint32_t> tags;
  std::vector<Key> keys;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    parts.swap(g_parts);
    tags.swap(g_partTags);
    keys.swap(g_keys);
  }
  std::sort(keys.begin(), keys.end(),
            [](const Key& a, const Key& b) { return a.key != b.key ? a.key < b.key : a.serial < b.serial; });
  std::unordered_map<uint32_t, size_t> byTag;
  for (size_t i = 0; i < tags.size(); ++i) byTag[tags[i]] = i;
  for (size_t rank = 0; rank < keys.size(); ++rank) {
    auto it = byTag.find(keys[rank].tag);
    if (it == byTag.end()) continue;
    zorxDrawnPart& p = parts[it->second];
    if (p.first < 0) p.first = static_cast<int64_t>(rank);
    p.last = static_cast<int64_t>(rank);
  }
  return parts;
}
