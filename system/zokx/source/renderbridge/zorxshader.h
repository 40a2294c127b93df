#pragma once
// The render bridge's shaders: vertex and pixel shader pairs loaded from
// shader packages into 256 slots and found by 32-bit id, their parameters,
// and the per-thread copies of their constant buffers and texture bindings.
//
// Drawing code asks once for the index of a named parameter of a shader
// (zorxGetShaderParam) and then sets values by index. Values are kept per
// recording thread: every registered thread has its own copy of each constant
// buffer of each shader and its own list of bound textures, so threads can
// prepare draws with the same shader at once. zorxShader::Apply writes the
// calling thread's copies into its command list.
//
// A constant parameter index is a position in the table of every loaded
// shader's variables; a texture parameter index is the size of that table
// plus the position of the texture parameter record. Unloading a slot moves
// the entries of shaders loaded after it, so indices are asked for after the
// loads they depend on.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/rxthread.h"
#include "renderbridge/zorxdrawstate.h"
#include "resource/rxconstantbuffer.h"
#include "shader/rxshaderparamtable.h"
#include "state/rxrenderstatedesc.h"

class rxTextureHandle;
class zorxShader;
class zorxShaderStage;
class zorxShaderPackage;
struct rxDeviceShader;

constexpr int kZorxShaderSlotCount = 256;

// Reflection of one constant buffer (both stages merged): register slot,
// size and variables {offset, size and flags (size in the low 24 bits), name}.
struct zorxConstantBufferDesc {
  uint32_t slot = 0;
  uint32_t size = 0;
  std::string name;
  struct Variable {
    uint32_t offset = 0;
    uint32_t sizeAndFlags = 0;
    std::string name;
  };
  std::vector<Variable> variables;
};

// A shader's GPU constant buffer, shared by the threads that apply it.
struct zorxShaderConstantBuffer {
  zorxShaderConstantBuffer();
  ~zorxShaderConstantBuffer();
  const zorxConstantBufferDesc* desc = nullptr;
  rxConstantBufferHandle buffer;
  rxCriticalSection lock;
};

// A texture parameter of a shader. Shared by all threads: it holds the last
// binding made on any of them. The texture is kept as its absolute id and
// looked up when a thread applies the shader, so a texture released after the
// binding is never bound.
struct zorxTextureParam {
  std::string name;
  zorxShader* shader = nullptr;
  std::atomic<uint32_t> absoluteId{0};
  std::atomic<uint64_t> samplerValue{0};
  std::atomic<float> mipLodBias{0.0f};
  std::atomic<uint32_t> textureId{0};  // as the caller passed it
};

// One thread's values of one shader.
struct zorxShaderThreadRecord {
  struct Copy {
    zorxShaderConstantBuffer* buffer;
    uint8_t* bytes;  // 16-byte aligned, zero at creation
    uint32_t size;
  };
  zorxShader* shader = nullptr;
  std::vector<Copy> copies;
  std::vector<zorxTextureParam*> boundTextures;  // first bound first
  ~zorxShaderThreadRecord();
};

// The shader tables of one recording thread: per slot, the thread's records
// by the shader's position in the slot.
// The loading thread adds and removes records while the owner looks them up:
// the map is guarded by the tables' own lock.
struct zorxShaderThreadTables {
  std::mutex lock;
  std::unordered_map<int32_t, zorxShaderThreadRecord*> slots[kZorxShaderSlotCount];
};

class zorxShader {
 public:
  // Well-known parameters, in this order.
  enum WellKnown { kWorldViewProj, kTransform, kTextureSize, kColor, kAlphaTestVal, kWellKnownCount };

  zorxShader(int32_t slot, int32_t position, int32_t id);
  ~zorxShader();
  zorxShader(const zorxShader&) = delete;
  zorxShader& operator=(const zorxShader&) = delete;

  // Makes both stages from compiled code (a stage without code stays empty)
  // and merges their reflection, vertex first; false when code is present
  // but cannot be made into a stage.
  bool Build(const void* vertexCode, size_t vertexSize, const void* pixelCode, size_t pixelSize);

  // Records SetShader under the key, then the calling thread's constant
  // buffers (update and bind, per buffer) and its bound textures with their
  // samplers.
  void Apply(zorxSortKey key);
  // Changes the shader's id; the old id goes to another loaded shader with
  // that id, or out of the id map.
  void SetId(int32_t id);
  // Copies a constant parameter's bytes into the calling thread's copy;
  // negative indices and indices of other shaders do nothing.
  void SetParam(int index, const void* source);
  // Records a texture binding and a sampler for it directly.
  void BindTextureSampler(uint32_t slot, const rxTextureHandle* handle, uint64_t samplerValue, float mipLodBias,
                          zorxSortKey key);
  // Empties the calling thread's texture bindings and zeroes its copies.
  void ResetThreadParams();
  // Whether one of the calling thread's bound textures has that id.
  bool IsTextureBound(uint32_t textureId);
  // Constant index by name, else texture index by name, else -1.
  int FindParam(const char* name) const;
  int WellKnownParam(WellKnown which) const { return wellKnown_[which]; }

