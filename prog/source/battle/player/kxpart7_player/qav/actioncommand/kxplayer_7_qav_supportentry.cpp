#include "battle/player/kxpart7_player/qav/actioncommand/kxplayer_7_qav_supportentry.h"

#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_7_QAV_SupportEntry, "kxPlayer_7_QAV_SupportEntry", kxPlAct_SupportEntry);

void kxPlayer_7_QAV_SupportEntry::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (owner == nullptr) return;
  StartEntryAnm();
  owner->SetLandingStiffness(-1, -1);
}
