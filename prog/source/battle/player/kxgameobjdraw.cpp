#include "battle/player/kxgameobjdraw.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <string>

#include "animation/zokxchunkanm.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxobjectnames.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/param/kxmotionrow.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgamesceneeffect.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxextraparttable.h"
#include "database/kxparampayload.h"
#include "database/kxplayerparam.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxparticlerootmanager.h"
#include "kxdebugprintf.h"
#include "kxgameactor.h"
#include "math/zokxcdspringctrl.h"
#include "model/zokxchunkclump.h"
#include "model/zokxchunkdynamics.h"
#include "model/zokxclump.h"
#include "model/zokxlight.h"
#include "model/zokxmodel.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "zokxstrutil.h"

namespace {

constexpr int32_t kUnitsPerSecond = 3000;
constexpr int32_t kDuelFrameUnits = kUnitsPerSecond / 30;  // one duel frame
constexpr size_t kMotionNameSize = sizeof(kxMotionRowData::motionName);

const char* NameOf(const zokxChunkObject* o) { return kxObjectNames::InstanceName(o); }
const char* ChunkNameOf(const zokxChunkObject* o) { return kxObjectNames::ChunkName(o); }
using kxObjectNames::EndsWith;

// A motion name read within its 32-byte field.
zokxString MotionName(const kxMotionRowData& row) {
  return zokxString(row.motionName, strnlen(row.motionName, kMotionNameSize));
}

// Every occurrence of `from` in `text` replaced by `to`.
zokxString Replaced(const zokxString& text, const zokxString& from, const zokxString& to) {
  if (from.empty()) return text;
  zokxString out;
  size_t at = 0;
  for (size_t hit = text.find(from); hit != zokxString::npos; hit = text.find(from, at)) {
    out.append(text, at, hit - at);
    out.append(to);
    at = hit + from.size();
  }
  out.append(text, at, zokxString::npos);
  return out;
}

const char* PlayerCode(int32_t charaId, bool motion) {
  const kxPlayerParam* param = kxGame::Get().owned.playerParam;
  if (param == nullptr) return nullptr;
  const char* code = motion ? param->GetMotionCode(charaId) : param->GetModelCode(charaId, 0);
  return code != nullptr && code[0] != '\0' ? code : param->GetCodeById(charaId);
}

}  // namespace

kxGameObjDraw::kxGameObjDraw() = default;

kxGameObjDraw::~kxGameObjDraw() {
  // The attached parts release their own objects first.
  DeleteAttaches();
  anm_.ReleaseParticles();
  face_.ReleaseParticles();
  secondFace_.ReleaseParticles();
  RemoveLights();
  ReleaseSceneEffect();
  // The players let go of their clumps before the body clump they bind goes.
  anm_.Release();
  face_.Release();
  secondFace_.Release();
  anm_.SetTargetClump(nullptr);
  PushHeap();
  zokxDestroy(clump);
  clump = nullptr;
  zokxDestroy(markerClump);
  markerClump = nullptr;
  zokxDestroy(shadowClump);
  shadowClump = nullptr;
  PopHeap();
  FreeAnmTable();
}

// ---- set-up ----

namespace {

// Whether the document holds the named clump itself, not only a reference
// to another document's.
bool DefinesClump(const zokxTgbinDocument& document, const char* name) {
  for (uint32_t i = 0; i < document.GetEntryCount(); ++i) {
    const zokxChunkMapEntry* e = document.GetEntry(i);
    if (e->GetType() == &zokxChunkTypeClump && e->GetOwnChunk() != nullptr && e->GetName() != nullptr &&
        std::strcmp(e->GetName(), name) == 0)
      return true;
  }
  return false;
}

}  // namespace

void kxGameObjDraw::SetMotionFiles(const char* from, const char* to) {
  motionFileA = from != nullptr ? from : "";
  motionFileB = to != nullptr ? to : "";
}

bool kxGameObjDraw::Load(const char* bodyClumpName, zokxTgbinDocument* bodyDocument, kxMotionRow* motions,
                         int32_t count, const kxCharaFileTable* motionFiles, int32_t chara, uint32_t flags,
                         int32_t useFaceFile, const char* modelCode) {
  (void)flags;
  charaId = chara;
  motionCount = count;
  if (bodyDocument != nullptr && bodyClumpName != nullptr) {
    auto* chunk = static_cast<zokxChunkClump*>(bodyDocument->FindChunk(&zokxChunkTypeClump, bodyClumpName));
    if (chunk != nullptr) {
      PushHeap();
      clump = ZOKX_NEW zokxClump(chunk, nullptr, 1, 0);
      PopHeap();
    }
    // A body file that does not hold the body's clump itself (another
    // file's bytes under its name: a motion file only refers to the clump,
    // which then comes from whichever loaded file holds it) has neither the
    // body's springs nor its shadow, and is said.
    if (!DefinesClump(*bodyDocument, bodyClumpName)) {
      const std::string what = "the body \"" + std::string(bodyClumpName) + "\" is not in the file; the character is " +
                               (chunk != nullptr ? "drawn without its springs and shadow" : "not drawn");
      kxReportDamagedFile(bodyDocument->GetName(), what.c_str());
    }
    const zokxString shadowName = zokxString(bodyClumpName) + "_shadow";
    auto* shadow = static_cast<zokxChunkClump*>(bodyDocument->FindChunk(&zokxChunkTypeClump, shadowName.c_str()));
    if (chunk != nullptr && shadow != nullptr && shadowClump == nullptr) {
      PushHeap();
      shadowClump = ZOKX_NEW zokxClump(shadow, nullptr, 1, 0);
      PopHeap();
    }
  }
  if (clump != nullptr) {
    zokxVector<zokxChunkObject*> coords;
    if (clump->CollectObjects(&zokxChunkTypeCoord, "*00t0", &coords) > 0)
      rootCoord = static_cast<zokxTransformNode*>(coords[0]);
    dynamics = static_cast<zokxChunkDynamics*>(bodyDocument->FindChunk(&zokxChunkTypeDynamics, bodyClumpName));
    if (dynamics != nullptr) clump->SetDynamics(dynamics);
    anm_.SetTargetClump(clump);
    face_.SetTarget(&anm_);
    secondFace_.SetTarget(&anm_);
  }
  LoadAnmTable(motions, count, motionFiles);
  if (clump == nullptr) return false;

  // The main player binds the face file with the suffix "_f", or the body
  // document itself when that is not asked for or the file is not loaded.
  const char* code = modelCode != nullptr ? modelCode : PlayerCode(charaId, false);
  this->modelCode = code != nullptr ? code : "";
  const zokxString root = zokxString(code != nullptr ? code : "") + "t0 trall";
  const zokxString facePath = zokxString("data/spc/") + bodyClumpName + "_f.tgbin";
  if (useFaceFile != 1 || !anm_.SetupFromPath(facePath.c_str(), bodyClumpName, root.c_str(), "_f"))
    anm_.Setup(bodyDocument, bodyClumpName, root.c_str(), nullptr);
  return true;
}

