#include "cpusidefighter.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxcharacterfactory.h"
#include "cmn/kxgame.h"

namespace testsupport {

void CpuSideFighter::DecideAction() {
  if (IsCpuActive() == 0) return;
  decisions.push_back(DecideCpuAction());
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
