#pragma once
// Loading a screen class's user-interface files by the class name alone.
// Every screen class that owns files registers one factory under its class
// name at static initialisation; the framework turns the registrations into
// a name map at start-up and releases every factory's files at shutdown.

#include <cstdint>

#include "std/zokxmap.h"
#include "std/zokxstring.h"

class kxFileLoadListForUi;
class zokxStlAllocator;

// A screen class's factory: it knows which files the class needs and keeps
// the load list of them while they are wanted.
class kxUiFactory {
 public:
  // Registers under `className` (a constant string); the newest
  // registration heads the list.
  explicit kxUiFactory(const char* className);
  // Leaves the registration list.
  virtual ~kxUiFactory();
  kxUiFactory(const kxUiFactory&) = delete;
  kxUiFactory& operator=(const kxUiFactory&) = delete;

  // The load list (null before StartLoad).
  virtual kxFileLoadListForUi* GetFileLoadList() = 0;
  // Makes the load list and adds the class's files; 0 and nothing done when
  // a list exists already.
  virtual int32_t StartLoad() = 0;
  // Deletes the load list, dropping its load requests; returns 1.
  virtual int32_t Release() = 0;
  virtual int32_t IsLoaded() = 0;
  virtual int32_t IsLoadFinished() = 0;

  const char* GetClassName() const { return className_; }
  kxUiFactory* GetNext() const { return next_; }

 private:
  friend void RegisterUiFactory(kxUiFactory* factory, const char* className);
  kxUiFactory* next_ = nullptr;
  const char* className_;
};

// The factory of one screen class: creates the class's load list on
// StartLoad and has the class's own file-adding function fill it (that
// function adds the files and returns 1, or 0 for a null list).
class kxUiClassFactory final : public kxUiFactory {
 public:
  using AddFilesFunction = int32_t (*)(kxFileLoadListForUi* list);

  kxUiClassFactory(const char* className, AddFilesFunction addFiles);
  // Drops a list still held.
  ~kxUiClassFactory() override;

  kxFileLoadListForUi* GetFileLoadList() override { return files_; }
  int32_t StartLoad() override;
  int32_t Release() override;
  // 0 without a list.
  int32_t IsLoaded() override;
  int32_t IsLoadFinished() override;
  // Adds the class's files to another list (a scene that loads several
  // screens' files at once); 0 for a null list.
  int32_t AddFilesTo(kxFileLoadListForUi* list) const {
    return addFiles_ != nullptr && list != nullptr ? addFiles_(list) : 0;
  }

 private:
  AddFilesFunction addFiles_;
  kxFileLoadListForUi* files_ = nullptr;
};

// Links a factory at the head of the registration list under the name.
void RegisterUiFactory(kxUiFactory* factory, const char* className);
// The head of the registration list (the newest registration).
kxUiFactory* GetUiFactoryList();
// Builds the class name -> factory map from the registrations (framework
// start-up, in the loader heap).
void BuildUiFactoryMap();
// Releases the files of every registered factory, then frees the map
// (framework shutdown).
void ReleaseUiFactoryMap();

class kxUiLoader {
 public:
  using FactoryMap = zokxMap<zokxString, kxUiFactory*>;

  // The factory registered under the name; null for an unknown name (which
  // the map then lists with no factory) or before the map is built.
  static kxUiFactory* Find(const char* className);
  static void StartLoad(const char* className);
  static int32_t IsLoaded(const char* className);
  static void Release(const char* className);
  static int32_t IsLoadFinished(const char* className);
  // The path of a file of the class's list whose load failed (the list is
  // then never loaded), or null: no such file, no list, unknown class.
  static const char* GetFailedPath(const char* className);
  // Whether a screen waiting for the class's files may go on: they all
  // loaded, or every load ended and one failed. A failed file is then
  // named once through the reporter (a process names each path once) and
  // the screen is built without it: a damaged file never holds the screen
  // for good.
  static int32_t IsReady(const char* className);
  using FailedFileReporter = void (*)(const char* path);
  // The reporter of failed files (null: none is named).
  static void SetFailedFileReporter(FailedFileReporter reporter);
  // The allocator every factory and the map allocate under, bound to the
  // application heap.
  static zokxStlAllocator& GetHeap();
  // The map (null when not built).
  static FactoryMap* GetMap();
};
