#pragma once
// The battle scene as far as the battle HUD needs it: on the scene stack
// under its id and registered as "scene_battle", so that the HUD's manager
// is found through it; its end deletes the manager. PushHudBattleScene
// puts it on the stack (it holds no manager yet); StartBattleHud also
// makes and builds the manager as the battle does. Needs the kernel
// managers (scene manager, shared objects). SeatFighters and
// UnseatFighters put two fighters into a duel's sides, facing each other,
// at full life. Header-only.

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/scene/kxscenebattle.h"
#include "battle/ui/kxuibattlemanager.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "app/scene/kxscenefactory.h"

namespace testsupport {

class HudBattleScene : public kxSceneBattle {
 public:
  void Begin(const char*) override {
    BeginBase();
    kxFramework::Get().sharedObjects->Set(GetOwnerRecord(), kRegistryName, static_cast<kxSceneBattle*>(this));
  }
  void Update() override {}
  void End() override {
    DeleteUiManager();
    kxFramework::Get().sharedObjects->Remove(GetOwnerRecord(), kRegistryName);
    EndBase();
  }
};

inline HudBattleScene* PushHudBattleScene() {
  kxSceneManager& scenes = *kxFramework::Get().sceneManager;
  RegisterTestScene(kxSceneBattle::kSceneId, &CreateScene<HudBattleScene>, "kxSceneBattle");
  scenes.SceneChange(kxSceneBattle::kSceneId);
  scenes.Update();
  const int level = scenes.FindSceneLevel(kxSceneBattle::kSceneId);
  return level < 0 ? nullptr : static_cast<HudBattleScene*>(scenes.GetSceneAt(level));
}

inline kxUiBattleManager* StartBattleHud() {
  HudBattleScene* battle = PushHudBattleScene();
  if (battle == nullptr) return nullptr;
  battle->CreateUiManager();
  return kxUiBattleManager::Get();
}

inline void SeatFighters(kxDuelManager& duel, kxPlayer* side0, kxPlayer* side1, float life = 1000.0f) {
  kxPlayer* const fighters[2] = {side0, side1};
  for (int32_t side = 0; side < 2; ++side) {
    fighters[side]->SetSide(side);
    duel.GetSideSlot(side).AddPlayer(fighters[side]);
    duel.GetSideSlot(side).SetMaxLife(life);
    duel.GetSideSlot(side).SetLife(life);
  }
  side0->SetEnemy(side1);
  side1->SetEnemy(side0);
}

inline void UnseatFighters(kxDuelManager& duel, kxPlayer* side0, kxPlayer* side1) {
  duel.GetSideSlot(0).RemovePlayer(side0);
  duel.GetSideSlot(1).RemovePlayer(side1);
}

}  // namespace testsupport
