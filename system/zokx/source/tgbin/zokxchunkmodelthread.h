// Per-thread work state of the model chunks on the threads that load files:
// set up as the first job of every load channel, torn down as its last, and
// flushed between the two reference passes of a file (the model chunks'
// shader-variant assignment, render/zokxchunkmodelthread.cpp).
#pragma once

void zokxChunkModelThreadSetup();
void zokxChunkModelThreadTeardown();
void zokxChunkModelFlushThreadBatch();
// Whether the calling thread is set up.
bool zokxChunkModelThreadIsSetUp();
