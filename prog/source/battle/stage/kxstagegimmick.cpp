// The gimmick base is declared with the stage's objects; its code lives
// here because it reads the duel, the fighters, the HUD and the damage path.
#include <cstring>

#include "adventure/base/kxadvbaseanm.h"
#include "adventure/base/kxadvbasecoord.h"
#include "animation/zokxanm.h"
#include "animation/zokxanmbase.h"
#include "effects/zokxeffectmanager.h"
#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxpart6_player/wek/kxplayer_6_wek.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxstatemanager.h"
#include "battle/ui/kxuistagegimmickdisplay.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxstagebaseclump.h"
#include "math/kxcollisioncomponent.h"
#include "model/zokxcamera.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "kxcmncameraoperator.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "sound/kxsndsys.h"
#include "system/stage/gimmick/kxstagegimmickdamageparam.h"
#include "system/stage/gimmick/kxstagegimmickmanager.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"
#include "system/stage/kxstageclump.h"
#include "system/stage/kxstageeffect.h"
#include "system/stage/kxstageinfo.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "ui/kxuiobject.h"
#include "savedata/kxsaveachievement.h"

namespace {

// The running duel, or null.
kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

// The round has begun (the judge is judging) and its result is open.
bool IsRoundOpen() {
  const kxDuelManager* duel = Duel();
  if (duel == nullptr) return false;
  const kxDuelJudge& judge = duel->GetJudge();
  return judge.IsActive() && judge.GetRecord(-1).result == kxDuelJudge::kUndecided;
}

// The shake of the trigger: up 10, one second, decaying by 0.9.
constexpr float kShakeHeight = 10.0f;
constexpr uint32_t kShakeDuration = 3000;
constexpr float kShakeDecay = 0.9f;
// The effect the triggering fighter shows, on its "trall" coordinate.
constexpr int32_t kTriggerEffectId = 100;
constexpr float kTriggerEffectScale = 3.0f;
// Directions that keep the gimmicks still; kind 2 spares fighters outside
// action 145, kind 13 fighters without a running super-attack cinematic.
constexpr int32_t kQuietKinds[] = {2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr int32_t kActionKind2Blocks = 145;
// The fighter of id 43 and its special mode that keeps the gimmicks still.
constexpr int32_t kWekCharaId = 43;
constexpr int32_t kWekQuietMode = 2;
// The banner's sound.
constexpr int32_t kBannerSound = 42;
// cos 150 degrees: a hit within 30 degrees of the camera's view.
constexpr float kAlongViewCosine = -0.866025f;
constexpr float kSlowMotionRate = 0.04f;
constexpr int32_t kSlowMotionFrames = 30;
// Effect requests of the gimmicks: made by the effect id's factory.
constexpr int32_t kEffectRequestKind = 2;

bool EndsWith(const char* text, const char* suffix) {
  if (text == nullptr) return false;
  const size_t n = std::strlen(text), m = std::strlen(suffix);
  return n >= m && std::strcmp(text + n - m, suffix) == 0;
}

}  // namespace

kxStageGimmick::kxStageGimmick(kxGameObjectContainerInterface& container) : kxStageEffect(container) {
  if (kxEventManager* events = kxFramework::Get().eventManager) events->AddListener(this, &OnEventListener);
}

kxStageGimmick::~kxStageGimmick() {
  if (kxEventManager* events = kxFramework::Get().eventManager) events->RemoveListener(this);
  if (soundSlot != -1) {
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->StopSlot(soundSlot);
    soundSlot = -1;
  }
}

void kxStageGimmick::OnEventListener(void* self, const kxEventRecord* event) {
  if (self != nullptr && event != nullptr) static_cast<kxStageGimmick*>(self)->OnEvent(event);
}

void kxStageGimmick::OnTimeStopBegin() { StopGimmickAudio(); }

void kxStageGimmick::OnRoundEnd() {
  triggered = 0;
  triggerSide = -1;
  StopGimmickAudio();
  ClearHitCounts();
}

void kxStageGimmick::OnBattleEnd() {
  StopGimmickAudio();
  finished = 1;
  Update();
}

void kxStageGimmick::OnSuperAttack() { Update(); }

void kxStageGimmick::OnHitApplied(const kxDamageInfo& /*hit*/, kxPlayer* defender) {
  if (defender == nullptr) return;
  const int32_t side = defender->GetSide();
  if (side == 0 || side == 1) ReportStageEventX(1 - side);
}

void kxStageGimmick::NotifyHitApplied(const kxDamageInfo& hit, kxPlayer* defender) {
  const kxStageObjectManager* manager = kxStageObjectManager::Get();
  if (hit.sourceKind != kHitSourceKind) return;
  for (int32_t slot = 0; manager != nullptr && slot < kxStageObjectManager::kSlotCount; ++slot)
    if (const kxStageObjectList* list = manager->GetObject(slot))
      for (kxStageGimmick* gimmick : list->gimmicks)
        if (static_cast<int32_t>(gimmick->GetId()) == hit.senderObjectId) {
          gimmick->OnHitApplied(hit, defender);
          return;
        }
  // A gimmick kept only by the character manager (a part another gimmick
  // made, such as a frog group) by its object id.
  const kxCharacterManager* characters = kxGame::Get().owned.characterManager;
  if (characters == nullptr || hit.senderObjectId <= 0) return;
  if (auto* gimmick = dynamic_cast<kxStageGimmick*>(characters->Find(static_cast<uint32_t>(hit.senderObjectId))))
    gimmick->OnHitApplied(hit, defender);
}

void kxStageGimmick::ChangeState(kxStateManager& states, const char* name, int32_t immediate) {
  if (immediate == 1)
    states.ChangeState(name);
  else
    states.RequestState(name);
}

bool kxStageGimmick::MayAct() { return IsPresentationAllowed() && finished == 0; }

bool kxStageGimmick::MayActOutsideLock() {
  if (kxBattleDirectionManager::IsDirectionKind(18, -1)) return false;
  return MayAct();
}

void kxStageGimmick::OnEvent(const kxEventRecord* event) {
  static const uint32_t kTrigger = kxEventNameHash("GimmickTrigger");
  static const uint32_t kTriggerDebug = kxEventNameHash("GimmickTriggerDbg");
  static const uint32_t kTimeSkipped = kxEventNameHash("BeginTimeSkipped");
  const int32_t argument = event->argCount > 0 ? static_cast<int32_t>(event->args[0].value) : -1;
  if (event->nameHash == kTrigger) {
    Trigger(argument);
  } else if (event->nameHash == kTriggerDebug) {
    TriggerDebug(argument);
  } else if (event->nameHash == kTimeSkipped) {
    if (kxStageGimmickManager::IsDirectionActive() != 0) kxStageGimmickManager::EndDirection();
  }
}

void kxStageGimmick::Trigger(int32_t side) {
  if (IsIdle(side, 1) == 0) return;
  const kxPlayer* fighter = kxGame::GetDuelPlayer(side);
  if (fighter == nullptr || IsInTriggerRange(fighter) == 0) return;
  triggered = 1;
  triggerSide = side;
}

void kxStageGimmick::TriggerDebug(int32_t argument) {
  if (IsIdle(argument, 0) == 0) return;
  triggered = 1;
  triggerSide = -1;
}

void kxStageGimmick::ProcessTrigger() {
  if (triggered == 0 || !IsTriggerAllowed()) return;
  if (kxPlayer* fighter = kxGame::GetDuelPlayer(triggerSide)) {
    if (kxCmnScreenManager* screens = GetGameScreenManager())
      if (kxCmnCameraTable* cameras = screens->GetCameraTable(0))
        cameras->Shake(zokxVector3(0.0f, 0.0f, kShakeHeight), kShakeDuration, kShakeDecay, 0);
    kxEffectRequest request;
    request.SetCoord("trall");
    request.follow = 1;
    request.SetScale(zokxVector3(kTriggerEffectScale, kTriggerEffectScale, kTriggerEffectScale));
    fighter->GetEffects()->Play(kTriggerEffectId, "trall", request);
  }
  Boot();
  const int32_t side = triggerSide == 0 || triggerSide == 1 ? triggerSide : 0;
  const int32_t opponent = 1 - side;
  ReportStageEventW(opponent);
  if (kxDuelManager* duel = Duel()) {
    duel->GetJudge().NotifyScm("SCM_GIMMICK", false);
    uint16_t& counter = duel->GetSideCounters(opponent)[kTriggerCounter];
    if (counter < 0xFFFFu) ++counter;
  }
  triggered = 0;
  triggerSide = -1;
}

void kxStageGimmick::ShowNotice() {
  kxUiSoundEffectParam param;
  param.position[0] = kNoticeX;
  param.position[1] = kNoticeY;
  param.screen = 1;
  lettering = kxUiSoundEffectManager::Spawn(kNoticeLettering, param);
  kxStageGimmickSound::PlayDirectionSound();
}

void kxStageGimmick::HideNotice() {
  if (lettering != nullptr) kxUiSoundEffectManager::Remove(lettering);
  lettering = nullptr;
}

void kxStageGimmick::StopGimmickAudio() {
  kxStageGimmickSound::StopAllVoices();
  kxStageGimmickSound::StopAllSe();
}

bool kxStageGimmick::IsBattleInPlay() {
  const bool quiet = !kxBattleDirectionManager::IsDirecting(-1) ||
                     kxBattleDirectionManager::IsDirectionKind(kxStageGimmickManager::kDirectionKind, -1);
  return quiet && IsRoundOpen();
}

bool kxStageGimmick::IsTriggerAllowed() {
  const kxDuelManager* duel = Duel();
  return duel != nullptr && duel->GetDuelParam().stageGimmicks != 0 && !kxBattleDirectionManager::IsDirecting(-1) &&
         IsRoundOpen();
}

bool kxStageGimmick::IsPresentationAllowed() {
  const kxPlayer* a = kxGame::GetDuelPlayer(0);
  const kxPlayer* b = kxGame::GetDuelPlayer(1);
  const bool both = a != nullptr && b != nullptr;
  for (int32_t kind : kQuietKinds) {
    if (!kxBattleDirectionManager::IsDirectionKind(kind, -1)) continue;
    bool spared = false;
    if (kind == 2)
      spared = both && a->GetActionManager().GetCurrentId() != kActionKind2Blocks &&
               b->GetActionManager().GetCurrentId() != kActionKind2Blocks;
    if (kind == 13) spared = both && a->cinematicFlag == 0 && b->cinematicFlag == 0;
    if (!spared) {
      StopGimmickAudio();
      return false;
    }
  }
  // A fighter of id 43 in its JEV mode (2) keeps the gimmicks still.
  for (const kxPlayer* fighter : {a, b}) {
    const auto* wek = IsKindOf<const kxPlayer_6_WEK>(fighter);
    if (wek != nullptr && wek->GetCharaId() == kWekCharaId && wek->standMode == kWekQuietMode) return false;
  }
  return true;
}

bool kxStageGimmick::IsGimmickPresentationAllowed() {
  return IsPresentationAllowed() && !kxBattleDirectionManager::IsDirectionKind(3, -1);
}

int32_t kxStageGimmick::FillDamageInfo(kxDamageInfo* hit) const {
  const kxDuelManager* duel = Duel();
  const kxStageInfoManager* stages = kxGame::Get().owned.stageInfoManager;
  const kxStageGimmickDamageParam* table = stages != nullptr ? stages->GetGimmickDamageParam() : nullptr;
  if (hit == nullptr || duel == nullptr || table == nullptr) return 0;
  const kxStageGimmickDamageParam::Entry* row = table->Find(static_cast<uint32_t>(duel->GetDuelParam().GetStageId()));
  if (row == nullptr) return 0;
  const int16_t damageId = row->damageName[0] != 0 ? GetDamageParamIndex(row->damageName) : -1;
  hit->attackerObjectId = -1;
  hit->sourceKind = kHitSourceKind;
  hit->senderObjectId = static_cast<int32_t>(GetId());
  hit->damageId = damageId;
  hit->damage = row->damage;
  hit->reactionRateXY = row->rate1;
  hit->reactionRateZ = row->rate2;
  hit->damageLookId = row->reactValue;
  hit->guardDamage = static_cast<float>(row->hitValue);
  kxFlagSet128 bits;
  std::memcpy(bits.bytes, row->attributes, sizeof bits.bytes);
  kxFlagSet128::Or(hit->attributes, bits, &hit->attributes);
  hit->hitStopFrames = kHitStopFrames;
  kxDamageSpec spec;
  spec.damageId = damageId;
  spec.damageLookId = static_cast<int16_t>(row->reactValue);
  spec.reactionRateXY = row->rate1;
  spec.reactionRateZ = row->rate2;
  if (row->healthId != 0) {
    float args[5];
    for (int32_t i = 0; i < 5; ++i) args[i] = static_cast<float>(row->healthArgs[i]);
    spec.healthRequests[0].Fill(row->healthId, args);
  }
  hit->spec = spec;
  return 1;
}

void kxStageGimmick::DisableFightersControl() {
  kxPlayer* a = kxGame::GetDuelPlayer(0);
  kxPlayer* b = kxGame::GetDuelPlayer(1);
  if (a == nullptr || b == nullptr) return;
  a->PostDisableCtrl(0);
  b->PostDisableCtrl(0);
}

void kxStageGimmick::EnableFightersControl() {
  kxPlayer* a = kxGame::GetDuelPlayer(0);
  kxPlayer* b = kxGame::GetDuelPlayer(1);
  if (a == nullptr || b == nullptr) return;
  a->PostEnableCtrl(0);
  b->PostEnableCtrl(0);
}

void kxStageGimmick::NotifyCutInBegin() {
  for (int32_t side = 0; side < 2; ++side)
    if (kxPlayer* fighter = kxGame::GetDuelPlayer(side)) fighter->NotifyGimmickCutInBegin();
}

void kxStageGimmick::NotifyCutInEnd() {
  for (int32_t side = 0; side < 2; ++side)
    if (kxPlayer* fighter = kxGame::GetDuelPlayer(side)) fighter->NotifyGimmickCutInEnd();
}

void kxStageGimmick::HideFighters() {
  for (int32_t side = 0; side < 2; ++side)
    if (kxPlayer* fighter = kxGame::GetDuelPlayer(side)) fighter->Disappear();
}

void kxStageGimmick::ShowFighters() {
  for (int32_t side = 0; side < 2; ++side)
    if (kxPlayer* fighter = kxGame::GetDuelPlayer(side)) fighter->Appear();
}

void kxStageGimmick::SetComponentEnabled(Component* component, int32_t on) {
  if (component == nullptr) return;
  if (on == 1)
    component->Enable();
  else
    component->Disable();
}

void kxStageGimmick::DeleteComponent(Component*& component) {
  if (component == nullptr) return;
  component->Unregister();
  kxDelete(component);
  component = nullptr;
}

zokxModel* kxStageGimmick::FindModelInAnm(const zokxAnm* anm, const char* suffix, int32_t byInstance) {
  if (anm == nullptr || suffix == nullptr || suffix[0] == 0) return nullptr;
  zokxVector<zokxClump*> clumps;
  anm->FindClumps(nullptr, &clumps, false);
  for (const zokxClump* clump : clumps)
    if (zokxModel* model = FindClumpModel(clump, suffix, byInstance)) return model;
  return nullptr;
}

zokxModel* kxStageGimmick::FindClumpModel(const zokxClump* clump, const char* suffix, int32_t byInstance) {
  if (clump == nullptr || suffix == nullptr || suffix[0] == 0) return nullptr;
  for (uint32_t g = 0; g < clump->groupCount; ++g) {
    const zokxClump::Group& group = clump->groups[g];
    for (uint32_t i = 0; i < group.count; ++i) {
      zokxModel* model = group.models[i];
      if (model == nullptr) continue;
      const zokxChunkMapEntry* entry =
          byInstance != 0 && model->boundEntry != nullptr ? model->boundEntry : model->entry;
      if (entry != nullptr && EndsWith(entry->GetName(), suffix)) return model;
    }
  }
  return nullptr;
}

zokxAnm* kxStageGimmick::FindStageAnm(const char* name) {
  const kxStageObjectManager* manager = kxStageObjectManager::Get();
  const kxStageObjectList* list = manager != nullptr ? manager->GetObject(0) : nullptr;
  const kxStageAnm* anm = list != nullptr && name != nullptr ? list->FindAnm(name) : nullptr;
  return anm != nullptr && anm->anm != nullptr ? anm->anm->player : nullptr;
}

zokxClump* kxStageGimmick::FindStageClump(const char* name) {
  const kxStageObjectManager* manager = kxStageObjectManager::Get();
  const kxStageObjectList* list = manager != nullptr ? manager->GetObject(0) : nullptr;
  kxStageClump* holder = list != nullptr && name != nullptr ? list->FindClump(name) : nullptr;
  if (holder == nullptr || holder->clump == nullptr) return nullptr;
  holder->clump->matrixSet = 0;
  return holder->clump->clump;
}

int32_t kxStageGimmick::IsWithinFloorRange(const kxPlayer* fighter, const zokxVector3& centre, float range) {
  if (fighter == nullptr) return 0;
  zokxVector3 p;
  fighter->GetPosition(&p);
  const float dx = p.x - centre.x, dy = p.y - centre.y;
  return dx * dx + dy * dy < range * range ? 1 : 0;
}

int32_t kxStageGimmick::TicksToFrames(int32_t ticks) {
  return static_cast<int32_t>(static_cast<int64_t>(ticks) * zokxAnmFrameRate() / 30);
}

bool kxStageGimmick::IsAlongView(const zokxVector3& direction) {
  kxCmnScreenManager* screens = GetGameScreenManager();
  const kxCmnCameraTable* cameras = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
  const zokxCamera* camera = cameras != nullptr ? cameras->GetCurrent() : nullptr;
  if (camera == nullptr) return false;
  zokxVector3 view;
  camera->GetViewDirection(view);
  // The reversed view against the hit: within 30 degrees of the view.
  const float dot = -view.x * direction.x - view.y * direction.y - view.z * direction.z;
  return dot < kAlongViewCosine;
}

bool kxStageGimmick::GetViewPosition(zokxVector3* out) {
  kxCmnScreenManager* screens = GetGameScreenManager();
  const kxCmnCameraTable* cameras = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
  const zokxCamera* camera = cameras != nullptr ? cameras->GetCurrent() : nullptr;
  if (camera == nullptr || out == nullptr) return false;
  *out = camera->eye;
  return true;
}

void kxStageGimmick::StartSlowMotion() {
  if (kxDuelManager* duel = Duel()) duel->GetTimerManager().SetSlowMotion(kSlowMotionRate, kSlowMotionFrames);
}

void kxStageGimmick::PlayEffectAt(int32_t effectId, const zokxVector3& position) {
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  if (effects == nullptr) return;
  zokxEffectRequest request;
  request.kind = kEffectRequestKind;
  request.effectId = effectId;
  request.flags = zokxEffectRequest::kPosition;
  request.position = &position;
  effects->Play(request);
}

zokxVector3 kxStageGimmick::ReadSpecNode(const char* file, const char* name) {
  zokxVector3 position(0.0f, 0.0f, 0.0f);
  kxAdvBaseCoord coord;
  coord.Load(file, name);
  if (coord.HasNode()) coord.GetPosition(position);
  return position;
}

kxUiObject* kxStageGimmick::ShowBanner(int32_t index) {
  if (index < 0 || index >= bannerCount_) return nullptr;
  kxUiObject* banner = kxUiStageGimmickDisplay::ShowStageGimmickPart(index, 0);
  if (banner == nullptr) return nullptr;
  if (IsGimmickPresentationAllowed()) {
    banner->SetAlpha(1.0f);
    kxStageGimmickSound::PlaySe(kBannerSound);
  } else {
    banner->SetAlpha(0.0f);
  }
  return banner;
}

void kxStageGimmick::HideBanners() {
  for (int32_t i = 0; i < bannerCount_; ++i)
    if (kxUiObject* banner = kxUiStageGimmickDisplay::ShowStageGimmickPart(i, 0)) banner->SetAlpha(0.0f);
}
