#include "ui/kxuianm.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <iterator>
#include <mutex>

#include "animation/zokxanm.h"
#include "animation/zokxanmsimple.h"
#include "animation/zokxanmutil.h"
#include "animation/zokxchunkanm.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxshaderconstants.h"
#include "kxframework.h"
#include "memory/zokxmemory.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "tgbin/zokxchunk.h"
#include "ui/kxuiresourcemanager.h"
#include "zokxfloatutil.h"
#include "zokxhash.h"

KX_IMPLEMENT_TYPEINFO(kxUiAnm, "kxUiAnm", kxUiObject);

int32_t kxUiAnm::defaultUnscaledTime = 0;

namespace {

constexpr float kFollowTolerance = 0.001f;

bool Near(float a, float b) { return std::fabs(a - b) <= kFollowTolerance; }
bool NearVector(const zokxVector3& a, const zokxVector3& b) {
  return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}
// Differs by at least the float epsilon in some component.
bool Differs(const zokxVector3& a, const zokxVector3& b) {
  return !FloatNearlyEqual(a.x, b.x) || !FloatNearlyEqual(a.y, b.y) || !FloatNearlyEqual(a.z, b.z);
}
zokxVector3 AxisLengths(const zokxMatrix44& m) {
  return zokxVector3(m.GetAxisX().Length(), m.GetAxisY().Length(), m.GetAxisZ().Length());
}

template <int32_t (*Rule)(zokxMatrix44&, const zokxMatrix44&)>
int32_t FollowAnm(kxUiObject* element, const zokxMatrix44& world) {
  auto* anm = static_cast<kxUiAnm*>(element);
  const int32_t changed = Rule(anm->localMatrix, world);
  if (changed != 0) anm->dirty = 1;
  return changed;
}

const kxUiNodeAttachment::Kind kAnmFollowModes[] = {{"pos", &FollowAnm<&kxUiFollowPos>},
                                                    {"matrix", &FollowAnm<&kxUiFollowWholeMatrix>},
                                                    {"pos_only", &FollowAnm<&kxUiFollowPosOnly>},
                                                    {"pos_scale", &FollowAnm<&kxUiFollowPosScale>}};

int32_t FollowAnmOpacity(kxUiObject* element, float opacity) {
  auto* anm = static_cast<kxUiAnm*>(element);
  if (anm->GetAlpha() == opacity) return 0;
  anm->SetAlpha(opacity);
  return 1;
}

bool NodeMatches(const zokxTransformNode* node, const zokxChunkKey& key) {
  if (node == nullptr || !key.set) return false;
  for (const zokxChunkMapEntry* e : {node->boundEntry, node->entry})
    if (e != nullptr && e->GetNameKey().set && e->GetNameKey().hash == key.hash) return true;
  return false;
}

}  // namespace

int32_t kxUiFollowPos(zokxMatrix44& local, const zokxMatrix44& world) {
  if (NearVector(local.GetTranslation(), world.GetTranslation())) return 0;
  zokxMatrix44::Translation(local, world.GetTranslation());
  return 1;
}

int32_t kxUiFollowWholeMatrix(zokxMatrix44& local, const zokxMatrix44& world) {
  if (zokxMatrix44::NearlyEquals(local, world)) return 0;
  local = world;
  return 1;
}

int32_t kxUiFollowPosOnly(zokxMatrix44& local, const zokxMatrix44& world) {
  if (NearVector(local.GetTranslation(), world.GetTranslation())) return 0;
  local.SetTranslation(world.GetTranslation());
  return 1;
}

int32_t kxUiFollowPosScale(zokxMatrix44& local, const zokxMatrix44& world) {
  const zokxVector3 scale = AxisLengths(world);
  if (NearVector(local.GetTranslation(), world.GetTranslation()) && NearVector(AxisLengths(local), scale)) return 0;
  zokxMatrix44::Scaling(scale, local);
  local.SetTranslation(world.GetTranslation());
  return 1;
}

