#include "kxpadquery.h"

#include "kxpadinput.h"
#include "zokxsystem.h"

uint32_t kxPadGetDecideButton() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? system->confirmMask : 0u;
}

uint32_t kxPadGetCancelButton() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? system->cancelMask : 0u;
}

bool kxPadIsInputEmpty(int32_t player) {
  const zokxSystem* system = zokxSystem::Get();
  if (system == nullptr) return true;
  const zokxInputState* record = system->GetPlayerInputFor(player, kxPadInput::kInputOwner);
  return record == nullptr || record->deviceKind == 0;
}
