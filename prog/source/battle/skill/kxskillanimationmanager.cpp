#include "battle/skill/kxskillanimationmanager.h"

#include <cfloat>
#include <string>

#include "animation/zokxchunkanm.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/skill/actor/kxskillactornone.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskilldefinition.h"
#include "battle/skill/kxskilldraw.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "database/kxplayerparam.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxeffect.h"
#include "effects/zokxeffectmanager.h"
#include "effects/zokxparticlerootmanager.h"
#include "effects/zokxshaderconstants.h"
#include "kxcmncameraoperator.h"
#include "math/zokxcdspringctrl.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkclump.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "cmn/cmnanmutil.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "renderbridge/zorxmatrixstack.h"
#include "sound/kxsndsys.h"
#include "system/stage/kxstageobjectmanager.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "zokxhash.h"

namespace {

constexpr float kDegreesToRadians = 3.1415927f * 0.0055555557f;
constexpr int32_t kUnitsPerSecond = 3000;

zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
zokxVector3 Scale(const zokxVector3& a, float s) { return zokxVector3(a.x * s, a.y * s, a.z * s); }

zokxVector3 Normalised(zokxVector3 v) {
  if (v.LengthSquared() > 0.0f) v.Normalize();
  return v;
}

// The first live animation of an effect (the one whose end it reports).
zokxAnmBase* EffectAnm(zokxEffect* effect) {
  return effect != nullptr && effect->GetAnmCount() > 0 ? effect->GetAnm(0) : nullptr;
}

// The eye of screen 0's current camera; false without one.
bool CameraEye(zokxVector3* out) {
  kxCmnScreenManager* screens = GetGameScreenManager();
  kxCmnCameraTable* table = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
  const kxCmnCamera* camera = table != nullptr ? table->GetCurrent() : nullptr;
  if (camera == nullptr) return false;
  *out = camera->eye;
  return true;
}

// Whether the camera is too near the skill for its effects to show: inside
// the action's box when it has one, else nearer than 100 units.
bool CameraTooNear(const kxGameObjectSkill& skill, const kxSkillActionDef& action, const zokxVector3& eye) {
  const zokxVector3& p = skill.GetPositionRef();
  if (action.boundingVolumeUse == 0) {
    const zokxVector3 d(eye.x - p.x, eye.y - p.y, eye.z - p.z);
    return d.LengthSquared() <
           kxSkillAnimationManager::kNearCameraDistance * kxSkillAnimationManager::kNearCameraDistance;
  }
  const zokxVector3 axes[3] = {Normalised(skill.orientation.GetAxisX()), Normalised(skill.orientation.GetAxisY()),
                               Normalised(skill.orientation.GetAxisZ())};
  const float offsets[3] = {action.boundingVolumeOffset.x, action.boundingVolumeOffset.y,
                            action.boundingVolumeOffset.z};
  const float halves[3] = {action.boundingVolumeSize.x, action.boundingVolumeSize.y, action.boundingVolumeSize.z};
  zokxVector3 centre = p;
  for (int32_t i = 0; i < 3; ++i) centre = Add(centre, Scale(axes[i], offsets[i]));
  const zokxVector3 d(eye.x - centre.x, eye.y - centre.y, eye.z - centre.z);
  for (int32_t i = 0; i < 3; ++i) {
    const float along = d.x * axes[i].x + d.y * axes[i].y + d.z * axes[i].z;
    if (along > halves[i] || along < -halves[i]) return false;
  }
  return true;
}

}  // namespace

kxSkillAnimationManager::~kxSkillAnimationManager() {
  StopAddedEffects();
  RemoveLetterings();
  DeleteModel();
}

void kxSkillAnimationManager::Reset() {
  model_ = nullptr;
  modelPattern = 0;
}

// ---- the model's animation