void kxUiTint::Set(float red, float green, float blue, float alpha) {
  r = red;
  g = green;
  b = blue;
  a = std::clamp(alpha, 0.0f, 1.0f);
  param = zokxDrawEnvParam();
  param.SetVector(r, g, b);
  param.SetValue1(0.0f);
  param.SetValue2(1.0f);
  param.SetValue3(a);
}

bool kxUiPushTint(kxUiTint* tint) {
  if (tint == nullptr || tint->a == 0.0f) return false;
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  if (env == nullptr || !env->PushScope()) return false;
  env->PushDrawParam(&tint->param);
  return true;
}

void kxUiPopTint() {
  if (zokxDrawEnv* env = zokxDrawEnv::GetCurrent()) env->PopScope();
}

// ---- construction and loading

kxUiAnm::kxUiAnm(int32_t layerIndex_) : kxUiObject(0, layerIndex_), unscaledTime(defaultUnscaledTime) {}

kxUiAnm::~kxUiAnm() {
  PushHeap();
  zokxDestroy(player);
  player = nullptr;
  delete tint;
  tint = nullptr;
  PopHeap();
  ReleaseChild();
}

int32_t kxUiAnm::Load(const char* path, const char* name, int32_t kind) {
  if (player != nullptr) return 1;
  PushHeap();
  fileName.assign(path != nullptr ? path : "");
  SetNodeName(name);
  auto* chunk = static_cast<zokxChunkAnm*>(FindChunk(path, &nodeKey, &zokxChunkTypeAnm));
  if (chunk != nullptr) {
    holdsFileReference = 1;
    playerKind = kind;
    BindChunk(chunk);
    UpdateTransform(1);
    dirty = 1;
  }
  PopHeap();
  playState = kRunning;
  return chunk != nullptr ? 1 : 0;
}

void kxUiAnm::BindChunk(zokxChunkAnm* chunk) {
  // Called inside the element's heap scope.
  if (player == nullptr) {
    if (playerKind == 0) {
      player = new (__FILE__, __LINE__) zokxAnmLite(chunk);
    } else {
      auto* full = new (__FILE__, __LINE__) zokxAnm();
      full->Play(chunk);
      player = full;
    }
  } else if (playerKind == 0) {
    static_cast<zokxAnmLite*>(player)->SetAnm(chunk);
  } else {
    static_cast<zokxAnm*>(player)->Play(chunk);
  }
  if (player == nullptr) return;
  player->frame = 0;
  player->frameValue = 0.0f;
}

void kxUiAnm::ReplaceFile(const char* path, const char* name) {
  SetNodeName(name);
  PushHeap();
  zokxTgbinDocument* document = AcquireFile(path);
  auto* chunk = static_cast<zokxChunkAnm*>(FindChunkInDocument(document, &nodeKey, &zokxChunkTypeAnm));
  if (chunk == nullptr) {
    ReportLookupMiss(path, &zokxChunkTypeAnm, &nodeKey, document != nullptr ? 1 : 0);
    if (document != nullptr) kxUiResourceManager::Get()->Release(path);
    PopHeap();
    return;
  }
  if (holdsFileReference != 0) kxUiResourceManager::Get()->Release(fileName.c_str());
  fileName.assign(path);
  holdsFileReference = 1;
  BindChunk(chunk);
  PopHeap();
  UpdateTransform(1);
  dirty = 1;
  width = height = -1.0f;
  playToActive = 0;
  loopActive = 0;
}

// ---- playback

void kxUiAnm::Stop() {
  playState = kStopped;
  if (player != nullptr) {
    player->frame = 0;
    player->frameValue = 0.0f;
  }
  dirty = 1;
}

void kxUiAnm::SetTime(int32_t time) {
  if (playState == kRunning) playState = kHeld;
  if (player != nullptr) {
    player->frame = time;
    player->frameValue = static_cast<float>(time);
  }
  dirty = 1;
}

namespace {
int32_t FrameToTime(int32_t frame) {
  return static_cast<int32_t>(frame * 3000 / static_cast<int32_t>(zokxAnmFrameRate()));
}
}  // namespace

