// The load job a load channel runs for one record: it picks the file, starts
// a "Tgbin read" thread that streams the file through the middleware file
// system into the channel's ring buffer, and parses it from there.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "os/os.h"
#include "std/zokxchannel.h"
#include "std/zokxthread.h"
#include "std/zokxvector.h"
#include "tgbin/zokxbinarystream.h"

class zokxTgbinLoadRecord;
class zokxTgbinParser;
struct zokxLoadSystemParams;

// One ring per load channel: blocks of memory allocated once at start-up,
// each holding one block of the file being loaded. A ring of one block holds
// the whole file; that block can go to the loaded document when payloads
// were read in place (see HandOverBlock).
class zokxBuffRingBuffer {
 public:
  struct Block {
    uint8_t* memory = nullptr;
    int32_t number = -1;  // file block held, -1 free
    uint32_t inUse = 0;
  };

  zokxBuffRingBuffer(uint32_t blockCount, uint32_t blockSize);
  ~zokxBuffRingBuffer();
  // The first block's memory was had. Fixed at construction: a hand-over
  // puts a block in the place of the one it hands out.
  bool IsValid() const { return valid_; }

  // Every block free, the map empty.
  void Reset();
  uint32_t GetBlockSize() const { return blockSize_; }

  // The block holding file block `number`, or null.
  Block* Find(int32_t number);
  // Claims a free block for file block `number`; null when none is free.
  Block* Claim(int32_t number);
  void Free(Block* block);
  uint32_t GetBlockCount() const { return static_cast<uint32_t>(blocks_.size()); }

  // Between loads, on the channel's load thread: hands the memory of the
  // ring's only block to the caller and puts a block of the same size in its
  // place, the spare given back earlier or else a new one from the ring's
  // heap. Null, with the ring unchanged, when the ring has more than one
  // block or no replacement can be had.
  uint8_t* HandOverBlock(int32_t heapId);
  // Any thread: takes back memory handed over earlier, of the ring's block
  // size, as the spare. False when the ring keeps a spare already or the
  // size differs: the caller frees the memory.
  bool TakeBack(uint8_t* memory, uint32_t size);

 private:
  uint32_t blockSize_;
  zokxVector<Block> blocks_;
  bool valid_ = false;
  // One block's memory kept for the next hand-over, so that a channel that
  // loads and releases large files reuses memory that is already mapped.
  std::mutex spareLock_;
  uint8_t* spare_ = nullptr;
};

// The port through which one load writes into and reads from a ring. The
// reader waits on it for bytes, the writer for a free block: each side's
// progress sets the other's event.
class zokxBinStreamBuffRing : public zokxBinStreamSource {
 public:
  explicit zokxBinStreamBuffRing(zokxBuffRingBuffer* ring);
  bool ReadBlock(uint32_t position, const uint8_t** data, uint32_t* length) override;
  bool WriteBlock(uint32_t position, uint8_t** data, uint32_t* length) override;
  uint32_t GetSize() override { return size_.load(); }
  void ExtendSize(uint32_t size) override;
  void Reset(uint32_t size) override;
  void MarkComplete() override;
  bool IsComplete() override { return complete_.load(); }
  void WaitForData() override { dataArrived_.Wait(); }
  // Wakes both the reader and the writer.
  void Wake() override;
  void WaitForRoom() override { roomFreed_.Wait(); }

 private:
  zokxBuffRingBuffer* ring_;
  uint32_t blockSize_;
  zokxBuffRingBuffer::Block* readBlock_ = nullptr;
  int32_t readNumber_ = -1;
  zokxBuffRingBuffer::Block* writeBlock_ = nullptr;
  int32_t writeNumber_ = -1;
  std::atomic<uint32_t> size_{0};
  std::atomic<bool> complete_{false};
  os::Event dataArrived_;
  os::Event roomFreed_;
};

// The writer side of a load: moves the file from the middleware file
// system's loader straight into ring memory.
class zokxCriFileSink {
 public:
  static constexpr uint32_t kReadError = 0xEDEDEDEDu;
  static constexpr uint32_t kMaxPath = 256;
  // A pass reads the file in sections that start small, so that parsing
  // starts early, and double up to the largest, so that the hand-overs to
  // the loader stay few.
  static constexpr uint32_t kFirstSection = 1u << 20;
  static constexpr uint32_t kMaxSection = 8u << 20;

  // True when the file system reports a size above 0; paths that do not fit
  // the sink's 256 bytes are refused.
  bool Open(const char* path, int32_t loaderIndex);
  void Close();
  void Attach(zokxBinStreamSource* port, zokxCriticalSection* lock);
  // The port learns the final position as its size.
  void Detach();
  // Delivers up to `maximum` bytes: the number delivered, or kReadError.
  uint32_t ReadPass(uint32_t maximum);
  uint32_t GetFileSize() const { return fileSize_; }
  uint32_t GetPosition() const { return position_; }
  // Blocks until the reader frees a block of the ring (or is woken).
  void WaitForRoom();
  // Wakes the reader and the writer of the port (a failed or stopped read).
  void WakePort();

 private:
  uint32_t position_ = 0;
  uint32_t section_ = kFirstSection;
  uint8_t* writePointer_ = nullptr;
  uint32_t writeFree_ = 0;
  zokxBinStreamSource* port_ = nullptr;
  zokxCriticalSection* lock_ = nullptr;
  int32_t handle_ = -1;
  uint32_t fileSize_ = 0;
  char path_[kMaxPath] = {};
  int32_t loaderIndex_ = 0;
};

// The "Tgbin read" thread of one load channel, started with the rings and
// kept for every load of the channel: a new thread per load would cost its
// start-up on every file, which dominates small files. It waits for a load,
// streams its file through the load's sink, then waits for the next.
class zokxTgbinReadThread : public zokxThread {
 public:
  zokxTgbinReadThread() = default;
  ~zokxTgbinReadThread() override;
  void Run(void* argument) override;

  // Starts reading the parser's file (its sink) on this thread.
  void Begin(zokxTgbinParser* parser);
  // Ends the read at its next step; `sink` is the one the thread writes
  // through, woken if the thread waits for room. Returns once the thread
  // has let go of the load.
  void Stop(zokxCriFileSink* sink);

 private:
  void Read(zokxTgbinParser* parser);

  std::atomic<uint32_t> stop_{0};
  std::atomic<bool> quit_{false};
  zokxTgbinParser* parser_ = nullptr;  // handed over through the events
  os::Event begin_{false, false};
  os::Event done_{true, true};
};

// Loads the record's file, whose path the document manager resolved when it
// queued the record.
class zokxLoadRequest : public zokxChannelJob {
 public:
  zokxLoadRequest(zokxTgbinLoadRecord* record, int32_t heapId);
  ~zokxLoadRequest() override;

  void Execute() override { Run(); }
  void Run();

  static void InitializeRings(const zokxLoadSystemParams& params);
  static void TerminateRings();
  static zokxBuffRingBuffer* GetRing(uint32_t channel);
  // The read thread of the channel, or null.
  static zokxTgbinReadThread* GetReadThread(uint32_t channel);

  // The system object's quit flag: a read in progress gives up when it is
  // set (a quit event was mapped).
  static bool IsQuitting();

  // A document that kept a ring block (payloads read in place) gives it back
  // when it is deleted: to the ring of its channel as the spare, else to the
  // rings' heap.
  static void ReturnRingBlock(uint8_t* memory, uint32_t size, uint32_t channel);

 private:
  zokxTgbinLoadRecord* record_;
  int32_t heapId_;
  zokxCriticalSection lock_;
};
