#include "battle/player/kxpart4_player/fff/kxstand_g_ggg.h"

#include "battle/player/kxpart4_player/fff/kxplayer_f_fff.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "model/zokxtransformnode.h"

KX_IMPLEMENT_TYPEINFO(kxStand_G_GGG, "kxStand_G_GGG", kxCharacter_Stand);

kxStand_G_GGG::kxStand_G_GGG(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_G_GGG::kxStand_G_GGG() { Construct(); }

void kxStand_G_GGG::Construct() {
  // The Stand floats 40 ahead of its owner instead of 60.
  standOffsetDefault = standOffset = kxStandOffset::Make(zokxVector3(40.0f, 50.0f, 10.0f), 1.1f);
  // The head follows the look-at; the eyes stay.
  GetHeadLookState().headLookOn = 1;
  GetHeadLookState().eyeLookOn = 0;
}

bool kxStand_G_GGG::GetCoordPosition(zokxVector3* out, const char* name) const {
  if (out != nullptr && cachedAtkCoord != nullptr && GetCurrentAnmId() == kCachedCoordAnm) {
    cachedAtkCoord->GetPosition(*out);
    return true;
  }
  return kxCharacter_Stand::GetCoordPosition(out, name);
}

void kxStand_G_GGG::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr) return;
  const kxmotion::Field name(event->text);
  if (!name.Is("CACHE_ATK_COORD")) return;
  const kxmotion::Field coord(event->text2);
  cachedAtkCoord = FindCoord(coord.c_str());
}

bool kxStand_G_GGG::AttachTrailEffects(int32_t keep) {
  const bool started = kxCharacter_Stand::AttachTrailEffects(keep);
  if (started) cachedAtkCoord = nullptr;
  return started;
}

void kxStand_G_GGG::OnLeaveNoDisp(zokxString next) {
  kxCharacter_Stand::OnLeaveNoDisp(next);
  if (kxPlayer_F_FFF* fff = IsKindOf<kxPlayer_F_FFF>(GetOwner())) fff->ClearFootprints();
}

void kxStand_G_GGG::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
}
