#pragma once
// The story layer's process-wide object while the main mode runs: the
// adventure demo factory, the table from a demo name to the three names a
// cutscene starts with, the part number, variant index, demo name and
// music name of the adventure, and the cutscene cameras of screen 0 (the
// display camera in slot 0, a cut changer in changer slot 0, the demo
// camera in slot 10 and the animation camera in slot 11). It lives in heap
// 6.

#include <cstdint>

#include "kxtask.h"
#include "std/zokxmap.h"
#include "tgbin/zokxfileloadlist.h"

class kxAdvFactoryDemo;
class kxCmnCameraOperator;

// The three names kxDemoInfo::SetNames takes.
struct kxAdvDemoNames {
  const char* first = nullptr;
  const char* second = nullptr;
  const char* third = nullptr;
};

class kxAdvDemoTable : public zokxStlAllocator {
 public:
  struct Key {
    uint32_t hash;
    uint32_t flag;
    bool operator<(const Key& other) const { return hash != other.hash ? hash < other.hash : flag < other.flag; }
  };

  kxAdvDemoTable() = default;
  ~kxAdvDemoTable() override = default;
  kxAdvDemoTable(const kxAdvDemoTable&) = delete;
  kxAdvDemoTable& operator=(const kxAdvDemoTable&) = delete;

  // The record stored for the name; null for a null or empty name or none.
  const kxAdvDemoNames* Find(const char* name) const;
  // The record (not owned) under the name's key; the first of one name stays.
  void Add(const char* name, const kxAdvDemoNames* names);
  // Every entry goes (the records are not freed).
  void Clear() { entries.clear(); }
  void ReleaseFiles() { files.Clear(); }

  zokxFileLoadList files;
  zokxMap<Key, const kxAdvDemoNames*> entries;
};

class kxAdvManager : public kxTaskBase {
 public:
  static constexpr int32_t kHeap = 6;
  static constexpr uint32_t kNameBytes = 256;

  // The operators CreateCameras installs come from their owners' makers,
  // which the game installs at start-up (kxGame::Initialize); a missing
  // maker leaves its slot empty.
  using CameraMaker = kxCmnCameraOperator* (*)();
  struct CameraMakers {
    CameraMaker display = nullptr;
    CameraMaker demoCamera = nullptr;
    CameraMaker animationCamera = nullptr;
  };
  // Null clears them.
  static void SetCameraMakers(const CameraMakers* makers);

  kxAdvManager();
  ~kxAdvManager() override;

  // With heap 6 current: the instance, once.
  static void Create();
  static void Destroy();
  static kxAdvManager* GetInstance();

  void CreateTable();
  kxAdvDemoTable* GetTable() const { return demoTable; }
  kxAdvFactoryDemo* GetFactory() const { return factory; }

  // The display camera, the cut changer and both cutscene cameras in
  // screen 0's table (replacing a set installed before); nothing without
  // the table.
  void CreateCameras();
  void DeleteCameras();
  // The adventure script parameters release the script container, then
  // the parameter file (with an instance only).
  static void ReleaseScriptFiles();

  // Writes the demo or music name (cut to 255 characters; null empties).
  void SetDemoName(const char* name);
  void SetMusicName(const char* name);

  kxAdvFactoryDemo* factory = nullptr;
  kxAdvDemoTable* demoTable = nullptr;
  int32_t camerasCreated = 0;
  int32_t partNumber = 0;
  int32_t variantIndex = 0;
  char demoName[kNameBytes] = {};
  char musicName[kNameBytes] = {};
};
