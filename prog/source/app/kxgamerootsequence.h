#pragma once
// The start-up sequence of the game root scene: nine states that mount the
// archives, load the common UI, data and message files, set up the common,
// mode and battle tables, register the permanent frame tasks and name the
// boot scene; End takes everything down again at shutdown.

#include <cstdint>

#include "adventure/base/kxstatetabletask.h"
#include "tgbin/zokxfileloadlist.h"
#include "ui/kxfileloadlistforui.h"

// How the mounting reaches the middleware file system; tests record it.
struct kxArchiveMountOps {
  bool (*bindCpk)(const char* path, uint32_t* bindId);
  bool (*bindCpkWithId)(const char* path, uint32_t* bindId);
  bool (*bindDirectory)(const char* path, int32_t priority);
  bool (*setPriority)(uint32_t bindId, int32_t priority);
  bool (*areBindsComplete)();
  // An archive that is there but could not be bound (damaged), or null;
  // null entry: no such check.
  const char* (*failedArchive)() = nullptr;
};

class kxGameRootSequence : public kxStateTableTask {
 public:
  enum StateIndex : int32_t {
    kBindCpk = 0,
    kLoadCmnUi,
    kLoadCmn,
    kCheckSaveData,
    kSetupCmn,
    kSetupDLC,
    kSetupBattle,
    kBoot,
    kExec,
    kStateCount,
  };
  static constexpr int32_t kMusicArchivePriority = 9999;
  static constexpr int32_t kBootSceneId = 27;

  kxGameRootSequence();
  ~kxGameRootSequence() override;

  void Begin();
  void Update() { RunStates(); }
  void End();

  // Mounts the archives (readCpk 1) or binds the folders (any other value).
  static void MountArchives(int32_t readCpk, int32_t bindCpkWithId, const kxArchiveMountOps& ops);
  static const kxArchiveMountOps& GetDefaultMountOps();
  // The mounting the sequence uses; null restores the middleware's.
  static void SetMountOps(const kxArchiveMountOps* ops);
  // The message table of a content version: file path and table name.
  static void GetMessageTable(int32_t version, char* path, size_t pathSize, char* name, size_t nameSize);

  // Every file the start-up waits on, before path-token replacement: the
  // common UI files, the mode parameter files, the common data files and
  // the message table of the content version; and the pointer areas.
  static int32_t GetStartupFileCount();
  static const char* GetStartupFile(int32_t index);

  // The permanent frame tasks of the start-up (24 and 14 tasks).
  void RegisterFrameTasks();
  void RegisterFrameTasks2();

  // Set when a start-up file or the battle data failed to load: the failure
  // has been shown, the game root is not started again and the game quits.
  static bool HasStartupFailed();
  static void ClearStartupFailure();
  // Shows a start-up failure; by default a "SYSTEM ERROR" message box.
  using ErrorReporter = void (*)(const char* text);
  static void SetErrorReporter(ErrorReporter reporter);
  // Shows through the reporter that a file failed to load, named as the
  // player finds it in the data folder (path tokens applied; the launch pack
  // when the file was the pack's). The game goes on; the caller decides how.
  static void ReportFailedFile(const char* failedPath);
  // The failure text of a file ("Failed to load the file ..."), named as the
  // player finds it in the data folder, without reporting it.
  static void FormatFailedFileText(const char* failedPath, char* text, size_t size);

  int32_t GetNextSceneId() const { return nextSceneId_; }
  bool IsBattleSetupDone() const { return battleSetupDone_ != 0; }
  // Nothing in the game sets it; with it "Boot" goes straight to "Exec".
  void SetBootSkip(int32_t skip) { bootSkip_ = skip; }
  const kxFileLoadListForUi& GetUiFiles() const { return uiFiles_; }
  const zokxFileLoadList& GetCommonFiles() const { return commonFiles_; }
  const zokxFileLoadList& GetModeFiles() const { return modeFiles_; }
  bool IsMessageTableListed() const { return messageTableListed_; }

 private:
  static void EnterBindCpk(kxStateTableTask* self);
  static void UpdateBindCpk(kxStateTableTask* self);
  static void EnterLoadCmnUi(kxStateTableTask* self);
  static void UpdateLoadCmnUi(kxStateTableTask* self);
  static void EnterLoadCmn(kxStateTableTask* self);
  static void UpdateLoadCmn(kxStateTableTask* self);
  static void UpdateCheckSaveData(kxStateTableTask* self);
  static void UpdateSetupCmn(kxStateTableTask* self);
  static void UpdateSetupDLC(kxStateTableTask* self);
  static void UpdateSetupBattle(kxStateTableTask* self);
  static void UpdateBoot(kxStateTableTask* self);

  void FailStartup(const char* text);
  // When one of the lists holds a file whose load failed: reports it by name
  // and fails the start-up. True when it did.
  bool FailOnFailedLoad(const char* failedPath);

  static const kxStateTableTask::State kTable[];

  zokxFileLoadList commonFiles_;
  kxFileLoadListForUi uiFiles_;
  zokxFileLoadList modeFiles_;
  int32_t battleSetupDone_ = 0;
  int32_t bootSkip_ = 0;
  int32_t nextSceneId_ = 0;
  bool messageTableListed_ = false;
  char messageTablePath_[256] = {};
  char messageTableName_[64] = {};
};
