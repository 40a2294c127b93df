#pragma once
// A user-interface element that draws one flat quad: a plain coloured
// rectangle or a rectangle cut from a texture, placed by position, offset,
// Euler angles (degrees), a two-axis scale and an anchor, or by a whole
// matrix. It can follow a node of another element: each Ctrl copies the
// node's position ("pos", "pos_only") or its world matrix ("matrix"), and
// optionally its opacity.

#include <cstdint>

#include "math/zokxcolor.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "tgbin/zokxtgbindocument.h"
#include "ui/kxuiobject.h"

class zokxLayer;
class zokxChunkTexture;
class zokxLayerSet;
struct zokxTextVertex;

class kxUiSprite : public kxUiObject {
  KX_DECLARE_TYPEINFO()

 public:
  explicit kxUiSprite(int32_t layerIndex);
  ~kxUiSprite() override;

  void SetAlpha(float alpha) override { colour.SetAlpha(alpha); }
  void SetPosition(float x, float y, float z) override { position = zokxVector3(x, y, z); }
  void SetOffset(const zokxVector3* value) override {
    if (value) offset = *value;
  }
  // Ignored while attached.
  void SetScale(float x, float y, float z) override;
  void ReleaseChild() override;
  void Ctrl() override;
  void Draw() override;

  // Follows `nodeName` of `parent` in the named mode ("pos", "pos_only",
  // "matrix"); opacityEnabled makes the opacity follow the node too.
  void AttachTo(kxUiObject* parent, const char* nodeName, const char* modeName, int32_t opacityEnabled);
  // Euler angles in degrees; ignored while attached.
  void SetRotation(const zokxVector3& degrees);
  const zokxVector3& GetRotation() const { return rotation; }
  const zokxVector2& GetScale() const { return scale; }
  // Makes `sprite` (when given) a shade over the whole screen at depth z:
  // at (0, 0, z), the configured screen size, black at opacity 0.7.
  static void MakeScreenShade(kxUiSprite* sprite, float z);
  // Where the configured screen size comes from (the game's screen
  // settings); without a source the shade takes 1280 x 720.
  using ScreenSizeSource = void (*)(int32_t* width, int32_t* height);
  static void SetScreenSizeSource(ScreenSizeSource source);
  static ScreenSizeSource GetScreenSizeSource();
  // Texel rectangle: texelMin, texelMax and size = their extent.
  void SetTexelRect(float u0, float v0, float u1, float v1);
  // A texture by id and size, the whole texture drawn.
  void SetTexture(uint32_t id, float width, float height);
  // The texture chunk `textureName` of the loaded document of `path` (no
  // file reference is taken): its id, its size (the two 16-bit values of the
  // chunk header, width then height) and the whole texture; magenta with
  // alpha 0 when the chunk is missing. Without both names only the request
  // is marked. The sprite is shown either way.
  void SetTexture(const char* path, const char* textureName);
  // The same look-up by name key, textured only when found; names and
  // visibility are left as they are.
  void SetTextureFromLoaded(const char* path, const zokxChunkKey& key);
  // The same from a given chunk (null: magenta with alpha 0).
  void SetTextureChunk(const zokxChunkTexture* chunk);
  // The cel-shading texture, size (100, 100).
  void ClearTexture();

  static zokxVector2 GetAnchorOffset(int32_t anchor, const zokxVector2& size);
  void BuildModelMatrix(zokxMatrix44* out) const;
  void TransformVertices(zokxTextVertex* vertices, uint32_t count) const;
  void DrawQuad(zokxTextVertex* vertices, uint32_t count, uint32_t textureId, uint32_t flags);
  void DrawTextured();
  void DrawPlain();

  static int32_t FollowPosition(kxUiObject* sprite, const zokxMatrix44& matrix);
  static int32_t FollowMatrix(kxUiObject* sprite, const zokxMatrix44& matrix);
  static int32_t FollowOpacity(kxUiObject* sprite, float opacity);

  // How a sprite finds the draw target of a render layer id in the UI
  // manager's layer set; by default (null) the layer the id's selector
  // picks for sort value 0.
  static void SetLayerTargetLookup(zokxLayer* (*lookup)(zokxLayerSet* set, uint32_t layerId));

  int32_t loadRequested = 0;
  zokxLayer* drawTarget = nullptr;
  int32_t sourceKind = 0;
  zokxVector3 position{0, 0, 0};
  zokxVector3 rotation{0, 0, 0};
  zokxVector2 scale{1, 1};
  zokxVector2 size{100, 100};
  zokxVector3 offset{0, 0, 0};
  zokxVector2 texelMin{0, 0};
  zokxVector2 texelMax{100, 100};
  zokxMatrix44 matrix;
  int32_t useMatrix = 0;
  zokxColor colour{1, 1, 1, 1};
  uint32_t textureId = 0x10000001u;
  int32_t anchor = 0;
  int32_t renderLayerId = 3;
  uint32_t drawFlags = 0x20061;
  kxUiNodeAttachment* attachment = nullptr;

 private:
  void BuildQuad(zokxTextVertex* vertices) const;
  void UseTextureChunk(const zokxChunkTexture& chunk);
};
