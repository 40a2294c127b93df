#include "network/kxnetsession.h"

#include "gameservice/gameservice.h"

const char* GetPlatformPersonaName(uint64_t userId) {
  const uint64_t local = platform::gameservice::GetUserId();
  if (local == 0 || userId != local) return "";
  return platform::gameservice::GetUserName();
}
