#include "battle/player/kxpart6_player/wek/actioncommand/kxplact_6_wek_14_word.h"

#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_6_WEK_14_Word, "kxPlAct_6_WEK_14_Word", kxPlAct_SpecialMove);

namespace {

constexpr int32_t kActDmgDownLand = 19, kActDmgDown = 20;
// Removed when the count is full.
constexpr int32_t kEndedConditions[2] = {28, 48};

}  // namespace

kxPlAct_6_WEK_14_Word::kxPlAct_6_WEK_14_Word(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                             int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), wek(IsKindOf<kxPlayer_6_WEK>(owner)) {}

kxPlAct_6_WEK_14_Word::~kxPlAct_6_WEK_14_Word() = default;

void kxPlAct_6_WEK_14_Word::Enter(int32_t nextPhase, int32_t anmId) {
  PlayAnm(anmId);
  manager->ResetCommandList(anmId);
  phase = nextPhase;
  phaseFrames = 0;
}

void kxPlAct_6_WEK_14_Word::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  if (owner == nullptr || manager == nullptr) return;
  Enter(kStart, startAnmId);
}

void kxPlAct_6_WEK_14_Word::End(int32_t nextId, kxPlayerActionCommand* next) { kxPlAct_SpecialMove::End(nextId, next); }

bool kxPlAct_6_WEK_14_Word::ShouldStop() const {
  if (const kxCpuSequencer* cpu = owner->GetCpu()) {
    int32_t first = 0, second = 0, third = 0;
    cpu->GetGeneralParams(&first, &second, &third);
    if (cpu->IsWithinKeepTime(phaseFrames) == 0) return true;
    const kxPlayer* enemy = owner->GetEnemy();
    if (first == 1 && enemy != nullptr) {
      const int32_t id = enemy->GetActionManager().GetCurrentId();
      if (id != kActDmgDownLand && id != kActDmgDown) return true;
    }
    return false;
  }
  return !owner->GetInput().TestButton(GetButton());
}

bool kxPlAct_6_WEK_14_Word::Ctrl() {
  if (owner == nullptr || manager == nullptr) return true;
  ++phaseFrames;
  const int32_t unitsPerFrame = 3000 / kxActionFrameRate();
  const int32_t ranFrames = unitsPerFrame > 0 ? manager->GetClock() / unitsPerFrame : 0;
  if (ranFrames > 0 && phase != kEnd && ShouldStop() && phase != kStart && phaseFrames >= 2) Enter(kEnd, endAnmId);
  switch (phase) {
    case kStart:
      if (owner->IsAnmEnd()) Enter(kLoop, loopAnmId);
      break;
    case kLoop:
      if (wek == nullptr) break;
      if (phaseFrames % kWordFrames == 1) {
        const int32_t count = wek->wordCount;
        const int32_t voice = count >= 0 && count <= kxPlayer_6_WEK::kFullWordCount ? kWordVoices[count] : -1;
        owner->PlayVoiceSlot(voice, 0, 1.0f);
        wek->AddWordCount(1);
      }
      if (wek->wordCount == kxPlayer_6_WEK::kFullWordCount) {
        if (successActId != 0) {
          if (kxHealthManager* health = owner->GetHealthManager())
            for (int32_t id : kEndedConditions)
              if (health->IsConditionActive(id)) health->Remove(id);
          manager->RequestActionEx(successActId, GetButton(), true, false, 1, GetStartFrame());
        }
        phase = kEnd;
        phaseFrames = 0;
      }
      break;
    default:
      if (owner->IsAnmEnd()) manager->RequestFallOrFallback();
      break;
  }
  return true;
}

bool kxPlAct_6_WEK_14_Word::IsExecutable(int32_t button) {
  if (wek == nullptr || wek->standMode != kxPlayer_6_WEK::kModeQez) return false;
  return kxPlAct_SpecialMove::IsExecutable(button);
}

bool kxPlAct_6_WEK_14_Word::ReadParameters(const cmnXmlElement* element) {
  kxPlAct_SpecialMove::ReadParameters(element);
  kxSpmData::ReadAnimationId(element, "startAnmID", &startAnmId);
  kxSpmData::ReadAnimationId(element, "loopAnmID", &loopAnmId);
  kxSpmData::ReadAnimationId(element, "endAnmID", &endAnmId);
  kxSpmData::ReadActionId(element, "successActID", &successActId);
  return true;
}
