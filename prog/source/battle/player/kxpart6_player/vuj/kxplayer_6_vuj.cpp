#include "battle/player/kxpart6_player/vuj/kxplayer_6_vuj.h"

#include "kxeventmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_6_VUJ, "kxPlayer_6_VUJ", kxPlayer_StandStyle);

void kxPlayer_6_VUJ::OnEvent(const kxEventRecord* event) {
  kxPlayer_StandStyle::OnEvent(event);
  if (event == nullptr) return;
  static const uint32_t kLock = kxEventNameHash("LockGimmickQZ");
  static const uint32_t kUnlock = kxEventNameHash("UnLockGimmickQZ");
  if (event->nameHash == kLock) gimmickLock = 1;
  if (event->nameHash == kUnlock) gimmickLock = 0;
}
