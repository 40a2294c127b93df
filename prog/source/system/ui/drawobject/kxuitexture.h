#pragma once
// A user-interface element that draws one texture of a loaded UI file as a
// flat quad in a layer of the game screen's layer set, tinted by a colour
// and placed by position, anchor, rotation and scale. It can follow a node
// of a layout element: each Ctrl copies the node's position ("pos",
// "pos_only") or its position and axis lengths ("matrix"), and optionally
// the node's opacity.
//
// The same unit registers two more element classes that have no
// operations of their own, "kxUiSpriteAnm" and "kxUiSpriteWaste".

#include <cstdint>

#include "math/zokxcolor.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxstring.h"
#include "ui/kxuiobject.h"

class kxUiTexture : public kxUiObject {
  KX_DECLARE_TYPEINFO()

 public:
  // The engine's no-texture id.
  static constexpr uint32_t kNoTexture = 0x10000001u;
  static constexpr uint32_t kDrawFlags = 0x30021u;
  // The screen whose layer set the quad is drawn into.
  static constexpr uint32_t kScreen = 1;

  explicit kxUiTexture(int32_t layer);
  ~kxUiTexture() override;

  void SetAlpha(float alpha) override { color.SetAlpha(alpha); }
  void SetPosition(float x, float y, float z) override;
  void SetScale(float x, float y, float z) override;
  // Follows the attached node (when any).
  void Ctrl() override;
  void Draw() override;

  // Once only (a later call changes nothing): stores the names, shows the
  // element and, when both names are given, takes the id and size of that
  // texture chunk of the loaded file. Always 1.
  int32_t Load(const char* path, const char* textureName);
  // Drops the loaded mark and the attachment.
  void Release();
  // The no-texture id and the size (100, 100).
  void Reset();
  // Follows `name` of `layout` in the named kind; nothing unless loaded and
  // a layout element is given.
  void Setup(kxUiObject* layout, const char* name, const char* kindName, int32_t followAlpha);
  const char* GetTexturePath() const { return texturePath.c_str(); }
  const char* GetTextureName() const { return textureName.c_str(); }

  // The quad's corner offset from the position for anchor 0-8 (anchor / 3:
  // left, centre, right; anchor % 3: top, middle, bottom).
  static zokxVector2 GetAnchorOffset(int32_t anchor, const zokxVector2& size);
  // Rotation (degrees, Z then Y then X), scaled on its axes by (scale, 1),
  // translated to (position, 1).
  void BuildPlacement(zokxMatrix44* out) const;

  static int32_t FollowPosition(kxUiObject* texture, const zokxMatrix44& matrix);
  static int32_t FollowMatrix(kxUiObject* texture, const zokxMatrix44& matrix);
  static int32_t FollowAlpha(kxUiObject* texture, float alpha);

  int32_t loaded = 0;
  kxUiNodeAttachment* attachment = nullptr;
  zokxString texturePath;
  zokxString textureName;
  int32_t drawable = 1;
  zokxVector2 position{0, 0};
  zokxVector3 rotation{0, 0, 0};
  zokxVector2 scale{1, 1};
  zokxVector2 size{100, 100};
  zokxColor color{1, 1, 1, 1};
  uint32_t textureId = kNoTexture;
  int32_t anchor = 0;
  // The layer of the screen's layer set the quad is queued on.
  int32_t screenLayerIndex = 15;
  float depth = 0;
};

// Registered element classes without operations of their own.
class kxUiSpriteAnm : public kxUiObject {
  KX_DECLARE_TYPEINFO()

 public:
  explicit kxUiSpriteAnm(int32_t layer = 0) : kxUiObject(kKindNoFile, layer) {}
  void Ctrl() override {}
  void Draw() override {}
};

class kxUiSpriteWaste : public kxUiObject {
  KX_DECLARE_TYPEINFO()

 public:
  explicit kxUiSpriteWaste(int32_t layer = 0) : kxUiObject(kKindNoFile, layer) {}
  void Ctrl() override {}
  void Draw() override {}
};
