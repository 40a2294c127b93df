#include "battle/player/kxgameobjattachdraw.h"

#include <cstring>

#include "animation/zokxchunkanm.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxobjectnames.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxanmface.h"
#include "cmn/kxgame.h"
#include "model/zokxchunkclump.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "std/zokxstring.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

constexpr int32_t kUnitsPerSecond = 3000;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// The words a head model's name holds; a head-only part hides the others.
const char* const kHeadWords[] = {" face", " eye",     " teeth",    " tongue", " hat",
                                  " hair", " glasses", " ear deco", " tbc01"};

void CopyText(char* out, const char* text) {
  out[0] = '\0';
  if (text == nullptr) return;
  std::strncpy(out, text, kxGameObjAttachDesc::kNameSize - 1);
  out[kxGameObjAttachDesc::kNameSize - 1] = '\0';
}

using kxObjectNames::ChunkName;
using kxObjectNames::EndsWith;
using kxObjectNames::InstanceName;

bool IsHeadModel(const char* name) {
  for (const char* word : kHeadWords)
    if (std::strstr(name, word) != nullptr) return true;
  return false;
}

int32_t UnitsPerFrame() { return kUnitsPerSecond / static_cast<int32_t>(zokxAnmFrameRate()); }

}  // namespace

// ---- description ----

void kxGameObjAttachDesc::Reset() { *this = kxGameObjAttachDesc(); }

void kxGameObjAttachDesc::SetLinkName(const char* text) { CopyText(linkName, text); }
void kxGameObjAttachDesc::SetFilePath(const char* text) { CopyText(filePath, text); }
void kxGameObjAttachDesc::SetAnmName(const char* text) { CopyText(anmName, text); }

void kxGameObjAttachDesc::SetPartLook() {
  for (float* colour : {edgeColour, tint}) {
    colour[0] = colour[1] = colour[2] = 1.0f;
    colour[3] = 0.0f;
  }
  edgeWidth = 0.2f;
  tintWeight = 1.0f;
}

// ---- part ----

kxGameObjAttachDraw::kxGameObjAttachDraw(zokxChunkAnm* anmChunk, zokxClump* ownerClump, const char* linkName,
                                         kxGameObjAttachDesc* desc, kxGameObjDraw* owner, const char* replaceFrom,
                                         const char* replaceTo, zokxChunkAnm* faceAnmChunk, int32_t ownerSide)
    : side(ownerSide), ownerClump_(ownerClump), desc_(desc), owner_(owner) {
  (void)linkName;  // the description's own link name is the one kept
  Load(anmChunk, replaceFrom, replaceTo, faceAnmChunk);
}

kxGameObjAttachDraw::~kxGameObjAttachDraw() { Release(); }

