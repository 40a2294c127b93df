#include "cpusidefighter.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxcharacterfactory.h"
#include "cmn/kxgame.h"

namespace testsupport {

int32_t CpuSideFighter::DecideAction() {
  const bool cpu = IsCpuActive() != 0;
  const int32_t requested = kxPlayer::DecideAction();
  if (cpu) decisions.push_back(requested);
  return requested;
}

void CpuSideFighter::OnActionRequested(const kxPlayerActionRequest& pending) {
  accepted.push_back(pending.id);
  kxPlayer::OnActionRequested(pending);
}

namespace {

kxCharacterBase* CreateCpuSideFighter(int32_t) {
  kxCharacterManager* manager = kxGame::Get().owned.characterManager;
  if (manager == nullptr) return nullptr;
  CpuSideFighter* fighter = kxNew<CpuSideFighter>(*manager);
  manager->AddCharacter(fighter);
  return fighter;
}

}  // namespace

CpuSideFactory::CpuSideFactory() { kxCharacterFactory::SetOverride(&CreateCpuSideFighter); }
CpuSideFactory::~CpuSideFactory() { kxCharacterFactory::SetOverride(nullptr); }

}  // namespace testsupport