void kxSkillAnimationManager::LoadActionAnimation(const kxGameObjectSkill& skill, const kxSkillActionDef& action,
                                                  const kxSkillDefinition* definition) {
  if (action.animationInherit != 0 || definition == nullptr) return;
  int32_t index = 0;
  if (skill.animationVariant == 1)
    index = action.mirrorAnimationIndex;
  else if (skill.animationVariant == 2)
    index = action.charaSpecificAnimationIndex;
  if (index < 0 || static_cast<uint32_t>(index) >= action.animationCount ||
      static_cast<size_t>(index) >= action.animations.size())
    return;
  zokxChunkAnm* chunk = definition->FindAnm(action.animations[static_cast<size_t>(index)].chunk.text);
  // A chunk no loaded file holds leaves the model as it was.
  if (chunk == nullptr) return;
  SetModelAnimation(chunk, action.useStageTexture, 1);
  if (model_ == nullptr) return;
  ClearCostumeClumps();
  if (action.costumeEnable == 0) return;
  const kxPlayer* fighter = kxGame::GetDuelPlayer(skill.side);
  if (fighter == nullptr || fighter->GetCostume() == 0) return;
  const char* codeText = fighter->GetCharaCode();
  const char* baseText = GetCharaModelCode(fighter->GetCharaId(), 0);
  const std::string code = codeText != nullptr ? codeText : "";
  const std::string base = baseText != nullptr ? baseText : "";
  const std::string path = "data/spc/" + code + "bod1.tgbin";
  for (const zokxString& target : action.costumeTargets) {
    const std::string t = target.c_str();
    AttachCostumePart((base + t).c_str(), base.c_str(), code.c_str(), path.c_str(), (code + t).c_str());
  }
  // Played again so that the animation binds the added clumps.
  SetModelAnimation(chunk, action.useStageTexture, 0);
}

void kxSkillAnimationManager::SetModelAnimation(zokxChunkAnm* anm, int32_t useStageTexture, int32_t mode) {
  if (anm == nullptr) return;
  if (model_ != nullptr)
    model_->PlayFrom(anm, mode);
  else
    model_ = kxSkillDraw::Create(anm);
  if (model_ == nullptr) return;
  int32_t pattern = modelPattern;
  if (useStageTexture != 0)
    if (const kxStageObjectManager* stages = kxStageObjectManager::Get()) pattern = stages->GetStageIndex();
  model_->SetPattern(pattern);
}

int32_t kxSkillAnimationManager::AttachCostumePart(const char* anmName, const char* replaceFrom, const char* replaceTo,
                                                   const char* path, const char* clumpName) {
  if (model_ == nullptr || path == nullptr || clumpName == nullptr) return -1;
  const zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(path);
  if (document == nullptr) return -1;
  auto* chunk = static_cast<zokxChunkClump*>(document->FindChunk(&zokxChunkTypeClump, clumpName));
  if (chunk == nullptr) return -1;
  zokxClump* clump = ZOKX_NEW zokxClump(chunk, nullptr, 0, 0);
  if (clump == nullptr) return -1;
  const intptr_t answer = model_->AddClump(anmName, replaceFrom, replaceTo, clump);
  if (answer == -1) {
    zokxDestroy(clump);
    return -1;
  }
  costumeClumps_.push_back(clump);
  return static_cast<int32_t>(answer);
}

void kxSkillAnimationManager::Update(const kxGameObjectSkill& skill, int32_t step) {
  if (model_ == nullptr) return;
  const kxSkillActionDef* action = skill.GetActionDef(-1);
  if (model_->IsEnd() && action != nullptr && action->animationLoop != 0) SetAnimationTime(0);
  // The object's angles: pitch first, then yaw; the roll turns about the
  // result's Y axis.
  zokxMatrix44 yawM, pitchM, r, s;
  zokxMatrix44::RotationZ(yawM, skill.yaw * kDegreesToRadians);
  zokxMatrix44::RotationX(pitchM, skill.pitch * kDegreesToRadians);
  zokxMatrix44::Multiply(yawM, r, pitchM);
  zokxMatrix44::RotationAxis(s, r.GetAxisY(), skill.roll * kDegreesToRadians);
  zokxMatrix44 w;
  zokxMatrix44::Translation(w, skill.GetPositionRef());
  zokxMatrix44::Multiply(w, w, skill.orientation);
  zokxMatrix44::Multiply(w, w, s);
  zokxMatrix44::Multiply(w, w, r);
  zokxMatrix44::ScaleLocal(w, skill.scale, w);
  model_->SetRootTransform(w);
  model_->Update();
  model_->Step(step);
  if (skill.GetSkillIdHash() == kScaledSkill) {
    if (model_->particleHandle >= 0)
      zokxParticleRootManager::GetInstance()->SetRootScale(model_->particleHandle, skill.scale);
    if (model_->effectHandle >= 0) zokxEffectManager::GetInstance()->SetScale(model_->effectHandle, &skill.scale);
  }
  model_->Apply();
  if (kxStageObjectManager* stages = kxStageObjectManager::Get()) {
    zokxVector3 start;
    stages->GetStartPosition(&start, 0);
    const uint32_t ticks = static_cast<uint32_t>(kUnitsPerSecond / kxSkillFrameRate());
    zokxVector<zokxClump*> clumps;
    const uint32_t n = model_->FindClumps(nullptr, &clumps, true);
    // The floor height is shared by every model: it changes only under the
    // engine's dynamics lock and returns to "no floor" before the lock goes.
    zokxCriticalSection& lock = zokxSpringCtrl::DynamicsLock();
    lock.Lock();
    zokxSpringCtrl::Settings().floorHeight = start.z;
    for (uint32_t i = 0; i < n; ++i)
      if (clumps[i] != nullptr) clumps[i]->UpdateDynamics(ticks);
    zokxSpringCtrl::Settings().floorHeight = -FLT_MAX;
    lock.Unlock();
  }
}