void kxUiAnm::SetFrame(int32_t frame) { SetTime(FrameToTime(frame)); }

void kxUiAnm::PlayFromFrame(int32_t frame) {
  SetFrame(frame);
  playState = kRunning;
}

int32_t kxUiAnm::GetTime() const { return player != nullptr ? player->frame : 0; }
int32_t kxUiAnm::GetEndTime() const { return player != nullptr ? player->endFrame : 0; }

void kxUiAnm::SetSpeed(float speed) {
  if (player != nullptr) player->speed = speed;
}

float kxUiAnm::GetSpeed() const { return player != nullptr ? player->speed : 1.0f; }

void kxUiAnm::PlayTo(int32_t time) {
  playToActive = 1;
  playToTarget = player != nullptr ? std::min(time, player->endFrame) : 0;
}

void kxUiAnm::CancelPlayTo() {
  playToActive = 0;
  playToTarget = 0;
}

void kxUiAnm::SetLoop(int32_t flag) {
  loopActive = flag;
  if (flag != 0 && loopEnd == 0) loopEnd = GetEndTime();
}

void kxUiAnm::SetLoopAll(int32_t flag) {
  loopActive = flag != 0 ? 1 : 0;
  loopStart = 0;
  loopEnd = flag != 0 ? GetEndTime() : 0;
}

void kxUiAnm::SetLoopRange(int32_t start, int32_t end) {
  loopActive = 1;
  loopStart = start;
  loopEnd = end;
}

void kxUiAnm::SetLoopRangeAt(int32_t time, int32_t start, int32_t end) {
  if (player != nullptr) {
    player->frame = time;
    player->frameValue = static_cast<float>(time);
    EvaluatePlayer();
  }
  SetLoopRange(start, end);
}

void kxUiAnm::ClearLoop() {
  loopActive = 0;
  loopStart = 0;
  loopEnd = 0;
}

int32_t kxUiAnm::IsLooping() const {
  if (playToActive != 0) return 0;
  if (loopActive != 0) return 1;
  return player != nullptr && (player->playFlags & 1) != 0 ? 1 : 0;
}

int32_t kxUiAnm::IsAtEnd() const {
  if (player == nullptr) return 1;
  if ((player->playFlags & 1) != 0) return 0;
  return player->speed >= 0.0f ? (player->frame >= player->endFrame ? 1 : 0) : (player->frame == 0 ? 1 : 0);
}

// ---- transform

bool kxUiSetMatrixTranslation(zokxMatrix44& m, float x, float y, float z) {
  if (!Differs(m.GetTranslation(), zokxVector3(x, y, z))) return false;
  m.SetTranslation(x, y, z);
  return true;
}

bool kxUiSetMatrixScale(zokxMatrix44& m, float x, float y, float z) {
  if (!Differs(AxisLengths(m), zokxVector3(x, y, z))) return false;
  m.m[0][0] = x;
  m.m[1][1] = y;
  m.m[2][2] = z;
  return true;
}

bool kxUiSetAdjustOffset(zokxVector3& offset, uint32_t& bits, int32_t& adjustSwitch, const zokxVector3* value) {
  if (value == nullptr || !Differs(*value, offset)) return false;
  offset = *value;
  if (!value->IsNearlyZero()) bits |= 1u;
  adjustSwitch = static_cast<int32_t>(bits & 1u);
  return true;
}

bool kxUiSetAdjustPostScale(zokxVector3& postScale, uint32_t& bits, int32_t& adjustSwitch, const zokxVector3& value) {
  if (!Differs(value, postScale)) return false;
  postScale = value;
  bits |= 2u;
  adjustSwitch = 2;
  return true;
}

void kxUiAnm::SetPosition(float x, float y, float z) {
  if (kxUiSetMatrixTranslation(localMatrix, x, y, z)) dirty = 1;
}

void kxUiAnm::SetScale(float x, float y, float z) {
  if (kxUiSetMatrixScale(localMatrix, x, y, z)) dirty = 1;
}

