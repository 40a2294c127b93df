#include "model/zokxtransformnode.h"

#include <cmath>

#include "memory/zokxmemory.h"
#include "model/zokxcamera.h"
#include "model/zokxchunkcoord.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"

namespace {
zokxTransformNode::CameraSource g_cameraSource = nullptr;
constexpr float kPi = 3.1415927f;

float WrapAngle(float a) {
  while (a > kPi) a -= 2 * kPi;
  while (a <= -kPi) a += 2 * kPi;
  return a;
}

const zokxChunkCoord* CoordOf(const zokxChunkMapEntry* e) {
  if (!e || e->GetType() != &zokxChunkTypeCoord) return nullptr;
  return static_cast<const zokxChunkCoord*>(e->GetChunk());
}
}  // namespace

void zokxTransformNode::SetCameraSource(CameraSource source) { g_cameraSource = source; }
zokxTransformNode::CameraSource zokxTransformNode::GetCameraSource() { return g_cameraSource; }

zokxTransformNode::zokxTransformNode() = default;

zokxTransformNode::zokxTransformNode(zokxChunkCoord* coord, zokxObjectTable* table) {
  if (!coord) return;
  entry = coord->entry;
  value = coord->value;
  zokxChunkCoord::BuildLocal(local, coord->translation, coord->rotation, coord->scale);
  dirty = changed = 1;
  if (table) {
    table->Add(this);
    owner = table;
  }
}

zokxTransformNode::~zokxTransformNode() {
  if (!listeners_) return;
  for (auto& [fn, data] : *listeners_) fn(this, data);
  PushHeap();
  zokxDestroy(listeners_);
  PopHeap();
}

void zokxTransformNode::AddListener(Listener fn, void* data) {
  PushHeap();
  if (!listeners_) listeners_ = ZOKX_NEW zokxMap<Listener, void*>();
  (*listeners_)[fn] = data;
  PopHeap();
}

void zokxTransformNode::AttachCoord(zokxChunkMapEntry* coordEntry, zokxObjectTable* table) {
  entry = coordEntry;
  if (const zokxChunkCoord* c = CoordOf(coordEntry)) {
    zokxMatrix44::Transposed(c->localMatrixT, local);
    value = c->value;
    mode = static_cast<uint8_t>(c->nodeFlags & 0xFF);
  }
  owner = table;
  dirty = changed = 1;
  if (attached) *attached &= static_cast<uint8_t>(~0x20);
}

void zokxTransformNode::SetMatrix(const zokxMatrix44& m) {
  local = m;
  dirty = changed = 1;
  if (attached) *attached &= static_cast<uint8_t>(~0x20);
}

void zokxTransformNode::SetParent(zokxTransformNode* p) {
  if (p != parent) ancestryStale = 1;
  parent = p;
  dirty = changed = 1;
}

zokxVector3& zokxTransformNode::GetPosition(zokxVector3& out) const {
  out = world[worldIndex].GetTranslation();
  return out;
}

void zokxTransformNode::RefreshDrivenAncestor() {
  if (!ancestryStale) return;
  ancestryStale = 0;
  underDrivenAncestor = 0;
  for (const zokxTransformNode* n = this; n; n = n->parent) {
    if (n->mode) {
      underDrivenAncestor = 1;
      break;
    }
  }
}

void zokxTransformNode::UpdateWorldFromParent() {
  zokxMatrix44::Multiply(parent->world[parent->worldIndex], world[worldIndex], local);
  dirty = 0;
  changed = 1;
}

void zokxTransformNode::UpdateWorldChain() { UpdateChain(false); }
void zokxTransformNode::UpdateWorldChainForDraw() { UpdateChain(true); }

void zokxTransformNode::UpdateChain(bool forDraw) {
  zokxTransformNode* chain[kMaxChain];
  uint32_t count = 0;
  uint32_t start = 0;  // index in chain of the highest node to recompute
  for (zokxTransformNode* n = this; n && count < kMaxChain; n = n->parent) {
    if (n->mode || (!forDraw && n->dirty)) start = count;
    chain[count++] = n;
  }
  zokxTransformNode* s = chain[start];
  zokxMatrix44 R = s->parent ? s->parent->world[s->parent->worldIndex] : zokxMatrix44();
  for (uint32_t i = start + 1; i-- > 0;) {
    zokxTransformNode* n = chain[i];
    if (n->mode) {
      n->Face(R, nullptr);
    } else {
      zokxMatrix44::Multiply(R, R, n->local);
      n->world[n->worldIndex] = R;
      n->dirty = 0;
      n->changed = 1;
    }
  }
}