// ---- animation table ----

void kxGameObjDraw::AllocAnmTable(int32_t count) {
  FreeAnmTable();
  if (count <= 0) return;
  PushHeap();
  anmTable_ = ZOKX_NEW kxGameObjAnmRow * [static_cast<size_t>(count)];
  PopHeap();
  if (anmTable_ == nullptr) return;
  for (int32_t i = 0; i < count; ++i) anmTable_[i] = nullptr;
  anmTableCount_ = count;
}

void kxGameObjDraw::FreeAnmTable() {
  if (anmTable_ == nullptr) return;
  PushHeap();
  for (int32_t i = 0; i < anmTableCount_; ++i) zokxDestroy(anmTable_[i]);
  zokxDelete(anmTable_);
  PopHeap();
  anmTable_ = nullptr;
  anmTableCount_ = 0;
}

zokxChunkAnm* kxGameObjDraw::FindAnmInFiles(const kxCharaFileTable* files, const char* name,
                                            zokxChunkAnm** reverse) const {
  if (files == nullptr || name == nullptr || name[0] == '\0') return nullptr;
  const zokxString reverseName = zokxString(name) + "-r";
  for (int32_t g = 0; g < kxCharaFileTable::kGroups; ++g) {
    int32_t n = files->groupCount[g];
    if (n > kxCharaFileTable::kPathsPerGroup) n = kxCharaFileTable::kPathsPerGroup;
    for (int32_t k = 0; k < n; ++k) {
      const zokxString& path = files->paths[g][k];
      if (path.empty()) continue;
      const zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(path.c_str());
      if (document == nullptr) continue;
      auto* chunk = static_cast<zokxChunkAnm*>(document->FindChunk(&zokxChunkTypeAnm, name));
      if (chunk == nullptr) continue;
      *reverse = static_cast<zokxChunkAnm*>(document->FindChunk(&zokxChunkTypeAnm, reverseName.c_str()));
      return chunk;
    }
  }
  return nullptr;
}

int32_t kxGameObjDraw::LoadAnmTable(kxMotionRow* motions, int32_t count, const kxCharaFileTable* motionFiles) {
  if (motions == nullptr || count <= 0) return 0;
  AllocAnmTable(count);
  if (anmTable_ == nullptr) return 0;
  PushHeap();
  for (int32_t i = 0; i < count; ++i) anmTable_[i] = ZOKX_NEW kxGameObjAnmRow();
  PopHeap();
  for (int32_t i = 0; i < count; ++i) {
    kxGameObjAnmRow* row = anmTable_[i];
    const zokxString name = MotionName(motions[i]);
    if (row == nullptr || name.empty()) continue;
    zokxChunkAnm* reverse = nullptr;
    if (zokxChunkAnm* chunk = FindAnmInFiles(motionFiles, name.c_str(), &reverse)) {
      row->anm = chunk;
      row->anmReverse = reverse;
    }
  }
  return 1;
}

int32_t kxGameObjDraw::BuildAnmTable(const kxMotionRow* commonNames, int32_t commonCount, kxMotionRow* motions,
                                     int32_t motionTableCount, const kxCharaFileTable* motionFiles) {
  if (commonNames == nullptr || commonCount <= 0) return 1;
  if (commonCount != motionTableCount || motions == nullptr) return 0;
  for (int32_t b = 0; b < commonCount; ++b) {
    const zokxString name = MotionName(commonNames[b]);
    if (name.empty() || name == "dummy" || name == "empty" || name.find("<code>") != zokxString::npos) continue;
    const zokxString full = zokxString("PL_ANM_") + name;
    const int32_t id = GetAnimationIdByName(full.c_str());
    if (id == 0) continue;
    if (id < 0 || id >= motionTableCount) {
      kxDebugPrintf("共通パラメータで指定されているモーション名が不正です。%s", full.c_str());
      continue;
    }
    if (b >= anmTableCount_ || anmTable_[b] == nullptr || anmTable_[b]->anm != nullptr) continue;
    const zokxString own = MotionName(motions[id]);
    zokxChunkAnm* reverse = nullptr;
    zokxChunkAnm* chunk = FindAnmInFiles(motionFiles, own.c_str(), &reverse);
    if (chunk == nullptr) continue;
    anmTable_[b]->anm = chunk;
    anmTable_[b]->anmReverse = reverse;
    motions[b].alternate = 1;
  }
  return 1;
}

zokxChunkAnm* kxGameObjDraw::GetAnm(int32_t id, int32_t column) const {
  if (anmTable_ == nullptr || id < 0 || id >= anmTableCount_ || anmTable_[id] == nullptr) return nullptr;
  if (column == 0) return anmTable_[id]->anm;
  if (column == 1) return anmTable_[id]->anmReverse;
  return nullptr;
}

const char* kxGameObjDraw::GetAnmNameById(int32_t id) const {
  const zokxChunkAnm* chunk = GetAnm(id, 0);
  return chunk != nullptr && chunk->entry != nullptr ? chunk->entry->GetName() : "---";
}

// ---- animation ----

bool kxGameObjDraw::IsRate60() const { return kxGame::IsDrawRate60(); }

int32_t kxGameObjDraw::UnitsPerFrame() const { return kUnitsPerSecond / static_cast<int32_t>(zokxAnmFrameRate()); }

bool kxGameObjDraw::ApplyVariantReplacement() {
  if (clump == nullptr || motionFileA.empty() || motionFileB.empty()) return false;
  clump->SetNameReplacement(motionFileA.c_str(), motionFileB.c_str());
  return true;
}

void kxGameObjDraw::ClearReplacement() {
  if (clump != nullptr) clump->SetNameReplacement(nullptr, nullptr);
}