void kxGameObjAttachDraw::Load(zokxChunkAnm* anmChunk, const char* replaceFrom, const char* replaceTo,
                               zokxChunkAnm* faceAnmChunk) {
  if (anmChunk == nullptr) return;
  const char* link = desc_ != nullptr ? desc_->linkName : "";
  if (ownerClump_ != nullptr && link[0] != '\0')
    linkCoord_ =
        static_cast<zokxTransformNode*>(ownerClump_->FindObject(&zokxChunkTypeCoord, zokxChunkKey::Make(link)));

  // The part's own instance of the owner's body clump.
  const char* bodyName = ownerClump_ != nullptr ? ChunkName(ownerClump_) : "";
  const zokxString bodyPath = zokxString("data/spc/") + bodyName + ".tgbin";
  zokxTgbinDocument* bodyDoc = bodyName[0] != '\0' ? zokxTgbinDocManager::Get().GetDocument(bodyPath.c_str()) : nullptr;
  if (bodyDoc != nullptr) {
    auto* chunk = static_cast<zokxChunkClump*>(bodyDoc->FindChunk(&zokxChunkTypeClump, bodyName));
    if (chunk != nullptr) {
      PushHeap();
      clump_ = ZOKX_NEW zokxClump(chunk, nullptr, 1, 0);
      PopHeap();
    }
  }
  if (clump_ != nullptr) {
    if (replaceFrom != nullptr && replaceTo != nullptr) clump_->SetNameReplacement(replaceFrom, replaceTo);
    anm_.SetTargetClump(clump_);
  }

  // The face file binds with the suffix "_f", else the body file itself.
  const zokxString root = zokxString(link, strnlen(link, 6)) + "t0 trall";
  const zokxString facePath = zokxString("data/spc/") + bodyName + "_f.tgbin";
  if (!anm_.SetupFromPath(facePath.c_str(), bodyName, root.c_str(), "_f"))
    anm_.SetupFromPath(bodyPath.c_str(), bodyName, root.c_str(), nullptr);

  // A colour variant of the body.
  if (replaceFrom != nullptr && replaceTo != nullptr && replaceFrom[0] != '\0' && replaceTo[0] != '\0') {
    const zokxString variantName = zokxString(replaceTo) + "bod1";
    const zokxString variantPath = zokxString("data/spc/") + variantName + ".tgbin";
    zokxTgbinDocument* variantDoc = zokxTgbinDocManager::Get().GetDocument(variantPath.c_str());
    anm_.SetSecondClump(replaceFrom, replaceTo, variantName.c_str(), variantDoc);
    if (faceAnmChunk != nullptr) {
      PushHeap();
      face_ = ZOKX_NEW kxAnmFace();
      PopHeap();
      face_->SetTarget(&anm_);
      face_->LoadFaceClump(&anm_, variantName.c_str(), variantDoc);
      face_->Play(faceAnmChunk);
      hasFace = 1;
    }
  }
  anm_.Play(anmChunk);
  loaded = 1;
}

void kxGameObjAttachDraw::Release() {
  if (anm_.IsBound()) anm_.Release();
  anm_.SetTargetClump(nullptr);
  PushHeap();
  if (face_ != nullptr) face_->Release();
  zokxDestroy(face_);
  face_ = nullptr;
  zokxDestroy(clump_);
  clump_ = nullptr;
  PopHeap();
  hasFace = 0;
  loaded = 0;
}

void kxGameObjAttachDraw::Show() {
  visible = shown = 1;
  if (owner_ == nullptr || !anm_.IsBound()) return;
  anm_.SetMode(owner_->GetFlip() != 0 ? 1 : 0);
  const char* link = desc_ != nullptr ? desc_->linkName : "";
  if (link[0] != '\0')
    linkCoord_ = static_cast<zokxTransformNode*>(
        owner_->GetMainPlayer().FindObjectByKey(&zokxChunkTypeCoord, zokxChunkKey::Make(link), true));
  if (desc_ != nullptr && desc_->linkMode == kxGameObjAttachDesc::kFollowTrall)
    linkCoord_ = owner_->FindCoord("trall", owner_->GetFlip() != 0 ? 1 : 0);
}

void kxGameObjAttachDraw::Hide() { visible = shown = 0; }

void kxGameObjAttachDraw::StepPlayers(int32_t units) {
  anm_.Update();
  anm_.Step(units);
  if (desc_ != nullptr && desc_->restartOnEnd != 0 && anm_.IsEnd()) {
    anm_.frame = 0;
    anm_.frameValue = 0.0f;
  }
  anm_.Apply();
  if (hasFace != 0 && faceFollow != 0 && face_ != nullptr && face_->IsBound()) {
    face_->Update();
    face_->Step(units);
    face_->Apply();
  }
}

