#pragma once
// Interface of the objects that make a texture for the texture manager.

class zorxTextureEntry;

// Makes a texture into a texture-manager entry's handle; true on success. The
// creator belongs to the caller and lives only for the call.
class zorxTextureCreator {
 public:
  virtual ~zorxTextureCreator() = default;
  virtual bool Create(zorxTextureEntry* entry) = 0;
};
