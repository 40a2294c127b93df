// The fighter's side of the cutscene's character track.
#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "demo/chara/kxdemocharafighter.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxfileloadlist.h"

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

struct kxDemoOwnFighter : public zokxStlAllocator {
  kxCharaFileSet files;
  kxPlayer* fighter = nullptr;
};

namespace {

// The first costume and colour, as the first side of a battle gathers them.
void GatherDemoFighterFiles(kxCharaFileSet* files, int32_t charaIndex) {
  files->RequestCharaFiles(charaIndex, 0);
  files->RequestCharaSet(charaIndex, 0, 0, 0, false);
}

}  // namespace

kxDemoOwnFighter* kxDemoRequestOwnFighter(int32_t charaIndex) {
  // The factory tells the ids that make a fighter; an id without data of
  // its own has no files to wait for.
  if (kxCharacterFactory::GetCreator(charaIndex) == nullptr) return nullptr;
  auto* own = ZOKX_NEW kxDemoOwnFighter();
  if (own == nullptr) return nullptr;
  GatherDemoFighterFiles(&own->files, charaIndex);
  own->files.RequestAllGroupsExcept(nullptr, -1);
  return own;
}

void kxDemoListOwnFighterFiles(int32_t charaIndex, zokxVector<zokxString>* paths) {
  if (paths == nullptr || GetCharaCode(charaIndex) == nullptr) return;
  kxCharaFileSet files;
  GatherDemoFighterFiles(&files, charaIndex);
  for (int32_t group = 0; group < kxCharaFileTable::kGroups; ++group)
    for (int32_t i = 0; i < files.GetGroupCount(group); ++i) paths->push_back(zokxString(files.GetPath(group, i)));
}

kxPlayer* kxDemoTakeOwnFighter(kxDemoOwnFighter* own, bool* failed) {
  *failed = false;
  if (own == nullptr) {
    *failed = true;
    return nullptr;
  }
  if (own->fighter != nullptr) return own->fighter;
  if (own->files.loadList->GetFailedPath() != nullptr) {
    *failed = true;
    return nullptr;
  }
  if (!own->files.IsLoaded()) return nullptr;
  kxCharacterBase* created = kxCharacterFactory::Create(own->files.charaId);
  kxPlayer* fighter = IsKindOf<kxPlayer>(created);
  if (fighter == nullptr) {
    kxCharacterFactory::Destroy(created);
    *failed = true;
    return nullptr;
  }
  fighter->Setup(own->files.charaId, 0, own->files.variant, own->files.colour, &own->files, false);
  fighter->SetActive(1);
  own->fighter = fighter;
  return fighter;
}

void kxDemoReleaseOwnFighter(kxDemoOwnFighter* own) {
  if (own == nullptr) return;
  if (own->fighter != nullptr) kxCharacterFactory::Destroy(own->fighter);
  own->fighter = nullptr;
  zokxDestroy(own);
}

void kxDemoStepOwnFighter(kxPlayer* fighter) {
  fighter->SyncModelTransform();
  fighter->UpdateModel();
}
