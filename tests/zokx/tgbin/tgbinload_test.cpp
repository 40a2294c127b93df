// Asynchronous loading through the load channels and their read threads:
// records by path, cross-file links, releases, cancellation, failures and
// file load lists.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "file/zokxcrifsmanager.h"
#include "memory/zokxmemoryblockmanager.h"
#include "tgbin/zokxfileloadlist.h"
#include "tgbin/zokxloadrequest.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "middleware/mwfs.h"
#include "tgbinloadsystem.h"
#include "zokxsystem.h"
#include "tgbinwriter.h"

using testsupport::TgbinLoadSystem;
using testsupport::TgbinWriter;

namespace {

constexpr uint32_t kRing = 256 * 1024;

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

std::string PayloadOf(zokxTgbinDocument* d, const char* name) {
  auto* c = static_cast<zokxChunkBinary*>(d ? d->FindChunk(&zokxChunkTypeBinary, name) : nullptr);
  return c ? std::string(reinterpret_cast<const char*>(c->data), c->dataSize) : "<none>";
}

// A file defining binary chunks (name = payload) and referring to others.
std::vector<uint8_t> File(std::vector<std::string> defines, std::vector<std::string> refers = {},
                          bool scrambled = false) {
  TgbinWriter w(98, scrambled);
  for (const std::string& n : defines) w.AddBinaryChunk(n, Bytes(n + "-data"));
  for (const std::string& n : refers) w.AddReference("zokxChunkBinary", n);
  return w.Write();
}

class TgbinLoadTest : public ::testing::Test {
 protected:
  TgbinLoadTest() : sys_(2, kRing) {}
  zokxTgbinDocManager& M() { return zokxTgbinDocManager::Get(); }
  uint32_t Load(const char* path) {
    M().RequestLoad(path);
    return TgbinLoadSystem::WaitDone(path);
  }
  TgbinLoadSystem sys_;
};

TEST_F(TgbinLoadTest, LoadsPlainAndScrambledFilesThroughTheChannels) {
  ASSERT_TRUE(sys_.Write("data/chara/plain.tgbin", File({"param_a", "param_b", "misc"})));
  ASSERT_TRUE(sys_.Write("data/chara/scr.tgbin", File({"param_a", "misc"}, {}, true)));
  zokxTgbinLoadOptions on1;
  on1.channel = 1;
  M().RequestLoad("data/chara/scr", &on1);
  ASSERT_EQ(Load("data/chara/plain"), 2u);
  ASSERT_EQ(TgbinLoadSystem::WaitDone("data/chara/scr"), 2u);

  zokxTgbinDocument* d = M().GetDocument("data/chara/plain");
  ASSERT_NE(d, nullptr);
  EXPECT_STREQ(d->GetName(), "sim:data/chara/plain");
  EXPECT_TRUE(d->IsLinked());
  EXPECT_EQ(PayloadOf(d, "param_b"), "param_b-data");
  zokxChunkList list;
  zokxTgbinDocument::FindChunksByPattern(d, &zokxChunkTypeBinary, "param_?", &list);
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_EQ(PayloadOf(M().GetDocument("sim:data/chara/scr.tgbin"), "misc"), "misc-data");
  EXPECT_EQ(M().LoadAndWait("data/chara/plain", false), d);  // a second reference
}

TEST_F(TgbinLoadTest, PathsShareOneRecordCountedByReference) {
  ASSERT_TRUE(sys_.Write("data/x.tgbin", File({"a"})));
  zokxTgbinLoadRecord* r1 = M().RequestLoad("data/x");
  zokxTgbinLoadRecord* r2 = M().RequestLoad("sim:data/x.tgbin");
  EXPECT_EQ(r1, r2);
  EXPECT_EQ(r1->GetRefCount(), 2u);
  ASSERT_EQ(TgbinLoadSystem::WaitDone("data/x"), 2u);
  EXPECT_EQ(zokxTgbinDocManager::MakeKey("data/a/b.bin.tgbin"), "data/a/b.bin");
  M().Release("sim:data/x.tgbin");
  EXPECT_EQ(M().GetLoadState("data/x"), 2u);
  M().Release("data/x");
  EXPECT_EQ(M().GetLoadState("data/x"), 4u);
  EXPECT_EQ(M().GetDocument("data/x"), nullptr);
  M().Release("data/x");  // nothing left to release
}

// Two threads asking for the same new paths at once: each path ends with one
// record that both hold (count 2), never a second, orphaned record.
TEST_F(TgbinLoadTest, ConcurrentFirstRequestsShareOneRecord) {
  constexpr int kPaths = 4000;
  std::vector<std::string> paths;
  for (int i = 0; i < kPaths; ++i) paths.push_back("data/race/p" + std::to_string(i));
  zokxTgbinLoadOptions noJob;  // records only: no file is read
  noJob.queueMode = 2;
  const uint32_t before = M().GetRecordCount();
  std::vector<zokxTgbinLoadRecord*> got[2];
  auto request = [&](int side) {
    got[side].reserve(kPaths);
    for (const std::string& p : paths) got[side].push_back(M().RequestLoad(p.c_str(), &noJob));
  };
  std::thread other(request, 1);
  request(0);
  other.join();
  EXPECT_EQ(M().GetRecordCount(), before + kPaths);
  int split = 0;
  for (int i = 0; i < kPaths; ++i) {
    if (got[0][i] != got[1][i] || got[0][i]->GetRefCount() != 2u) ++split;
  }
  EXPECT_EQ(split, 0) << "paths whose two requests got different records";
  for (const std::string& p : paths) {
    M().Release(p.c_str());
    EXPECT_EQ(M().GetLoadState(p.c_str()), 0u);
    M().Release(p.c_str());
  }
  EXPECT_EQ(M().GetRecordCount(), before);
}

// A read whose device never answers ends as a failed load once the system
// object has mapped a quit event (the window was closed).
TEST(TgbinLoadQuit, AQuitEventEndsAReadThatNeverCompletes) {
  ASSERT_EQ(zokxSystem::Get(), nullptr);
  {
    TgbinLoadSystem sys(1, kRing);
    mwfs::HoldLoads(true);
    zokxTgbinDocManager& m = zokxTgbinDocManager::Get();
    ASSERT_TRUE(sys.Write("data/stuck.tgbin", File({"a"})));
    zokxSystem* system = zokxSystem::Create();  // no display: only its quit flag
    m.RequestLoad("data/stuck");
    while (m.GetLoadState("data/stuck") == 0) std::this_thread::yield();
    EXPECT_EQ(m.GetLoadState("data/stuck"), 1u) << "the held read cannot finish";
    system->MapPlatformEvent(16, 0);  // window closed: quit
    EXPECT_EQ(TgbinLoadSystem::WaitDone("data/stuck"), 5u);
    zokxSystem::Destroy();
    mwfs::HoldLoads(false);  // the held load ends without data
  }
}

// A read given up at quit leaves its loader running; the rings (the memory
// it writes into) go only after the loader has finished.
TEST(TgbinLoadQuit, RingsOutliveAReadGivenUpAtQuit) {
  ASSERT_EQ(zokxSystem::Get(), nullptr);
  TgbinLoadSystem sys(1, kRing);
  mwfs::HoldLoads(true);
  zokxTgbinDocManager& m = zokxTgbinDocManager::Get();
  ASSERT_TRUE(sys.Write("data/late.tgbin", File({"a"})));
  zokxSystem* system = zokxSystem::Create();
  m.RequestLoad("data/late");
  while (m.GetLoadState("data/late") == 0) std::this_thread::yield();
  system->MapPlatformEvent(16, 0);
  EXPECT_EQ(TgbinLoadSystem::WaitDone("data/late"), 5u);
  zokxSystem::Destroy();
  EXPECT_EQ(zokxCriFsManager::GetLoaderStatus(0), zokxCriFsManager::kLoading) << "the device never answered";
  mwfs::HoldLoads(false);
  zokxLoadRequest::TerminateRings();
  EXPECT_NE(zokxCriFsManager::GetLoaderStatus(0), zokxCriFsManager::kLoading);
}

// A file larger than the read's first sections reaches the parser in
// several pieces, the parser waiting for each: every payload arrives intact,
// scrambled or not, copied out of the ring or read where it lies (a file
// that fills most of the ring), and a file cut short still fails instead of
// waiting.
class TgbinLoadSections : public ::testing::TestWithParam<uint32_t> {};

TEST_P(TgbinLoadSections, FilesOfManySectionsLoadWhole) {
  const uint32_t kBigRing = GetParam();
  constexpr int kChunks = 500;
  TgbinLoadSystem sys(1, kBigRing);
  zokxTgbinDocManager& m = zokxTgbinDocManager::Get();
  auto payload = [](int i) {
    std::vector<uint8_t> bytes(8000 + i);
    for (size_t b = 0; b < bytes.size(); ++b) bytes[b] = static_cast<uint8_t>(i * 31 + b * 7);
    return bytes;
  };
  for (bool scrambled : {false, true}) {
    TgbinWriter w(98, scrambled);
    for (int i = 0; i < kChunks; ++i) {
      w.AddBinaryChunk("c" + std::to_string(i), payload(i));
      if (i % 200 == 199) w.EndPage();
    }
    const std::vector<uint8_t> file = w.Write();
    ASSERT_GT(file.size(), 3u * zokxCriFileSink::kFirstSection);  // three sections at least
    ASSERT_LT(file.size(), kBigRing);
    const std::string name = scrambled ? "data/big_scrambled" : "data/big";
    ASSERT_TRUE(sys.Write(name + ".tgbin", file));
    ASSERT_TRUE(sys.Write(name + "_cut.tgbin", std::vector<uint8_t>(file.begin(), file.end() - 5000)));
    SCOPED_TRACE(name);
    m.RequestLoad(name.c_str());
    ASSERT_EQ(TgbinLoadSystem::WaitDone(name.c_str()), 2u);
    zokxTgbinDocument* d = m.GetDocument(name.c_str());
    for (int i = 0; i < kChunks; ++i) {
      const std::vector<uint8_t> want = payload(i);
      ASSERT_EQ(PayloadOf(d, ("c" + std::to_string(i)).c_str()), std::string(want.begin(), want.end())) << i;
    }
    m.RequestLoad((name + "_cut").c_str());
    EXPECT_EQ(TgbinLoadSystem::WaitDone((name + "_cut").c_str()), 5u);
  }
}

INSTANTIATE_TEST_SUITE_P(RingSizes, TgbinLoadSections, ::testing::Values(8u << 20, 6u << 20),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                           return info.param == (8u << 20) ? std::string("Copied") : std::string("InPlace");
                         });