void kxSkillAnimationManager::SetAnimationTime(int32_t frame) {
  if (model_ == nullptr) return;
  const int32_t units = static_cast<int32_t>(static_cast<float>(frame) * kUnitsPerSecond / kxSkillFrameRate());
  model_->frame = units;
  model_->frameValue = static_cast<float>(units);
  model_->previousFrame = units;
}

void kxSkillAnimationManager::SetAnimationSpeed(float speed) {
  if (model_ != nullptr) model_->speed = speed;
}

bool kxSkillAnimationManager::IsAnimationFinished() const { return model_ != nullptr && model_->IsEnd(); }

void kxSkillAnimationManager::ClearCostumeClumps() {
  if (model_ != nullptr) model_->ClearClumps();
  for (zokxClump* clump : costumeClumps_) zokxDestroy(clump);
  costumeClumps_.clear();
}

void kxSkillAnimationManager::DeleteModel() {
  if (model_ == nullptr) return;
  // The player lets go of the costume clumps before they go.
  model_->Release();
  ClearCostumeClumps();
  zokxDestroy(model_);
  model_ = nullptr;
}

// ---- added effects and letterings

zokxMatrix44 kxSkillAnimationManager::CoordOrRoot(const zokxString& name) const {
  zokxMatrix44 m;
  if (!name.empty() && GetCoordMatrix(name.c_str(), &m)) return m;
  GetModelMatrix(&m);
  return m;
}

void kxSkillAnimationManager::StartAddedEffects(const kxSkillActionDef& action) {
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  for (const kxSkillAddEffect& entry : action.addEffects) {
    if (model_ != nullptr) model_->Update();
    zokxMatrix44 m = CoordOrRoot(entry.coord);
    if (entry.id == kScaledStartEffect) zokxMatrix44::ScaleLocal(m, entry.scale, m);
    zokxEffectRequest request;
    request.effectId = entry.id;
    request.flags = zokxEffectRequest::kMatrix;
    request.matrix = &m;
    AddedEffect added;
    added.handle = effects->PlayRequest(request, nullptr);
    if (added.handle >= 0) effects->SetScale(added.handle, &entry.scale);
    if (zokxEffect* effect = effects->FindEffect(added.handle)) effect->SetPattern(modelPattern);
    added.attach = entry.attach;
    added.coord = entry.coord;
    added.loop = entry.loop;
    added.scale = entry.scale;
    addedEffects_.push_back(added);
  }
}

void kxSkillAnimationManager::PlaceAddedEffects() {
  if (model_ == nullptr) return;
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  for (AddedEffect& added : addedEffects_) {
    zokxEffect* effect = effects->FindEffect(added.handle);
    if (effect == nullptr) continue;
    zokxAnmBase* anm = EffectAnm(effect);
    if (anm != nullptr && anm->IsEnd() && added.loop != 0) {
      anm->frame = 0;
      anm->frameValue = 0.0f;
    }
    if (added.attach != 0) {
      zokxMatrix44 m = CoordOrRoot(added.coord);
      zokxMatrix44::ScaleLocal(m, added.scale, m);
      effects->SetMatrix(added.handle, &m);
    }
  }
}

void kxSkillAnimationManager::StopAddedEffects() {
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  for (const AddedEffect& added : addedEffects_)
    if (added.handle >= 0) effects->StopNow(added.handle);
  addedEffects_.clear();
}

