// The fighter's side of computer control: the controller's set-up and
// release, the decision step, and what the fighter's code asks of it.
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"

namespace {

// The fighter's command input mode: 0 normal; the practice recorder's
// record, playback and mirror modes hand the fighter to its input. The
// fighter has no command input of its own yet, so the mode is the normal
// one.
bool IsInputModeNormal(const kxPlayer& fighter) {
  (void)fighter;
  return true;
}

// The controller's seed: one draw of the fighter's generator (seeded with
// the battle's seed) with the side mixed in, so that two computer-controlled
// fighters of one seed draw apart.
uint32_t CpuSeed(uint32_t draw, int32_t side) { return draw ^ (0x9E3779B9u * static_cast<uint32_t>(side + 1)); }

}  // namespace

int32_t kxPlayer::SetupCpu() {
  ReleaseCpu();
  cpu = kxNew<kxCpuPlayer>();
  cpu->SeedRandom(CpuSeed(Rand(), GetSide()));
  cpu->Reset();
  cpu->LoadPatterns(this);
  cpu->ApplyModeSettings(this);
  return 1;
}

void kxPlayer::ReleaseCpu() {
  if (cpu == nullptr) return;
  cpu->Release();
  kxDelete(cpu);
  cpu = nullptr;
}

int32_t kxPlayer::DecideCpuAction() {
  if (cpu == nullptr) return 0;
  int32_t requested = 0;
  cpu->Update(this, &requested);
  return requested;
}

kxCpuSequencer* kxPlayer::GetCpu() const {
  if (cpu == nullptr || cpu->IsActive() == 0 || !IsInputModeNormal(*this)) return nullptr;
  return &cpu->GetSequencer();
}

int32_t kxPlayer::IsCpuActive() const {
  if (cpu == nullptr || !IsInputModeNormal(*this)) return 0;
  return cpu->IsActive();
}

void kxPlayer::ReapplyCpuSettings() {
  if (cpu != nullptr) cpu->ApplyModeSettings(this);
}

void kxPlayer::ClearCpuCrouchHold() {
  if (cpu != nullptr) cpu->GetSequencer().ClearCrouchHold();
}
