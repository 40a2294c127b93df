#include "battle/player/kxplayerdrawdirector.h"

#include <cmath>
#include <cstring>

#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer.h"
#include "effects/zokxdrawenv.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "zokxsystem.h"

namespace {

// Draw-environment entries the records are pushed as.
constexpr uint16_t kShaderEntry = 2;
constexpr uint16_t kColorEntry = 14;

// Timer lengths in frames at 60 frames per second.
constexpr int32_t kBeginFrames = 10;
constexpr int32_t kFadeFrames = 10;
constexpr int32_t kCrisisPulseFrames = 60;
constexpr int32_t kSnailsPulseFrames = 30;

// A duration of `frames60` frames at 60 frames per second at the engine's
// frame rate.
int32_t FramesAtRate(int32_t frames60) {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? static_cast<int32_t>(system->GetFrameRate()) : 0;
  if (rate <= 0) return frames60;
  return static_cast<int32_t>(static_cast<float>(frames60) / (60.0f / static_cast<float>(rate)));
}

// The curves' parameter; a timer of no length stands at its end.
float Progress(const kxDrawLookTimer& timer) {
  if (timer.duration <= 0) return 1.0f;
  return static_cast<float>(timer.count) / static_cast<float>(timer.duration);
}

struct LookLayer {
  float kind = 0.0f;
  int32_t state = kxPlayerDrawDirector::kOff;
  kxDrawLookTimer* timer = nullptr;  // owned

  float Value() const { return timer != nullptr ? timer->value : 0.0f; }
  template <class T>
  void Restart(int32_t frames60) {
    kxDelete(timer);
    timer = kxNew<T>();
    if (timer != nullptr) timer->Start(frames60);
  }
  // Only a layer that is on or pulsing fades out.
  void FadeOut() {
    if (state != kxPlayerDrawDirector::kOn && state != kxPlayerDrawDirector::kPulsing) return;
    state = kxPlayerDrawDirector::kFading;
    Restart<kxFadeLookTimer>(kFadeFrames);
  }
  // On: a finished timer turns the layer to pulsing; fading: to off.
  void Step() {
    if (timer == nullptr) return;
    if (state == kxPlayerDrawDirector::kOn) {
      timer->Tick();
      if (timer->state == kxDrawLookTimer::kFinished) state = kxPlayerDrawDirector::kPulsing;
    } else if (state == kxPlayerDrawDirector::kFading) {
      timer->Tick();
      if (timer->state == kxDrawLookTimer::kFinished) state = kxPlayerDrawDirector::kOff;
    }
  }
  kxPlayerDrawDirector::Layer View() const { return {kind, state, Value()}; }
};

// A pulse that runs from construction on.
struct CrisisPulse {
  int32_t mode = 3;
  kxPulseLookTimer timer;
  CrisisPulse() { timer.Start(kCrisisPulseFrames); }
};

// The records Draw fills and pushes; shared by every director and filled
// within one draw on the drawing thread.
kxDrawColorParam& CrisisColorRecord() {
  static kxDrawColorParam record;
  return record;
}
kxDrawColorParam& SnailsColorRecord() {
  static kxDrawColorParam record;
  return record;
}
kxDrawShaderParam& ShaderRecord() {
  static kxDrawShaderParam record;
  return record;
}

void PushColor(kxDrawColorParam& record, const float color[4]) {
  std::memcpy(record.colors[0], color, sizeof record.colors[0]);
  if (zokxDrawEnv* env = zokxDrawEnv::GetCurrent()) env->PushParam(kColorEntry, &record);
}

// Whether the character's registered class is the Stand kind or derives
// from it (the kind is looked up by its registered name).
bool IsStandKind(const kxPlayer* character) {
  for (const kxTypeInfo* node = character->GetTypeInfo(); node != nullptr; node = node->parent)
    if (node->name != nullptr && std::strcmp(node->name, "kxCharacter_Stand") == 0) return true;
  return false;
}

}  // namespace

// ---- Timers ----

void kxDrawLookTimer::Start(int32_t frames60) {
  state = kRunning;
  count = 0;
  duration = FramesAtRate(frames60);
  value = Evaluate();
}

void kxDrawLookTimer::TickLooping() {
  if (state != kRunning) return;
  if (++count > duration) count = 0;
  value = Evaluate();
}

void kxDrawLookTimer::TickClamping() {
  if (state != kRunning) return;
  if (++count >= duration) {
    count = duration;
    OnFinish();
  }
  value = Evaluate();
}

float kxPulseLookTimer::Evaluate() const {
  const float x = 2.0f * Progress(*this);
  const float y = x < 1.0f ? 0.7f * x * x : -0.7f * ((x - 1.0f) * (x - 3.0f) - 1.0f);
  return y <= 0.7f ? y + 0.3f : 1.7f - y;
}