void kxGameObjDraw::PlayAnm(zokxChunkAnm* chunk, float speed, int32_t blend, int32_t start,
                            int32_t useCommonReplacement, int32_t noFace, int32_t id, int32_t allowFace,
                            const char* replacement) {
  if (clump == nullptr || chunk == nullptr) return;
  RemoveLights();
  const uint32_t blendUnits = blend > 0 ? static_cast<uint32_t>(blend) : 0u;
  bool variant = false;
  if (useCommonReplacement != 0) {
    const char* to = replacement != nullptr ? replacement : PlayerCode(charaId, true);
    clump->SetNameReplacement("1cmn", to != nullptr ? to : "");
    anm_.PlayWith(chunk, blendUnits, start, 0, 1);
  } else {
    variant = ApplyVariantReplacement();
    anm_.PlayWith(chunk, blendUnits, start, 1, 1);
  }

  if (autoFace != 0) {
    faceEnabled = 1;
    faceLoop = 1;
    if (noFace != 0 || allowFace == 0) {
      faceEnabled = 0;
    } else if (id != 1) {
      if (zokxChunkAnm* faceChunk = GetAnm(id, 0)) {
        face_.PlayFrom(faceChunk, 0);
        face_.SetTarget(&anm_);
        for (const char* name : {"kao", "kami", "eye_l", "eye_r"})
          if (zokxTransformNode* coord = FindCoord(name, 0)) coord->value = 1.0f;
      }
    }
  }
  if (variant) ClearReplacement();

  anm_.SetRootTransform(anm_.GetRootTransform());
  anm_.SetPattern(pattern);
  anm_.SetModelFloat(modelFloat);
  anm_.SetShadowAndBlur(static_cast<uint32_t>(clumpDrawParam), static_cast<uint32_t>(clumpDoubleBuffer));
  anm_.SetModelInt(modelInt);

  anm_.speed = speed;
  anm_.particleSpeed = speed;
  for (zokxAnm* f : {&face_, &secondFace_}) {
    if (!f->IsBound()) continue;
    f->speed = speed;
    f->particleSpeed = speed;
  }
  prevTime = start;
  AddLights();
  stepsSinceAnm = 0;
  transitionTimer = static_cast<float>(blend + kDuelFrameUnits);
}

void kxGameObjDraw::PlayFaceAnm(zokxChunkAnm* chunk, int32_t start, int32_t loop) {
  if (chunk == nullptr) return;
  const bool variant = ApplyVariantReplacement();
  faceLoop = loop;
  face_.PlayFrom(chunk, 0);
  face_.SetTarget(&anm_);
  if (start > 0) {
    face_.frame = start * kDuelFrameUnits;
    face_.frameValue = static_cast<float>(face_.frame);
  }
  faceEnabled = 1;
  if (face_.IsBound()) face_.Apply();
  if (variant) ClearReplacement();
}

void kxGameObjDraw::PlaySecondFaceAnm(zokxChunkAnm* chunk, int32_t blend, int32_t request) {
  secondFaceRequested = request;
  if (secondFaceNeedsRequest != 0 && request == 0) return;
  if (chunk == nullptr) return;
  const bool variant = ApplyVariantReplacement();
  secondFace_.PlayWith(chunk, blend > 0 ? static_cast<uint32_t>(blend) : 0u, 0, 0, 1);
  secondFaceEnabled = 1;
  secondFace_.SetTarget(&anm_);
  if (variant) ClearReplacement();
}

void kxGameObjDraw::DisableSecondFace() {
  secondFaceEnabled = 0;
  secondFaceRequested = 0;
}

bool kxGameObjDraw::IsSecondFaceActive() const {
  if (secondFaceEnabled == 0) return false;
  return secondFaceNeedsRequest == 0 || secondFaceRequested != 0;
}

int32_t kxGameObjDraw::Step(int32_t frames) {
  ++stepsSinceAnm;
  if (IsRate60()) {
    if (deferCount > 0) {
      deferredFrames += frames;
      --deferCount;
      return 0;
    }
    frames += deferredFrames;
    deferredFrames = 0;
  }
  prevTime = anm_.frame;
  if (IsSecondFaceActive() && secondFace_.IsBound()) secondFace_.Step(frames);
  if (face_.IsBound() && faceEnabled != 0) face_.Step(face_.endFrame == kDuelFrameUnits ? 0 : frames);
  return anm_.IsBound() ? anm_.Step(frames) : 0;
}

void kxGameObjDraw::ArmFrameSplit() {
  deferredFrames = 0;
  deferCount = 1;
  for (kxGameObjAttachDraw* part : attaches)
    if (part != nullptr) part->ArmFrameSplit();
}

void kxGameObjDraw::SetLoopFrames(int32_t loopStartFrames, int32_t loopEndFrames, int32_t applyNow) {
  const int32_t rate = static_cast<int32_t>(zokxAnmFrameRate());
  loopStart = loopStartFrames > 0 ? loopStartFrames * kUnitsPerSecond / rate : 0;
  loopEnd = loopEndFrames > 0 ? loopEndFrames * kUnitsPerSecond / rate : 0;
  if (applyNow != 0) {
    anm_.frame = loopStart;
    anm_.frameValue = static_cast<float>(loopStart);
  }
}

void kxGameObjDraw::SetSpeed(float rate) {
  anm_.speed = rate;
  face_.speed = rate;
  secondFace_.speed = rate;
}

void kxGameObjDraw::SetSecondSpeed(float rate) {
  anm_.particleSpeed = rate;
  face_.particleSpeed = rate;
  secondFace_.particleSpeed = rate;
}

void kxGameObjDraw::SetAlpha(float alpha) {
  if (anm_.IsBound()) anm_.SetVisibility(alpha);
}

void kxGameObjDraw::StopAnm() {
  if (!anm_.IsBound()) return;
  anm_.Release();
  transitionTimer = 0.0f;
}

void kxGameObjDraw::Evaluate() {
  const bool ended = loopEnd > 0 ? anm_.frame >= loopEnd : anm_.IsEnd();
  if (ended) {
    if (loopForever != 0) {
      anm_.frame = loopStart;
      anm_.frameValue = static_cast<float>(loopStart);
    } else {
      if (loopCount > 0) {
        anm_.frame = loopStart;
        anm_.frameValue = static_cast<float>(loopStart);
      }
      --loopCount;
    }
  }
  if (anm_.IsBound()) {
    anm_.Apply();
    if (sceneEffect != nullptr) sceneEffect->Apply(static_cast<uint32_t>(anm_.frame));
  }
  EvaluateFace();
  if (face_.IsBound() && faceEnabled != 0 && faceUpdate != 0 && faceLoop != 0 && face_.IsEnd()) {
    face_.frame = 0;
    face_.frameValue = 0.0f;
    face_.Apply();
  }
  EvaluateSecondFace();
  if (transitionTimer > 0.0f) {
    transitionTimer -= static_cast<float>(UnitsPerFrame()) * anm_.speed;
    if (transitionTimer < 0.0f) transitionTimer = 0.0f;
  }
  UpdateAttaches();
}

void kxGameObjDraw::EvaluateFace() {
  if (face_.IsBound() && faceEnabled != 0 && faceUpdate != 0) face_.Apply();
}

void kxGameObjDraw::EvaluateSecondFace() {
  if (IsSecondFaceActive() && secondFace_.IsBound()) secondFace_.Apply();
}

// ---- queries ----

const char* kxGameObjDraw::GetAnmName() const {
  const zokxChunkAnm* chunk = anm_.GetAnm();
  return chunk != nullptr && chunk->entry != nullptr ? chunk->entry->GetName() : "---";
}

