// The GPU side of engine textures: creation from a container, aliases,
// locking, release and texture groups. By default the calls go to the
// render bridge's texture manager (which reads containers in native order
// once the engine start has set the bridge's native-order flag); the system
// object may install its own set around them, and tests install fakes.
#pragma once

#include <cstdint>

struct zokxTextureServices {
  // Creates one GPU texture per record of a native container. flags bit 0:
  // the ids are base id + record index, else each record's own id.
  // `fourth` is the texture chunk's document flags or the font's texture
  // index. Returns the number created or a negative value; `sizes` gets
  // the memory the creation took (three figures).
  int32_t (*createTextures)(const void* container, uint32_t size, uint32_t baseId, uint32_t flags, int32_t fourth,
                            uint64_t sizes[3]) = nullptr;
  // Draws of `baseId` show the texture of `shownId` from now on.
  bool (*setTextureAlias)(uint32_t flags, uint32_t baseId, uint32_t shownId) = nullptr;
  // Maps the texture for writing; null pixels and false when it has none.
  bool (*lockTexture)(uint32_t id, void** pixels) = nullptr;
  bool (*unlockTexture)(uint32_t id) = nullptr;
  void (*releaseTexture)(uint32_t id) = nullptr;
  // The group under which the calling thread creates textures next.
  void (*setThreadTextureGroup)(int32_t groupId) = nullptr;
  // Frees every texture of a group.
  void (*releaseTextureGroup)(int32_t groupId) = nullptr;
};

// Null restores the bridge's set; the object must outlive its use.
void zokxSetTextureServices(const zokxTextureServices* services);
const zokxTextureServices& zokxGetTextureServices();

// Convenience wrappers over the installed calls.
int32_t zokxCreateTexturesFromContainer(const void* container, uint32_t size, uint32_t baseId, uint32_t flags,
                                        int32_t fourth, uint64_t sizes[3]);
bool zokxSetTextureAlias(uint32_t flags, uint32_t baseId, uint32_t shownId);
bool zokxLockTexture(uint32_t id, void** pixels);
bool zokxUnlockTexture(uint32_t id);
void zokxReleaseTexture(uint32_t id);
void zokxSetThreadTextureGroup(int32_t groupId);
void zokxReleaseTextureGroup(int32_t groupId);