void kxGameObjAttachDraw::Update() {
  if (shown == 0 || loaded == 0) return;
  if (kxGame::IsDrawRate60()) {
    if (rearm != 0) {
      deferredFrames = 0;
      rearm = 0;
      skipCount = 1;
    } else if (skipCount > 0) {
      ++deferredFrames;
      --skipCount;
      return;
    } else if (deferredFrames > 0 && anm_.IsBound()) {
      const int32_t n = deferredFrames;
      deferredFrames = 0;
      StepPlayers(n * UnitsPerFrame());
    }
  }

  const int32_t mode = desc_ != nullptr ? desc_->linkMode : kxGameObjAttachDesc::kFollowPosition;
  if (mode != kxGameObjAttachDesc::kNoFollow) {
    zokxMatrix44 m;
    if (mode == kxGameObjAttachDesc::kFollowPosition) {
      if (linkCoord_ != nullptr) m.SetTranslation(linkCoord_->GetWorldMatrix().GetTranslation());
    } else if (linkCoord_ != nullptr) {
      linkCoord_->UpdateWorldChain();
      zokxMatrix44::Multiply(linkCoord_->GetWorldMatrix(), m, local_);
    }
    SetRootTransform(m);
    // The part fades with the coordinate it hangs from.
    const float alpha = linkCoord_ != nullptr ? linkCoord_->value : 1.0f;
    anm_.SetVisibility(alpha);
    if (face_ != nullptr && face_->IsBound()) face_->SetVisibility(alpha);
  }

  if (!anm_.IsBound() || owner_ == nullptr || owner_->GetSpeed() <= 0.0f) return;
  anm_.speed = owner_->GetSpeed();
  StepPlayers(UnitsPerFrame());
  if (desc_ != nullptr && desc_->headOnly != 0) HideBodyModels();
}

void kxGameObjAttachDraw::HideBodyModels() {
  zokxVector<zokxClump*> clumps;
  const uint32_t n = anm_.FindClumps(nullptr, &clumps, true);
  for (uint32_t i = 0; i < n; ++i) {
    if (clumps[i] == nullptr) continue;
    clumps[i]->ForEachModel([](zokxModel* model) {
      if (!IsHeadModel(InstanceName(model))) model->flags |= zokxModel::kHidden;
    });
  }
}

void kxGameObjAttachDraw::StepDynamics() {
  if (!anm_.IsBound()) return;
  zokxVector<zokxClump*> clumps;
  const uint32_t n = anm_.FindClumps("*", &clumps, true);
  for (uint32_t i = 0; i < n; ++i)
    if (clumps[i] != nullptr) clumps[i]->UpdateDynamics(static_cast<uint32_t>(UnitsPerFrame()));
}

bool kxGameObjAttachDraw::IsDrawn() const {
  return visible != 0 && loaded != 0 && anm_.IsBound() && anm_.visibility != 0.0f;
}

void kxGameObjAttachDraw::Draw() {
  if (IsDrawn()) anm_.Draw();
}

void kxGameObjAttachDraw::FinishFrame() {
  if (shown == 0 || loaded == 0 || owner_ == nullptr || owner_->GetSpeed() <= 0.0f) return;
  anm_.ApplyToClumps();
  if (hasFace != 0 && face_ != nullptr) face_->ApplyToClumps();
}

void kxGameObjAttachDraw::PlayAnm(zokxChunkAnm* chunk) {
  if (chunk == nullptr) return;
  anm_.Play(chunk);
  if (owner_ != nullptr) SetPattern(owner_->pattern);
}

void kxGameObjAttachDraw::PlayFaceRow(int32_t animationId) {
  faceRow = animationId;
  if (face_ == nullptr || owner_ == nullptr) return;
  if (zokxChunkAnm* chunk = owner_->GetAnm(animationId, 0)) face_->Play(chunk);
  face_->SetTarget(&anm_);
}

void kxGameObjAttachDraw::StopAnm() {
  if (anm_.IsBound()) anm_.Release();
}

void kxGameObjAttachDraw::ResetAnm() {
  anm_.frame = 0;
  anm_.frameValue = 0.0f;
}

void kxGameObjAttachDraw::SetTime(int32_t t) {
  anm_.frame = t;
  anm_.frameValue = static_cast<float>(t);
  if (hasFace != 0 && face_ != nullptr) {
    face_->frame = t;
    face_->frameValue = static_cast<float>(t);
  }
}

void kxGameObjAttachDraw::SetRootTransform(const zokxMatrix44& matrix) {
  anm_.SetRootTransform(matrix);
  if (hasFace != 0 && face_ != nullptr) face_->SetRootTransform(matrix);
}

void kxGameObjAttachDraw::SetModelFloat(float value) {
  anm_.SetModelFloat(value);
  if (face_ != nullptr && face_->IsBound()) face_->SetModelFloat(value);
  if (clump_ != nullptr) clump_->SetModelFloat(value);
}

