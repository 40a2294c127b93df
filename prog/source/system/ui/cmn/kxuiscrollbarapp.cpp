#include "system/ui/cmn/kxuiscrollbarapp.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "model/zokxtransformnode.h"
#include "ui/kxuiclump.h"

float kxUiScrollBarApp::defaultDepth = -120.0f;

namespace {

constexpr const char* kTrackNames[3] = {"cmn_scrollbar_01_up", "cmn_scrollbar_01_center", "cmn_scrollbar_01_down"};
constexpr const char* kKnobNames[3] = {"cmn_menu_window_02_up", "cmn_menu_window_02_center", "cmn_menu_window_02_down"};
enum { kUpper = 0, kCentre = 1, kLower = 2 };

// A measured unit of 0 (a missing node) would divide the stretch by 0.
float Unit(float unit) { return unit > 0.0f ? unit : 0.1f; }

void SetNames(zokxString names[3], const char* const from[3]) {
  for (int i = 0; i < 3; ++i) names[i].assign(from != nullptr && from[i] != nullptr ? from[i] : "");
}

// The node's opacity times its parent's.
float NodeAlpha(const zokxTransformNode* node) {
  return node->parent != nullptr ? node->value * node->parent->value : node->value;
}

void SetNodeScaleY(zokxTransformNode* node, float s) {
  if (node == nullptr) return;
  zokxMatrix44 m = node->local;
  m.m[1][1] = s;
  node->SetMatrix(m);
}

void SetNodeY(zokxTransformNode* node, float y) {
  if (node == nullptr) return;
  zokxMatrix44 m = node->local;
  m.m[1][3] = y;
  node->SetMatrix(m);
}

void SetNodeZ(zokxTransformNode* node, float z) {
  if (node == nullptr) return;
  zokxMatrix44 m = node->local;
  m.m[2][3] = z;
  node->SetMatrix(m);
}

}  // namespace

kxUiScrollBarApp::~kxUiScrollBarApp() { Release(); }

kxUiClump* kxUiScrollBarApp::MakePart(const char* file, const char* node, int32_t layer) {
  kxUiClump* part = elements.CreateClump(file, node, layer);
  // The knob's shortest length is its height as made, before any stretch.
  if (part != nullptr) part->GetHeight();
  return part;
}

zokxTransformNode* kxUiScrollBarApp::Node(kxUiClump* part, const zokxString& name) {
  if (part == nullptr || name.empty()) return nullptr;
  return part->FindNode(zokxChunkKey::Make(name.c_str()));
}

void kxUiScrollBarApp::Measure(kxUiClump* part, const zokxString names[3], float* cap, float* unit) {
  *cap = *unit = 0.0f;
  const zokxTransformNode* centre = Node(part, names[kCentre]);
  if (centre == nullptr) return;
  const float y = centre->local.m[1][3];
  if (const zokxTransformNode* upper = Node(part, names[kUpper])) *cap = std::fabs(upper->local.m[1][3] - y);
  if (const zokxTransformNode* lower = Node(part, names[kLower])) *unit = std::fabs(lower->local.m[1][3] - y);
}

void kxUiScrollBarApp::Setup(int32_t layer) {
  if (track == nullptr) {
    track = MakePart(kFile, kTrackPart, layer);
    SetNames(trackNodeNames, kTrackNames);
  }
  if (knob == nullptr) {
    knob = MakePart(kFile, kKnobPart, layer);
    SetNames(knobNodeNames, kKnobNames);
  }
  Measure(track, trackNodeNames, &trackCap, &trackUnit);
  Measure(knob, knobNodeNames, &knobCap, &knobUnit);
}

void kxUiScrollBarApp::SetTrackParts(const char* file, const char* node, const char* const names[3]) {
  if (track == nullptr) track = MakePart(file, node, kLayer);
  SetNames(trackNodeNames, names);
}

void kxUiScrollBarApp::SetKnobParts(const char* file, const char* node, const char* const names[3]) {
  if (knob == nullptr) knob = MakePart(file, node, kLayer);
  SetNames(knobNodeNames, names);
}

void kxUiScrollBarApp::Attach(kxUiObject* element, const char* upperName, const char* lowerName, int32_t flags,
                              int32_t followDepthFlag) {
  if (element == nullptr) return;
  followDepth = followDepthFlag;
  topNode = upperName != nullptr ? element->FindNode(zokxChunkKey::Make(upperName)) : nullptr;
  bottomNode = lowerName != nullptr ? element->FindNode(zokxChunkKey::Make(lowerName)) : nullptr;
  followFlags = flags;
  Follow(kFollowPosition | kFollowLength | kFollowAlpha);
}

void kxUiScrollBarApp::Follow(int32_t bits) {
  if (bits == 0 || topNode == nullptr || bottomNode == nullptr) return;
  if ((bits & (kFollowPosition | kFollowLength)) != 0) {
    const zokxVector3 t = topNode->GetWorldMatrix().GetTranslation();
    const zokxVector3 u = bottomNode->GetWorldMatrix().GetTranslation();
    const float d = std::fabs(t.y - u.y);
    if ((bits & kFollowPosition) != 0) {
      if (followDepth == 1) SetDepth(t.z);
      MoveTo(t.x, t.y + d / 2);
    }
    if ((bits & kFollowLength) != 0) SetLength(d);
  }
  if ((bits & kFollowAlpha) != 0) SetAlpha(NodeAlpha(topNode));
}

