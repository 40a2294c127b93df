#pragma once
// The battle's effect table and common effect file, loaded into a duel
// harness as the battle data loads them, with an effect manager for the
// object's lifetime: the fighters' effects play their animations and draw.
// The previous effect table comes back on destruction. Header-only.

#include <gtest/gtest.h>

#include <optional>

#include "battle/effect/kxeffectparam.h"
#include "battleeffectbuilder.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "effectfixture.h"
#include "fightertablebuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace testsupport {

class BattleEffects {
 public:
  explicit BattleEffects(DuelHarness& h) : previous_(kxGame::Get().owned.effectParam) {
    for (const GameDataFile& file : BuildFighterTableFiles())
      if (file.path == kEffectParamPath) {
        EXPECT_TRUE(h.Load().Write(file.path, file.bytes));
      }
    EXPECT_TRUE(h.Load().Write(kCommonEffectPath, BuildCommonEffectContainer()));
    EXPECT_TRUE(param_.RequestFile());
    EXPECT_EQ(TgbinLoadSystem::WaitDone(kxEffectParam::kPath), 2u);
    EXPECT_TRUE(param_.Load());
    EXPECT_NE(zokxTgbinDocManager::Get().LoadAndWait(kCommonEffectPath, false), nullptr);
    kxGame::Get().owned.effectParam = &param_;
    effects_.emplace(param_.GetFactories(), kxEffectParam::kEffectIdCount);
  }
  ~BattleEffects() {
    effects_.reset();
    kxGame::Get().owned.effectParam = previous_;
    param_.ReleaseFile();
  }
  BattleEffects(const BattleEffects&) = delete;
  BattleEffects& operator=(const BattleEffects&) = delete;

 private:
  kxEffectParam* previous_;
  kxEffectParam param_;
  std::optional<ScopedEffectManager> effects_;
};

}  // namespace testsupport
