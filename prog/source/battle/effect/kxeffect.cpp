#include "battle/effect/kxeffect.h"

#include "animation/zokxanmbase.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelsideslot.h"
#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/effect/kxeffectparam.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamesceneeffect.h"
#include "cmn/kxgameutil.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxparticlerootmanager.h"
#include "effects/zokxshaderconstants.h"
#include "memory/zokxmemory.h"
#include "model/zokxclump.h"
#include "render/kxcmnscreenmanager.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

template <class T>
zokxEffect* Make() {
  return ZOKX_NEW T();
}

// Class numbers 1-5 in order.
const zokxEffectManager::Factory kFactories[5] = {&Make<kxEffectDefault>, &Make<kxEffectUnscaled>,
                                                  &Make<kxEffectAnchored>, &Make<kxEffectDefault>,
                                                  &Make<kxEffectTranslucent>};

// The draw parameter every battle effect draws under: no fog, white.
zokxDrawEnvParam* SharedDrawParam() {
  static zokxDrawEnvParam param = [] {
    zokxDrawEnvParam p;
    p.SetValue1(1.0f);
    p.SetValue2(1.0f);
    p.SetValue3(0.0f);
    p.SetVector(1.0f, 1.0f, 1.0f);
    p.fourth = 1.0f;
    return p;
  }();
  return &param;
}

// The screen whose layers are being drawn (the game screen without a
// screen manager).
int32_t CurrentScreen() {
  const kxCmnScreenManager* screens = GetGameScreenManager();
  return screens != nullptr ? screens->GetCurrent() : 0;
}

}  // namespace

kxEffect::kxEffect() { rebase_ = 0; }

kxEffect::~kxEffect() = default;

zokxEffectManager::Factory kxEffect::GetFactory(int32_t classNumber) {
  return classNumber >= 1 && classNumber <= 5 ? kFactories[classNumber - 1] : nullptr;
}

int32_t kxEffect::Init(int32_t slotIndex) {
  (void)slotIndex;
  return 1;
}

bool kxEffect::InitFromParam(int32_t slotIndex) {
  (void)slotIndex;
  const kxEffectParam* param = kxGame::Get().owned.effectParam;
  const kxEffectParamRecord* r = param != nullptr ? param->GetRecord(effectId) : nullptr;
  return r != nullptr && LoadFromParam(r, false);
}

bool kxEffect::LoadFromParam(const kxEffectParamRecord* r, bool withDelay) {
  if (r == nullptr || r->path.empty() || r->anmName.empty()) return false;
  const bool loaded = Load(r->path.c_str(), zokxChunkKey::Make(r->anmName.c_str()));
  record = r;
  if (!loaded) return false;
  if (withDelay) delay = 1;
  if (kxBattleDirectionManager::IsSpecialDirection() && sceneEffect == nullptr) {
    sceneEffect = ZOKX_NEW kxGameSceneEffect(0);
    // Kept only when the file holds curves under the record's name.
    if (sceneEffect != nullptr && !sceneEffect->Load(r->path.c_str(), r->anmName.c_str(), true)) {
      zokxDestroy(sceneEffect);
      sceneEffect = nullptr;
    }
  }
  return true;
}

int32_t kxEffect::Step() {
  if (anm_ == nullptr) return 1;
  float rate = kxDuelSpeedRate;
  if (duelSide == 0 || duelSide == 1) {
    if (const kxDuelManager* duel = kxGame::Get().owned.duelManager) {
      if (const kxPlayer* player = duel->GetSideSlot(duelSide).GetPlayer()) rate = player->GetTimeScale();
    }
  }
  SetAnmSpeed(rate);
  if (sceneEffect != nullptr) sceneEffect->Apply(static_cast<uint32_t>(anm_->frame));
  return zokxEffectSimpleAnm::Step();
}

int32_t kxEffect::DrawWithSharedParam() {
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  if (env == nullptr) return zokxEffectSimpleAnm::Draw();
  void* remembered = env->GetParam(0);
  env->PushDrawParam(SharedDrawParam());
  const int32_t result = zokxEffectSimpleAnm::Draw();
  env->PushDrawParam(remembered);
  return result;
}

