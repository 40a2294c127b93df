// The load threads' model-chunk state (tgbin/zokxchunkmodelthread.h): the
// per-thread state of the shader-variant assignment, made when a load
// thread starts, flushed between the two reference passes of every file and
// dropped when the thread ends.
#include "tgbin/zokxchunkmodelthread.h"

#include "model/zokxchunkmodel.h"

void zokxChunkModelThreadSetup() { zokxChunkModel::InitThreadState(); }
void zokxChunkModelThreadTeardown() { zokxChunkModel::TermThreadState(); }
void zokxChunkModelFlushThreadBatch() { zokxChunkModel::AssignShaderVariants(); }
bool zokxChunkModelThreadIsSetUp() { return zokxChunkModel::HasThreadState(); }