void kxUiAnm::SetMatrix(const zokxMatrix44& matrix) {
  localMatrix = matrix;
  dirty = 1;
}

void kxUiAnm::SetMatrixNow(const zokxMatrix44& matrix) {
  SetMatrix(matrix);
  UpdateTransform(1);
}

void kxUiAnm::SetOffset(const zokxVector3* value) {
  if (kxUiSetAdjustOffset(offset, adjustBits, adjustSwitch, value)) dirty = 1;
}

void kxUiAnm::SetPostScale(const zokxVector3& scale) {
  if (kxUiSetAdjustPostScale(postScale, adjustBits, adjustSwitch, scale)) dirty = 1;
}

namespace {
void Mirror(zokxMatrix44& mirror, int32_t& active, const zokxVector3& axes) {
  zokxMatrix44 flip, result;
  zokxMatrix44::Scaling(axes, flip);
  zokxMatrix44::Multiply(mirror, result, flip);
  mirror = result;
  active = zokxMatrix44::NearlyEquals(mirror, zokxMatrix44::IdentityMatrix()) ? 0 : 1;
}
}  // namespace

void kxUiAnm::MirrorX() {
  Mirror(mirrorMatrix, mirrorActive, zokxVector3(-1, 1, 1));
  dirty = 1;
}

void kxUiAnm::MirrorY() {
  Mirror(mirrorMatrix, mirrorActive, zokxVector3(1, -1, 1));
  dirty = 1;
}

void kxUiAnm::ResetTransform() {
  UpdateTransform(0);
  dirty = 1;
}

void kxUiAnm::SetAlpha(float alpha) {
  if (player == nullptr) return;
  player->visibility = alpha;
  for (zokxAnmEntry& e : player->entries)
    if (e.clump != nullptr) e.clump->value = alpha;
}

float kxUiAnm::GetAlpha() const { return player != nullptr ? player->visibility : 0.0f; }

void kxUiAnm::SetColor(float r, float g, float b, float a) {
  if (tint == nullptr) {
    PushHeap();
    tint = new kxUiTint();
    PopHeap();
  }
  if (tint != nullptr) tint->Set(r, g, b, a);
}

void kxUiAnm::EvaluatePlayer() {
  if (player == nullptr) return;
  // Both players apply their keys at the current time and bring the clump
  // matrices up to date.
  player->Apply();
}

void kxUiAnm::UpdatePlayerClumps() {
  if (player == nullptr) return;
  if (playerKind == 0)
    zokxAnmUtil::UpdateClumps(player->entries);
  else
    static_cast<zokxAnm*>(player)->Update();
}

void kxUiAnm::UpdateTransform(int32_t force) {
  if (player == nullptr) return;
  player->SetRootTransform(localMatrix);
  if (force != 0) {
    EvaluatePlayer();
    localMatrix = player->rootTransform;
  }
  if (adjustSwitch != 0 || mirrorActive != 0) {
    zokxMatrix44 m = localMatrix;
    if (mirrorActive != 0) {
      zokxMatrix44 mirrored;
      zokxMatrix44::Multiply(m, mirrored, mirrorMatrix);
      m = mirrored;
    }
    if (adjustSwitch != 0)
      ApplyOffsetAndScale(&m, (adjustBits & 1u) != 0 ? &offset : nullptr,
                          (adjustBits & 2u) != 0 ? &postScale : nullptr);
    player->SetRootTransform(m);
  }
  UpdatePlayerClumps();
  dirty = 0;
}

// ---- nodes

zokxTransformNode* kxUiAnm::FindNode(const zokxChunkKey& key) {
  if (player == nullptr) return nullptr;
  for (const zokxAnmEntry& e : player->entries) {
    if (e.clump == nullptr) continue;
    for (uint32_t i = 0; i < e.clump->coordCount; ++i)
      if (NodeMatches(e.clump->coordNodes[i], key)) return e.clump->coordNodes[i];
  }
  return nullptr;
}