int32_t kxEffect::Draw() {
  if (screenIndex < 0) {
    const int32_t result = DrawWithSharedParam();
    if (anm_ != nullptr && sceneEffect != nullptr) sceneEffect->Apply(static_cast<uint32_t>(anm_->frame));
    return result;
  }
  zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
  const int32_t root = anm_ != nullptr ? anm_->particleHandle : -1;
  if (anm_ != nullptr) roots->SetRootHidden(root, 1);
  if (CurrentScreen() != screenIndex) return 1;
  roots->SetRootHidden(root, 0);
  const int32_t result = zokxEffectSimpleAnm::Draw();
  roots->SetRootHidden(root, 1);
  return result;
}

void kxEffect::DropSceneEffect() {
  if (sceneEffect == nullptr) return;
  sceneEffect->ResetParams();
  zokxDestroy(sceneEffect);
  sceneEffect = nullptr;
}

void kxEffect::Finish() {
  DropSceneEffect();
  zokxEffectSimpleAnm::Finish();
}

void kxEffect::OnStop(int32_t fadeFrames) {
  (void)fadeFrames;
  DropSceneEffect();
  frozen = 1;
}

int32_t kxEffect::ApplyParam(const zokxEffectParam* param) {
  if (param == nullptr || param->kind != kxEffectGameParam::kKindGame) return 0;
  const auto* game = dynamic_cast<const kxEffectGameParam*>(param);
  if (game == nullptr) return 0;
  switch (game->subKind) {
    case kxEffectGameParam::kScreen: {
      const int32_t screen = game->values[0];
      if (screen == -1) return 0;
      screenIndex = screen;
      if (sceneEffect != nullptr) {
        sceneEffect->ResetParams();
        sceneEffect->screenIndex = screen;
        sceneEffect->Apply(anm_ != nullptr ? static_cast<uint32_t>(anm_->frame) : 0u);
      }
      return 1;
    }
    case kxEffectGameParam::kDuelSide: duelSide = game->values[1]; return 1;
    default: return ApplyGameParam(game);
  }
}

int32_t kxEffect::ApplyGameParam(const kxEffectGameParam* param) {
  (void)param;
  return 0;
}

int32_t kxEffect::SetPattern(int32_t index) {
  if (anm_ == nullptr) return 0;
  zokxVector<void*> clumps;
  anm_->CollectObjects(&zokxChunkTypeClump, "*", &clumps, false);
  int32_t found = 0;
  for (void* clump : clumps) {
    if (clump == nullptr) continue;
    static_cast<zokxClump*>(clump)->SetModelPattern(static_cast<uint32_t>(index));
    found = 1;
  }
  return found;
}

int32_t kxEffectUnscaled::Step() { return anm_ != nullptr ? zokxEffectSimpleAnm::Step() : 1; }

int32_t kxEffectAnchored::Init(int32_t slotIndex) {
  const bool ok = InitFromParam(slotIndex);
  if (parentCoord != nullptr) {
    worldMatrix = parentCoord->GetWorldMatrix();
    parentCoord = nullptr;
    flags |= kMatrixMode;
  }
  return ok ? 1 : 0;
}

int32_t kxEffectTranslucent::Init(int32_t slotIndex) {
  if (!InitFromParam(slotIndex)) return 0;
  ramp = 0.0f;
  if (anm_ != nullptr) anm_->SetVisibility(0.0f);
  return 1;
}

int32_t kxEffectTranslucent::Step() {
  const int32_t result = kxEffect::Step();
  if (result == 0) return 0;
  constexpr float kFloor = 0.2f;
  float opacity;
  if (fadeStep_ > 0.0f) {
    ramp -= fadeStep_;
    if (ramp >= 0.0f) {
      opacity = ramp;
    } else {
      ramp = 0.0f;
      opacity = 0.0f;
    }
  } else {
    // The ramp rises to the floor and holds there, so that a fade-out
    // starts from the opacity the effect shows.
    ramp += 0.1f;
    if (ramp > kFloor) ramp = kFloor;
    opacity = ramp < kFloor ? kFloor : ramp;
  }
  if (anm_ != nullptr) anm_->SetVisibility(opacity);
  return result;
}