void kxGameObjAttachDraw::SetModelInt(int32_t value) {
  anm_.SetModelInt(value);
  if (face_ != nullptr && face_->IsBound()) face_->SetModelInt(value);
  if (clump_ != nullptr) clump_->SetModelInt(value);
}

void kxGameObjAttachDraw::SetClumpParams(int32_t drawParam, int32_t doubleBuffer) {
  anm_.SetShadowAndBlur(static_cast<uint32_t>(drawParam), static_cast<uint32_t>(doubleBuffer));
  if (face_ != nullptr && face_->IsBound())
    face_->SetShadowAndBlur(static_cast<uint32_t>(drawParam), static_cast<uint32_t>(doubleBuffer));
  if (clump_ == nullptr) return;
  clump_->shadowSwitch = static_cast<uint32_t>(drawParam);
  clump_->flags =
      (doubleBuffer & 1) != 0 ? (clump_->flags | zokxClump::kMotionBlur) : (clump_->flags & ~zokxClump::kMotionBlur);
}

uint8_t kxGameObjAttachDraw::PatternFor(int32_t index) const {
  uint8_t value = static_cast<uint8_t>(index);
  if (useEnemyPattern != 1) return value;
  kxPlayer* self = kxGame::GetDuelPlayer2(side);
  kxPlayer* enemy = self != nullptr ? self->GetEnemy() : nullptr;
  kxPlayer* stand = enemy != nullptr ? enemy->GetStand() : nullptr;
  if (stand != nullptr && stand->GetModel() != nullptr) value = stand->GetModel()->pattern;
  return value;
}

void kxGameObjAttachDraw::SetPattern(int32_t index) {
  const uint8_t value = PatternFor(index);
  anm_.SetPattern(value);
  if (face_ != nullptr && face_->IsBound()) face_->SetPattern(value);
  if (clump_ != nullptr) clump_->SetModelPattern(value);
}

void kxGameObjAttachDraw::SetMirrorMode(int32_t mode) {
  if (desc_ == nullptr || desc_->followMirror == 0) return;
  anm_.SetMode(mode);
  if (desc_->linkName[0] != '\0' && owner_ != nullptr && anm_.IsBound())
    linkCoord_ = static_cast<zokxTransformNode*>(
        owner_->GetMainPlayer().FindObjectByKey(&zokxChunkTypeCoord, zokxChunkKey::Make(desc_->linkName), true));
}

bool kxGameObjAttachDraw::SetModelHidden(const char* model, const char* clumpName, bool hidden) {
  if (model == nullptr || model[0] == '\0' || !anm_.IsBound()) return false;
  auto apply = [model, hidden](zokxModel* m) {
    if (!EndsWith(InstanceName(m), model)) return;
    m->flags = hidden ? (m->flags | zokxModel::kHidden) : (m->flags & ~zokxModel::kHidden);
  };
  zokxVector<zokxClump*> clumps;
  const uint32_t n = anm_.FindClumps(clumpName, &clumps, true);
  for (uint32_t i = 0; i < n; ++i)
    if (clumps[i] != nullptr) clumps[i]->ForEachModel(apply);
  if (clump_ != nullptr) clump_->ForEachModel(apply);
  return true;
}

bool kxGameObjAttachDraw::HideModel(const char* model, const char* clumpName) {
  return SetModelHidden(model, clumpName, true);
}

bool kxGameObjAttachDraw::ShowModel(const char* model, const char* clumpName) {
  return SetModelHidden(model, clumpName, false);
}

void kxGameObjAttachDraw::ArmFrameSplit() {
  if (kxGame::IsDrawRate60() && shown != 0) rearm = 1;
}

void kxGameObjAttachDraw::SetLocalTransform(const zokxVector3& offset, const zokxVector3& rotation,
                                            const zokxVector3& scale) {
  zokxMatrix44 t, r, s, tr;
  zokxMatrix44::Translation(t, offset);
  zokxMatrix44::RotationZYX(r, rotation.z * kDegToRad, rotation.y * kDegToRad, rotation.x * kDegToRad);
  zokxMatrix44::Scaling(scale, s);
  zokxMatrix44::Multiply(t, tr, r);
  zokxMatrix44::Multiply(tr, local_, s);
}