float kxFadeLookTimer::Evaluate() const {
  const float x = 2.0f * Progress(*this);
  return x < 1.0f ? 1.0f - 0.5f * x * x : 1.0f + 0.5f * ((x - 1.0f) * (x - 3.0f) - 1.0f);
}

// ---- Director data ----

struct kxPlayerDrawDirectorData {
  explicit kxPlayerDrawDirectorData(kxPlayer* fighter) : owner(fighter) {
    hitLook.timer = kxNew<kxConstantLookTimer>();
    subHitLook.timer = kxNew<kxConstantLookTimer>();
    motionEventLook.timer = kxNew<kxConstantLookTimer>();
  }
  ~kxPlayerDrawDirectorData() {
    for (LookLayer* layer : {&hitLook, &subHitLook, &snailsLook, &motionEventLook}) {
      kxDelete(layer->timer);
      layer->timer = nullptr;
    }
  }
  kxPlayerDrawDirectorData(const kxPlayerDrawDirectorData&) = delete;
  kxPlayerDrawDirectorData& operator=(const kxPlayerDrawDirectorData&) = delete;

  kxPlayer* owner;
  LookLayer hitLook;
  LookLayer subHitLook;
  CrisisPulse crisisPulse1;
  CrisisPulse crisisPulse2;
  CrisisPulse crisisPulse3;
  LookLayer snailsLook;
  LookLayer motionEventLook;
  int32_t isShaderOn = 1;
  int32_t isMotionEventShaderOn = 0;
};

// ---- Director ----

kxPlayerDrawDirector::kxPlayerDrawDirector(kxPlayer* owner) : data_(owner) {
  if (kxEventManager* events = kxFramework::Get().eventManager) events->AddListener(data_.Get(), &OnEvent);
}

kxPlayerDrawDirector::~kxPlayerDrawDirector() {
  if (kxEventManager* events = kxFramework::Get().eventManager) events->RemoveListener(data_.Get());
}

void kxPlayerDrawDirector::OnEvent(void* owner, const kxEventRecord* event) {
  if (owner == nullptr || event == nullptr) return;
  kxPlayerDrawDirectorData& d = *static_cast<kxPlayerDrawDirectorData*>(owner);
  static const uint32_t kShaderOff = kxEventNameHash("BeginShaderOffDirection");
  static const uint32_t kShaderOn = kxEventNameHash("EndShaderOffDirection");
  static const uint32_t kMotionOn = kxEventNameHash("EnableMotionEventShader");
  static const uint32_t kMotionOff = kxEventNameHash("DisableMotionEventShader");
  if (event->nameHash == kShaderOff) d.isShaderOn = 0;
  if (event->nameHash == kShaderOn) d.isShaderOn = 1;
  if (event->nameHash == kMotionOn) d.isMotionEventShaderOn = 1;
  if (event->nameHash == kMotionOff) d.isMotionEventShaderOn = 0;
}

namespace {
void BeginLayer(LookLayer& layer, int32_t kind) {
  layer.kind = static_cast<float>(kind);
  layer.state = kxPlayerDrawDirector::kOn;
  layer.Restart<kxConstantLookTimer>(kBeginFrames);
}
}  // namespace

void kxPlayerDrawDirector::BeginHitLook(int32_t kind) {
  if (data_.Get() != nullptr) BeginLayer(data_->hitLook, kind);
}

void kxPlayerDrawDirector::BeginSubHitLook(int32_t kind) {
  if (data_.Get() != nullptr) BeginLayer(data_->subHitLook, kind);
}

void kxPlayerDrawDirector::BeginMotionEventLook(int32_t kind) {
  if (data_.Get() != nullptr) BeginLayer(data_->motionEventLook, kind);
}

void kxPlayerDrawDirector::BeginSnailsLook() {
  if (data_.Get() == nullptr) return;
  LookLayer& layer = data_->snailsLook;
  layer.kind = 0.0f;
  layer.state = kPulsing;
  layer.Restart<kxPulseLookTimer>(kSnailsPulseFrames);
}

void kxPlayerDrawDirector::EndHitLook() {
  if (data_.Get() == nullptr) return;
  data_->hitLook.FadeOut();
  data_->snailsLook.FadeOut();
}

void kxPlayerDrawDirector::EndSubHitLook() {
  if (data_.Get() != nullptr) data_->subHitLook.FadeOut();
}

void kxPlayerDrawDirector::EndMotionEventLook() {
  if (data_.Get() != nullptr) data_->motionEventLook.FadeOut();
}