  int32_t Slot() const { return slot_; }
  int32_t Position() const { return position_; }
  int32_t Id() const { return id_; }
  const rxDeviceShader* VertexShader() const;
  const rxDeviceShader* PixelShader() const;
  const std::vector<zorxConstantBufferDesc>& ConstantBuffers() const { return constantBuffers_; }
  // Register slot of a texture of either stage; -1 when neither declares it.
  int TextureSlot(const std::string& name) const;
  // The calling thread's record (null when the thread is not registered).
  zorxShaderThreadRecord* ThreadRecord() const;

 private:
  friend class zorxShaderManager;

  int32_t slot_;
  int32_t position_;
  int32_t id_;
  std::unique_ptr<zorxShaderStage> vertex_, pixel_;
  std::vector<zorxConstantBufferDesc> constantBuffers_;
  rxResourceNameTable samplers_;
  rxResourceNameTable textures_;
  std::map<std::string, int> constantNames_;
  std::map<std::string, int> textureNames_;
  int wellKnown_[kWellKnownCount] = {-1, -1, -1, -1, -1};
  std::vector<std::unique_ptr<zorxShaderConstantBuffer>> buffers_;
};

class zorxShaderManager {
 public:
  struct ConstantParam {
    zorxShader* shader;
    const zorxConstantBufferDesc* buffer;
    const zorxConstantBufferDesc::Variable* variable;
  };

  zorxShaderManager();
  virtual ~zorxShaderManager();
  zorxShaderManager(const zorxShaderManager&) = delete;
  zorxShaderManager& operator=(const zorxShaderManager&) = delete;

  // Reads a package of size bytes into the slot: the number of shaders, -2
  // for a package that is rejected or cannot be read, -3 for one whose
  // bytes do not match its check word (damaged).
  int LoadPackage(const void* package, size_t size, int32_t firstId, bool assignIds, int32_t slot);
  // Destroys the slot's shaders; the number it held.
  int UnloadSlot(int32_t slot);
  int SlotCount(int32_t slot) const;
  zorxShader* ShaderAt(int32_t slot, int index) const;
  zorxShader* Find(int32_t id) const;

  void RegisterThread(zorxShaderThreadTables* tables);
  void UnregisterThread(zorxShaderThreadTables* tables);

  // Parameters (see zorxGetShaderParam and friends).
  int GetParam(int32_t id, const char* name);
  void SetParam(int index, const void* source);
  void SetTexture(int index, uint32_t textureId, uint64_t samplerValue, float mipLodBias);
  int ConstantParamCount() const { return static_cast<int>(constantParams_.size()); }
  const ConstantParam* ConstantParamAt(int index) const;
  zorxTextureParam* TextureParamAt(int index) const;

 private:
  friend class zorxShader;
  void RepointId(int32_t oldId, const zorxShader* except);
  void AddConstantParams(zorxShader* shader);
  void AddThreadRecord(zorxShaderThreadTables* tables, zorxShader* shader);
  void RemoveThreadRecord(zorxShaderThreadTables* tables, zorxShader* shader);
  void DestroyShader(zorxShader* shader);

  std::vector<zorxShader*> slots_[kZorxShaderSlotCount];
  std::vector<ConstantParam> constantParams_;
  std::vector<std::unique_ptr<zorxTextureParam>> textureParams_;
  std::vector<zorxShaderThreadTables*> threads_;
  std::unordered_map<int32_t, zorxShader*> ids_;
  // The sampler the render thread builds for texture bindings; its holder
  // keeps the recently used device samplers.
  rxSamplerDesc sampler_;
  rxCriticalSection lock_;
  friend void zorxBindSampler(uint32_t, uint64_t, float, zorxSortKey);
};

zorxShaderManager* zorxGetShaderManager();
// Creating the manager installs the polygon renderers' shader set-up
// (zorxSetPolygonShaderHooks); destroying it restores the default.
int zorxCreateShaderManager();
int zorxDestroyShaderManager();

// flags bit 0: ids firstId, firstId + 1, ...; clear: the ids stored in the
// package. The number of shaders, -2 for a rejected package or -3 for a
// damaged one.
int zorxLoadShaders(const void* package, size_t size, int32_t firstId, uint32_t flags, int32_t slot);
int zorxUnloadShaders(int32_t slot);
int zorxGetShaderCount(int32_t slot);
// -1 for an empty position.
int32_t zorxGetShaderIdAt(int32_t slot, int index);
zorxShader* zorxFindShader(int32_t id);

// The calling thread's shader tables: registered when the thread starts
// recording and unregistered when it stops.
void zorxRegisterShaderThread();
void zorxUnregisterShaderThread();

int zorxGetShaderParam(int32_t id, const char* name);
void zorxSetShaderParam(int index, const void* source);
void zorxSetShaderParamByName(int32_t id, const char* name, const void* source);
void zorxSetShaderTexture(int index, uint32_t textureId, uint64_t samplerValue, float mipLodBias);

// Render thread: builds (or reuses) the sampler of the value and binds it for
// the vertex and pixel stages at the slot.
void zorxBindSampler(uint32_t slot, uint64_t samplerValue, float mipLodBias, zorxSortKey key);
