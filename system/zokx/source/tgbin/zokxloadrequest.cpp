#include "tgbin/zokxloadrequest.h"

#include <cstring>

#include "file/zokxcrifsmanager.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "zokxsystem.h"

namespace {
zokxVector<zokxBuffRingBuffer*>* g_rings = nullptr;
zokxVector<zokxTgbinReadThread*>* g_readThreads = nullptr;
int32_t g_ringHeapId = 0;  // the heap of the rings and read threads

// The document of a load whose payloads lie in the ring's block takes the
// block, the ring a replacement. Without a replacement the payloads move
// into memory of their own and the ring keeps its block; false when even
// that memory cannot be had.
bool KeepRingBlock(zokxTgbinDocument* document, zokxBuffRingBuffer* ring, uint32_t channel) {
  if (uint8_t* block = ring->HandOverBlock(g_ringHeapId)) {
    document->KeepRingBlock(block, ring->GetBlockSize(), channel);
    return true;
  }
  for (uint32_t i = 0; i < document->GetEntryCount(); ++i) {
    auto* binary = dynamic_cast<zokxChunkBinary*>(document->GetEntry(i)->GetOwnChunk());
    if (binary && !binary->OwnPayload()) return false;
  }
  return true;
}
}  // namespace

// ---- ring ----

zokxBuffRingBuffer::zokxBuffRingBuffer(uint32_t blockCount, uint32_t blockSize) : blockSize_(blockSize) {
  blocks_.resize(blockCount);
  for (Block& b : blocks_) b.memory = static_cast<uint8_t*>(zokxMemAlloc(blockSize, kZokxAllocRaw, __FILE__, __LINE__));
  valid_ = !blocks_.empty() && blocks_[0].memory != nullptr;
}

zokxBuffRingBuffer::~zokxBuffRingBuffer() {
  for (Block& b : blocks_) zokxDelete(b.memory);
  zokxDelete(spare_);
}

void zokxBuffRingBuffer::Reset() {
  for (Block& b : blocks_) {
    b.number = -1;
    b.inUse = 0;
  }
}

zokxBuffRingBuffer::Block* zokxBuffRingBuffer::Find(int32_t number) {
  for (Block& b : blocks_)
    if (b.inUse && b.number == number) return &b;
  return nullptr;
}

zokxBuffRingBuffer::Block* zokxBuffRingBuffer::Claim(int32_t number) {
  for (Block& b : blocks_)
    if (!b.inUse && b.memory) {
      b.inUse = 1;
      b.number = number;
      return &b;
    }
  return nullptr;
}

void zokxBuffRingBuffer::Free(Block* block) {
  block->inUse = 0;
  block->number = -1;
}

uint8_t* zokxBuffRingBuffer::HandOverBlock(int32_t heapId) {
  if (blocks_.size() != 1 || !blocks_[0].memory) return nullptr;
  uint8_t* replacement = nullptr;
  {
    std::lock_guard<std::mutex> g(spareLock_);
    std::swap(replacement, spare_);
  }
  if (!replacement) {
    zokxScopedHeapId heap(heapId);
    replacement = static_cast<uint8_t*>(zokxMemAlloc(blockSize_, kZokxAllocRaw, __FILE__, __LINE__));
  }
  if (!replacement) return nullptr;
  uint8_t* handed = blocks_[0].memory;
  blocks_[0].memory = replacement;
  return handed;
}

bool zokxBuffRingBuffer::TakeBack(uint8_t* memory, uint32_t size) {
  if (!memory || size != blockSize_) return false;
  std::lock_guard<std::mutex> g(spareLock_);
  if (spare_) return false;
  spare_ = memory;
  return true;
}

// ---- port ----

zokxBinStreamBuffRing::zokxBinStreamBuffRing(zokxBuffRingBuffer* ring)
    : ring_(ring), blockSize_(ring ? ring->GetBlockSize() : 0x100000) {}

