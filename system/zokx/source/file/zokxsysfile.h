#pragma once
// File services for start-up code and for the device error table:
//
// - zokxSysFileSeek: a 64-bit seek on an engine file handle; when the device
//   fails and the handle's record in the device error table carries flag 1,
//   the system's file-error dialog is shown.
// - zokxSysFileErrorTable: the device error table, keyed by file handle. The
//   file system's set-up creates it empty and its shutdown frees it.
// - zokxReadSystemFile: a whole file into a new buffer (shader packs, the
//   sound engine's configuration).
//
// Hook of this file (installed by the framework at start-up):
// - zokxSetSysFileErrorDialog: the system dialog's file-error operation.

#include <cstdint>

#include "std/zokxstlallocator.h"
#include "std/zokxthread.h"
#include "std/zokxvector.h"

class zokxSysFileErrorTable : public zokxStlAllocator {
 public:
  // Creates the table (room for 16 records) when there is none.
  static void Create();
  // Frees the table and its records.
  static void Destroy();
  static zokxSysFileErrorTable* Get();

  // The flag of the first record with this key; 0 when none has it.
  uint8_t GetFlag(int32_t key);
  // Sets the flag of the key's record, adding one when there is none.
  void SetFlag(int32_t key, uint8_t flag);

  zokxSysFileErrorTable();
  ~zokxSysFileErrorTable() override;

 private:
  struct Record {
    int32_t key;
    uint8_t flag;
  };
  zokxVector<Record> records_;
  zokxCriticalSection lock_;
};

// The device error table's flag for a file handle; 0 without a table.
uint8_t zokxSysFileGetErrorFlag(int32_t key);

// zokxFileHandleSeek's result, unchanged: the new position, or a negative
// error code. On an error the table's flag for the handle decides (flag 1)
// whether the file-error dialog is shown.
int64_t zokxSysFileSeek(int32_t handle, uint64_t position, int32_t origin);

// zokxReadWholeFile: true with the bytes and their count (the caller frees
// the buffer with zokxDelete); false with a null buffer and size 0.
bool zokxReadSystemFile(const char* path, void** buffer, int64_t* size);

using zokxSysFileErrorDialogFn = void (*)();
// Installs the file-error dialog (null: none).
void zokxSetSysFileErrorDialog(zokxSysFileErrorDialogFn show);
