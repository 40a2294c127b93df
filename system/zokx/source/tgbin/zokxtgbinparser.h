// Reads one container file from a block source into a document: the file
// header, the chunk table (string tables, chunk map, extra references, map
// index list) and the chunk records, whose objects come from the chunk-type
// registry and read their own payloads.
#pragma once

#include <atomic>
#include <cstdint>

#include "tgbin/zokxtgbinkeystream.h"
#include "std/zokxstlallocator.h"
#include "tgbin/zokxbinarystream.h"

class zokxChunkMapEntry;
class zokxTgbinDocument;
class zokxTgbinLoadRecord;
class zokxCriFileSink;

// The heap of the parser's and the model chunks' temporary arrays.
void zokxSetLoaderWorkHeap(int32_t heapId);
int32_t zokxGetLoaderWorkHeap();

class zokxTgbinParser : public zokxStlAllocator {
 public:
  static constexpr uint32_t kFileHeaderSize = 16;
  // The format versions whose layout the parser reads: a version-97 page
  // record carries one count, a version-98 one two (the game's files are all
  // 98). Any other version is refused.
  static constexpr uint16_t kOldestFormatVersion = 97;
  static constexpr uint16_t kNewestFormatVersion = 98;
  static constexpr uint32_t kTableHeaderSize = 52;
  static constexpr uint32_t kRecordHeaderSize = 12;

  // Empty parser in the current heap.
  zokxTgbinParser();
  ~zokxTgbinParser() override;
  zokxTgbinParser(const zokxTgbinParser&) = delete;
  zokxTgbinParser& operator=(const zokxTgbinParser&) = delete;

  // Reads the whole file. Null when the load failed: a read error, a
  // truncated or inconsistent file, or a chunk whose loader did not read
  // exactly its payload. A cancelled load or a loader's abort returns the
  // document as it stands.
  zokxTgbinDocument* Parse(zokxBinStreamSource* source);

  zokxChunkMapEntry* GetMapEntry(uint32_t localIndex) const;
  zokxChunkMapEntry* GetExtraReference(uint32_t localIndex) const;
  void AddPageBases(uint32_t mapIndexCount, uint32_t extraCount);
  // Read thread, loaders: the load fails; a waiting read returns at once.
  void Fail();
  bool IsFailed() const { return failed_.load() != 0; }

  // The final size of the file when the source is still growing (a load in
  // progress); a complete source gives its size itself.
  void SetFileSize(uint32_t size) { fileSize_ = size; }
  void SetLoadRecord(zokxTgbinLoadRecord* record) { record_ = record; }
  zokxTgbinLoadRecord* GetLoadRecord() const { return record_; }
  void SetSink(zokxCriFileSink* sink) { sink_ = sink; }
  // A load whose source memory can go to the document (see zokxLoadRequest)
  // lets loaders take payloads where they lie instead of copying them.
  void SetPayloadsInPlace(bool allowed) { inPlaceAllowed_ = allowed; }
  // The next `size` bytes of the stream, where they lie, when payloads in
  // place are allowed and the bytes are in one piece: the document then needs
  // the source's memory (KeepsSource). The loader may change the bytes
  // (descrambling). Null otherwise, with the stream where it was: the loader
  // copies the payload.
  uint8_t* ReadPayloadInPlace(uint32_t size);
  bool KeepsSource() const { return sourceKept_; }
  zokxCriFileSink* GetSink() const { return sink_; }

  uint16_t GetVersion() const { return version_; }
  bool IsScrambled() const { return scrambled_; }
  zokxTgbinKeystream& GetKeystream() { return keystream_; }
  zokxBinaryStream& GetStream() { return stream_; }
  int32_t GetTextureGroupId() const { return textureGroupId_; }
  zokxTgbinDocument* GetDocument() const { return document_; }
  // Bytes of the file not read yet.
  uint32_t GetRemaining() const;

  // Set by loaders that cannot create a graphics resource: no further
  // records, no reference passes.
  bool abort = false;

 private:
  bool ReadChunkTable();
  bool ReadChunks();
  void ResolveCrossReferences();
  bool StopRequested() const;
  // Reads exactly `size` bytes or fails the load.
  bool ReadExact(void* destination, uint32_t size);
  bool Descramble(void* data, uint32_t size);

  uint16_t version_ = 0;
  bool scrambled_ = false;
  zokxBinaryStream stream_;
  zokxCriFileSink* sink_ = nullptr;
  zokxTgbinKeystream keystream_;
  zokxTgbinDocument* document_ = nullptr;
  zokxTgbinLoadRecord* record_ = nullptr;
  uint32_t mapBase_ = 0;
  uint32_t extraBase_ = 0;
  uint32_t* mapIndex_ = nullptr;
  uint32_t mapIndexCount_ = 0;
  int32_t textureGroupId_ = -1;
  uint32_t fileSize_ = 0;
  bool inPlaceAllowed_ = false;
  bool sourceKept_ = false;
  std::atomic<uint32_t> failed_{0};
};
