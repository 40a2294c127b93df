#include "object/rxnametable.h"

#include <cstring>
#include <mutex>
#include <unordered_map>
#include <zlib.h>

namespace {
using NameMap = std::unordered_map<std::uint32_t, rxString, std::hash<std::uint32_t>, std::equal_to<std::uint32_t>,
                                   rxAllocator<std::pair<const std::uint32_t, rxString>>>;

// Names may be interned from any thread that serialises or asks a type for
// its id; the lock keeps the map whole.
std::mutex g_lock;
NameMap* g_table = nullptr;
}  // namespace

std::uint32_t rxNameId::Crc(const char* name) {
  const std::size_t length = name ? std::strlen(name) : 0;
  return static_cast<std::uint32_t>(
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(name ? name : ""), static_cast<uInt>(length)));
}

rxNameId::rxNameId(const char* name) {
  if (!name || !*name) return;
  m_value = Crc(name);
  rxNameTable::Intern(m_value, name);
}

void rxNameTable::Create() {
  std::lock_guard<std::mutex> guard(g_lock);
  if (!g_table) g_table = rxNew<NameMap>();
}

void rxNameTable::Destroy() {
  std::lock_guard<std::mutex> guard(g_lock);
  rxDelete(g_table);
  g_table = nullptr;
}

bool rxNameTable::Exists() {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_table != nullptr;
}

void rxNameTable::Intern(std::uint32_t id, const char* name) {
  if (id == rxNameId::kNone || !name) return;
  std::lock_guard<std::mutex> guard(g_lock);
  if (g_table) g_table->emplace(id, rxString(name));
}

rxString rxNameTable::Lookup(std::uint32_t id) {
  std::lock_guard<std::mutex> guard(g_lock);
  if (!g_table || id == rxNameId::kNone) return rxString();
  auto it = g_table->find(id);
  return it == g_table->end() ? rxString() : it->second;
}
