#include "battle/player/damage/kxplayermultihitgenerator.h"

#include <cstring>

#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "zokxsystem.h"

namespace {

// Engine frames per duel frame: 2 at 60 frames per second, 1 at 30.
int32_t FramesPerDuelFrame() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? system->GetFrameRate() : 30;
  const int32_t r = rate / 30;
  return r > 0 ? r : 1;
}

void CopyName(char (&out)[kxPlayerMultiHitGenerator::kNameSize], const char* text) {
  if (text == nullptr) return;
  const size_t len = strnlen(text, sizeof out - 1);
  std::memcpy(out, text, len);
  out[len] = '\0';
}

int32_t ReadWord(const kxDamageSpec& block, size_t offset) {
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const char*>(&block) + offset, sizeof v);
  return v;
}

}  // namespace

void kxPlayerMultiHitGenerator::Add(kxPlayer* target, int32_t kind, const kxDamageSpec& block, const char* coordName,
                                    const char* tagName) {
  Entry e;
  e.target = target;
  e.kind = kind;
  e.block = block;
  // The first hit waits for the next duel frame boundary.
  const int32_t r = FramesPerDuelFrame();
  const int32_t now = kxGame::GetDuelFrame();
  const int32_t rem = ((now % r) + r) % r;
  e.startFrame = rem == 0 ? now : now + (r - rem);
  CopyName(e.coordName, coordName);
  CopyName(e.tagName, tagName);
  e.value = -1.0f;
  entries_.push_back(e);
}

void kxPlayerMultiHitGenerator::AddInfoHits(kxPlayer* target, const kxDamageSpec& block, const char* coordName,
                                            const char* tagName) {
  Add(target, 2, block, coordName, tagName);
}

void kxPlayerMultiHitGenerator::AddDirectHits(kxPlayer* target, const kxDamageSpec& block, const char* coordName) {
  Add(target, 7, block, coordName, nullptr);
}

void kxPlayerMultiHitGenerator::Update() {
  const int32_t now = kxGame::GetDuelFrame();
  const int32_t r = FramesPerDuelFrame();
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = *it;
    const int32_t count = ReadWord(e.block, kHitCountOffset);
    const int32_t interval = ReadWord(e.block, kHitIntervalOffset);
    const int64_t scaled = static_cast<int64_t>(interval) * r;
    const int64_t d = scaled > r ? scaled : r;
    const int32_t total = count > 1 ? count : 1;
    // Hit k is due at the first update at or after start + k x d, so an
    // entry added after this frame's update, or an update that skips a
    // frame, still deals every hit once.
    if (static_cast<int64_t>(now) >= e.startFrame + e.hitsDealt * d) {
      ++e.hitsDealt;
      if (owner_ == nullptr) {
      } else if (e.kind == 7) {
        owner_->AttackAsSelfDamage(e.target, &e.block, e.coordName);
      } else {
        owner_->AttackAsScriptedWithRecovery(e.target, &e.block, e.coordName, e.tagName, e.value);
      }
    }
    if (e.hitsDealt >= total) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}
