#include "battle/player/health/kxhealthparts.h"

#include <cmath>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kCounterMax = 2147483646;
constexpr float kOneThirtieth = 1.0f / 30.0f;  // 0.033333335

uint32_t EngineFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? system->GetFrameRate() : 30u;
}

}  // namespace

int32_t kxHealthFramesPerDuelFrame() {
  const int32_t t = static_cast<int32_t>(EngineFrameRate() / 30u);
  return t > 0 ? t : 1;
}

int32_t kxHealthRoundUp(int32_t engineFrames) {
  const int64_t t = kxHealthFramesPerDuelFrame();
  return static_cast<int32_t>(t * ((static_cast<int64_t>(engineFrames) + t - 1) / t));
}

uint32_t kxHealthWholeUnsigned(float value) {
  if (!(value >= 1.0f)) return 0u;  // below 1, or NaN
  if (value >= 4294967296.0f) return 4294967295u;
  return static_cast<uint32_t>(value);
}

int32_t kxHealthWholeSigned(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return 2147483647;
  if (value <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int32_t>(value);
}

int32_t kxHealthEngineFrames(uint32_t duelFrames) {
  const float frames = static_cast<float>(EngineFrameRate()) * static_cast<float>(duelFrames) * kOneThirtieth;
  return frames >= 2147483648.0f ? 2147483647 : static_cast<int32_t>(frames);
}

float kxHealthArg(const kxHealthRequestHolder& holder, int32_t index) {
  return index >= 0 && index < 5 ? holder.request.args[index] : 0.0f;
}

bool kxHealthGateOpen(bool noDirection) {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr || !duel->GetJudge().IsActive() || duel->GetJudge().GetRecord(-1).result != 0) return false;
  return !noDirection || !kxBattleDirectionManager::IsDirecting(-1);
}

bool kxHealthIsOwnerOnGround(const kxPlayer* owner) {
  return owner != nullptr && owner->IsOnGround() != kxCharacterBase::kInAir;
}

int32_t kxHealthSaturatingAdd(int32_t count, int32_t amount) {
  const int64_t sum = static_cast<int64_t>(count) + amount;
  return sum < 0 ? 0 : sum > kCounterMax ? kCounterMax : static_cast<int32_t>(sum);
}

// ---- kxHealthDuration

int32_t kxHealthDuration::GetDurationFrames() const {
  if (durationArg < 0) return -1;
  int32_t frames = kxHealthEngineFrames(kxHealthWholeUnsigned(kxHealthArg(*holder_, durationArg)));
  if (frames != 0 && kxGame::IsDrawRate60() && kxGame::IsOddDuelFrame()) --frames;
  return frames;
}

void kxHealthDuration::Start() {
  durationTimer.Start(GetDurationFrames(), 0);
  sinceBeginTimer.Start(-1, 0);
}

// ---- kxHealthFrameCounter

void kxHealthFrameCounter::Start() {
  sinceBeginTimer.Start(-1, 0);
  count = 0;
  lastElapsed = 0;
}

bool kxHealthFrameCounter::IsDone() {
  const int32_t elapsed = sinceBeginTimer.GetElapsed(0);
  advanced = lastElapsed < elapsed ? 1 : 0;
  lastElapsed = elapsed;
  const int32_t limit = limitArg < 0 ? -1 : kxHealthWholeSigned(kxHealthArg(*holder_, limitArg));
  return count >= limit;
}

// ---- kxHealthPeriod

bool kxHealthPeriod::Passes(int32_t elapsed) const {
  if (kxBattleDirectionManager::IsDirecting(-1)) return false;
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr && duel->GetTimeStopManager().IsActive()) return false;
  const int64_t m = kxHealthWholeSigned(kxHealthArg(*holder_, periodArg));
  const float product = static_cast<float>(EngineFrameRate()) * static_cast<float>(m) * kOneThirtieth;
  const int64_t p =
      std::fabs(product) >= 2147483648.0f ? (product < 0 ? INT32_MIN : INT32_MAX) : static_cast<int64_t>(product);
  // A period of 0 frames gives no periodic hits.
  if (p == 0) return false;
  return static_cast<uint32_t>(elapsed) % static_cast<uint32_t>(static_cast<int32_t>(p)) == 0u;
}

// ---- kxHealthLookGuard

void kxHealthLookGuard::BeginLook() const {
  kxPlayerDamageExpression* looks =
      look_ >= 0 && holder_->owner != nullptr ? holder_->owner->GetDamageExpression() : nullptr;
  if (looks != nullptr) looks->BeginStatusLook(look_);
}

void kxHealthLookGuard::EndLook() const {
  kxPlayerDamageExpression* looks =
      look_ >= 0 && holder_->owner != nullptr ? holder_->owner->GetDamageExpression() : nullptr;
  if (looks != nullptr) looks->EndStatusLook(look_);
}