const char* kxGameObjDraw::GetFaceAnmName() const {
  const zokxChunkAnm* chunk = face_.GetAnm();
  return chunk != nullptr && chunk->entry != nullptr ? chunk->entry->GetName() : "---";
}

int32_t kxGameObjDraw::GetTime() const { return anm_.frame; }
int32_t kxGameObjDraw::GetEndTime() const { return anm_.endFrame; }

int32_t kxGameObjDraw::GetFrameUnits() const {
  return static_cast<int32_t>(zokxAnmFrameRate()) * anm_.frame / kUnitsPerSecond;
}

int32_t kxGameObjDraw::GetEndFrame() const {
  return static_cast<int32_t>(zokxAnmFrameRate()) * anm_.endFrame / kUnitsPerSecond;
}

int32_t kxGameObjDraw::GetLoopStartFrame() const {
  return static_cast<int32_t>(zokxAnmFrameRate()) * loopStart / kUnitsPerSecond;
}

int32_t kxGameObjDraw::GetLoopEndFrame() const {
  return static_cast<int32_t>(zokxAnmFrameRate()) * loopEnd / kUnitsPerSecond;
}

float kxGameObjDraw::GetSpeed() const { return anm_.speed; }

bool kxGameObjDraw::IsAnmEnd() const { return loopEnd > 0 ? anm_.frame >= loopEnd : anm_.IsEnd(); }

bool kxGameObjDraw::IsLoopPending() const { return anm_.IsBound() && (loopForever != 0 || loopCount > 0); }

bool kxGameObjDraw::IsAnmLooping() const { return anm_.IsBound() && anm_.IsLoop(); }

bool kxGameObjDraw::HasAnm() const { return anm_.IsBound(); }

float kxGameObjDraw::GetAlpha() const {
  if (anm_.IsBound()) return anm_.visibility;
  return clump != nullptr ? clump->value : 0.0f;
}

void kxGameObjDraw::BindColourVariant(const char* fromCode, const char* toCode, const char* name,
                                      zokxTgbinDocument* document) {
  anm_.SetSecondClump(fromCode, toCode, name, document);
  face_.LoadFaceClump(&anm_, name, document);
  secondFace_.LoadFaceClump(&anm_, name, document);
}

// ---- appearance ----

void kxGameObjDraw::SetPattern(int32_t index) {
  const uint8_t value = static_cast<uint8_t>(index);
  anm_.SetPattern(value);
  if (clump == nullptr) return;
  clump->SetModelPattern(value);
  pattern = value;
}

void kxGameObjDraw::SetModelFloat(float value, int32_t a, int32_t b) {
  (void)a;
  (void)b;
  anm_.SetModelFloat(value);
  if (clump == nullptr) return;
  clump->SetModelFloat(value);
  modelFloat = value;
}

void kxGameObjDraw::SetModelInt(int32_t value, int32_t b) {
  (void)b;
  if ((value != 0) == (modelInt != 0)) return;
  modelInt = value;
  anm_.SetModelInt(value);
  if (clump != nullptr) clump->SetModelInt(value);
}

void kxGameObjDraw::SetClumpParams(int32_t drawParam, int32_t doubleBuffer) {
  clumpDrawParam = drawParam;
  clumpDoubleBuffer = doubleBuffer;
  anm_.SetShadowAndBlur(static_cast<uint32_t>(drawParam), static_cast<uint32_t>(doubleBuffer));
  if (clump == nullptr) return;
  clump->shadowSwitch = static_cast<uint32_t>(drawParam);
  clump->flags =
      (doubleBuffer & 1) != 0 ? (clump->flags | zokxClump::kMotionBlur) : (clump->flags & ~zokxClump::kMotionBlur);
}

void kxGameObjDraw::SetModelIndex(int32_t value) {
  const uint16_t word = static_cast<uint16_t>(value);
  if (clump != nullptr) clump->forcedLevel = word;
  anm_.SetForcedLevel(word);
  face_.SetForcedLevel(word);
  secondFace_.SetForcedLevel(word);
}

void kxGameObjDraw::SetMirrorMode(int32_t mode) {
  RemoveLights();
  anm_.SetMode(mode);
  AddLights();
  for (kxGameObjAttachDraw* part : attaches)
    if (part != nullptr) part->SetMirrorMode(mode);
}

void kxGameObjDraw::HideModel(const char* name) {
  if (name == nullptr || name[0] == '\0') return;
  zokxVector<zokxClump*> clumps;
  CollectClumps(clumps);
  if (clump != nullptr && anm_.IsBound()) clumps.push_back(clump);
  for (zokxClump* c : clumps)
    c->ForEachModel([name](zokxModel* m) {
      if (EndsWith(NameOf(m), name)) m->flags |= zokxModel::kHidden;
    });
}

void kxGameObjDraw::ShowModel(const char* name) {
  if (name == nullptr || name[0] == '\0') return;
  zokxVector<zokxClump*> clumps;
  CollectClumps(clumps);
  if (clump != nullptr && anm_.IsBound()) clumps.push_back(clump);
  for (zokxClump* c : clumps)
    c->ForEachModel([name](zokxModel* m) {
      if (EndsWith(NameOf(m), name)) m->flags &= ~zokxModel::kHidden;
    });
}

int32_t kxGameObjDraw::SetClumpPattern(const char* clumpNames, uint8_t pattern) {
  if (clumpNames == nullptr || clumpNames[0] == '\0') return 0;
  zokxVector<zokxClump*> clumps;
  CollectClumps(clumps);
  if (clump != nullptr) clumps.push_back(clump);
  int32_t count = 0;
  for (size_t i = 0; i < clumps.size(); ++i) {
    zokxClump* c = clumps[i];
    if (c == nullptr || !WildcardMatch(NameOf(c), clumpNames)) continue;
    bool seen = false;
    for (size_t j = 0; j < i; ++j) seen = seen || clumps[j] == c;
    if (seen) continue;
    c->SetModelPattern(pattern);
    ++count;
  }
  return count;
}

int32_t kxGameObjDraw::SetClumpDrawKind(const char* clumpName, uint8_t drawKind) {
  if (clumpName == nullptr || clumpName[0] == '\0') return 0;
  zokxVector<zokxClump*> clumps;
  CollectClumps(clumps);
  if (clump != nullptr && anm_.IsBound()) clumps.push_back(clump);
  int32_t count = 0;
  for (size_t i = 0; i < clumps.size(); ++i) {
    zokxClump* c = clumps[i];
    if (c == nullptr || std::strcmp(NameOf(c), clumpName) != 0) continue;
    // The body can be both the player's target and the body clump.
    bool seen = false;
    for (size_t j = 0; j < i; ++j) seen = seen || clumps[j] == c;
    if (seen) continue;
    c->ForEachModel([drawKind, &count](zokxModel* m) {
      m->drawKind = drawKind;
      ++count;
    });
  }
  return count;
}

