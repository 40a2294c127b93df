#include "cmn/kxkeyconfig.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "zokxsystem.h"

namespace {

constexpr uint32_t kButtonMasks[kKeyConfigButtons] = {0x8000, 0x1000, 0x2000, 0x4000, 0x0800,
                                                      0x0200, 0x0400, 0x0100, 0x0001, 0x0008};
constexpr uint32_t kSlotMasks[kxKeyConfigProfile::kSlots] = {0, 0x8000, 0x1000, 0x2000, 0x4000, 0x0800,
                                                             0, 0x0400, 0x0100, 0x0001, 0x0200, 0x0008};
constexpr int32_t kDefaultAssignment[kxKeyConfigProfile::kSlots] = {-1, 0, 1, 2, 3, 4, -1, 6, 7, 8, 5, 9};

struct RemapTables {
  uint32_t toLogical[kKeyConfigButtons];
  uint32_t toPhysical[kKeyConfigButtons];
  int32_t valid;
};
RemapTables g_tables[kKeyConfigPlayers][kKeyConfigProfiles];

kxKeyConfigProfile g_spare[kKeyConfigPlayers];
std::atomic<bool> g_spareReady{false};
std::mutex g_spareLock;

void PrepareSpares() {
  if (g_spareReady.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> lock(g_spareLock);
  if (g_spareReady.load(std::memory_order_relaxed)) return;
  for (auto& spare : g_spare) ResetKeyConfigProfile(&spare, -1, -1);
  g_spareReady.store(true, std::memory_order_release);
}

// The tables of a profile, or null when its player and index name none:
// spare profiles carry -1 and are never used as an index.
RemapTables* TablesOf(const kxKeyConfigProfile* profile) {
  if (!profile) return nullptr;
  if (profile->player < 0 || profile->player >= kKeyConfigPlayers) return nullptr;
  if (profile->profileIndex < 0 || profile->profileIndex >= kKeyConfigProfiles) return nullptr;
  return &g_tables[profile->player][profile->profileIndex];
}

bool NameEquals(const char* stored, const char* name) { return std::strncmp(stored, name, 63) == 0; }

void TakeName(kxKeyConfigProfile* profile, const char* name) {
  std::strncpy(profile->deviceName, name, sizeof(profile->deviceName) - 1);
  profile->deviceName[sizeof(profile->deviceName) - 1] = '\0';
}

uint32_t MapThrough(const kxKeyConfigProfile* profile, uint32_t buttons, bool logical) {
  const RemapTables* tables = TablesOf(profile);
  if (!tables || !tables->valid) return buttons;
  const uint32_t* table = logical ? tables->toLogical : tables->toPhysical;
  uint32_t out = buttons & (logical ? 0x00F000F0u : 0x000000F0u);
  for (int i = 0; i < kKeyConfigButtons; ++i)
    if (buttons & kButtonMasks[i]) out |= table[i];
  return out;
}

}  // namespace

void ResetKeyConfigProfile(kxKeyConfigProfile* profile, int32_t player, int32_t profileIndex) {
  if (!profile) return;
  std::memset(profile->values, 0, sizeof(profile->values));
  std::memset(profile->deviceName, 0, sizeof(profile->deviceName));
  std::memset(profile->mapping, 0, sizeof(profile->mapping));
  std::memcpy(profile->assignment, kDefaultAssignment, sizeof(kDefaultAssignment));
  profile->player = player;
  profile->profileIndex = profileIndex;
}

void ResetKeyConfigMapping(kxKeyConfigProfile* profile) {
  if (profile != nullptr) std::memcpy(profile->assignment, kDefaultAssignment, sizeof(kDefaultAssignment));
}

kxKeyConfigProfile* FindKeyConfigProfile(kxKeyConfigProfileSet* sets, int32_t player, int32_t pad,
                                         const char* deviceName) {
  PrepareSpares();
  if (player < 0 || player >= kKeyConfigPlayers) player = 0;
  if (!deviceName || !*deviceName) {
    zokxSystem* system = zokxSystem::Get();
    deviceName = system ? system->GetPlayerDeviceName(pad) : nullptr;
  }
  if (!deviceName || !*deviceName || !sets) return &g_spare[player];

  kxKeyConfigProfile* block = sets[player];
  for (int i = 0; i < kKeyConfigProfiles; ++i)
    if (block[i].deviceName[0] && NameEquals(block[i].deviceName, deviceName)) return &block[i];
  for (int i = 0; i < kKeyConfigProfiles; ++i) {
    if (block[i].deviceName[0]) continue;
    ResetKeyConfigProfile(&block[i], block[i].player, block[i].profileIndex);
    TakeName(&block[i], deviceName);
    return &block[i];
  }
  // Every profile is taken: the last one is reused. It keeps its own player
  // and index so that its remap tables stay its own.
  kxKeyConfigProfile* last = &block[kKeyConfigProfiles - 1];
  ResetKeyConfigProfile(last, player, kKeyConfigProfiles - 1);
  TakeName(last, deviceName);
  return last;
}

void RebuildRemapTables(const kxKeyConfigProfile* profile) {
  RemapTables* tables = TablesOf(profile);
  if (!tables) return;
  for (int i = 0; i < kKeyConfigButtons; ++i) {
    int32_t slot = 0;
    for (int s = 1; s < kxKeyConfigProfile::kSlots; ++s)
      if (profile->assignment[s] == i) {
        slot = s;
        break;
      }
    tables->toLogical[i] = slot ? KeyConfigButtonMask(kDefaultAssignment[slot]) : 0;

    int32_t physicalSlot = 0;
    for (int s = 0; s < kxKeyConfigProfile::kSlots; ++s)
      if (kSlotMasks[s] == kButtonMasks[i]) {
        physicalSlot = s;
        break;
      }
    tables->toPhysical[i] = KeyConfigButtonMask(profile->assignment[physicalSlot]);
  }
  tables->valid = 1;
}

void RebuildAllRemapTables(kxKeyConfigProfileSet* sets) {
  if (!sets) return;
  for (int p = 0; p < kKeyConfigPlayers; ++p)
    for (int i = 0; i < kKeyConfigProfiles; ++i) {
      sets[p][i].player = p;
      sets[p][i].profileIndex = i;
      RebuildRemapTables(&sets[p][i]);
    }
}

uint32_t MapToLogical(const kxKeyConfigProfile* profile, uint32_t buttons) {
  return MapThrough(profile, buttons, true);
}
uint32_t MapToPhysical(const kxKeyConfigProfile* profile, uint32_t buttons) {
  return MapThrough(profile, buttons, false);
}

int32_t KeyConfigSlotOfButton(int32_t buttonIndex) {
  for (int s = 0; s < kxKeyConfigProfile::kSlots; ++s)
    if (kDefaultAssignment[s] == buttonIndex && buttonIndex >= 0) return s;
  return 0;
}
uint32_t KeyConfigButtonMask(int32_t buttonIndex) {
  return buttonIndex >= 0 && buttonIndex < kKeyConfigButtons ? kButtonMasks[buttonIndex] : 0;
}
uint32_t KeyConfigSlotMask(int32_t slot) {
  return slot >= 0 && slot < kxKeyConfigProfile::kSlots ? kSlotMasks[slot] : 0;
}
int32_t KeyConfigButtonIndexOfMask(uint32_t mask) {
  for (int i = 0; i < kKeyConfigButtons; ++i)
    if (kButtonMasks[i] == mask) return i;
  return -1;
}
int32_t KeyConfigDefaultButton(int32_t slot) {
  return slot >= 0 && slot < kxKeyConfigProfile::kSlots ? kDefaultAssignment[slot] : -1;
}
int32_t KeyConfigAssignedButton(const kxKeyConfigProfile* profile, int32_t slot) {
  if (slot < 0 || slot >= kxKeyConfigProfile::kSlots) return -1;
  return profile ? profile->assignment[slot] : kDefaultAssignment[slot];
}

void ResetKeyConfigState() {
  std::lock_guard<std::mutex> lock(g_spareLock);
  std::memset(g_tables, 0, sizeof(g_tables));
  g_spareReady.store(false, std::memory_order_release);
}
