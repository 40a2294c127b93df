#include "network/kxpresencemanager.h"

#include "gameservice/gameservice.h"
#include "kxfwservicehooks.h"
#include "kxkernelmemory.h"
#include "zokxsystem.h"

namespace gs = platform::gameservice;

namespace {

constexpr const char* kStatusKey = "status";
constexpr const char* kMissingText = "Not FoundMessage";

}  // namespace

void kxPresenceManager::Clear() {
  table_.clear();
  if (gs::IsRunning()) gs::SetRichPresence(kStatusKey, nullptr);
}

void kxPresenceManager::SetTable(const Table& table) {
  if (active_) return;
  if (&table != &table_) {
    Table copy = table;
    Clear();
    table_ = std::move(copy);
  } else {
    // Handing the manager its own table keeps it.
    Table kept = table_;
    Clear();
    table_ = std::move(kept);
  }
  active_ = true;
}

void kxPresenceManager::Stop() {
  Clear();
  active_ = false;
}

void kxPresenceManager::SetPresence(int32_t player, int32_t id) {
  if (!active_ || !gs::IsRunning()) return;
  const zokxSystem* system = zokxSystem::Get();
  if (system == nullptr || system->GetPlayerDevice(player) == -1) return;
  auto it = table_.find(id);
  gs::SetRichPresence(kStatusKey, it != table_.end() ? it->second.c_str() : kMissingText);
}

kxPresenceManager* kxCreatePresenceManager() { return kxNew<kxPresenceManager>(); }

void kxDestroyPresenceManager(kxPresenceManager* presence) {
  if (presence == nullptr) return;
  presence->Stop();
  kxDelete(presence);
}