int32_t kxUiAnm::GetNodeWorldMatrix(zokxMatrix44* out, const zokxChunkKey& key) {
  const zokxTransformNode* node = FindNode(key);
  if (node == nullptr || out == nullptr) return 0;
  *out = node->GetWorldMatrix();
  return 1;
}

uint32_t kxUiAnm::CollectObjects(const zokxChunkType* type, const zokxChunkKey& key, zokxVector<void*>* out,
                                 int32_t instanceNames) {
  if (player == nullptr || out == nullptr) return 0;
  if (playerKind != 0) return static_cast<zokxAnm*>(player)->CollectObjectsByKey(type, key, out, instanceNames != 0);
  // The light player: clumps among the entries, coords among their clumps,
  // other objects among the controller targets.
  out->clear();
  auto matches = [&](const zokxChunkObject* o) {
    if (o == nullptr) return false;
    const zokxChunkMapEntry* e = instanceNames != 0 && o->boundEntry != nullptr ? o->boundEntry : o->entry;
    return e != nullptr && e->GetType() == type && key.set && e->GetNameKey().hash == key.hash;
  };
  for (const zokxAnmEntry& e : player->entries) {
    if (e.clump == nullptr) continue;
    if (matches(e.clump)) out->push_back(e.clump);
    for (uint32_t i = 0; i < e.clump->coordCount; ++i)
      if (type == &zokxChunkTypeCoord && matches(e.clump->coordNodes[i])) out->push_back(e.clump->coordNodes[i]);
  }
  if (type != &zokxChunkTypeClump && type != &zokxChunkTypeCoord)
    for (const zokxAnmCtrlBinding& b : player->bindings)
      if (matches(static_cast<const zokxChunkObject*>(b.target))) out->push_back(b.target);
  return static_cast<uint32_t>(out->size());
}

void kxUiAnm::ComputeSize() {
  if (player == nullptr) {
    width = height = 0.0f;
    return;
  }
  // A rectangle that starts as the origin, grown by every clump's world box.
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const zokxAnmEntry& e : player->entries) {
    if (e.clump == nullptr || !e.clump->hasLocalBounds) continue;
    e.clump->UpdateWorldBounds();
    const zokxClumpBounds& b = e.clump->worldBounds;
    minX = std::min(minX, b.minimum.x);
    minY = std::min(minY, b.minimum.y);
    maxX = std::max(maxX, b.maximum.x);
    maxY = std::max(maxY, b.maximum.y);
  }
  width = std::fabs(maxX - minX);
  height = std::fabs(maxY - minY);
}

float kxUiAnm::GetWidth() {
  if (player == nullptr) return 0.0f;
  if (width < 0.0f) ComputeSize();
  return width;
}

float kxUiAnm::GetHeight() {
  if (player == nullptr) return 0.0f;
  if (height < 0.0f) ComputeSize();
  return height;
}

// ---- following

void kxUiAnm::AttachTo(kxUiObject* target, const char* name, const char* mode, int32_t followOpacity) {
  if (target == nullptr) return;
  PushHeap();
  if (attachment == nullptr) attachment = new kxUiNodeAttachment();
  // An unknown mode follows nothing (the shared attachment would keep the
  // kind it had).
  attachment->follow = nullptr;
  attachment->Attach(this, target, name, mode, kAnmFollowModes, std::size(kAnmFollowModes), followOpacity,
                     &FollowAnmOpacity);
  PopHeap();
  dirty = 1;
}

int32_t kxUiAnm::FollowNow() {
  if (attachment == nullptr || attachment->node == nullptr) return 0;
  zokxTransformNode* node = attachment->node;
  const int32_t result = attachment->follow != nullptr ? attachment->follow(this, node->GetWorldMatrix()) : 0;
  if (attachment->opacityEnabled != 0) attachment->followOpacity(this, kxUiNodeOpacity(node));
  UpdateTransform(0);
  return result;
}

void kxUiAnm::SetFollowOpacity(int32_t flag) {
  if (attachment != nullptr) attachment->opacityEnabled = flag;
}