bool zokxBinStreamBuffRing::WriteBlock(uint32_t position, uint8_t** data, uint32_t* length) {
  if (!ring_ || blockSize_ == 0) return false;
  const int32_t number = static_cast<int32_t>(position / blockSize_);
  if (!writeBlock_ || number != writeNumber_) {
    zokxBuffRingBuffer::Block* b = ring_->Find(number);
    if (!b) b = ring_->Claim(number);
    if (!b) return false;
    writeBlock_ = b;
    writeNumber_ = number;
  }
  const uint32_t offset = position % blockSize_;
  *data = writeBlock_->memory + offset;
  *length = blockSize_ - offset;
  return true;
}

bool zokxBinStreamBuffRing::ReadBlock(uint32_t position, const uint8_t** data, uint32_t* length) {
  const uint32_t size = size_.load();
  if (!ring_ || position >= size) return false;
  const int32_t number = static_cast<int32_t>(position / blockSize_);
  if (!readBlock_ || number != readNumber_) {
    if (readBlock_) {
      ring_->Free(readBlock_);
      if (writeBlock_ == readBlock_) writeBlock_ = nullptr;
      roomFreed_.Set();
    }
    readBlock_ = ring_->Find(number);
    readNumber_ = readBlock_ ? number : -1;
    if (!readBlock_) return false;
  }
  const uint32_t offset = position % blockSize_;
  const uint64_t blockEnd = uint64_t(number) * blockSize_ + blockSize_;
  const uint32_t end = blockEnd < size ? static_cast<uint32_t>(blockEnd) : size;
  *data = readBlock_->memory + offset;
  *length = end - position;
  return true;
}

void zokxBinStreamBuffRing::ExtendSize(uint32_t size) {
  if (size > size_.load()) {
    size_.store(size);
    dataArrived_.Set();
  }
}

void zokxBinStreamBuffRing::MarkComplete() {
  complete_.store(true);
  dataArrived_.Set();
}

void zokxBinStreamBuffRing::Wake() {
  dataArrived_.Set();
  roomFreed_.Set();
}

void zokxBinStreamBuffRing::Reset(uint32_t size) {
  size_.store(size);
  complete_.store(false);
  readBlock_ = writeBlock_ = nullptr;
  readNumber_ = writeNumber_ = -1;
  dataArrived_.Reset();
  roomFreed_.Reset();
}

// ---- sink ----

bool zokxCriFileSink::Open(const char* path, int32_t loaderIndex) {
  if (!path || std::strlen(path) >= kMaxPath) return false;
  std::memcpy(path_, path, std::strlen(path) + 1);
  loaderIndex_ = loaderIndex;
  position_ = 0;
  section_ = kFirstSection;
  const int64_t size = zokxCriFsManager::GetFileSize(path_);
  if (size <= 0 || size > 0xFFFFFFFFll) return false;
  fileSize_ = static_cast<uint32_t>(size);
  return true;
}

void zokxCriFileSink::Close() {
  writePointer_ = nullptr;
  writeFree_ = 0;
}

void zokxCriFileSink::Attach(zokxBinStreamSource* port, zokxCriticalSection* lock) {
  port_ = port;
  lock_ = lock;
  writePointer_ = nullptr;
  writeFree_ = 0;
}

void zokxCriFileSink::WaitForRoom() {
  if (port_) port_->WaitForRoom();
}

void zokxCriFileSink::WakePort() {
  if (port_) port_->Wake();
}

void zokxCriFileSink::Detach() {
  if (port_) port_->ExtendSize(position_);
  port_ = nullptr;
}