void kxGameObjDraw::PauseParticles() {
  zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
  roots->SetRootPaused(anm_.particleHandle, true);
  roots->SetRootHidden(anm_.particleHandle, true);
}

void kxGameObjDraw::ResumeParticles() {
  zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
  roots->SetRootHidden(anm_.particleHandle, false);
  roots->SetRootPaused(anm_.particleHandle, false);
}

void kxGameObjDraw::Hide() {
  if (visible == 0) return;
  visible = 0;
  PauseParticles();
  RemoveLights();
}

void kxGameObjDraw::Show() {
  if (visible != 0) return;
  visible = 1;
  ResumeParticles();
  AddLights();
}

void kxGameObjDraw::SetOwnLight(const zokxVector3* direction) {
  if (direction != nullptr) ownLight = *direction;
}

int32_t kxGameObjDraw::LoadSceneEffect(const char* path, const char* baseName) {
  if (sceneEffect != nullptr) return 0;
  sceneEffect = ZOKX_NEW kxGameSceneEffect(kxGameDrawEnv::kGameScreen);
  if (sceneEffect == nullptr) return 0;
  if (sceneEffect->Load(path, baseName, true)) return 1;
  zokxDestroy(sceneEffect);
  sceneEffect = nullptr;
  return 0;
}

void kxGameObjDraw::ReleaseSceneEffect() {
  if (sceneEffect == nullptr) return;
  sceneEffect->ResetParams();
  zokxDestroy(sceneEffect);
  sceneEffect = nullptr;
}

void kxGameObjDraw::SetParticleSwitch(uint32_t value, int32_t on) {
  zokxParticleRootManager::GetInstance()->SetRootSwitch(anm_.particleHandle, value, on != 0);
}

// ---- lights ----

void kxGameObjDraw::AddLights() {
  if (lightsRegistered != 0) return;
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  for (uint32_t i = 0; i < anm_.GetLightCount(); ++i) env.AddLight(anm_.GetLight(i), 1);
  lightsRegistered = 1;
}

void kxGameObjDraw::RemoveLights() {
  if (lightsRegistered == 0) return;
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  for (uint32_t i = 0; i < anm_.GetLightCount(); ++i) env.RemoveLight(anm_.GetLight(i));
  lightsRegistered = 0;
}

// ---- lookups ----

const char* kxGameObjDraw::Suffix() const {
  const char* suffix = const_cast<kxAnmMirror&>(anm_).GetNameSuffix();
  return suffix != nullptr ? suffix : "";
}

void kxGameObjDraw::CollectClumps(zokxVector<zokxClump*>& out) const {
  out.clear();
  if (!anm_.IsBound()) {
    if (clump != nullptr) out.push_back(clump);
    return;
  }
  for (const zokxAnmEntry& e : anm_.entries)
    if (e.clump != nullptr) out.push_back(e.clump);
}

zokxModel* kxGameObjDraw::FindModelByName(const char* name, bool chunkNames) const {
  zokxVector<zokxClump*> clumps;
  CollectClumps(clumps);
  for (zokxClump* c : clumps) {
    zokxModel* match = nullptr;
    c->ForEachModel([&](zokxModel* m) {
      if (match == nullptr && EndsWith(chunkNames ? ChunkNameOf(m) : NameOf(m), name)) match = m;
    });
    if (match != nullptr) return match;
  }
  return nullptr;
}

zokxModel* kxGameObjDraw::FindModel(const char* name, int32_t useSuffix) const {
  if (name == nullptr || name[0] == '\0') return nullptr;
  if (zokxModel* m = FindModelByName(name, useSuffix != 0)) return m;
  if (!motionFileA.empty() && !motionFileB.empty()) {
    const zokxString variant = Replaced(zokxString(name), motionFileA, motionFileB);
    if (zokxModel* m = FindModelByName(variant.c_str(), useSuffix != 0)) return m;
  }
  if (anm_.GetMode() == 1 && Suffix()[0] != '\0') {
    const zokxString suffixed = zokxString(name) + Suffix();
    if (zokxModel* m = FindModelByName(suffixed.c_str(), useSuffix != 0)) return m;
  }
  return nullptr;
}

int32_t kxGameObjDraw::GetModelPosition(zokxVector3& out, const char* name, int32_t useSuffix) const {
  const zokxModel* m = FindModel(name, useSuffix);
  if (m == nullptr || m->node == nullptr) {
    out = zokxVector3(0.0f, 0.0f, 0.0f);
    return 0;
  }
  m->node->GetPosition(out);
  return 1;
}

zokxTransformNode* kxGameObjDraw::FindCoordByFullName(const zokxString& full) const {
  if (!anm_.IsBound()) {
    // Without an animation the body clump's own coordinates are searched for
    // one whose name contains the full name.
    if (clump == nullptr) return nullptr;
    for (uint32_t k = 0; k < clump->coordCount; ++k) {
      zokxTransformNode* node = clump->coordNodes[k];
      if (node != nullptr && std::strstr(NameOf(node), full.c_str()) != nullptr) return node;
    }
    return nullptr;
  }
  const bool variant = !motionFileA.empty() && !motionFileB.empty();
  const zokxString variantName = variant ? Replaced(full, motionFileA, motionFileB) : zokxString();
  // A variant body bound in the base body's place spells its coordinates as
  // the base body's motions name them: its own name reads, under the
  // replacement, as the variant's.
  const zokxString boundName = variant ? Replaced(full, motionFileB, motionFileA) : zokxString();
  // The animation's clumps in their order, walked in place (this lookup
  // runs many times a frame).
  for (const zokxAnmEntry& e : anm_.entries) {
    const zokxClump* c = e.clump;
    if (c == nullptr) continue;
    // A common clump names its coordinates with "1cmn" in place of the first
    // four characters of the model code.
    const bool common = std::strncmp(ChunkNameOf(c), "1cmn", 4) == 0;
    for (uint32_t k = 0; k < c->coordCount; ++k) {
      zokxTransformNode* node = c->coordNodes[k];
      if (node == nullptr) continue;
      const char* name = NameOf(node);
      if (full == name) return node;
      if (variant && (variantName == name || boundName == name)) return node;
      if (common && full.size() > 4 && std::strncmp(name, "1cmn", 4) == 0 &&
          std::strcmp(name + 4, full.c_str() + 4) == 0)
        return node;
    }
  }
  return nullptr;
}

zokxTransformNode* kxGameObjDraw::FindCoord(const char* name, int32_t useSuffix) const {
  if (name == nullptr || name[0] == '\0' || clump == nullptr || clump->chunk == nullptr) return nullptr;
  const char* clumpName = ChunkNameOf(clump);
  zokxString full(clumpName, strnlen(clumpName, 6));
  if (std::strcmp(name, "t0") == 0) {
    full += "t0";
  } else {
    full += "t0 ";
    full += name;
  }
  if (useSuffix != 0) full += Suffix();
  return FindCoordByFullName(full);
}

