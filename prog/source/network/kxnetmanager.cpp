#include "network/kxnetmanager.h"

#include <cstring>

#include "cmn/kxkeyconfig.h"
#include "network/kxnetsession.h"
#include "savedata/kxsaveoptions.h"
#include "zokxsystem.h"

namespace {
kxNetManager* g_netManager = nullptr;

// The input owner the battle reads pads as (the menus' owner).
constexpr int32_t kPadInputOwner = 2;
constexpr int32_t kPadSlots = 8;

kxPadFrame g_offlineFrames[kPadSlots];
// Per side, the key-configuration button (0-9, -1 none) of every battle
// button id 1-11 (index 0 unused).
int32_t g_offlineAssignment[2][kxKeyConfigProfile::kSlots];
bool g_offlineAssignmentSet[2] = {false, false};

bool PlayingOnline() { return g_netManager != nullptr && g_netManager->IsOnlinePlay(); }

const kxPadFrame* OfflinePadFrame(int32_t slot) {
  if (slot < 0 || slot >= kPadSlots) return nullptr;
  kxPadFrame& out = g_offlineFrames[slot];
  out = kxPadFrame{};
  zokxSystem* system = zokxSystem::Get();
  if (system == nullptr) return &out;
  if (slot < system->GetPlayerCount()) {
    if (const zokxInputState* pad = system->GetPlayerInputFor(slot, kPadInputOwner)) {
      out.pressed = pad->triggered;
      out.released = pad->released;
      out.held = pad->held;
      out.notHeld = pad->notHeld;
      for (int i = 0; i < 4; ++i) out.analog[i] = pad->axes[i];
    }
  }
  if (slot == 0 || slot == 1) {
    if (const zokxInputState* keys = system->GetKeyboardInput(slot, 0)) {
      // Battle input maps through the battle keys on both sides.
      out.pressed |= MapPadToLogicalPlayer0(slot, keys->triggered);
      out.released |= MapPadToLogicalPlayer0(slot, keys->released);
      out.held |= MapPadToLogicalPlayer0(slot, keys->held);
      out.notHeld |= MapPadToLogicalPlayer0(slot, keys->notHeld);
    }
  }
  return &out;
}
}  // namespace

kxNetManager* kxNetManager::GetInstance() { return g_netManager; }

bool kxNetManager::IsSessionAlone() const { return session != nullptr && session->GetMemberTable().memberCount <= 1; }
void kxNetManager::SetInstance(kxNetManager* manager) { g_netManager = manager; }

const kxPadFrame* kxNetManager::GetPadFrame(int32_t slot) {
  if (PlayingOnline()) return g_netManager->GetOnlinePadFrame(slot);
  return OfflinePadFrame(slot);
}

uint32_t kxNetManager::GetButtonMask(int32_t side, int32_t buttonId) {
  if (PlayingOnline()) return g_netManager->GetOnlineButtonMask(side, buttonId);
  if (side < 0 || side > 1 || buttonId < 1 || buttonId >= kxKeyConfigProfile::kSlots) return 0;
  const int32_t button =
      g_offlineAssignmentSet[side] ? g_offlineAssignment[side][buttonId] : KeyConfigDefaultButton(buttonId);
  return KeyConfigButtonMask(button);
}

int32_t kxNetManager::GetLocalPadIndex(int32_t side) {
  if (PlayingOnline()) return g_netManager->GetOnlineLocalPadIndex(side);
  return side;
}

void kxNetManager::SetOfflineKeyProfile(int32_t side, const kxKeyConfigProfile* profile) {
  if (side < 0 || side > 1) return;
  g_offlineAssignmentSet[side] = profile != nullptr;
  if (profile != nullptr) std::memcpy(g_offlineAssignment[side], profile->assignment, sizeof g_offlineAssignment[side]);
}