uint32_t zokxCriFileSink::ReadPass(uint32_t maximum) {
  if (!port_ || position_ >= fileSize_) return 0;
  uint32_t want = fileSize_ - position_;
  if (want > maximum) want = maximum;
  uint32_t delivered = 0;
  while (want > 0) {
    if (writeFree_ == 0) {
      if (lock_) lock_->Lock();
      const bool ok = port_->WriteBlock(position_, &writePointer_, &writeFree_);
      if (lock_) lock_->Unlock();
      if (!ok) {
        writeFree_ = 0;
        break;
      }
    }
    uint32_t n = want < writeFree_ ? want : writeFree_;
    if (n > section_) n = section_;
    // The loader writes straight into the ring memory.
    if (!zokxCriFsManager::LoadSection(path_, position_, n, writePointer_, loaderIndex_)) return kReadError;
    for (;;) {
      const int32_t status = zokxCriFsManager::GetLoaderStatus(loaderIndex_);
      if (status == zokxCriFsManager::kComplete) break;
      if (status != zokxCriFsManager::kLoading || zokxLoadRequest::IsQuitting()) return kReadError;
      zokxCriFsManager::WaitLoader(loaderIndex_, 1);
    }
    if (zokxCriFsManager::GetLoadedSize(loaderIndex_) != n) return kReadError;
    position_ += n;
    writePointer_ += n;
    writeFree_ -= n;
    want -= n;
    delivered += n;
    if (section_ < kMaxSection) section_ *= 2;
    // Each section is published as soon as it is in, so that the parser
    // works on it while the loader reads the next one.
    if (want > 0) {
      if (lock_) lock_->Lock();
      port_->ExtendSize(position_);
      if (lock_) lock_->Unlock();
    }
  }
  if (lock_) lock_->Lock();
  port_->ExtendSize(position_);
  if (position_ >= fileSize_) port_->MarkComplete();
  if (lock_) lock_->Unlock();
  return delivered;
}

// ---- read thread ----

zokxTgbinReadThread::~zokxTgbinReadThread() {
  quit_.store(true);
  begin_.Set();
  Close();
}

void zokxTgbinReadThread::Run(void*) {
  for (;;) {
    begin_.Wait();
    if (quit_.load()) return;
    Read(parser_);
    done_.Set();
  }
}

void zokxTgbinReadThread::Begin(zokxTgbinParser* parser) {
  stop_.store(0);
  parser_ = parser;
  done_.Reset();
  begin_.Set();
}

void zokxTgbinReadThread::Stop(zokxCriFileSink* sink) {
  stop_.store(1);
  if (sink) sink->WakePort();
  done_.Wait();
}

void zokxTgbinReadThread::Read(zokxTgbinParser* parser) {
  zokxScopedHeapId heap(parser->GetHeapId());
  zokxCriFileSink* sink = parser->GetSink();
  int64_t remaining = sink->GetFileSize();
  const uint32_t pass = zokxLoadRequest::GetRing(0) ? zokxLoadRequest::GetRing(0)->GetBlockSize() : 0x6400000;
  while (remaining > 0 && stop_.load() == 0) {
    const uint32_t n = sink->ReadPass(pass);
    if (n == zokxCriFileSink::kReadError) {
      parser->Fail();
      sink->WakePort();  // the parser may be waiting for bytes
      break;
    }
    remaining -= n;
    if (n == 0) sink->WaitForRoom();  // the ring has no free block yet
  }
}

// ---- load job ----

zokxLoadRequest::zokxLoadRequest(zokxTgbinLoadRecord* record, int32_t heapId)
    : zokxChannelJob(0), record_(record), heapId_(heapId) {
  lock_.Enable();
}

zokxLoadRequest::~zokxLoadRequest() { lock_.Disable(); }

void zokxLoadRequest::ReturnRingBlock(uint8_t* memory, uint32_t size, uint32_t channel) {
  if (!memory) return;
  zokxBuffRingBuffer* ring = GetRing(channel);
  if (ring && ring->TakeBack(memory, size)) return;
  zokxScopedHeapId heap(g_ringHeapId);
  zokxDelete(memory);
}

bool zokxLoadRequest::IsQuitting() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->IsQuitRequested();
}

void zokxLoadRequest::InitializeRings(const zokxLoadSystemParams& params) {
  if (g_rings) return;
  zokxScopedHeapId heap(params.ringHeapId);
  g_ringHeapId = params.ringHeapId;
  g_rings = ZOKX_NEW zokxVector<zokxBuffRingBuffer*>();
  g_readThreads = ZOKX_NEW zokxVector<zokxTgbinReadThread*>();
  for (int32_t i = 0; i < params.channelCount; ++i) {
    g_rings->push_back(ZOKX_NEW zokxBuffRingBuffer(1, params.ringBlockSize));
    zokxTgbinReadThread* thread = ZOKX_NEW zokxTgbinReadThread();
    // A thread that did not start leaves its channel without reads: its
    // loads fail.
    if (thread && thread->Start(nullptr, 0, "Tgbin read") != 1) {
      zokxDestroy(thread);
      thread = nullptr;
    }
    g_readThreads->push_back(thread);
  }
  zokxTgbinDocument::GetLock().Enable();
}

