#include "battle/player/kxpart7_player/qek/actioncommand/kxplact_7_qek_spm1.h"

#include "battle/player/kxpart7_player/qek/kxplayer_7_qek.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_QEK_SPM1, "kxPlAct_7_QEK_SPM1", kxPlAct_SpecialMove_Horseback);

kxPlAct_7_QEK_SPM1::kxPlAct_7_QEK_SPM1(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                       int32_t priority)
    : kxPlAct_SpecialMove_Horseback(owner, manager, name, priority), qek(IsKindOf<kxPlayer_7_QEK>(owner)) {}

namespace {

// The strength index of the first set flag of three; -1 for none.
int32_t QekStrengthIndexOf(const int32_t (&flags)[6]) {
  for (int32_t i = 0; i < 3; ++i)
    if (flags[i] != 0) return i;
  return -1;
}

}  // namespace

bool kxPlAct_7_QEK_SPM1::IsExecutable(int32_t buttonKind) {
  if (qek == nullptr || qek->GetReadyBallCount() <= 0) return false;
  return kxPlAct_SpecialMove_Horseback::IsExecutable(buttonKind);
}

void kxPlAct_7_QEK_SPM1::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Horseback::Begin(previousId, previous);
  secondThrowStarted = 0;
  strengthIndex = 0;
  if (const kxCpuSequencer* cpu = GetOwnerCpu()) {
    int32_t flags[6] = {};
    cpu->GetStrengthFlags(flags);
    const int32_t index = QekStrengthIndexOf(flags);
    strengthIndex = index < 0 ? 0 : index;
  } else if (button == kButtonMedium) {
    strengthIndex = 1;
  } else if (button == kButtonHeavy) {
    strengthIndex = 2;
  }
  const int32_t anm = throwAnims[0][strengthIndex];
  if (anm != 0 && manager != nullptr) {
    PlayAnm(anm, -1, GetButtonStrength() | GetAttackFlags());
    manager->ResetCommandList(anm);
  }
}

bool kxPlAct_7_QEK_SPM1::Ctrl() {
  kxPlAct_SpecialMove_Horseback::Ctrl();
  if (secondThrowStarted != 0 || qek == nullptr || manager == nullptr || owner == nullptr) return true;
  if (qek->GetReadyBallCount() <= 0) return true;
  const int32_t e = manager->GetFrameCounter().wholeFrames - cancelSecondTiming;
  if (e < 0) return true;
  int32_t index = -1;
  const kxCpuSequencer* cpu = GetOwnerCpu();
  if (cpu != nullptr) {
    int32_t delay = 0;
    if (cpu->IsNextStep(manager->GetCurrentId(), &delay) == 0 || e <= delay) return true;
    int32_t flags[6] = {};
    cpu->GetNextStrengthFlags(flags);
    index = QekStrengthIndexOf(flags);
  } else {
    const kxPlayerInput& input = owner->GetInput();
    const int32_t buttons[3] = {kButtonLight, kButtonMedium, kButtonHeavy};
    for (int32_t i = 0; i < 3 && index < 0; ++i)
      if (input.TestButtonAt(buttons[i], 0, true)) index = i;
  }
  if (index < 0) return true;
  secondThrowStarted = 1;
  strengthIndex = index;
  const int32_t anm = throwAnims[1][index];
  if (anm != 0) {
    PlayAnm(anm, -1, GetButtonStrength() | GetAttackFlags());
    manager->ResetCommandList(anm);
  }
  if (cpu == nullptr) owner->GetInput().MarkUsed(0);
  return true;
}

uint32_t kxPlAct_7_QEK_SPM1::GetButtonStrength() {
  uint32_t bits = 0;
  if (secondThrowStarted != 0)
    bits = 1u << (strengthIndex & 3);
  else
    bits = kxPlAct_SpecialMove_Horseback::GetButtonStrength();
  if (qek == nullptr) return bits;
  if (qek->IsGolden() != 0) bits += 0x100u;
  const int32_t parts = qek->itemStock.GetCount(kxPlayer_7_QEK::kCorpseKind);
  if (parts == 1) bits += 0x200u;
  if (parts == 2) bits += 0x400u;
  if (parts == 3) bits += 0x800u;
  return bits;
}

bool kxPlAct_7_QEK_SPM1::ReadParameters(const cmnXmlElement* element) {
  const bool read = kxPlAct_SpecialMove_Horseback::ReadParameters(element);
  kxSpmData::ReadInt(element, "cancelSeocondTiming", &cancelSecondTiming);
  const char* names[2][3] = {{"fstThorwUpAnm", "fstThorwNormalAnm", "fstThorwDownAnm"},
                             {"sndThorwUpAnm", "sndThorwNormalAnm", "sndThorwDownAnm"}};
  for (int32_t t = 0; t < 2; ++t)
    for (int32_t i = 0; i < 3; ++i) kxSpmData::ReadAnimationId(element, names[t][i], &throwAnims[t][i]);
  return read;
}
