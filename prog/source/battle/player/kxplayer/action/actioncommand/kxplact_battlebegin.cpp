#include "battle/player/kxplayer/action/actioncommand/kxplact_battlebegin.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "system/ui/kxuisoundeffectmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_BattleBegin, "kxPlAct_BattleBegin", kxPlayerActionCommand);

namespace {

// No speaking line runs; false while the game installed no speaking lines.
bool LinesIdle() {
  const auto idle = kxGetPlayerCaptionHooks().idle;
  return idle != nullptr && idle() != 0;
}

}  // namespace

kxPlAct_BattleBegin::kxPlAct_BattleBegin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

std::string kxPlAct_BattleBegin::LetteringName(const char* code, int32_t charaId, int32_t facing, const char* format) {
  kxUiSoundEffectFighter fighter;
  fighter.code = code;
  fighter.charaId = charaId;
  fighter.firstPlayer = facing != 0 ? 1 : 0;
  return kxUiSoundEffectManager::FighterLetteringName(format, fighter);
}

std::string kxPlAct_BattleBegin::LetteringName(const kxPlayer& player, const char* format) {
  return LetteringName(player.GetCharaCode(), player.GetCharaId(), player.GetFacing(), format);
}

void kxPlAct_BattleBegin::SpawnLettering(const kxPlayer* player, const char* format, kxUiSoundEffect** slot) {
  RemoveLettering(slot);
  if (player == nullptr) return;
  kxUiSoundEffectParam param;
  param.position[0] = 640.0f;
  param.position[1] = 360.0f;
  param.screen = 1;
  *slot = kxUiSoundEffectManager::SpawnByName(LetteringName(*player, format).c_str(), param);
}

void kxPlAct_BattleBegin::RemoveLettering(kxUiSoundEffect** slot) {
  if (*slot != nullptr && kxUiSoundEffectManager::IsActive(*slot)) kxUiSoundEffectManager::Remove(*slot);
  *slot = nullptr;
}

void kxPlAct_BattleBegin::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  waitFrames = kWaitFrames;
  if (owner != nullptr && owner->HasAnm(introAnm) && PlayAnm(introAnm)) {
    phase = kIntro;
    SpawnLettering(owner, GetLetteringFormat(), &lettering);
  } else {
    phase = kFailed;
  }
}

void kxPlAct_BattleBegin::End(int32_t nextId, kxPlayerActionCommand* next) {
  RemoveLettering(&lettering);
  kxPlayerActionCommand::End(nextId, next);
}

void kxPlAct_BattleBegin::StepPhases(kxPlayerActionCommand& action, int32_t loopAnm, int32_t missingLoopPhase,
                                     int32_t* phase, int32_t* waitFrames) {
  kxPlayer* owner = action.GetOwner();
  switch (*phase) {
    case kIntro:
      if (owner != nullptr && owner->IsAnmEnd()) {
        if (owner->HasAnm(loopAnm) && action.PlayAnm(loopAnm))
          *phase = kLoop;
        else
          *phase = missingLoopPhase;
      }
      break;
    case kLoop:
      // Ctrl runs once per duel frame: only the frames on which no speaking
      // line plays count, and the pose is done once the countdown had
      // already passed 0.
      if (LinesIdle() && (*waitFrames)-- < 0) {
        if (const auto stop = kxGetPlayerCaptionHooks().stopAll) stop();
        *phase = kDone;
      }
      break;
    case kFailed: action.GetManager()->RequestFallOrFallback(); break;
    default: break;
  }
}

bool kxPlAct_BattleBegin::Ctrl() {
  StepPhases(*this, loopAnm, kDone, &phase, &waitFrames);
  return true;
}