void zokxLoadRequest::TerminateRings() {
  if (!g_rings) return;
  // A read given up at quit leaves its loader writing into ring memory; the
  // rings go only once every loader has finished.
  for (int32_t i = 0; i < zokxCriFsManager::kLoaderCount; ++i) zokxCriFsManager::WaitLoader(i, UINT32_MAX);
  zokxScopedHeapId heap(g_ringHeapId);
  for (zokxTgbinReadThread* t : *g_readThreads) zokxDestroy(t);
  zokxDestroy(g_readThreads);
  g_readThreads = nullptr;
  for (zokxBuffRingBuffer* r : *g_rings) zokxDestroy(r);
  zokxDestroy(g_rings);
  g_rings = nullptr;
  zokxTgbinDocument::GetLock().Disable();
}

zokxTgbinReadThread* zokxLoadRequest::GetReadThread(uint32_t channel) {
  if (!g_readThreads || channel >= g_readThreads->size()) return nullptr;
  return (*g_readThreads)[channel];
}

zokxBuffRingBuffer* zokxLoadRequest::GetRing(uint32_t channel) {
  if (!g_rings || channel >= g_rings->size()) return nullptr;
  zokxBuffRingBuffer* r = (*g_rings)[channel];
  return r && r->IsValid() ? r : nullptr;
}

void zokxLoadRequest::Run() {
  // Deferred releases finish before a new document is linked in.
  zokxTgbinDocManager::Get().WaitForReleases();
  zokxScopedHeapId heap(heapId_);
  record_->SetState(zokxTgbinLoadRecord::kLoading);

  zokxTgbinDocument* document = nullptr;
  bool failed = true;
  bool cancelled = false;
  {
    zokxTgbinParser parser;
    parser.SetLoadRecord(record_);
    const uint32_t channel = record_->GetChannel();
    zokxBuffRingBuffer* ring = GetRing(channel);
    const char* filePath = record_->GetFilePath();
    zokxCriFileSink sink;
    if (ring && filePath && sink.Open(filePath, static_cast<int32_t>(channel)) &&
        sink.GetFileSize() <= ring->GetBlockSize()) {
      // A file larger than the ring could never be delivered whole, so it
      // fails here instead of waiting forever for room.
      zokxBinStreamBuffRing port(ring);
      parser.GetStream().SetLock(&lock_);
      ring->Reset();
      port.Reset(0);
      sink.Attach(&port, &lock_);
      parser.SetFileSize(sink.GetFileSize());
      parser.SetSink(&sink);
      // A file that fills at least half of a one-block ring has its binary
      // payloads read where they lie, and the block goes to the document,
      // instead of every payload being copied into memory of its own. A
      // smaller file is copied, so that no document keeps a block much
      // larger than its file.
      parser.SetPayloadsInPlace(ring->GetBlockCount() == 1 && sink.GetFileSize() >= ring->GetBlockSize() / 2);
      if (zokxTgbinReadThread* thread = GetReadThread(channel)) {
        thread->Begin(&parser);
        document = parser.Parse(&port);
        failed = parser.IsFailed() || !document;
        if (document) document->SetName(record_->GetRequestPath());
        thread->Stop(&sink);
      }
      sink.Close();
      sink.Detach();
      ring->Reset();
      if (!failed && parser.KeepsSource() && !KeepRingBlock(document, ring, channel)) failed = true;
    }
    // After FinishLoad the record may be released and deleted by any
    // thread unless it was cancelled, so only its answer is used.
    cancelled = record_->FinishLoad(failed ? nullptr : document, failed);
    if (cancelled || failed) {
      zokxDestroy(document);
      document = nullptr;
    }
  }
  if (cancelled) {
    // The record is in no map any more and has no other owner.
    zokxScopedHeapId recordHeap(record_->GetHeapId());
    zokxDestroy(record_);
  }
  record_ = nullptr;
}
