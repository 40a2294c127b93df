#include "app/rxplatform.h"

#include "base/rxclock.h"
#include "base/rxmemorypool.h"
#include "base/rxthread.h"
#include "file/rxfilesystem.h"
#include "object/rxnametable.h"

void rxPlatformStart(const rxPlatformParams& /*params*/) {
  rxMemoryPool::GetInstance().Activate();
  rxNameTable::Create();
  rxCreateFileSystem();
  rxInitClock();
  rxCreateThreadTables();
}

void rxPlatformStop() {
  rxDestroyThreadTables();
  rxDestroyFileSystem();
  rxTermClock();
  rxNameTable::Destroy();
  rxMemoryPool::GetInstance().Deactivate();
}
