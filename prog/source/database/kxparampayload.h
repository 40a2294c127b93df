#pragma once
// Bounded reading of the little-endian payloads of the fighter tables: a
// row count read from the payload is trusted only as far as whole rows lie
// inside the payload.

#include <cstddef>
#include <cstdint>
#include <cstring>

class zokxChunkBinary;
class zokxFileLoadList;
class zokxTgbinDocument;

// One stderr line the first time a file's row count is cut down to the rows
// its payload holds (later cuts of the same file stay quiet); nothing for a
// null file. The reset forgets the files reported (tests).
// With `refused` the table reads none of its rows instead, and says so.
void kxReportClampedRows(const char* file, uint64_t count, uint64_t rows, bool refused = false);
// One stderr line the first time a file's first-record offset points past
// its table (none of its rows can be read); shares the once-per-file record
// of the row counts.
void kxReportRecordsBeyondTable(const char* file, uint64_t offset, size_t size);
void kxResetClampedRowReports();
// One stderr line "data: <file>: <what>" the first time a file is found
// damaged in a way the lines above do not tell; shares their once-per-file
// record, nothing for a null file.
void kxReportDamagedFile(const char* file, const char* what);
// One stderr line the first time a file's table `table` carries a version
// word other than the `expected` one this game writes (its rows are still
// read by this version's layout); shares the once-per-file record above.
void kxReportTableVersion(const char* file, const char* table, int32_t version, int32_t expected);
// For the tables whose payload starts with a version word, the row count and
// the first row's offset counted from byte 8: a count beyond the whole rows
// of `rowSize` bytes that lie in the payload is reported as above (the
// tables read only the rows that lie inside), and so is a first row beyond
// the payload.
void kxReportRowsBeyondPayload(const char* file, const uint8_t* data, size_t size, size_t rowSize,
                               bool refused = false);

struct kxParamPayload {
  const uint8_t* data = nullptr;
  size_t size = 0;

  // The chunk's bytes; empty for a null chunk.
  static kxParamPayload Of(const zokxChunkBinary* chunk);

  static int32_t ReadI32(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  // The int32 at `offset`; false when it does not lie inside.
  bool ReadI32At(size_t offset, int32_t* out) const {
    if (offset > size || size - offset < 4) return false;
    *out = ReadI32(data + offset);
    return true;
  }
  // The count word at `countOffset` limited to the whole rows of `rowSize`
  // bytes that follow it; 0 for a missing or negative count. A count cut
  // down is reported once per `file` (when given).
  int32_t CountedRows(size_t countOffset, size_t rowSize, const char* file = nullptr) const {
    int32_t count = 0;
    if (!ReadI32At(countOffset, &count) || count <= 0) return 0;
    const size_t room = (size - countOffset - 4) / rowSize;
    if (static_cast<size_t>(count) <= room) return count;
    kxReportClampedRows(file, static_cast<uint64_t>(count), room);
    return static_cast<int32_t>(room);
  }
  const uint8_t* Row(size_t firstRowOffset, size_t rowSize, int32_t index) const {
    return data + firstRowOffset + rowSize * static_cast<size_t>(index);
  }
};

// The binary chunk named `name` in file order: the first match, or with
// `last` the last one; null when none.
const zokxChunkBinary* kxFindBinaryChunk(const zokxTgbinDocument* document, const char* name, bool last = false);
// Of the binary chunks whose name contains `part`, the last in file order.
const zokxChunkBinary* kxFindLastBinaryChunkContaining(const zokxTgbinDocument* document, const char* part);
// The loaded document of a path, null when it is not (yet) loaded.
const zokxTgbinDocument* kxGetLoadedDocument(const char* path);
// The list's load of `path` has ended: loaded, failed, cancelled, or never
// started. A file that fails to load counts as arrived, so nobody waits
// for it forever.
bool kxParamDocumentArrived(const zokxFileLoadList* list, const char* path);