void kxUiScrollBarApp::SetLength(float len) {
  if (len == length) return;
  length = len;
  const float unit = Unit(trackUnit);
  const float c = (len - 2 * trackCap) / unit * 0.5f;
  SetNodeScaleY(Node(track, trackNodeNames[kCentre]), c);
  trackHalf = c * unit;
  SetNodeY(Node(track, trackNodeNames[kUpper]), 2 - c * unit - trackCap);
  SetNodeY(Node(track, trackNodeNames[kLower]), c * unit);
  if (track != nullptr) track->ResetTransform();
  dirty = 1;
}

void kxUiScrollBarApp::SetRange(float newTotal, float newVisible, int32_t hideTrack) {
  if (newTotal <= newVisible) {
    if (knob != nullptr) knob->visible = 0;
    if (track != nullptr && hideTrack != 0) track->visible = 0;
    newVisible = newTotal;
  } else {
    if (track != nullptr) track->visible = 1;
    if (knob != nullptr) knob->visible = 1;
  }
  if (newTotal != total || newVisible != visible) dirty = 1;
  total = newTotal;
  visible = newVisible;
}

void kxUiScrollBarApp::SetPosition(float p) {
  p = std::max(p, 0.0f);
  if (p == position) return;
  position = p;
  dirty = 1;
}

void kxUiScrollBarApp::SetDepth(float z) {
  depth = z;
  if (knob != nullptr && knob->GetMatrix().GetTranslation().z != z - 1) {
    const zokxVector3 at = knob->GetMatrix().GetTranslation();
    knob->SetPosition(at.x, at.y, z - 1);
    knob->ResetTransform();
    dirty = 1;
  }
  if (track != nullptr && track->GetMatrix().GetTranslation().z != z) {
    const zokxVector3 at = track->GetMatrix().GetTranslation();
    track->SetPosition(at.x, at.y, z);
    track->ResetTransform();
    dirty = 1;
  }
}

void kxUiScrollBarApp::SetAlpha(float a) {
  if (track != nullptr) track->SetAlpha(a);
  if (knob != nullptr) knob->SetAlpha(a);
}

void kxUiScrollBarApp::MoveTo(float x, float y) {
  if (track != nullptr) {
    const zokxVector3 at = track->GetMatrix().GetTranslation();
    if (at.x != x || at.y != y) {
      track->SetPosition(x, y, depth);
      dirty = 1;
    }
  }
  if (knob != nullptr) {
    const zokxVector3 at = knob->GetMatrix().GetTranslation();
    if (at.x != x) {
      knob->SetPosition(x, at.y, depth - 1);
      dirty = 1;
    }
  }
}

void kxUiScrollBarApp::SetRect(float x, float y, float len) {
  MoveTo(x, y + len / 2);
  SetLength(len);
}

void kxUiScrollBarApp::LayoutKnob() {
  if (std::fabs(total) < FLT_EPSILON || length == 0.0f || knob == nullptr) return;
  const float avail = length - 2 * trackCap;
  float knobLen = visible / total * avail;
  float knobPos = position / total * avail;
  const float minimum = knob->GetHeight();
  if (knobLen < minimum) {
    knobLen = minimum;
    // With nothing to scroll over, the knob stays at the top.
    const float range = total - visible;
    knobPos = range > 0.0f ? position / range * (avail - knobLen) : 0.0f;
  }
  if (knobLen >= length) knobPos = 0.0f;
  const float unit = Unit(knobUnit);
  const float half = std::min(knobLen, length) / unit * 0.5f;
  const zokxVector3 at = track != nullptr ? track->GetMatrix().GetTranslation() : zokxVector3(0, 0, 0);
  knob->SetPosition(at.x, unit * half + (at.y - trackHalf) + knobPos, depth - 1);
  knob->ResetTransform();
  zokxTransformNode* centre = Node(knob, knobNodeNames[kCentre]);
  SetNodeScaleY(centre, half);
  const float capZ = centre != nullptr ? centre->local.m[2][3] - 1 : -1.0f;
  zokxTransformNode* upper = Node(knob, knobNodeNames[kUpper]);
  zokxTransformNode* lower = Node(knob, knobNodeNames[kLower]);
  SetNodeY(upper, 2 - half * unit - knobCap);
  SetNodeZ(upper, capZ);
  SetNodeY(lower, half * unit);
  SetNodeZ(lower, capZ);
  knob->ResetTransform();
}

void kxUiScrollBarApp::Ctrl() {
  if (followFlags != 0) Follow(followFlags);
  if (enabled == 0) return;
  elements.CtrlAll();
  if (dirty != 0) {
    LayoutKnob();
    dirty = 0;
  }
}

void kxUiScrollBarApp::Draw() {
  if (enabled != 0) elements.RequestDrawAll();
}

void kxUiScrollBarApp::Release() {
  elements.Clear();
  track = knob = nullptr;
}
