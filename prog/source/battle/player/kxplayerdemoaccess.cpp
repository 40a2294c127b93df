// The fighter's side of the cutscene's character track.
#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "demo/chara/kxdemocharafighter.h"

kxPlayer* kxDemoFindFighter(int32_t charaIndex) {
  const kxCharacterManager* manager = kxGame::Get().owned.characterManager;
  if (manager == nullptr) return nullptr;
  for (const auto& [id, object] : manager->GetObjects()) {
    kxPlayer* player = IsKindOf<kxPlayer>(object);
    if (player != nullptr && player->GetCharaId() == charaIndex) return player;
  }
  return nullptr;
}

zokxVector3 kxDemoFighterPosition(const kxPlayer* fighter) { return fighter->GetPositionRef(); }

void kxDemoFighterSetPosition(kxPlayer* fighter, const zokxVector3& position) {
  fighter->kxGameActor::SetPosition(position);
}

zokxVector3 kxDemoFighterDirection(const kxPlayer* fighter) { return fighter->GetFacingTarget(); }

void kxDemoFighterSetDirection(kxPlayer* fighter, const zokxVector3& direction) {
  fighter->SetDirection(direction, true);
}

void kxDemoFighterCtrl(kxPlayer* fighter) { fighter->Ctrl(); }

bool kxDemoFighterIsAnmEnd(const kxPlayer* fighter) { return fighter->IsAnmEnd(); }

void kxDemoFighterPlayMotion(kxPlayer* fighter, const char* file, const char* chunk, int32_t parameter) {
  fighter->PlayMotion(file, chunk, parameter, 0);
}

void kxDemoFighterResetTalk(kxPlayer* fighter) {
  kxPlayer::TalkState& talk = fighter->talkState;
  talk.counters[0] = 0;
  talk.counters[1] = 0;
  talk.names[0].clear();
  talk.names[1].clear();
}

void kxDemoFighterSetTalking(kxPlayer* fighter, int32_t talking) { fighter->talking = talking; }

void kxDemoFighterSetMotionSpeed(kxPlayer* fighter, float speed) { fighter->motionSpeed = speed; }

void kxDemoFighterDraw(kxPlayer* fighter) { fighter->Draw(); }

bool kxDemoFighterCoordPosition(const kxPlayer* fighter, zokxVector3* out, const char* name) {
  return fighter->GetCoordPosition(out, name);
}
