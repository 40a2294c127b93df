#include "battle/player/kxplayer/action/actioncommand/kxghhasupport.h"

#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "zokxhash.h"

void kxRemoveSkillObjectsExcept(uint32_t keepOwnerHash) {
  kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager;
  if (skills == nullptr) return;
  for (kxGameObjectSkill* skill = skills->First(); skill != nullptr; skill = skills->Next()) {
    if (skill->endRequested != 0) continue;
    const kxCharacterBase* owner = skill->GetOwner();
    if (keepOwnerHash != 0 && owner != nullptr && NameCrc32String(owner->GetCharaCode()) == keepOwnerHash) continue;
    skill->RequestEnd();
  }
}

bool kxIsRoundOpen() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return true;
  const kxDuelJudge& judge = duel->GetJudge();
  return judge.IsActive() && judge.GetRecord(-1).result == kxDuelJudge::kUndecided;
}

void kxNotifyGhaHit(bool forced) {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return;
  const bool online = duel->GetDuelParam().IsMode6or7();
  if (!online && !duel->GetJudge().HasGoals()) return;
  const uint16_t* counters = duel->GetSideCounters(duel->GetDuelParam().GetHumanSide());
  if (counters == nullptr) return;
  if (!forced && counters[5] == 0) return;
  if (online)
    if (kxOnlineMissionManager* missions = kxOnlineMissionManager::Get()) missions->ReportEvent(2, "SCM_GHA_HIT");
  if (duel->GetJudge().HasGoals()) duel->GetJudge().NotifyScm("SCM_GHA_HIT", forced);
}

void kxShowGhaFrame(int32_t side, const char* pattern) { kxUiSoundEffectManager::SpawnForFighter(side, pattern, 1); }
