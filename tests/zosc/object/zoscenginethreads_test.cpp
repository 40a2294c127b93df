#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "api/zoscapi.h"
#include "object/zoscengine.h"
#include "os/os.h"
#include "zoscenginefixture.h"

namespace {

// Stands in for the output thread: one engine tick per request.
struct TickThread {
  os::Event request;
  os::Event done;
  std::atomic<bool> quit{false};
  int ticks = 0;

  static uint32_t Run(void* self) {
    auto* thread = static_cast<TickThread*>(self);
    for (;;) {
      thread->request.Wait();
      if (thread->quit.load()) return 0;
      zoscEngineTick();
      ++thread->ticks;
      thread->done.Set();
    }
  }
};

TEST(ZoscEngineThreads, ClientPostsWhileTheTickThreadExecutes) {
  constexpr uint32_t kCommands = 10000;
  constexpr uint32_t kBatch = 37;
  ZoscStandInLog log;
  ZoscEngineScope engine;
  ZoscStandInObject* object = ZoscMakeStandIn(&log, "Target", 1);
  zoscAppendToList(kZoscListGroups, object);
  zoscHandle handle;
  ASSERT_EQ(handle.Assign(object), kZoscOk);

  TickThread ticker;
  os::ThreadParams params;
  params.name = "zoscTickTest";
  os::Thread* thread = os::CreateThread(&TickThread::Run, &ticker, params);
  ASSERT_NE(thread, nullptr);
  os::ResumeThread(thread);

  // Each batch is committed with a fence and handed to the tick thread,
  // which runs it while the next batch is being posted.
  bool tickOutstanding = false;
  for (uint32_t i = 0; i < kCommands; ++i) {
    ASSERT_EQ(zoscPostInt(object, zoscFourCC("sipu"), i), kZoscOk) << i;
    if (i % kBatch == kBatch - 1 || i == kCommands - 1) {
      ASSERT_EQ(zoscUpdate(), kZoscOk);
      if (tickOutstanding) ticker.done.Wait();
      ticker.request.Set();
      tickOutstanding = true;
    }
  }
  ticker.done.Wait();
  ticker.quit.store(true);
  ticker.request.Set();
  EXPECT_EQ(os::JoinThread(thread), 0u);
  os::DestroyThread(thread);

  ASSERT_EQ(log.commands.size(), kCommands);
  for (uint32_t i = 0; i < kCommands; ++i) ASSERT_EQ(log.commands[i].firstWord, i) << i;
  EXPECT_EQ(object->PendingCommands(), 0u);
  EXPECT_EQ(zoscEngine().fences.load(), 0u);
  EXPECT_EQ(ticker.ticks, static_cast<int>((kCommands + kBatch - 1) / kBatch));
}

}  // namespace