// A file that fills most of its channel's ring has its binary payloads read
// where they lie, and the document keeps the ring's block: the ring takes a
// new block, or the one a released document gave back. Where the rings' heap
// has no room for another block, the payloads are copied out and the ring
// keeps its block. Either way each document's payloads stay intact while
// later loads of the channel fill the ring again.
TEST(TgbinLoadInPlace, PayloadsOutliveLaterLoadsOfTheChannel) {
  constexpr uint32_t kSmallRing = 256 * 1024;
  constexpr int kRingHeap = 5;
  auto payload = [](int file, int i) {
    std::vector<uint8_t> bytes(20000 + i);
    for (size_t b = 0; b < bytes.size(); ++b) bytes[b] = static_cast<uint8_t>(file * 101 + i * 31 + b * 7);
    return bytes;
  };
  struct Case {
    const char* name;
    uint64_t ringHeapSize;  // 0: the C runtime
  } cases[] = {{"ring block handed over", 0}, {"no room for another block", kSmallRing + 128 * 1024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxMemoryBlockManager* heaps = GetMemoryBlockManager();
    if (c.ringHeapSize) {
      if (heaps->GetHeapCount() <= kRingHeap) heaps->SetHeapCount(kRingHeap + 1);
      ASSERT_EQ(heaps->GetHeap(kRingHeap), nullptr);
      heaps->CreateHeap(kRingHeap, "Ring", c.ringHeapSize, true);
    }
    {
      TgbinLoadSystem sys(1, kSmallRing, c.ringHeapSize ? kRingHeap : 0);
      zokxTgbinDocManager& m = zokxTgbinDocManager::Get();
      auto write = [&](int file, bool scrambled) {
        TgbinWriter w(98, scrambled);
        for (int i = 0; i < 8; ++i) w.AddBinaryChunk("c" + std::to_string(i), payload(file, i));
        const std::vector<uint8_t> bytes = w.Write();
        EXPECT_GE(bytes.size(), kSmallRing / 2);
        EXPECT_LE(bytes.size(), kSmallRing);
        return sys.Write("data/f" + std::to_string(file) + ".tgbin", bytes);
      };
      auto intact = [&](int file) {
        zokxTgbinDocument* d = m.GetDocument(("data/f" + std::to_string(file)).c_str());
        for (int i = 0; i < 8; ++i) {
          const std::vector<uint8_t> want = payload(file, i);
          if (PayloadOf(d, ("c" + std::to_string(i)).c_str()) != std::string(want.begin(), want.end())) return false;
        }
        return true;
      };
      for (int file = 0; file < 4; ++file) ASSERT_TRUE(write(file, file % 2 == 1));
      m.RequestLoad("data/f0");
      ASSERT_EQ(TgbinLoadSystem::WaitDone("data/f0"), 2u);
      m.RequestLoad("data/f1");
      ASSERT_EQ(TgbinLoadSystem::WaitDone("data/f1"), 2u);
      EXPECT_TRUE(intact(0));
      EXPECT_TRUE(intact(1));
      // The released document's block goes back to the ring for the next
      // loads.
      m.Release("data/f0");
      for (const char* path : {"data/f2", "data/f3"}) {
        m.RequestLoad(path);
        ASSERT_EQ(TgbinLoadSystem::WaitDone(path), 2u);
      }
      EXPECT_TRUE(intact(1));
      EXPECT_TRUE(intact(2));
      EXPECT_TRUE(intact(3));
    }
    if (c.ringHeapSize) heaps->DestroyHeap(kRingHeap);
  }
}

TEST_F(TgbinLoadTest, CrossFileLinksInEitherOrder) {
  ASSERT_TRUE(sys_.Write("data/a.tgbin", File({"own_a"}, {"shared"})));
  ASSERT_TRUE(sys_.Write("data/b.tgbin", File({"shared"})));
  ASSERT_TRUE(sys_.Write("data/c.tgbin", File({"own_c"}, {"shared"})));

  // A before B: A's entry waits, then links when B arrives.
  ASSERT_EQ(Load("data/a"), 2u);
  zokxTgbinDocument* a = M().GetDocument("data/a");
  EXPECT_EQ(a->GetPendingCount(), 1u);
  EXPECT_EQ(PayloadOf(a, "shared"), "<none>");
  ASSERT_EQ(Load("data/b"), 2u);
  zokxTgbinDocument* b = M().GetDocument("data/b");
  EXPECT_EQ(a->GetPendingCount(), 0u);
  EXPECT_EQ(PayloadOf(a, "shared"), "shared-data");
  // B before C: C links as it loads.
  ASSERT_EQ(Load("data/c"), 2u);
  EXPECT_EQ(PayloadOf(M().GetDocument("data/c"), "shared"), "shared-data");
  EXPECT_EQ(b->GetReferrerCount(), 2u);

  // Deleting B puts both entries back on their pending lists; B again
  // relinks them.
  M().Release("data/b");
  EXPECT_EQ(a->GetPendingCount(), 1u);
  EXPECT_EQ(PayloadOf(a, "shared"), "<none>");
  ASSERT_EQ(Load("data/b"), 2u);
  EXPECT_EQ(PayloadOf(a, "shared"), "shared-data");
  EXPECT_EQ(PayloadOf(M().GetDocument("data/c"), "shared"), "shared-data");

  // Deleting a referring document lowers B's referrer counts.
  M().Release("data/c");
  EXPECT_EQ(M().GetDocument("data/b")->GetReferrerCount(), 1u);
}

TEST_F(TgbinLoadTest, DeferredReleaseDeletesOnTheFourthUpdate) {
  ASSERT_TRUE(sys_.Write("data/a.tgbin", File({"own_a"}, {"shared"})));
  ASSERT_TRUE(sys_.Write("data/b.tgbin", File({"shared"})));
  ASSERT_EQ(Load("data/b"), 2u);
  ASSERT_EQ(Load("data/a"), 2u);
  zokxTgbinDocument* a = M().GetDocument("data/a");
  zokxTgbinDocument* b = M().GetDocument("data/b");
  M().ReleaseDeferred("data/b");
  EXPECT_EQ(M().GetLoadState("data/b"), 4u);
  EXPECT_FALSE(b->IsLinked());
  EXPECT_TRUE(M().IsReleasePending());
  for (int i = 0; i < 3; ++i) {
    M().Update();
    EXPECT_EQ(PayloadOf(a, "shared"), "shared-data") << "update " << i + 1;
  }
  M().Update();  // the fourth deletes B
  EXPECT_EQ(PayloadOf(a, "shared"), "<none>");
  EXPECT_EQ(a->GetPendingCount(), 1u);
  EXPECT_FALSE(M().IsReleasePending());
}

TEST_F(TgbinLoadTest, DeletingADocumentLinkedFromADeferredReleaseClearsTheLink) {
  ASSERT_TRUE(sys_.Write("data/a.tgbin", File({"own_a"}, {"shared"})));
  ASSERT_TRUE(sys_.Write("data/b.tgbin", File({"shared"})));
  ASSERT_EQ(Load("data/b"), 2u);
  ASSERT_EQ(Load("data/a"), 2u);
  zokxTgbinDocument* a = M().GetDocument("data/a");
  M().ReleaseDeferred("data/a");  // A leaves the list but stays alive
  M().Release("data/b");          // B goes at once; A's entry must let go
  EXPECT_EQ(PayloadOf(a, "shared"), "<none>");
  EXPECT_EQ(a->GetPendingCount(), 1u);
  for (int i = 0; i < 4; ++i) M().Update();
  EXPECT_FALSE(M().IsReleasePending());
}

TEST_F(TgbinLoadTest, ReleaseBeforeAndDuringTheLoad) {
  // Many chunks, so that the load is still running when it is released.
  TgbinWriter big;
  for (int i = 0; i < 5000; ++i) big.AddBinaryChunk("c" + std::to_string(i), Bytes("x"));
  ASSERT_TRUE(sys_.Write("data/big.tgbin", big.Write()));
  ASSERT_TRUE(sys_.Write("data/small.tgbin", File({"s"})));

  // Queued behind the big file on channel 0: the job leaves the queue.
  M().RequestLoad("data/big");
  M().RequestLoad("data/small");
  M().Release("data/small");
  EXPECT_EQ(M().GetLoadState("data/small"), 4u);
  // Released while loading (or, on a fast machine, once loaded).
  while (M().GetLoadState("data/big") == 0) {
  }
  M().Release("data/big");
  EXPECT_EQ(M().GetLoadState("data/big"), 4u);
  // A new request meanwhile makes a new record and loads.
  EXPECT_EQ(Load("data/big"), 2u);
  EXPECT_EQ(PayloadOf(M().GetDocument("data/big"), "c4999"), "x");
  ASSERT_TRUE(TgbinLoadSystem::WaitIdle());

  // A request that posts no job is simply deleted.
  zokxTgbinLoadOptions noJob;
  noJob.queueMode = 2;
  M().RequestLoad("data/small", &noJob);
  EXPECT_EQ(M().GetLoadState("data/small"), 0u);
  M().Release("data/small");
  EXPECT_EQ(M().GetLoadState("data/small"), 4u);
}

TEST_F(TgbinLoadTest, FailedLoads) {
  TgbinWriter w;
  w.AddBinaryChunk("a", Bytes("payload of a"));
  w.AddBinaryChunk("b", Bytes("payload of b"));
  w.SetTerminator(false);
  const std::vector<uint8_t> good = w.Write();
  std::vector<uint8_t> truncated(good.begin(), good.end() - 10);
  std::vector<uint8_t> corrupt = good;
  corrupt[16 + 36 + 3] = 0xFF;  // map entry count
  ASSERT_TRUE(sys_.Write("data/good.tgbin", good));
  ASSERT_TRUE(sys_.Write("data/trunc.tgbin", truncated));
  ASSERT_TRUE(sys_.Write("data/corrupt.tgbin", corrupt));
  ASSERT_TRUE(sys_.Write("data/short.tgbin", std::vector<uint8_t>(good.begin(), good.begin() + 10)));
  ASSERT_TRUE(sys_.Write("data/huge.tgbin", std::vector<uint8_t>(kRing + 1, 0)));
  struct Case {
    const char* path;
    uint32_t state;
  } cases[] = {{"data/good", 2},    {"data/missing", 5}, {"data/trunc", 5},
               {"data/corrupt", 5}, {"data/short", 5},   {"data/huge", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Load(c.path), c.state);
    EXPECT_EQ(M().GetDocument(c.path) != nullptr, c.state == 2);
    EXPECT_EQ(M().LoadAndWait(c.path, false) != nullptr, c.state == 2);
  }
}

TEST_F(TgbinLoadTest, DataWin32FilesTakePrecedence) {
  ASSERT_TRUE(sys_.Write("data/ov/x.tgbin", File({"from_data"})));
  ASSERT_TRUE(sys_.Write("data_win32/ov/x.tgbin", File({"from_win32"})));
  ASSERT_TRUE(sys_.Write("data/ov/y.tgbin", File({"only_data"})));
  ASSERT_TRUE(sys_.Write("sound/data/z.tgbin", File({"sound"})));
  ASSERT_TRUE(sys_.Write("sound/data_win32/z.tgbin", File({"never"})));
  ASSERT_EQ(Load("sim:data/ov/x.bin"), 2u);
  EXPECT_EQ(PayloadOf(M().GetDocument("sim:data/ov/x.bin"), "from_win32"), "from_win32-data");
  ASSERT_EQ(Load("data/ov/y"), 2u);
  EXPECT_EQ(PayloadOf(M().GetDocument("data/ov/y"), "only_data"), "only_data-data");
  ASSERT_EQ(Load("sim:sound/data/z"), 2u);
  EXPECT_EQ(PayloadOf(M().GetDocument("sim:sound/data/z"), "sound"), "sound-data");
}

TEST_F(TgbinLoadTest, FileLoadListProgress) {
  ASSERT_TRUE(sys_.Write("data/l1.tgbin", File({"one"})));
  ASSERT_TRUE(sys_.Write("data/l2.tgbin", File({"two"})));
  {
    zokxFileLoadList list;
    EXPECT_TRUE(list.IsLoaded());
    EXPECT_FLOAT_EQ(list.GetProgress(), 1.0f);
    list.AddWithHeap("data/l1", 0);
    list.AddWithHeap("data/l1", 0);            // listed once
    list.AddWithHeap("sim:data/l1.tgbin", 0);  // another key, the same record
    list.AddWithHeap("data/l2", 0);
    list.AddWithHeap("data/l3", 0);  // missing
    ASSERT_EQ(TgbinLoadSystem::WaitDone("data/l2"), 2u);
    ASSERT_EQ(TgbinLoadSystem::WaitDone("data/l1"), 2u);
    ASSERT_EQ(TgbinLoadSystem::WaitDone("data/l3"), 5u);
    EXPECT_EQ(list.GetCount(), 4u);
    EXPECT_EQ(list.GetLoadRecord("data/l1")->GetRefCount(), 2u);
    list.Remove("sim:data/l1.tgbin");
    list.Remove("data/never-listed");
    uint32_t loaded = 0, total = 0;
    EXPECT_FLOAT_EQ(list.GetProgressCounts(&loaded, &total), 2.0f / 3.0f);
    EXPECT_EQ(loaded, 2u);
    EXPECT_EQ(total, 3u);
    EXPECT_TRUE(list.AreAllDone());
    EXPECT_FALSE(list.IsLoaded());
    EXPECT_EQ(M().GetLoadState("data/l1"), 2u);
  }
  // The list's end releases every file at once.
  EXPECT_EQ(M().GetLoadState("data/l1"), 4u);
  EXPECT_EQ(M().GetLoadState("data/l2"), 4u);
  EXPECT_EQ(M().GetRecordCount(), 0u);
}

TEST_F(TgbinLoadTest, TerminateRunsTheQueuedJobsBeforeTheChannelsStop) {
  ASSERT_TRUE(sys_.Write("data/t1.tgbin", File({"one"})));
  ASSERT_TRUE(sys_.Write("data/t2.tgbin", File({"two"})));
  M().RequestLoad("data/t1");
  M().RequestLoad("data/t2");
  M().Terminate();
  EXPECT_FALSE(M().IsInitialized());
  EXPECT_EQ(M().GetLoadState("data/t1"), 2u);
  EXPECT_EQ(M().GetLoadState("data/t2"), 2u);
  EXPECT_EQ(M().LoadAndWait("data/t1", false), nullptr);  // not initialised
}

}  // namespace
