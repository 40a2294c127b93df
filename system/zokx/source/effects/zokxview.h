#pragma once
// The engine's view of one screen: projection and view matrices for the
// render bridge, the viewport and scissor rectangles, the depth range and
// the near and far planes. Viewports are laid out in the logical screen
// size and scaled to the render size when the view is applied.

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"

class zokxCamera;
struct zokxPointRadius;

class zokxView {
 public:
  // Matrices identity. With `full` set: field of view 45, the default near
  // and far planes and depth range, viewport and scissor over the whole
  // logical screen; the first such view on a thread becomes its current one.
  explicit zokxView(int32_t full = 1);
  ~zokxView();

  // Viewport and scissor := (x, y, width, height); centre := its middle.
  void SetViewport(float x, float y, float width, float height);
  void SetDepthPlanes(float nearPlane, float farPlane) {
    nearZ = nearPlane;
    farZ = farPlane;
  }
  // Projection from the camera (perspective from its horizontal field of
  // view across the logical screen width, or orthographic when bit 0 of its
  // projection kind is set), its view matrix, and the culling values.
  void SetCamera(const zokxCamera& camera);
  // Perspective projection with `fov`, then the matrices from `viewMatrix`.
  void SetFov(const zokxMatrix44& viewMatrix, float fov);
  // View := `viewMatrix`; then the reference projection, the inverse view,
  // the camera rotation, the billboard rotation and the four side planes
  // from it and the current projection. The view becomes the calling
  // thread's current view.
  void BuildMatrices(const zokxMatrix44& viewMatrix);
  // Viewport, scissor, view and projection to the render bridge.
  void Apply() const;
  void ApplyViewport() const;
  // Previous view and projection := the current ones (once per drawn frame).
  void StorePrevious();

  // Whether a world point lies between the near and far planes and inside
  // the four side planes (an orthographic projection has no side planes).
  bool IsPointVisible(const zokxVector3& point) const;
  // Whether a sphere (centre, radius) may be seen, from the culling values
  // of the last SetCamera; always true sideways for an orthographic camera.
  bool IsSphereVisible(const zokxPointRadius& sphere) const;
  // The point's position in the viewport's pixels (y downwards) and its
  // depth in the depth range; (0, 0, 0) when it does not project to finite
  // values.
  zokxVector3& WorldToScreen(zokxVector3& out, const zokxVector3& point) const;

  // The calling thread's current view (null when none).
  static zokxView* GetCurrent();
  static void SetCurrent(zokxView* view);

  zokxMatrix44 previousView, previousProjection, cameraRotation, billboardRotation, projection, view, inverseView,
      referenceProjection;
  // Culling values, set by SetCamera.
  int32_t orthographic = 0;
  float tanHalfFov = 0.0f;
  float tanHalfFovAspect = 0.0f;  // tanHalfFov * viewport height / width
  float sinHalfFov = 0.0f;
  float cullNear = 0.0f, cullFar = 0.0f;
  zokxVector3 eye{0.0f, 0.0f, 0.0f};
  zokxVector3 viewDirection{0.0f, 0.0f, 0.0f};
  zokxVector3 up{0.0f, 0.0f, 0.0f};
  zokxVector3 side{0.0f, 0.0f, 0.0f};
  float fov = 0.0f;
  float nearZ = 0.0f, farZ = 0.0f;
  float centreX = 0.0f, centreY = 0.0f;
  float viewportX = 0.0f, viewportY = 0.0f, viewportWidth = 0.0f, viewportHeight = 0.0f;
  float minDepth = 0.0f, maxDepth = 1.0f;
  float scissorX = 0.0f, scissorY = 0.0f, scissorWidth = 0.0f, scissorHeight = 0.0f;
  // Left, right, bottom and top side planes in view space (a point p is
  // inside when p.x a + p.y b + p.z c >= 0 for each plane (a, b, c, 0)).
  float planes[4][4] = {};

 private:
  void SetPerspective();
};

// The logical screen size views lay out their viewports in (1280 x 720
// without a system object) and the default planes of views.
float zokxViewLogicalWidth();
float zokxViewLogicalHeight();
constexpr float kzokxViewDefaultNear = 1.0f;
constexpr float kzokxViewDefaultFar = 524288.0f;
// The axis the billboard rotation is measured from (the system object's
// reference axis; (0, 1, 0) without one).
zokxVector3 zokxViewReferenceAxis();
