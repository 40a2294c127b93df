#include "battle/player/kxcharacter_base/kxcharactereffect.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxgameobjdraw.h"
#include "effects/zokxeffect.h"
#include "effects/zokxeffectmanager.h"
#include "kxdebugprintf.h"
#include "model/zokxmodel.h"
#include "model/zokxtransformnode.h"
#include "zokxhash.h"

namespace {

// 2 pi / 65536: 16-bit angle units to radians.
constexpr float kRadiansPerUnit = 9.58738e-5f;
// Effect ids the engine starts for a plain (not sub-effect) request.
constexpr int32_t kFirstEffectId = 6;
constexpr int32_t kLastEffectId = 325;
// The fade of a group replaced by a new member.
constexpr int32_t kGroupFade = 15;

void CopyText(char (&out)[32], const char* text) { std::snprintf(out, sizeof(out), "%s", text != nullptr ? text : ""); }

zokxVector3 Cross(const zokxVector3& a, const zokxVector3& b) {
  return zokxVector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

zokxEffectManager* Engine() { return zokxEffectManager::GetInstance(); }

// A matrix from its three axes (columns) and translation.
zokxMatrix44 FromAxes(const zokxVector3& x, const zokxVector3& y, const zokxVector3& z, const zokxVector3& t) {
  zokxMatrix44 m;
  const zokxVector3* axes[3] = {&x, &y, &z};
  for (int c = 0; c < 3; ++c) {
    m.m[0][c] = axes[c]->x;
    m.m[1][c] = axes[c]->y;
    m.m[2][c] = axes[c]->z;
  }
  m.m[0][3] = t.x;
  m.m[1][3] = t.y;
  m.m[2][3] = t.z;
  return m;
}

const char* OwnerName(const kxCharacterBase* owner) {
  const char* code = owner != nullptr ? owner->GetCharaCode() : nullptr;
  return code != nullptr ? code : "";
}

}  // namespace

void kxEffectRequest::SetCoord(const char* name) { CopyText(coordName, name); }

void kxEffectRequest::SetPositionCoord(const char* name) { CopyText(positionCoordName, name); }

void kxEffectRequest::SetPrefix(const char* text) { CopyText(prefix, text); }

void kxEffectRequest::SetSubEffect(const char* file, const char* chunk) {
  subEffectFile = file != nullptr ? file : "";
  subEffectChunk = chunk != nullptr ? chunk : "";
}

int32_t kxCharacterEffect::KeyOf(const char* name) {
  if (name == nullptr) return -1;
  // -1 never names an effect.
  const uint32_t crc = NameCrc32String(name);
  return crc == 0xFFFFFFFFu ? -2 : static_cast<int32_t>(crc);
}

void kxCharacterEffect::Bind(kxCharacterBase* owner, kxGameObjDraw* model) {
  owner_ = owner;
  model_ = model;
  enabled_ = 1;
}

// ---- Play operations.

int32_t kxCharacterEffect::Play(int32_t effectId, const char* name, const kxEffectRequest& request) {
  if (enabled_ == 0) return -1;
  char generated[16];
  if (name == nullptr) {
    const uint32_t r = owner_ != nullptr ? owner_->RandMod(65536u) : 0u;
    std::snprintf(generated, sizeof generated, "%08x", r);
    name = generated;
  }
  Record record;
  record.request = request;
  record.request.effectId = effectId;
  // Effect 5 plays a sub-effect of a loaded effect file, which needs its
  // names.
  if (effectId == 5 && !record.request.IsSubEffect()) return -1;
  record.key = KeyOf(name);
  record.name = name;
  pending_.emplace(record.key, record);
  return record.key;
}

int32_t kxCharacterEffect::PlayRequest(int32_t effectId, const char* name, const kxEffectRequest& request) {
  return enabled_ != 0 ? Play(effectId, name, request) : -1;
}

int32_t kxCharacterEffect::PlayAt(int32_t effectId, const char* name, const zokxVector3& position,
                                  int32_t randomRotation, int32_t pattern) {
  kxEffectRequest request;
  request.SetPosition(position);
  request.randomRotation = randomRotation;
  request.SetPattern(pattern);
  return Play(effectId, name, request);
}

int32_t kxCharacterEffect::PlayOnCoord(int32_t effectId, const char* name, const char* coordName,
                                       const char* positionCoordName, int32_t coordSearch, int32_t suffix,
                                       const char* prefix, int32_t pattern) {
  kxEffectRequest request;
  request.SetCoord(coordName);
  request.SetPositionCoord(positionCoordName);
  request.SetPrefix(prefix);
  request.coordSearch = coordSearch;
  request.suffix = suffix;
  request.follow = 1;
  request.SetPattern(pattern);
  return Play(effectId, name, request);
}

int32_t kxCharacterEffect::PlayOnCoordFixed(int32_t effectId, const char* name, const char* coordName,
                                            const char* positionCoordName, int32_t coordSearch, int32_t suffix,
                                            const char* prefix, int32_t pattern) {
  kxEffectRequest request;
  request.SetCoord(coordName);
  request.SetPositionCoord(positionCoordName);
  request.SetPrefix(prefix);
  request.coordSearch = coordSearch;
  request.suffix = suffix;
  request.SetPattern(pattern);
  return Play(effectId, name, request);
}

int32_t kxCharacterEffect::PlayOnCoordFixedValue(int32_t effectId, const char* name, const char* coordName,
                                                 const char* positionCoordName, int32_t coordSearch, int32_t suffix,
                                                 const char* prefix, int32_t pattern, float value) {
  kxEffectRequest request;
  request.SetCoord(coordName);
  request.SetPositionCoord(positionCoordName);
  request.SetPrefix(prefix);
  request.coordSearch = coordSearch;
  request.suffix = suffix;
  request.SetPattern(pattern);
  request.SetValue(value);
  return Play(effectId, name, request);
}

int32_t kxCharacterEffect::PlayOnTrall(int32_t effectId, const char* name, const zokxVector3* offset,
                                       const int32_t* rotation, const zokxVector3* position, int32_t pattern) {
  kxEffectRequest request;
  request.SetCoord("trall");
  if (offset != nullptr) request.SetOffset(*offset);
  if (rotation != nullptr) request.SetRotation(rotation[0], rotation[1], rotation[2]);
  if (position != nullptr) request.SetPosition(*position);
  request.SetPattern(pattern);
  return Play(effectId, name, request);
}

int32_t kxCharacterEffect::PlayDirected(int32_t effectId, const char* name, const zokxVector3& position,
                                        const zokxVector3& up, const zokxVector3* forward, int32_t pattern) {
  zokxVector3 y(0.0f, 1.0f, 0.0f);
  if (forward != nullptr && forward->Length() > 0.0f) {
    const float l = forward->Length();
    y.Set(-forward->x / l, -forward->y / l, -forward->z / l);
  }
  zokxVector3 x = Cross(y, up);
  const float lx = x.Length();
  if (lx > 0.0f) x.Set(x.x / lx, x.y / lx, x.z / lx);
  kxEffectRequest request;
  request.SetMatrix(FromAxes(x, y, up, position));
  request.SetPattern(pattern);
  return Play(effectId, name, request);
}

int32_t kxCharacterEffect::PlayOnCoordWithOffset(int32_t effectId, const char* name, const char* coordName,
                                                 int32_t coordSearch, const zokxVector3* extra,
                                                 const zokxVector3& offset, int32_t pattern) {
  if (enabled_ == 0) return -1;
  const zokxTransformNode* coord = FindCoordBy(coordName, coordSearch);
  if (coord == nullptr) {
    kxDebugPrintf("[%-16s]Not found coord[%s].", OwnerName(owner_), coordName != nullptr ? coordName : "");
    return -1;
  }
  const zokxMatrix44& world = coord->GetWorldMatrix();
  kxEffectRequest request;
  request.SetPosition(zokxVector3(world.m[0][3] + offset.x, world.m[1][3] + offset.y, world.m[2][3] + offset.z));
  if (extra != nullptr) request.SetExtra(*extra);
  request.SetPattern(pattern);
  return Play(effectId, name, request);
}

int32_t kxCharacterEffect::PlayAligned(int32_t effectId, const char* name, const char* coordName, int32_t coordSearch,
                                       const zokxVector3* translation, const zokxVector3* yaw, const zokxVector3* scale,
                                       int32_t pattern) {
  if (enabled_ == 0) return -1;
  zokxMatrix44 m;  // identity
  if (translation != nullptr) zokxMatrix44::Translation(m, *translation);
  if (const zokxTransformNode* coord = FindCoordBy(coordName, coordSearch)) {
    zokxMatrix44 t;
    zokxMatrix44::Multiply(m, t, coord->GetWorldMatrix());
    m = t;
  } else {
    kxDebugPrintf("[%-16s]Not found coord[%s].", OwnerName(owner_), coordName != nullptr ? coordName : "");
  }
  if (yaw != nullptr) {
    zokxMatrix44 r, t;
    zokxMatrix44::RotationY(r, yaw->y);
    zokxMatrix44::Multiply(m, t, r);
    m = t;
  }
  if (scale != nullptr) {
    zokxMatrix44 s, t;
    zokxMatrix44::Scaling(*scale, s);
    zokxMatrix44::Multiply(m, t, s);
    m = t;
  }
  kxEffectRequest request;
  request.SetMatrix(m);
  request.SetPattern(pattern);
  return Play(effectId, name, request);
}

// ---- Per-frame start.

zokxTransformNode* kxCharacterEffect::FindCoordBy(const char* name, int32_t coordSearch) const {
  if (model_ == nullptr || name == nullptr || name[0] == '\0') return nullptr;
  if (coordSearch != 0) return model_->FindCoord(name, 0);
  zokxModel* part = model_->FindModel(name, 0);
  return part != nullptr ? part->node : nullptr;
}

zokxTransformNode* kxCharacterEffect::ResolveCoord(const char* name, const kxEffectRequest& request,
                                                   const char* what) const {
  if (name == nullptr || name[0] == '\0') return nullptr;
  zokxTransformNode* coord = nullptr;
  if (model_ != nullptr) {
    if (request.prefix[0] != '\0') {
      char full[64];
      std::snprintf(full, sizeof full, "%s%s", request.prefix, name);
      zokxModel* part = model_->FindModel(full, request.suffix);
      coord = part != nullptr ? part->node : nullptr;
    } else if (request.coordSearch != 0) {
      coord = model_->FindCoord(name, 0);
      if (coord == nullptr) coord = model_->FindCoord(name, 1);
    } else {
      zokxModel* part = model_->FindModel(name, request.suffix);
      coord = part != nullptr ? part->node : nullptr;
    }
  }
  if (coord == nullptr) kxDebugPrintf("[%-16s]Not found coord%s[%s].", OwnerName(owner_), what, name);
  return coord;
}

void kxCharacterEffect::Start(Record& record) {
  kxEffectRequest& request = record.request;
  zokxEffectManager* engine = Engine();
  const bool sub = request.IsSubEffect();
  zokxTransformNode* coord = ResolveCoord(request.coordName, request, "");
  zokxTransformNode* positionCoord = ResolveCoord(request.positionCoordName, request, " pos");

  // A fixed placement is computed once and kept in the request.
  const bool follows = request.follow != 0 && coord != nullptr;
  if (!follows && request.hasMatrix == 0) {
    zokxMatrix44 m;
    if (coord != nullptr) m = coord->GetWorldMatrix();
    if (positionCoord != nullptr) {
      const zokxMatrix44& p = positionCoord->GetWorldMatrix();
      m.m[0][3] = p.m[0][3], m.m[1][3] = p.m[1][3], m.m[2][3] = p.m[2][3];
    }
    if (request.hasPosition != 0)
      m.m[0][3] = request.position.x, m.m[1][3] = request.position.y, m.m[2][3] = request.position.z;
    if (request.hasOffset != 0)
      m.m[0][3] += request.offset.x, m.m[1][3] += request.offset.y, m.m[2][3] += request.offset.z;
    auto rotate = [&m](int32_t z, int32_t y, int32_t x) {
      zokxMatrix44 rz, ry, rx, t;
      zokxMatrix44::RotationZ(rz, static_cast<float>(z) * kRadiansPerUnit);
      zokxMatrix44::RotationY(ry, static_cast<float>(y) * kRadiansPerUnit);
      zokxMatrix44::RotationX(rx, static_cast<float>(x) * kRadiansPerUnit);
      zokxMatrix44::Multiply(m, t, rz);
      zokxMatrix44::Multiply(t, m, ry);
      zokxMatrix44::Multiply(m, t, rx);
      m = t;
    };
    if (request.hasRotation != 0) rotate(request.rotation[0], request.rotation[1], request.rotation[2]);
    if (request.randomRotation != 0 && owner_ != nullptr) {
      // Three draws in the order z, y, x.
      const int32_t z = static_cast<int32_t>(owner_->Rand() % 65535u);
      const int32_t y = static_cast<int32_t>(owner_->Rand() % 65535u);
      const int32_t x = static_cast<int32_t>(owner_->Rand() % 65535u);
      rotate(z, y, x);
    }
    request.SetMatrix(m);
  }

  zokxEffectRequest start;
  start.effectId = request.effectId;
  zokxVector3 startPosition;
  if (follows) {
    const zokxTransformNode* at = positionCoord != nullptr ? positionCoord : coord;
    const zokxMatrix44& w = at->GetWorldMatrix();
    startPosition.Set(w.m[0][3], w.m[1][3], w.m[2][3]);
  } else {
    startPosition.Set(request.matrix.m[0][3], request.matrix.m[1][3], request.matrix.m[2][3]);
  }
  start.flags = zokxEffectRequest::kPosition;
  start.position = &startPosition;
  // The engine starts sub-effects and the effect ids of its table only.
  const bool accepted = sub || (request.effectId >= kFirstEffectId && request.effectId <= kLastEffectId);
  record.handle = accepted ? engine->Play(start) : -1;
  if (record.handle >= 0) {
    if (follows) {
      if (model_ != nullptr) model_->GetMainPlayer().AddEffect(record.handle, coord, positionCoord);
    } else {
      engine->SetMatrix(record.handle, &request.matrix);
    }
    if (request.hasScale != 0) engine->SetScale(record.handle, &request.scale);
    // The further vector is the effect's direction.
    if (request.hasExtra != 0) engine->SetDirection(record.handle, &request.extra);
    if (request.patternGiven != 0) {
      zokxEffectParam pattern;
      pattern.subKind = zokxEffectParam::kPattern;
      pattern.floatValue = 1.0f;
      pattern.intValue = request.pattern;
      engine->ApplyRequest(record.handle, pattern);
    }
    if (request.hasValue != 0) engine->SetEffectValue(record.handle, request.value);
  }
  record.started = 1;
  ApplyWords(record);
}

void kxCharacterEffect::Update() {
  if (enabled_ == 0) return;
  zokxEffectManager* engine = Engine();
  for (auto it = active_.begin(); it != active_.end();) {
    if (it->second.handle < 0 || !engine->IsActive(it->second.handle, 0)) {
      it = active_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& entry : pending_) {
    Record record = entry.second;
    Start(record);
    active_.emplace(record.key, record);
  }
  pending_.clear();
}

void kxCharacterEffect::ApplyWords(const Record& record) const {
  if (record.handle < 0) return;
  bool visible = (record.visible & visibleAll_) != 0;
  bool running = (record.running & runningAll_) != 0;
  for (const auto& entry : groups_) {
    if (!IsMember(entry.second, record.key)) continue;
    if ((entry.second.visible & visibleAll_) == 0) visible = false;
    if ((entry.second.running & runningAll_) == 0) running = false;
  }
  Engine()->SetHidden(record.handle, !visible);
  Engine()->SetPaused(record.handle, !running);
}

// ---- Groups.

bool kxCharacterEffect::IsMember(const Group& group, int32_t key) const {
  for (int32_t k : group.keys)
    if (k == key) return true;
  return false;
}

bool kxCharacterEffect::FollowsCoord(int32_t key) const {
  for (const RecordMap* map : {&active_, &pending_}) {
    auto range = map->equal_range(key);
    for (auto r = range.first; r != range.second; ++r)
      if (r->second.request.follow != 0) return true;
  }
  return false;
}

bool kxCharacterEffect::AddGroup(const char* groupName) {
  if (enabled_ == 0 || groupName == nullptr || groupName[0] == '\0') return false;
  zokxString name(groupName);
  if (groups_.find(name) != groups_.end()) return false;
  groups_.emplace(name, Group());
  return true;
}

bool kxCharacterEffect::AddToGroup(const char* effectName, const char* groupName) {
  if (enabled_ == 0 || groupName == nullptr) return false;
  auto it = groups_.find(zokxString(groupName));
  if (it == groups_.end()) return false;
  const int32_t key = KeyOf(effectName);
  if (IsMember(it->second, key)) return false;
  it->second.keys.push_back(key);
  return true;
}

void kxCharacterEffect::SetGroupFlags(const char* groupName, int32_t visible, int32_t running) {
  if (enabled_ == 0 || groupName == nullptr) return;
  auto it = groups_.find(zokxString(groupName));
  if (it == groups_.end()) return;
  it->second.visible = visible;
  it->second.running = running;
  for (int32_t key : it->second.keys) {
    for (RecordMap* map : {&active_, &pending_}) {
      auto range = map->equal_range(key);
      for (auto r = range.first; r != range.second; ++r) {
        if (r->second.request.follow == 0) continue;
        r->second.visible = visible;
        r->second.running = running;
        ApplyWords(r->second);
      }
    }
  }
}

void kxCharacterEffect::StopGroup(const char* groupName, int32_t fadeFrames) {
  if (enabled_ == 0 || groupName == nullptr) return;
  auto it = groups_.find(zokxString(groupName));
  if (it == groups_.end()) return;
  const zokxVector<int32_t> keys = it->second.keys;
  for (int32_t key : keys)
    if (FollowsCoord(key)) StopByKey(key, fadeFrames);
}

void kxCharacterEffect::ReplaceGroup(const char* groupName, const char* effectName, int32_t effectId,
                                     const kxEffectRequest& request) {
  if (enabled_ == 0 || groupName == nullptr) return;
  auto it = groups_.find(zokxString(groupName));
  if (it == groups_.end() || !IsMember(it->second, KeyOf(effectName))) return;
  StopGroup(groupName, kGroupFade);
  Play(effectId, effectName, request);
}

void kxCharacterEffect::PlayGroupList(const char* groupName, const kxEffectGroupEntry* entries, int32_t count) {
  if (enabled_ == 0 || groupName == nullptr) return;
  auto it = groups_.find(zokxString(groupName));
  if (it == groups_.end()) return;
  StopGroup(groupName, kGroupFade);
  for (int32_t i = 0; entries != nullptr && i < count; ++i)
    if (IsMember(it->second, KeyOf(entries[i].name)))
      PlayOnCoord(entries[i].effectId, entries[i].name, entries[i].coordName, nullptr, 0, 0, nullptr, -1);
}

void kxCharacterEffect::PlayGroupListCoord(const char* groupName, const kxEffectGroupEntry* entries, int32_t count) {
  if (enabled_ == 0 || groupName == nullptr) return;
  auto it = groups_.find(zokxString(groupName));
  if (it == groups_.end()) return;
  StopGroup(groupName, kGroupFade);
  for (int32_t i = 0; entries != nullptr && i < count; ++i)
    if (IsMember(it->second, KeyOf(entries[i].name)))
      PlayOnCoord(entries[i].effectId, entries[i].name, entries[i].coordName, nullptr, 1, 0, nullptr, -1);
}

void kxCharacterEffect::SetGroupScale(const char* groupName, const zokxVector3& scale) {
  if (enabled_ == 0 || groupName == nullptr) return;
  auto it = groups_.find(zokxString(groupName));
  if (it == groups_.end()) return;
  for (int32_t key : it->second.keys) {
    auto pending = pending_.equal_range(key);
    for (auto r = pending.first; r != pending.second; ++r) r->second.request.SetScale(scale);
    auto active = active_.equal_range(key);
    for (auto r = active.first; r != active.second; ++r)
      if (r->second.handle >= 0) Engine()->SetScale(r->second.handle, &scale);
  }
}

// ---- Single effects.

bool kxCharacterEffect::Stop(int32_t handle, int32_t fadeFrames) {
  if (enabled_ == 0 || handle < 0) return false;
  if (fadeFrames <= 0) {
    Engine()->StopNow(handle);
  } else {
    Engine()->Stop(handle, fadeFrames, 0);
  }
  if (model_ != nullptr) model_->GetMainPlayer().RemoveEffect(handle);
  return true;
}

void kxCharacterEffect::StopByKey(int32_t key, int32_t fadeFrames) {
  if (enabled_ == 0) return;
  auto range = active_.equal_range(key);
  for (auto r = range.first; r != range.second; ++r) Stop(r->second.handle, fadeFrames);
  active_.erase(range.first, range.second);
  pending_.erase(key);
}

void kxCharacterEffect::StopByName(const char* name, int32_t fadeFrames) {
  if (enabled_ == 0) return;
  Stop(FindHandle(name), fadeFrames);
  // A request of that name not started yet goes too; it would otherwise
  // start on the next update, after its stop.
  pending_.erase(KeyOf(name));
}

void kxCharacterEffect::StopAll(int32_t fadeFrames) {
  if (enabled_ == 0) return;
  for (const auto& entry : groups_) {
    const zokxVector<int32_t> keys = entry.second.keys;
    for (int32_t key : keys) StopByKey(key, fadeFrames);
  }
  for (auto& entry : active_) Stop(entry.second.handle, fadeFrames);
  active_.clear();
}

int32_t kxCharacterEffect::FindHandle(const char* name) const {
  if (enabled_ == 0) return -1;
  auto it = active_.find(KeyOf(name));
  return it != active_.end() ? it->second.handle : -1;
}

bool kxCharacterEffect::IsPlaying(const char* name) const {
  if (enabled_ == 0) return false;
  const int32_t key = KeyOf(name);
  if (pending_.find(key) != pending_.end()) return true;
  auto range = active_.equal_range(key);
  for (auto r = range.first; r != range.second; ++r) {
    if (r->second.handle >= 0 && Engine()->IsActive(r->second.handle, 0)) return true;
  }
  return false;
}

void kxCharacterEffect::CancelPending(const char* name) {
  if (enabled_ == 0) return;
  auto it = pending_.find(KeyOf(name));
  if (it != pending_.end()) pending_.erase(it);
}

int32_t kxCharacterEffect::ApplyRequest(const char* name, int32_t kind, int32_t parameter, float factor,
                                        int32_t value) {
  const int32_t handle = FindHandle(name);
  if (handle < 0) return 0;
  zokxEffectParam request;
  request.kind = kind;
  request.subKind = parameter;
  request.floatValue = factor;
  request.intValue = value;
  Engine()->ApplyRequest(handle, request);
  return 1;
}

namespace {

// A value for the named effect: its pending request takes it when the
// effect waits to be played, else its running effect does (the name's key
// is worked out once: the pieces' setters run every frame).
template <typename Pending, typename Active, typename ToRequest, typename ToRunning>
void SetOnNamed(Pending& pending, const Active& active, int32_t key, ToRequest&& toRequest, ToRunning&& toRunning) {
  if (auto p = pending.find(key); p != pending.end()) {
    toRequest(p->second.request);
  } else if (auto a = active.find(key); a != active.end() && a->second.handle >= 0) {
    toRunning(a->second.handle);
  }
}

}  // namespace

void kxCharacterEffect::SetPosition(const char* name, const zokxVector3& v) {
  if (enabled_ == 0) return;
  SetOnNamed(
      pending_, active_, KeyOf(name), [&](auto& r) { r.SetPosition(v); },
      [&](int32_t h) { Engine()->SetPosition(h, &v); });
}

void kxCharacterEffect::SetOffset(const char* name, const zokxVector3& v) {
  if (enabled_ == 0) return;
  SetOnNamed(
      pending_, active_, KeyOf(name), [&](auto& r) { r.SetOffset(v); }, [&](int32_t h) { Engine()->SetOffset(h, &v); });
}

void kxCharacterEffect::SetExtraVector(const char* name, const zokxVector3& v) {
  if (enabled_ == 0) return;
  SetOnNamed(
      pending_, active_, KeyOf(name), [&](auto& r) { r.SetExtra(v); },
      [&](int32_t h) { Engine()->SetDirection(h, &v); });
}

void kxCharacterEffect::SetMatrix(const char* name, const zokxMatrix44& m) {
  if (enabled_ == 0) return;
  SetOnNamed(
      pending_, active_, KeyOf(name), [&](auto& r) { r.SetMatrix(m); }, [&](int32_t h) { Engine()->SetMatrix(h, &m); });
}

void kxCharacterEffect::SetScale(const char* name, const zokxVector3& v) {
  if (enabled_ == 0) return;
  SetOnNamed(
      pending_, active_, KeyOf(name), [&](auto& r) { r.SetScale(v); }, [&](int32_t h) { Engine()->SetScale(h, &v); });
}

void kxCharacterEffect::SetFlags(const char* name, int32_t visible, int32_t running) {
  if (enabled_ == 0) return;
  const int32_t key = KeyOf(name);
  for (RecordMap* map : {&active_, &pending_}) {
    auto range = map->equal_range(key);
    for (auto r = range.first; r != range.second; ++r) {
      r->second.visible = visible;
      r->second.running = running;
      ApplyWords(r->second);
    }
  }
}

void kxCharacterEffect::Show(const char* name) {
  const int32_t h = FindHandle(name);
  SetFlags(name, 1, h >= 0 && Engine()->IsPaused(h) ? 0 : 1);
}

void kxCharacterEffect::Hide(const char* name) {
  const int32_t h = FindHandle(name);
  SetFlags(name, 0, h >= 0 && Engine()->IsPaused(h) ? 0 : 1);
}

void kxCharacterEffect::Pause(const char* name) {
  const int32_t h = FindHandle(name);
  SetFlags(name, h >= 0 && Engine()->IsHidden(h) ? 0 : 1, 0);
}

void kxCharacterEffect::Resume(const char* name) {
  const int32_t h = FindHandle(name);
  SetFlags(name, h >= 0 && Engine()->IsHidden(h) ? 0 : 1, 1);
}

void kxCharacterEffect::HideAll() {
  if (enabled_ == 0) return;
  for (const auto& entry : active_)
    if (entry.second.handle >= 0) Engine()->SetHidden(entry.second.handle, true);
  visibleAll_ = 0;
}

void kxCharacterEffect::ShowAll() {
  if (enabled_ == 0) return;
  visibleAll_ = 1;
  for (const auto& entry : active_) ApplyWords(entry.second);
}

bool kxCharacterEffect::IsGroupVisible(const char* groupName) const {
  if (groupName == nullptr) return false;
  const auto it = groups_.find(zokxString(groupName));
  return it != groups_.end() && it->second.visible != 0;
}