zokxTransformNode* kxGameObjDraw::FindCoordExact(const char* fullName) const {
  if (fullName == nullptr || fullName[0] == '\0') return nullptr;
  return FindCoordByFullName(zokxString(fullName));
}

bool kxGameObjDraw::SetBoneWeight(const char* name, float weight) {
  zokxTransformNode* node = FindCoord(name, 0);
  if (node == nullptr) return false;
  node->value = weight;
  return true;
}

float kxGameObjDraw::GetBoneWeight(const char* name) const {
  const zokxTransformNode* node = FindCoord(name, 0);
  return node != nullptr ? node->value : -1.0f;
}

int32_t kxGameObjDraw::GetCoordPosition(zokxVector3& out, const char* name) const {
  zokxTransformNode* node = FindCoord(name, 0);
  if (node == nullptr && Suffix()[0] != '\0') node = FindCoord(name, 1);
  if (node == nullptr) {
    out = zokxVector3(0.0f, 0.0f, 0.0f);
    return 0;
  }
  node->GetPosition(out);
  return 1;
}

// ---- per frame ----

void kxGameObjDraw::UpdateMatrices() {
  if (anm_.IsBound()) anm_.Update();
}

void kxGameObjDraw::Refresh() {
  UpdateMatrices();
  if (face_.IsBound() && faceEnabled != 0) face_.Update();
  if (IsSecondFaceActive() && secondFace_.IsBound()) secondFace_.Update();
}

void kxGameObjDraw::SetRootTransform(const zokxMatrix44& matrix) {
  if (anm_.IsBound()) {
    anm_.SetRootTransform(matrix);
    if (face_.IsBound() && faceEnabled != 0) face_.SetRootTransform(matrix);
    if (secondFace_.IsBound() && secondFaceEnabled != 0) secondFace_.SetRootTransform(matrix);
  } else if (clump != nullptr) {
    clump->SetMatrix(matrix);
  }
  if (pendingDynamicsSteps > 0) {
    if (clump != nullptr) clump->ResetDynamics(1);
    for (int32_t i = 0; i < pendingDynamicsSteps; ++i) {
      dynamicsStepsThisFrame = 0;
      StepDynamics();
    }
    anm_.ResetDynamics(1);
    pendingDynamicsSteps = 0;
  }
}

void kxGameObjDraw::StepDynamics() {
  if (!anm_.IsBound() || dynamicsStepsThisFrame > 0) return;
  zokxVector<zokxClump*> clumps;
  const uint32_t n = anm_.FindClumps("*", &clumps, true);
  const uint32_t ticks = static_cast<uint32_t>(UnitsPerFrame());
  for (uint32_t i = 0; i < n; ++i)
    if (clumps[i] != nullptr) clumps[i]->UpdateDynamics(ticks);
  ++dynamicsStepsThisFrame;
  for (kxGameObjAttachDraw* part : attaches)
    if (part != nullptr) part->StepDynamics();
}

void kxGameObjDraw::WarmUpDynamics(int32_t count, float value) {
  // Every clump of the main player, the borrowed body clump included.
  zokxVector<zokxClump*> clumps;
  const uint32_t n = anm_.FindClumps(nullptr, &clumps, true);
  for (uint32_t i = 0; i < n; ++i)
    if (clumps[i] != nullptr) clumps[i]->ResetDynamics(1);
  // The floor height is shared by every model: it changes only under the
  // engine's dynamics lock and returns to "no floor" before the lock goes.
  zokxCriticalSection& lock = zokxSpringCtrl::DynamicsLock();
  lock.Lock();
  zokxSpringCtrl::Settings().floorHeight = value;
  for (int32_t i = 0; i < count; ++i) {
    dynamicsStepsThisFrame = 0;
    StepDynamics();
  }
  zokxSpringCtrl::Settings().floorHeight = -FLT_MAX;
  lock.Unlock();
}

void kxGameObjDraw::FinishFrame() {
  if (anm_.IsBound()) {
    anm_.ApplyToClumps();
  } else if (clump != nullptr) {
    clump->FinishFrame();
  }
  for (kxGameObjAttachDraw* part : attaches)
    if (part != nullptr) part->FinishFrame();
}

void kxGameObjDraw::Draw() {
  if (clump != nullptr && visible != 0) {
    kxGameDrawEnv& env = kxGame::GetDrawEnv();
    if (ownLightEnabled != 0) {
      env.GetLightOverride(savedLightValue_, savedLight_);
      env.SetLightOverride(1, ownLight);
    }
    if (anm_.IsBound()) {
      anm_.Draw();
    } else {
      clump->Draw();
    }
    if (ownLightEnabled != 0) env.SetLightOverride(savedLightValue_, savedLight_);
    DrawGroundShadow();
    DrawAttaches();
    if (markerClump != nullptr && owner != nullptr) {
      zokxVector3 position;
      owner->GetPosition(&position);
      position.z += 2.0f;
      zokxMatrix44 m;
      m.SetIdentity();
      m.SetTranslation(position);
      markerClump->SetMatrix(m);
      markerClump->UpdateMatrices();
      markerClump->Draw();
    }
  }
  dynamicsStepsThisFrame = 0;
}

void kxGameObjDraw::DrawGroundShadow() {
  if (shadowClump == nullptr || owner == nullptr) return;
  // Looks only: the ground under a fighter in the air is found by the same
  // probe its landing uses, and nothing of the battle is written.
  zokxVector3 position;
  owner->GetPosition(&position);
  zokxVector3 ground = position;
  if (auto* player = dynamic_cast<kxPlayer*>(owner)) player->GetGroundPosition(&ground, 0);
  // Full size on the ground, half of it from kShadowShrinkHeight up.
  const float height = std::max(position.z - ground.z, 0.0f);
  const float size = std::max(1.0f - 0.5f * height / kShadowShrinkHeight, 0.5f);
  zokxMatrix44 m;
  m.SetIdentity();
  m.m[0][0] = m.m[1][1] = size;
  m.SetTranslation(zokxVector3(position.x, position.y, ground.z + kShadowLift));
  shadowClump->SetMatrix(m);
  shadowClump->UpdateMatrices();
  shadowClump->Draw();
}

// ---- attached parts ----

kxGameObjAttachDraw* kxGameObjDraw::GetAttach(int32_t index) const {
  if (index < 0 || index >= GetAttachCount()) return nullptr;
  return attaches[static_cast<size_t>(index)];
}