kxUiSoundEffect* kxSkillAnimationManager::SpawnLettering(const char* name, const zokxString& coord, float scale) const {
  if (model_ != nullptr) model_->Update();
  const zokxVector3 p = CoordOrRoot(coord).GetTranslation();
  kxUiSoundEffectParam param;
  param.position[0] = p.x;
  param.position[1] = p.y;
  param.position[2] = p.z;
  param.scale = scale;
  return kxUiSoundEffectManager::SpawnByName(name, param);
}

void kxSkillAnimationManager::StartLetterings(const kxSkillActionDef& action) {
  for (const kxSkillAddLettering& entry : action.addLetterings) {
    if (entry.gionId.text[0] == '\0') continue;
    kxUiSoundEffect* instance = SpawnLettering(entry.gionId.text, entry.gionCoord, entry.gionScale);
    if (instance == nullptr) continue;
    Lettering l;
    l.instance = instance;
    l.name = entry.gionId.text;
    l.attach = entry.gionAttach;
    l.coord = entry.gionCoord;
    l.loop = entry.gionLoop;
    l.scale = entry.gionScale;
    letterings_.push_back(l);
  }
}

void kxSkillAnimationManager::UpdateLetterings(const kxGameObjectSkill& skill) {
  if (model_ == nullptr || skill.visible == 0 || kxBattleDirectionManager::IsDirecting(-1)) return;
  kxUiSoundEffectManager* manager = kxUiSoundEffectManager::Get();
  for (Lettering& l : letterings_) {
    bool respawn = false;
    if (l.instance != nullptr && manager != nullptr && manager->ContainsInstance(l.instance)) {
      if (l.instance->IsFinished()) {
        manager->RemoveInstance(l.instance);
        l.instance = nullptr;
        respawn = l.loop != 0;
      } else if (l.attach != 0) {
        const zokxVector3 world = CoordOrRoot(l.coord).GetTranslation();
        zokxVector3 screen;
        if (WorldToUiScreen(&screen, &world)) l.instance->MoveTo(screen.x, screen.y);
      }
    } else {
      l.instance = nullptr;
      respawn = l.loop != 0;
    }
    if (respawn) l.instance = SpawnLettering(l.name, l.coord, l.scale);
  }
}

void kxSkillAnimationManager::RemoveLetterings() {
  kxUiSoundEffectManager* manager = kxUiSoundEffectManager::Get();
  if (manager != nullptr)
    for (const Lettering& l : letterings_)
      if (l.instance != nullptr) manager->RemoveInstance(l.instance);
  letterings_.clear();
}

// ---- visibility

void kxSkillAnimationManager::Hide() {
  if (model_ == nullptr) return;
  if (model_->particleHandle >= 0) zokxParticleRootManager::GetInstance()->SetRootHidden(model_->particleHandle, 1);
  if (model_->effectHandle >= 0) zokxEffectManager::GetInstance()->SetHidden(model_->effectHandle, true);
}

void kxSkillAnimationManager::Show(bool wasHidden) {
  if (model_ == nullptr) return;
  if (model_->particleHandle >= 0) zokxParticleRootManager::GetInstance()->SetRootHidden(model_->particleHandle, 0);
  if (model_->effectHandle < 0) return;
  if (wasHidden)
    model_->RecreateEffect();
  else
    zokxEffectManager::GetInstance()->SetHidden(model_->effectHandle, false);
}

void kxSkillAnimationManager::Suspend(bool particles, bool effect) {
  if (model_ == nullptr) return;
  if (particles && model_->particleHandle >= 0)
    zokxParticleRootManager::GetInstance()->SetRootHidden(model_->particleHandle, 1);
  if (effect && model_->effectHandle >= 0) {
    zokxEffectManager::GetInstance()->SetPaused(model_->effectHandle, true);
    zokxEffectManager::GetInstance()->SetHidden(model_->effectHandle, true);
  }
}

void kxSkillAnimationManager::Resume(bool particles, bool effect, bool wasHidden) {
  if (model_ == nullptr) return;
  if (particles && model_->particleHandle >= 0)
    zokxParticleRootManager::GetInstance()->SetRootHidden(model_->particleHandle, 0);
  if (!effect || model_->effectHandle < 0) return;
  zokxEffectManager::GetInstance()->SetPaused(model_->effectHandle, false);
  if (wasHidden)
    model_->RecreateEffect();
  else
    zokxEffectManager::GetInstance()->SetHidden(model_->effectHandle, false);
}