void kxUiAnm::ReleaseChild() {
  PushHeap();
  delete attachment;
  attachment = nullptr;
  PopHeap();
}

// ---- per frame

void kxUiAnm::Ctrl() {
  if (player == nullptr) return;
  int32_t needUpdate = dirty;
  int32_t force = dirty;
  const int32_t stateBefore = playState;
  // A new frame for the clumps: what changed is told afresh.
  for (zokxAnmEntry& e : player->entries)
    if (e.clump != nullptr) e.clump->ClearDirty();

  if (attachment != nullptr) {
    zokxTransformNode* node = attachment->node;
    if (node != nullptr && attachment->follow != nullptr && (dirty != 0 || node->changed != 0))
      if (attachment->follow(this, node->GetWorldMatrix()) == 1) needUpdate = 1;
    if (attachment->opacityEnabled != 0 && node != nullptr) {
      const float opacity = kxUiNodeOpacity(node);
      if (opacity != GetAlpha()) SetAlpha(opacity);
    }
  }

  if (playState == kRunning) {
    const uint32_t rate = zokxAnmFrameRate();
    const int32_t step = unscaledTime != 0
                             ? static_cast<int32_t>(3000 / rate)
                             : static_cast<int32_t>(3000.0f * kxFramework::Get().timeScale / static_cast<float>(rate));
    player->Step(step);
    const int32_t time = player->frame;
    if (playToActive != 0) {
      const bool forward = player->speed >= 0.0f;
      if (forward ? time >= playToTarget : time <= playToTarget) {
        if (time != playToTarget) {
          player->frame = playToTarget;
          player->frameValue = static_cast<float>(playToTarget);
          needUpdate = force = 1;
        }
        playState = kStopped;
        playToTarget = 0;
        playToActive = 0;
      }
    } else if (loopActive != 0 && loopStart != loopEnd && time >= loopEnd && time != loopStart) {
      // A range whose start is its end never jumps: the time runs on.
      player->frame = loopStart;
      player->frameValue = static_cast<float>(loopStart);
      needUpdate = force = 1;
    }
    if (step != 0) needUpdate = force = 1;
    if (IsAtEnd() != 0) playState = kStopped;
  }

  if (stateBefore == kStopped && hideAtEnd != 0 && IsAtEnd() != 0) {
    SetVisible(0);
    return;
  }
  if (needUpdate != 0) UpdateTransform(force);
}

namespace {

std::atomic<bool> g_recordLettering{false};
std::mutex g_letteringLock;
std::vector<kxUiDrawnLettering> g_lettering;

}  // namespace

void kxUiRecordDrawnLettering(bool on) {
  std::lock_guard<std::mutex> hold(g_letteringLock);
  g_recordLettering.store(on, std::memory_order_relaxed);
  if (!on) g_lettering.clear();
}

std::vector<kxUiDrawnLettering> kxUiTakeDrawnLettering() {
  std::lock_guard<std::mutex> hold(g_letteringLock);
  std::vector<kxUiDrawnLettering> out;
  out.swap(g_lettering);
  return out;
}

void kxUiNoteDrawnLettering(const kxUiObject& element, zokxClump* clump) {
  if (!g_recordLettering.load(std::memory_order_relaxed) || clump == nullptr || !clump->hasLocalBounds) return;
  // The language folder's token stays in the name the element was made with.
  if (element.fileName.find("/LANG/") == zokxString::npos) return;
  clump->UpdateWorldBounds();
  const zokxClumpBounds& b = clump->worldBounds;
  std::lock_guard<std::mutex> hold(g_letteringLock);
  g_lettering.push_back({b.minimum.x, b.minimum.y, b.maximum.x, b.maximum.y, element.nodeName.c_str()});
}

void kxUiAnm::Draw() {
  if (player == nullptr) return;
  for (const zokxAnmEntry& e : player->entries) kxUiNoteDrawnLettering(*this, e.clump);
  kxUiDrawTinted(tint, [this] { player->Draw(); });
}