kxGameObjAttachDesc* kxGameObjDraw::GetAttachDesc(int32_t slot) {
  if (slot >= 0 && slot < kOwnAttachCount) return &attachDescs[slot];
  const int32_t extra = slot - kOwnAttachCount;
  if (extra >= 0 && extra < static_cast<int32_t>(extraAttachDescs.size()))
    return &extraAttachDescs[static_cast<size_t>(extra)];
  return nullptr;
}

namespace {

// The characters a head clone has a row for, with the two rows that differ.
constexpr int32_t kCloneOffsetRows = 41;
struct CloneOffsetRow {
  int32_t charaId;
  kxGameObjDraw::CloneOffset value;
};
const CloneOffsetRow* CloneOffsetTable() {
  static const auto table = [] {
    static CloneOffsetRow rows[kCloneOffsetRows];
    int32_t n = 0;
    for (int32_t id = 1; id <= 43; ++id) {
      if (id == 14 || id == 21) continue;
      rows[n].charaId = id;
      if (id == 17) rows[n].value.offset = zokxVector3(3.5f, 0.0f, 0.0f);
      if (id == 23) rows[n].value.rotation = zokxVector3(0.0f, 20.0f, 0.0f);
      ++n;
    }
    return rows;
  }();
  return table;
}

// The three snail sets, by the fighter's own character.
const kxGameObjDraw::SnailPart kSnailsA[] = {
    {4, "6voq01_hha_snail_3kaq01", "SnailsHandR_Scale", 1.0f, "%st0 spine1", 1},
    {5, "6voq01_hha_snail", "SnailsShell_Scale", 0.3f, "%st0 spine1", 0},
};
const kxGameObjDraw::SnailPart kSnailsB[] = {
    {4, "6voq01_hha_snail_3vuz01", "SnailsHandR_Scale", 0.5f, "%st0 spine1", 1},
    {5, "6voq01_hha_snail", "SnailsShell_Scale", 0.5f, "%st0 spine1", 0},
};
const kxGameObjDraw::SnailPart kSnailsC[] = {
    {3, "6voq01_hha_snail_l", "SnailsHandL_Scale", 1.0f, "%st0 l forearm", 1},
    {4, "6voq01_hha_snail_r", "SnailsHandR_Scale", 1.0f, "%st0 r forearm", 1},
    {5, "6voq01_hha_snail", "SnailsShell_Scale", 1.0f, "%st0 spine2", 0},
};
constexpr const char* kSnailFile = "data/spc/6voq01mot1.tgbin";

struct LimbPart {
  int32_t slot;
  const char* anmName;
  const char* linkFormat;
};
const LimbPart kLimbParts[] = {
    {6, "4xaj01ghh1_kux_foot01", "%st0 r upperarm"},
    {7, "4xaj01ghh1_kux_foot02", "%st0 l thigh"},
    {8, "4xaj01ghh1_kux_foot03", "%st0 spine1"},
    {9, "4xaj01ghh1_kux_foot04", "%st0 r calf"},
};
constexpr const char* kLimbFile = "data/spc/4xaj01ghh1.tgbin";

// Opponents whose abilities show parts on the fighter.
constexpr int32_t kHeadCloneEnemy = 23, kCloneEnemyA = 32, kCloneEnemyB = 34, kSnailEnemy = 79, kLimbEnemy = 107;
constexpr int32_t kSnailSetA = 36, kSnailSetB = 92;
constexpr int32_t kAnmNeutral = 1, kAnmNeutralFace = 2, kAnmDividedHead = 525;

// The link format with the model code in place of "%s".
void FormatLink(kxGameObjAttachDesc& desc, const char* format, const char* code) {
  zokxString text(format);
  const size_t at = text.find("%s");
  if (at != zokxString::npos) text.replace(at, 2, code != nullptr ? code : "");
  desc.SetLinkName(text.c_str());
}

}  // namespace

kxGameObjDraw::CloneOffset kxGameObjDraw::GetCloneOffset(int32_t chara) {
  const CloneOffsetRow* rows = CloneOffsetTable();
  for (int32_t i = 0; i < kCloneOffsetRows; ++i)
    if (rows[i].charaId == chara) return rows[i].value;
  return CloneOffset{};
}

void kxGameObjDraw::DeleteAttaches() {
  PushHeap();
  for (kxGameObjAttachDraw*& part : attaches) {
    zokxDestroy(part);
    part = nullptr;
  }
  attaches.clear();
  PopHeap();
}

void kxGameObjDraw::CreateAttach(int32_t slot, kxGameObjAttachDesc* desc, zokxChunkAnm* anmChunk, const char* code,
                                 int32_t chara, zokxChunkAnm* faceAnmChunk, int32_t withFace) {
  if (slot < 0 || slot >= GetAttachCount() || desc == nullptr) return;
  if (anmChunk == nullptr) {
    if (desc->filePath[0] == '\0' || desc->anmName[0] == '\0') return;
    zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(desc->filePath);
    if (document == nullptr) return;
    anmChunk = static_cast<zokxChunkAnm*>(document->FindChunk(&zokxChunkTypeAnm, desc->anmName));
    if (anmChunk == nullptr) return;
  }
  const char* from = GetCharaModelCode(chara, 0);
  const kxPlayer* fighter = IsKindOf<kxPlayer>(owner);
  const int32_t side = fighter != nullptr ? fighter->GetSide() : 0;
  PushHeap();
  auto* part =
      ZOKX_NEW kxGameObjAttachDraw(anmChunk, clump, desc->linkName, desc, this, from, code, faceAnmChunk, side);
  PopHeap();
  part->SetLocalTransform(desc->offset, desc->rotation, desc->scale);
  part->hasFace = withFace;
  attaches[static_cast<size_t>(slot)] = part;
}

void kxGameObjDraw::CreateSnailParts(int32_t chara, const char* code, int32_t count, const SnailPart* records) {
  const kxPlayer* fighter = IsKindOf<kxPlayer>(owner);
  const char* ownCode = GetCharaModelCode(chara, 0);
  for (int32_t i = 0; i < count && records != nullptr; ++i) {
    const SnailPart& r = records[i];
    kxGameObjAttachDesc* desc = GetAttachDesc(r.slot);
    if (desc == nullptr) continue;
    desc->Reset();
    desc->SetFilePath(kSnailFile);
    desc->SetAnmName(r.anmName);
    FormatLink(*desc, r.linkFormat, ownCode);
    desc->linkMode = kxGameObjAttachDesc::kFollowMatrix;
    float s = r.defaultScale;
    if (fighter != nullptr) fighter->GetConstParam().Find(r.scaleParam, s);
    desc->scale = zokxVector3(s, s, s);
    desc->SetPartLook();
    desc->followMirror = 1;
    desc->restartOnEnd = r.restart;
    CreateAttach(r.slot, desc, nullptr, code, chara, nullptr, 0);
  }
}