void kxPlayerDrawDirector::Update() {
  if (data_.Get() == nullptr) return;
  kxPlayerDrawDirectorData& d = *data_.Get();
  d.hitLook.Step();
  d.subHitLook.Step();
  for (CrisisPulse* pulse : {&d.crisisPulse1, &d.crisisPulse2, &d.crisisPulse3})
    if (pulse->mode == 3) pulse->timer.Tick();
  // The snails layer keeps its state: after its fade it stays at 2 with 0.
  if ((d.snailsLook.state == kFading || d.snailsLook.state == kPulsing) && d.snailsLook.timer != nullptr)
    d.snailsLook.timer->Tick();
  d.motionEventLook.Step();
}

void kxPlayerDrawDirector::Draw(int32_t* pushedShader) {
  if (data_.Get() == nullptr) return;
  kxPlayerDrawDirectorData& d = *data_.Get();
  float kind = 0.0f, blend = 0.0f, intensity = 0.0f;

  // The hit looks: the second layer's kind wins; of equal kinds the larger
  // value shows, of different kinds the second layer's.
  if (d.isShaderOn != 0) {
    const LookLayer& hit = d.hitLook;
    const LookLayer& sub = d.subHitLook;
    kind = sub.state != kOff ? sub.kind : hit.kind;
    if (sub.state == kOff) {
      blend = hit.Value();
    } else if (hit.state == kOff || std::fabs(sub.kind - hit.kind) >= 0.1f) {
      blend = sub.Value();
    } else {
      blend = std::fmax(sub.Value(), hit.Value());
    }
  }
  // The motion-event look, even while the shader is off.
  if (d.isMotionEventShaderOn != 0) {
    const float f = d.motionEventLook.state != kOff ? d.motionEventLook.kind : 0.0f;
    if (f != 0.0f) {
      kind = f;
      blend = d.motionEventLook.Value();
    }
  }

  // The crisis colour of the fighter (of a Stand's owner).
  kxPlayer* character = d.owner;
  if (character != nullptr && IsStandKind(character) && character->GetMaster() != nullptr)
    character = character->GetMaster();
  if (character != nullptr && character->IsCrisis()) {
    static const float kCrisisColors[][4] = {
        {1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.8f, 0.0f, 0.0f}, {0.0f, 0.5f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    const float* color = nullptr;
    const kxPulseLookTimer* pulse = nullptr;
    switch (character->GetCrisisKind()) {
      case 1: color = kCrisisColors[0], pulse = &d.crisisPulse1.timer; break;
      case 2: color = kCrisisColors[1], pulse = &d.crisisPulse2.timer; break;
      case 4: color = kCrisisColors[2], pulse = &d.crisisPulse3.timer; break;
      case 5: color = kCrisisColors[3], pulse = &d.crisisPulse3.timer; break;
      default: break;
    }
    if (pulse != nullptr) {
      intensity = d.isShaderOn != 0 ? pulse->value : 0.0f;
      if (intensity > 0.0f) PushColor(CrisisColorRecord(), color);
    }
  }

  // The snails colour replaces the crisis intensity.
  const kxHealthManager* health = d.owner != nullptr ? d.owner->GetHealthManager() : nullptr;
  if (health != nullptr && health->IsSnailsActive() && d.snailsLook.state != kOff) {
    intensity = d.isShaderOn != 0 ? d.snailsLook.Value() : 0.0f;
    static const float kSnailsColor[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    if (intensity > 0.0f) PushColor(SnailsColorRecord(), kSnailsColor);
  }

  if (kind != 0.0f || intensity > 0.0f) {
    kxDrawShaderParam& shader = ShaderRecord();
    shader.values[0] = kind;
    shader.values[1] = blend;
    shader.values[2] = intensity;
    if (zokxDrawEnv* env = zokxDrawEnv::GetCurrent()) env->PushParam(kShaderEntry, &shader);
    if (pushedShader != nullptr) *pushedShader = 1;
  }
}

kxPlayerDrawDirector::Layer kxPlayerDrawDirector::GetHitLook() const {
  return data_.Get() != nullptr ? data_->hitLook.View() : Layer{};
}
kxPlayerDrawDirector::Layer kxPlayerDrawDirector::GetSubHitLook() const {
  return data_.Get() != nullptr ? data_->subHitLook.View() : Layer{};
}
kxPlayerDrawDirector::Layer kxPlayerDrawDirector::GetSnailsLook() const {
  return data_.Get() != nullptr ? data_->snailsLook.View() : Layer{};
}
kxPlayerDrawDirector::Layer kxPlayerDrawDirector::GetMotionEventLook() const {
  return data_.Get() != nullptr ? data_->motionEventLook.View() : Layer{};
}
kxPlayer* kxPlayerDrawDirector::GetOwner() const { return data_.Get() != nullptr ? data_->owner : nullptr; }