void kxSkillAnimationManager::KillParticles() {
  if (model_ != nullptr) model_->KillParticles();
}

void kxSkillAnimationManager::SetEffectsHidden(bool hidden) {
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  if (model_ != nullptr) {
    if (model_->particleHandle >= 0)
      zokxParticleRootManager::GetInstance()->SetRootHidden(model_->particleHandle, hidden ? 1 : 0);
    if (model_->effectHandle >= 0) effects->SetHidden(model_->effectHandle, hidden);
  }
  for (const AddedEffect& added : addedEffects_)
    if (added.handle >= 0) effects->SetHidden(added.handle, hidden);
}

void kxSkillAnimationManager::Draw(kxGameObjectSkill& skill) {
  if (skill.GetSkillRecord() == nullptr) {
    skill.RequestRemoval(0.0f);
    return;
  }
  if (skill.visible == 0) return;
  const kxSkillActionDef* action = skill.GetActionDef(-1);
  if (action != nullptr && action->drawNearbyCamera == 0) {
    zokxVector3 eye;
    const bool hide =
        kxBattleDirectionManager::IsDirectionKind(4, -1) || (CameraEye(&eye) && CameraTooNear(skill, *action, eye));
    SetEffectsHidden(hide);
    if (hide) return;
  }
  if (skill.removalRequested != 0 || model_ == nullptr) return;
  zokxDrawEnvParam env;
  env.SetVector(1.0f, 1.0f, 1.0f);
  env.fourth = 1.0f;
  env.SetValue1(1.0f);
  env.SetValue2(1.0f);
  env.SetValue3(0.0f);
  zokxDrawEnv* draw = zokxDrawEnv::GetCurrent();
  const bool pushed = draw != nullptr && draw->PushScope();
  if (pushed) draw->PushDrawParam(&env);
  zorxPushMatrix();
  zorxLoadIdentity();
  model_->Draw();
  zorxPopMatrix();
  if (pushed) draw->PopScope();
}

// ---- queries

bool kxSkillAnimationManager::GetModelMatrix(zokxMatrix44* out) const {
  if (model_ == nullptr) return false;
  if (out != nullptr) *out = model_->GetRootTransform();
  return true;
}

zokxTransformNode* kxSkillAnimationManager::FindCoord(const char* name) const {
  if (model_ == nullptr || name == nullptr || name[0] == '\0') return nullptr;
  return cmnAnmUtil::FindCoord(model_, name);
}

bool kxSkillAnimationManager::GetCoordMatrix(const char* name, zokxMatrix44* out) const {
  zokxTransformNode* node = FindCoord(name);
  if (node == nullptr) return false;
  // The coordinate's world matrix is brought up to date from its chain.
  node->UpdateWorldChain();
  if (out != nullptr) *out = node->GetWorldMatrix();
  return true;
}

bool kxSkillAnimationManager::GetCoordPosition(const char* name, zokxVector3* out) const {
  zokxTransformNode* node = FindCoord(name);
  if (node == nullptr) return false;
  node->UpdateWorldChain();
  if (out != nullptr) *out = node->GetWorldMatrix().GetTranslation();
  return true;
}

void kxSkillAnimationManager::PlayReflectEffect(const kxGameObjectSkill& skill) {
  if (model_ == nullptr) return;
  model_->Update();
  zokxMatrix44 m = model_->GetRootTransform();
  m.SetTranslation(skill.GetPositionRef());
  zokxEffectRequest request;
  request.effectId = kReflectEffect;
  request.flags = zokxEffectRequest::kMatrix;
  request.matrix = &m;
  zokxEffectManager::GetInstance()->PlayRequest(request, nullptr);
}

void kxSkillAnimationManager::PlayClashEffect(const kxGameObjectSkill& skill) {
  if (model_ == nullptr) return;
  model_->Update();
  const zokxVector3 at = Add(skill.GetPositionRef(), skill.hitCentreOffset);
  zokxMatrix44 m = model_->GetRootTransform();
  m.SetTranslation(at);
  zokxEffectRequest request;
  request.effectId = kClashEffect;
  request.flags = zokxEffectRequest::kMatrix;
  request.matrix = &m;
  zokxEffectManager::GetInstance()->PlayRequest(request, nullptr);
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PlayAt(kClashSound, at, nullptr, 500, -1);
}
