#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_hittingbutton.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPM_HittingButton, "kxPlAct_SPM_HittingButton", kxPlAct_SpecialMove);

kxPlAct_SPM_HittingButton::kxPlAct_SPM_HittingButton(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                     int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority) {
  ResetLevels();
}

void kxPlAct_SPM_HittingButton::ResetLevels() {
  for (zokxVector<Level>& table : tables) {
    table.clear();
    table.push_back(Level{});
  }
}

void kxPlAct_SPM_HittingButton::AddLevel(float hitsPerSecond, int32_t table, int32_t animationFlags) {
  const Level added{hitsPerSecond * (1.0f / 30.0f), animationFlags};
  if (table == kAllTables) {
    for (zokxVector<Level>& t : tables) t.push_back(added);
  } else if (table >= 0 && table < kTableCount) {
    tables[table].push_back(added);
  }
}

void kxPlAct_SPM_HittingButton::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove::Begin(previousId, previous);
  active = 1;
  level = 0;
  mashRate = 0.0f;
  for (uint32_t& frame : history) frame = 0;
  switch (GetButton()) {
    case kButtonLight: activeTable = 1; break;
    case kButtonMedium: activeTable = 2; break;
    case kButtonHeavy: activeTable = 3; break;
    case kButtonFourth: activeTable = 4; break;
    default: activeTable = 0; break;
  }
}

void kxPlAct_SPM_HittingButton::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove::End(nextId, next);
  active = 0;
}

bool kxPlAct_SPM_HittingButton::Ctrl() {
  if (active != 0) UpdateMashRate();
  return true;
}

void kxPlAct_SPM_HittingButton::UpdateMashRate() {
  if (owner == nullptr) return;
  const kxPlayerInput& input = owner->GetInput();
  for (int32_t i = kHistoryFrames - 1; i > 0; --i) history[i] = history[i - 1];
  history[0] = input.GetFramePressed();
  if (const kxCpuSequencer* cpu = GetOwnerCpu()) {
    float rate = 0.0f;
    cpu->GetLevelRate(&rate);
    mashRate = rate;
  } else {
    const uint32_t watched = input.GetButtonMask(hittingType == 0 ? 16 : hittingType == 1 ? 17 : GetButton());
    int32_t frames = 0;
    for (uint32_t pressed : history)
      if ((pressed & watched) != 0) ++frames;
    mashRate = static_cast<float>(frames) * (1.0f / 30.0f);
  }
  const zokxVector<Level>& table = tables[activeTable];
  const int32_t old = level;
  while (level + 1 < static_cast<int32_t>(table.size()) && mashRate >= table[static_cast<size_t>(level) + 1].threshold)
    ++level;
  while (level > 0 && mashRate < table[static_cast<size_t>(level)].threshold) --level;
  if (level != old) OnLevelChanged(old, level);
}

uint32_t kxPlAct_SPM_HittingButton::GetAnimationFlags() {
  const zokxVector<Level>& table = tables[activeTable];
  const uint32_t levelFlags =
      level >= 0 && level < static_cast<int32_t>(table.size()) ? static_cast<uint32_t>(table[level].animationFlags) : 0;
  return GetButtonStrength() | GetAttackFlags() | levelFlags;
}
