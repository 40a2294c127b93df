// Builds container files for tests: header, the three string tables, chunk
// map, extra references, map index list, pages of chunk records and the
// optional keystream scrambling.
//
//   TgbinWriter w;                                   // version 98, plain
//   w.AddBinaryChunk("params", bytes);               // a binary chunk
//   w.AddChunk("zokxChunkLayerSet", "layers", payload);
//   w.AddReference("zokxChunkBinary", "shared");      // a chunk of another file
//   std::vector<uint8_t> file = w.Write();            // or w.WriteFile(path)
//
// Records go into the current page; EndPage closes it with a page record
// (Write closes the last one). Local indexes count from the page's start.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace testsupport {

class TgbinWriter {
 public:
  explicit TgbinWriter(uint16_t version = 98, bool scrambled = false);

  // A map entry without a record (a chunk of another file); returns the
  // entry index.
  uint32_t AddReference(const std::string& type, const std::string& name, const std::string& path = "");
  // A map entry with one record of `payload` in the current page; returns
  // the entry index.
  uint32_t AddChunk(const std::string& type, const std::string& name, const std::vector<uint8_t>& payload,
                    uint16_t chunkVersion = 0, const std::string& path = "");
  // The entry of an earlier chunk or reference of that type, name and path;
  // false when there is none.
  bool FindEntry(const std::string& type, const std::string& name, const std::string& path, uint32_t* entry) const;
  // A binary chunk: size word and bytes, scrambled with the file.
  uint32_t AddBinaryChunk(const std::string& name, const std::vector<uint8_t>& bytes);
  // A record for an existing entry in the current page, with the size field
  // given separately (to write inconsistent files).
  void AddRecord(uint32_t entry, const std::vector<uint8_t>& payload, uint16_t chunkVersion = 0);
  void AddRecordWithSize(uint32_t entry, const std::vector<uint8_t>& payload, uint32_t declaredSize);
  // A second name of an entry in the current page; returns its page-local
  // index.
  uint32_t AddExtraReference(const std::string& name, uint32_t entry);
  // The page-local index under which the current page reaches `entry`.
  uint32_t LocalIndex(uint32_t entry);
  void EndPage();

  // Writes twelve zero bytes after the last record (default true).
  void SetTerminator(bool on) { terminator_ = on; }

  std::vector<uint8_t> Write();
  bool WriteFile(const std::string& path);

 private:
  struct Entry {
    uint32_t type, path, name;
  };
  struct Record {
    uint32_t local;
    uint16_t version;
    std::vector<uint8_t> payload;
    uint32_t size;
    bool binary;  // payload = size word + bytes, both scrambled
  };
  struct Page {
    std::vector<uint32_t> index;  // map index list part
    std::vector<std::pair<uint32_t, uint32_t>> extras;
    std::vector<Record> records;
    bool closed = false;
  };

  // A string table and the positions of its strings, so that interning
  // stays quick in files of many thousands of names.
  struct StringTable {
    std::vector<std::string> strings;
    std::unordered_map<std::string, uint32_t> positions;
  };
  static uint32_t Intern(StringTable* table, const std::string& s);
  Page& Current();

  uint16_t version_;
  bool scrambled_;
  bool terminator_ = true;
  StringTable types_, paths_, names_;
  std::vector<Entry> entries_;
  std::vector<Page> pages_;
  uint32_t pageEntry_ = UINT32_MAX;
};

// Payload of a layer-set chunk: layer records {id, name offset, kind offset,
// sort key}, selector records {id, three offsets}, the string pool.
struct LayerSetPayload {
  struct Layer {
    uint8_t id;
    uint16_t name, kind;
    int16_t sortKey;
  };
  struct Selector {
    uint8_t id;
    uint16_t name, kind, third;
  };
  std::vector<Layer> layers;
  std::vector<Selector> selectors;
  std::string pool;  // strings separated by '\0'
  uint16_t setOffset = 0;
  std::vector<uint8_t> Bytes() const;
};

}  // namespace testsupport