void kxGameObjDraw::SetupSubObjects(int32_t own, int32_t enemy) {
  DeleteAttaches();
  const char* bodyName = clump != nullptr ? ChunkNameOf(clump) : "";
  const zokxString trall = zokxString(bodyName, strnlen(bodyName, 6)) + "t0 trall";
  const char* code = modelCode.c_str();

  extraAttachDescs.clear();
  if (const zokxVector<kxGameObjAttachDesc>* extras = kxExtraPartTable::Get().Find(own)) extraAttachDescs = *extras;
  PushHeap();
  attaches.assign(static_cast<size_t>(kOwnAttachCount) + extraAttachDescs.size(), nullptr);
  PopHeap();

  if (enemy == kHeadCloneEnemy) {
    kxGameObjAttachDesc& head = attachDescs[0];
    head.Reset();
    if (zokxChunkAnm* neutral = GetAnm(kAnmNeutral, 0)) {
      head.SetAnmName(GetAnmNameById(kAnmNeutral));
      head.SetLinkName(trall.c_str());
      head.linkMode = kxGameObjAttachDesc::kFollowTrall;
      const CloneOffset place = GetCloneOffset(own);
      head.offset = place.offset;
      head.rotation = place.rotation;
      head.headOnly = 1;
      head.SetPartLook();
      CreateAttach(0, &head, neutral, code, own, GetAnm(kAnmNeutralFace, 0), 1);
    }
    kxGameObjAttachDesc& body = attachDescs[1];
    body.Reset();
    if (zokxChunkAnm* divided = GetAnm(kAnmDividedHead, 0)) {
      body.SetAnmName(GetAnmNameById(kAnmDividedHead));
      body.SetLinkName(trall.c_str());
      body.SetPartLook();
      CreateAttach(1, &body, divided, code, own, GetAnm(kAnmNeutralFace, 0), 0);
    }
  }
  if (enemy == kCloneEnemyA || enemy == kCloneEnemyB) {
    kxGameObjAttachDesc& clone = attachDescs[2];
    clone.Reset();
    if (zokxChunkAnm* neutral = GetAnm(kAnmNeutral, 0)) {
      clone.SetAnmName(GetAnmNameById(kAnmNeutral));
      clone.SetLinkName(trall.c_str());
      CreateAttach(2, &clone, neutral, code, own, GetAnm(kAnmNeutralFace, 0), 0);
    }
  }
  if (enemy == kSnailEnemy) {
    if (own == kSnailSetA)
      CreateSnailParts(own, code, 2, kSnailsA);
    else if (own == kSnailSetB)
      CreateSnailParts(own, code, 2, kSnailsB);
    else
      CreateSnailParts(own, code, 3, kSnailsC);
  }
  if (enemy == kLimbEnemy) {
    const char* ownCode = GetCharaModelCode(own, 0);
    for (const LimbPart& limb : kLimbParts) {
      kxGameObjAttachDesc& desc = attachDescs[limb.slot];
      desc.Reset();
      desc.SetFilePath(kLimbFile);
      desc.SetAnmName(limb.anmName);
      FormatLink(desc, limb.linkFormat, ownCode);
      desc.linkMode = kxGameObjAttachDesc::kFollowMatrix;
      desc.SetPartLook();
      desc.followMirror = 1;
      CreateAttach(limb.slot, &desc, nullptr, code, own, nullptr, 0);
      if (kxGameObjAttachDraw* part = GetAttach(limb.slot)) part->useEnemyPattern = 1;
    }
  }
  for (size_t j = 0; j < extraAttachDescs.size(); ++j)
    CreateAttach(kOwnAttachCount + static_cast<int32_t>(j), &extraAttachDescs[j], nullptr, code, own, nullptr, 1);

  for (kxGameObjAttachDraw* part : attaches) {
    if (part == nullptr) continue;
    part->Hide();
    part->SetPattern(pattern);
  }
}

void kxGameObjDraw::LoadClump(zokxTgbinDocument* document, const char* name) {
  // The players let go of the old body before it goes.
  anm_.Release();
  face_.Release();
  secondFace_.Release();
  PushHeap();
  zokxDestroy(clump);
  clump = nullptr;
  if (document != nullptr) {
    const zokxChunkKey key = name != nullptr ? zokxChunkKey::Make(name) : zokxChunkKeyAny;
    if (auto* chunk = static_cast<zokxChunkClump*>(zokxTgbinDocument::FindChunk(document, &zokxChunkTypeClump, key)))
      clump = ZOKX_NEW zokxClump(chunk, nullptr, 1, 0);
  }
  PopHeap();
  anm_.SetTargetClump(clump);
  face_.SetTarget(&anm_);
  secondFace_.SetTarget(&anm_);
}

void kxGameObjDraw::UpdateAttaches() {
  for (kxGameObjAttachDraw* part : attaches)
    if (part != nullptr) part->Update();
}

void kxGameObjDraw::DrawAttaches() {
  if (visible == 0) return;
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  for (kxGameObjAttachDraw* part : attaches) {
    if (part == nullptr || part->visible == 0) continue;
    const kxGameObjAttachDesc* desc = part->GetDesc();
    // A part with its own look draws inside a scope of its blocks; the
    // scope's end restores the blocks that were current before.
    const bool ownLook = env != nullptr && desc != nullptr && desc->edgeWidth > 0.0f && desc->tintWeight > 0.0f;
    kxAttachEdgeBlock edge;
    kxAttachTintBlock tint;
    kxAttachWeightBlock weight;
    if (ownLook && env->PushScope()) {
      edge.values[2] = desc->edgeWidth;
      std::memcpy(edge.colour, desc->edgeColour, sizeof(edge.colour));
      std::memcpy(tint.tint, desc->tint, sizeof(tint.tint));
      weight.values[2] = desc->tintWeight;
      env->PushParam(kxGameObjAttachDraw::kEdgeSlot, &edge);
      env->PushParam(kxGameObjAttachDraw::kTintSlot, &tint);
      env->PushParam(kxGameObjAttachDraw::kWeightSlot, &weight);
      part->Draw();
      env->PopScope();
    } else {
      part->Draw();
    }
  }
}

void kxGameObjDraw::ShowPart(int32_t slot) {
  if (kxGameObjAttachDraw* part = GetAttach(slot)) part->Show();
}

void kxGameObjDraw::SetPartMatrix(int32_t slot, const zokxMatrix44& matrix) {
  if (kxGameObjAttachDraw* part = GetAttach(slot)) part->SetRootTransform(matrix);
}

void kxGameObjDraw::UnhidePart(int32_t slot) {
  if (kxGameObjAttachDraw* part = GetAttach(slot)) part->visible = 1;
}

void kxGameObjDraw::ReleasePart(int32_t slot) {
  if (kxGameObjAttachDraw* part = GetAttach(slot)) part->Hide();
}
