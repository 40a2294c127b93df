#pragma once
// Element creators of the battle and select screens: a clump or a sprite of
// (file, node) made in an element list (the game's default list when none)
// and hung at a node of a parent, or nothing when the file or the node is
// missing.

#include <cstdint>

class kxUiClump;
class kxUiObject;
class kxUiObjectList;
class kxUiSprite;
class kxUiTaskBase;

// Creates the clump, follows `attachNode` of `parent` in `followMode` when
// both are given, stores it in *out (when out is given) and returns it; null
// when the file or the node is missing.
kxUiClump* kxUiCreateClumpAttached(kxUiTaskBase* screen, kxUiObject** out, kxUiObjectList* list, const char* file,
                                   const char* node, const char* attachNode, kxUiObject* parent,
                                   const char* followMode);
// The same for a sprite (texture `spriteName` of `file`); *out is written
// only when the sprite was made.
kxUiSprite* kxUiCreateSpriteAttached(kxUiTaskBase* screen, kxUiObject** out, kxUiObjectList* list, const char* file,
                                     const char* spriteName, const char* attachNode, kxUiObject* parent,
                                     const char* followMode);
