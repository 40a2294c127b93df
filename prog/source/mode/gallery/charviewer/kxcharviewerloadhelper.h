#pragma once
// Which files the character viewer loads for a model, and whether they are
// in memory. Per model it keeps three lists: the clump list (the model,
// its viewer file, accessory and effect files, and those of the extra
// models), the colour list (colour and accessory textures) and the extra
// list (further files the viewer entry names). Only files that exist are
// queued; a missing file is skipped, except the model's own clump file,
// whose absence fails the clump list. It also records which of the four
// colour slots had a colour file, for the colour cycling.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mode/gallery/charviewer/kxcharviewermodel.h"

class zokxFileLoadList;

class kxCharViewerLoadHelper {
 public:
  static constexpr int32_t kColourSlots = 4;

  kxCharViewerLoadHelper();
  ~kxCharViewerLoadHelper();
  kxCharViewerLoadHelper(const kxCharViewerLoadHelper&) = delete;
  kxCharViewerLoadHelper& operator=(const kxCharViewerLoadHelper&) = delete;

  // Every list gets `count` slots (new ones empty); the colour flags clear.
  void Resize(int32_t count);
  // `failed` becomes 1 when the model's clump file is missing.
  void QueueClumpFiles(int32_t index, const kxCharViewerModelList& models, int32_t* failed);
  void QueueColourFiles(int32_t index, const kxCharViewerModelList& models);
  void QueueExtraFiles(int32_t index, const kxCharViewerModelList& models);
  // Each slot's list released and emptied; the lists keep their length.
  void ReleaseClumpLists();
  void ReleaseColourLists();
  void ReleaseExtraLists();
  // The three releases, then every list emptied and the colour flags clear.
  void ReleaseAll();

  int32_t IsClumpListLoaded(int32_t index) const;
  int32_t IsColourListLoaded(int32_t index) const;
  int32_t IsExtraListLoaded(int32_t index) const;
  // The clump list's files once they are loaded, else null.
  zokxFileLoadList* GetLoadedClumpList(int32_t index) const;
  // Whether the colour file of the slot was found (for the model whose
  // colour list was built last).
  int32_t IsColourFound(int32_t slot) const;
  // The viewer file and the accessory file of the model; 1 when any.
  int32_t GetMotionFiles(int32_t index, const kxCharViewerModelList& models, std::vector<std::string>* out) const;

  // The paths a list queued, in order (for the viewer's checks and tests).
  std::vector<std::string> GetQueuedPaths(int32_t list, int32_t index) const;
  enum List : int32_t { kClumpList = 0, kColourList = 1, kExtraList = 2 };

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