void zokxTransformNode::Face(zokxMatrix44& R, const zokxCamera* camera) {
  if (!camera && g_cameraSource) camera = g_cameraSource();
  if (!camera) return;
  zokxMatrix44& M = world[worldIndex];
  zokxMatrix44::Multiply(R, M, local);
  const zokxVector3 T = M.GetTranslation();
  const zokxVector3 S = M.GetScale();
  zokxMatrix44 out;
  if (mode == 3) {
    // Turn about the up axis so that the node's y axis points at the camera
    // across the ground plane. d runs from the camera's eye (from the view
    // matrix: -Rᵀ·t) to the node; its heading is measured from +y towards
    // +x, and the node takes the opposite heading.
    const zokxMatrix44& V = camera->viewMatrix;
    const zokxVector3 t = V.GetTranslation();
    const zokxVector3 eye(-(V.m[0][0] * t.x + V.m[1][0] * t.y + V.m[2][0] * t.z),
                          -(V.m[0][1] * t.x + V.m[1][1] * t.y + V.m[2][1] * t.z),
                          -(V.m[0][2] * t.x + V.m[1][2] * t.y + V.m[2][2] * t.z));
    const float dx = T.x - eye.x, dy = T.y - eye.y;
    const float a = WrapAngle(WrapAngle(std::atan2(dx, dy)) + kPi);
    zokxMatrix44::Translation(out, T);
    if (parent) {
      zokxMatrix44 yaw, axes = R, scaling;
      // Heading a carries +y onto (sin a, cos a): a turn by -a about +z.
      zokxMatrix44::RotationZ(yaw, -a);
      axes.NormalizeAxes();
      axes.SetTranslation(0, 0, 0);
      zokxMatrix44::Multiply(out, out, yaw);
      zokxMatrix44::Multiply(out, out, axes);
      zokxMatrix44::Scaling(S, scaling);
      zokxMatrix44::Multiply(out, out, scaling);
    }
  } else {
    // Full facing: the inverse of the view rotation (its transpose).
    zokxMatrix44 facing = camera->viewMatrix;
    facing.SetTranslation(0, 0, 0);
    facing.m[3][0] = facing.m[3][1] = facing.m[3][2] = 0;
    facing.Transpose();
    zokxMatrix44::Translation(out, T);
    zokxMatrix44::Multiply(out, out, facing);
    zokxMatrix44::ScaleLocal(out, S, out);
  }
  M = out;
  R = out;
  dirty = 0;
  changed = 1;
}

void zokxTransformNode::FlipWorldBuffers() {
  world[worldIndex ^ 1] = world[worldIndex];
  dirty = changed = 0;
  worldIndex ^= 1;
}

void zokxTransformNode::SetFactor(float x) {
  const float y = x < 0 ? 0.0f : x;
  factor = zokxVector3(y, y, y);
}

void zokxTransformNode::UpdateFactor(const zokxChunkCoord* other) {
  if (!other) return;
  const zokxChunkCoord* own = CoordOf(entry);
  const float a = own ? own->translationLength : 0.0f;
  const float b = other->translationLength;
  const float r = (a > 1.0f && b > 1.0f) ? a / b : 1.0f;
  previousFactor = factor;
  const float y = r > 0 ? r : 0.0f;
  factor = zokxVector3(y, y, y);
}

void zokxTransformNode::GetChunkWorldMatrix(zokxMatrix44& out) const {
  const zokxChunkCoord* c = CoordOf(entry);
  if (!c) {
    out.SetIdentity();
    return;
  }
  zokxMatrix44 localM;
  zokxMatrix44::Transposed(c->localMatrixT, localM);
  if (parent) {
    zokxMatrix44 p;
    parent->GetChunkWorldMatrix(p);
    zokxMatrix44::Multiply(p, out, localM);
  } else {
    out = localM;
  }
}

void zokxTransformNode::GetChunkWorldMatrix(float out[16]) const {
  zokxMatrix44 m;
  GetChunkWorldMatrix(m);
  zokxMatrix44::Transposed(m, out);
}
