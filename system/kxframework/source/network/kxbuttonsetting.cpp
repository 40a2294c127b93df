#include "network/kxbuttonsetting.h"

#include "zokxsystem.h"

uint32_t kxGetDecideButton() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? system->confirmMask : 0u;
}

uint32_t kxGetCancelButton() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? system->cancelMask : 0u;
}
