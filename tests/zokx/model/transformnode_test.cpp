// Transform nodes: defaults, world chains with dirty and driven ancestors,
// the double-buffered world matrices, factors and facing.
#include <gtest/gtest.h>

#include <cmath>

#include "memory/zokxmemory.h"
#include "model/zokxcamera.h"
#include "model/zokxtransformnode.h"

namespace {

zokxMatrix44 Translate(float x, float y, float z) {
  zokxMatrix44 m;
  return zokxMatrix44::Translation(m, zokxVector3(x, y, z));
}

TEST(TransformNode, BareNodeDefaults) {
  zokxTransformNode n;
  zokxVector3 p(9, 9, 9);
  n.GetPosition(p);
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_EQ(p.z, 0.0f);
  EXPECT_EQ(n.dirty, 1);
  EXPECT_EQ(n.changed, 1);
  EXPECT_EQ(n.worldIndex, 0);
  EXPECT_EQ(n.value, 1.0f);
  EXPECT_FALSE(n.IsDriven());
  EXPECT_EQ(n.Query(), 0);
}

TEST(TransformNode, ChainUpdateStartsAtDirtyRootButDrawUpdateOnlyAtDrivenOnes) {
  for (bool forDraw : {false, true}) {
    SCOPED_TRACE(forDraw ? "for draw" : "chain");
    zokxTransformNode root, child;
    child.SetParent(&root);
    root.SetMatrix(Translate(1, 0, 0));
    child.SetMatrix(Translate(0, 2, 0));
    root.UpdateWorldChain();
    child.UpdateWorldChain();
    root.FlipWorldBuffers();
    child.FlipWorldBuffers();
    // The root moves and is dirty; the child is clean.
    root.SetMatrix(Translate(5, 0, 0));
    if (forDraw) {
      child.UpdateWorldChainForDraw();
      EXPECT_EQ(root.dirty, 1);  // kept its stored matrix
      EXPECT_EQ(root.GetWorldMatrix().GetTranslation().x, 1.0f);
      EXPECT_EQ(child.GetWorldMatrix().GetTranslation().x, 1.0f);
    } else {
      child.UpdateWorldChain();
      EXPECT_EQ(root.dirty, 0);
      EXPECT_EQ(root.changed, 1);
      EXPECT_EQ(root.GetWorldMatrix().GetTranslation().x, 5.0f);
      EXPECT_EQ(child.GetWorldMatrix().GetTranslation().x, 5.0f);
    }
    EXPECT_EQ(child.GetWorldMatrix().GetTranslation().y, 2.0f);
    EXPECT_EQ(child.dirty, 0);
    EXPECT_EQ(child.changed, 1);
  }
}

TEST(TransformNode, FlipKeepsThePreviousMatrixReadable) {
  zokxTransformNode root, child;
  child.SetParent(&root);
  root.SetMatrix(Translate(1, 0, 0));
  child.UpdateWorldChain();
  child.FlipWorldBuffers();
  EXPECT_EQ(child.worldIndex, 1);
  EXPECT_EQ(child.dirty, 0);
  EXPECT_EQ(child.changed, 0);
  EXPECT_EQ(child.GetPreviousWorldMatrix().GetTranslation().x, 1.0f);
  EXPECT_EQ(child.GetWorldMatrix().GetTranslation().x, 1.0f);  // copied
  root.SetMatrix(Translate(3, 0, 0));
  child.UpdateWorldChain();
  EXPECT_EQ(child.GetWorldMatrix().GetTranslation().x, 3.0f);
  EXPECT_EQ(child.GetPreviousWorldMatrix().GetTranslation().x, 1.0f);
  // UpdateWorldFromParent uses the parent's current slot.
  root.FlipWorldBuffers();
  child.UpdateWorldFromParent();
  EXPECT_EQ(child.GetWorldMatrix().GetTranslation().x, 3.0f);
}

TEST(TransformNode, ParentFlagsFactorsAndAttachedObject) {
  zokxTransformNode a, b;
  b.SetParent(&a);
  b.ancestryStale = 0;
  b.ClearFlags();
  b.SetParent(&a);  // same parent
  EXPECT_EQ(b.ancestryStale, 0);
  EXPECT_EQ(b.dirty, 1);
  EXPECT_EQ(b.changed, 1);
  a.mode = 2;
  b.SetParent(nullptr);
  b.SetParent(&a);
  b.RefreshDrivenAncestor();
  EXPECT_EQ(b.underDrivenAncestor, 1);
  EXPECT_EQ(b.ancestryStale, 0);

  b.SetFactor(-2.0f);
  EXPECT_EQ(b.factor.x, 0.0f);
  b.SetFactor(0.5f);
  EXPECT_EQ(b.factor.z, 0.5f);

  uint8_t flagByte = 0xFF;
  b.attached = &flagByte;
  b.SetMatrix(Translate(1, 1, 1));
  EXPECT_EQ(flagByte, 0xDF);
}

zokxCamera* g_camera = nullptr;
zokxCamera* CameraSource() { return g_camera; }

TEST(TransformNode, DrivenRootFacesTheCameraBeforeItsChild) {
  zokxCamera camera;
  // View turned 90 degrees about z; the facing matrix is its inverse.
  zokxMatrix44::RotationZ(camera.viewMatrix, 1.5707964f);
  g_camera = &camera;
  zokxTransformNode::SetCameraSource(&CameraSource);
  zokxTransformNode root, child;
  child.SetParent(&root);
  root.mode = 1;
  root.SetMatrix(Translate(2, 0, 0));
  child.SetMatrix(Translate(1, 0, 0));
  child.UpdateWorldChainForDraw();
  // Root: at (2,0,0) turned -90 about z, so the child's (1,0,0) lands at (2,-1,0).
  EXPECT_NEAR(root.GetWorldMatrix().GetTranslation().x, 2.0f, 1e-5f);
  EXPECT_NEAR(child.GetWorldMatrix().GetTranslation().x, 2.0f, 1e-5f);
  EXPECT_NEAR(child.GetWorldMatrix().GetTranslation().y, -1.0f, 1e-5f);
  zokxTransformNode::SetCameraSource(nullptr);
  g_camera = nullptr;
}

TEST(TransformNode, ModeThreeTurnsAboutTheUpAxisTowardsTheCamera) {
  // The camera's eye comes from its view matrix (here a plain move by -eye);
  // the node's y axis turns to point at the eye across the ground plane,
  // its z axis stays up, its position and scale stay.
  struct Case {
    const char* name;
    float eye[3];
    float node[3];
  } cases[] = {
      {"camera behind", {0, 0, 0}, {0, 5, 0}},       {"camera in front", {0, 10, 0}, {0, 5, 0}},
      {"camera to the left", {-3, 5, 0}, {0, 5, 0}}, {"camera to the right", {3, 5, 2}, {0, 5, 0}},
      {"diagonal", {4, 1, 7}, {1, -3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxCamera camera;
    camera.viewMatrix = Translate(-c.eye[0], -c.eye[1], -c.eye[2]);
    zokxTransformNode root, node;
    node.SetParent(&root);
    node.mode = 3;
    zokxMatrix44 local = Translate(c.node[0], c.node[1], c.node[2]);
    zokxMatrix44::ScaleLocal(local, zokxVector3(2, 2, 2), local);
    node.SetMatrix(local);
    zokxMatrix44 R = root.GetWorldMatrix();
    node.Face(R, &camera);
    const zokxMatrix44& w = node.GetWorldMatrix();
    EXPECT_NEAR(w.GetTranslation().x, c.node[0], 1e-5f);
    EXPECT_NEAR(w.GetTranslation().y, c.node[1], 1e-5f);
    float dx = c.eye[0] - c.node[0], dy = c.eye[1] - c.node[1];
    const float len = std::sqrt(dx * dx + dy * dy);
    dx /= len;
    dy /= len;
    EXPECT_NEAR(w.GetAxisY().x, 2 * dx, 1e-5f);
    EXPECT_NEAR(w.GetAxisY().y, 2 * dy, 1e-5f);
    EXPECT_NEAR(w.GetAxisY().z, 0.0f, 1e-5f);
    EXPECT_NEAR(w.GetAxisZ().z, 2.0f, 1e-5f);
    EXPECT_NEAR(w.GetAxisX().Length(), 2.0f, 1e-5f);
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 4; ++k) EXPECT_EQ(R.m[i][k], w.m[i][k]);  // R carries the new matrix on
  }
  // Without a parent only the position is kept.
  zokxCamera camera;
  zokxTransformNode lone;
  lone.mode = 3;
  zokxMatrix44 local = Translate(1, 5, 0);
  zokxMatrix44::RotationZ(local, 0.5f);
  local.SetTranslation(1, 5, 0);
  lone.SetMatrix(local);
  zokxMatrix44 R;
  lone.Face(R, &camera);
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(lone.GetWorldMatrix().m[i][k], i == k ? 1.0f : 0.0f);
  EXPECT_EQ(lone.GetWorldMatrix().GetTranslation().y, 5.0f);
}

TEST(TransformNode, ListenersRunOnDestruction) {
  int calls = 0;
  {
    zokxTransformNode n;
    n.AddListener([](zokxTransformNode*, void* d) { ++*static_cast<int*>(d); }, &calls);
  }
  EXPECT_EQ(calls, 1);
}

}  // namespace
