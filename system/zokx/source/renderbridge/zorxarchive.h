#pragma once
// The render bridge's binary archive: an object describes its stored layout
// once, field by field, in Serialize; the archive it is given decides whether
// that description measures, writes or reads the object. 2- and 4-byte fields
// are reversed on the way when the stream's swap flag is set, so big-endian
// data becomes the machine's order as it is read.
//
// Every stream carries the end of its block. A field that would run past the
// end is not processed: the stream is marked failed and every later field is
// skipped, so a truncated or lying block never reads or writes out of bounds.

#include <cstddef>
#include <cstdint>
#include <vector>

struct zorxArchiveStream {
  uint8_t* cursor = nullptr;
  const uint8_t* end = nullptr;
  int swap = 0;
  bool failed = false;

  size_t Remaining() const { return failed || cursor > end ? 0 : static_cast<size_t>(end - cursor); }
  // Moves the cursor over n bytes and returns where they start; null (and
  // the stream failed) when fewer than n bytes remain.
  uint8_t* Take(size_t n);
};

// Writes source byte i to destination byte n - 1 - i; returns n.
size_t zorxReverseCopy(void* destination, const void* source, size_t n);

class zorxSerialField;

class zorxArchive {
 public:
  enum Mode : int { kMeasure = 0, kWrite = 1, kRead = 2 };
  explicit zorxArchive(uint64_t* counter) : mode_(kMeasure), counter_(counter) {}
  zorxArchive(Mode mode, zorxArchiveStream* stream) : mode_(mode), stream_(stream) {}

  Mode GetMode() const { return mode_; }
  bool Reading() const { return mode_ == kRead; }
  // Whether a read can still take n bytes (always true when not reading).
  bool CanRead(size_t n) const { return mode_ != kRead || (!stream_->failed && stream_->Remaining() >= n); }
  // Marks a read as failed: a class refusing what it has read.
  void Fail();
  bool Failed() const { return stream_ && stream_->failed; }

  // Measures, writes or reads one field.
  zorxArchive& operator<<(const zorxSerialField& field);

 private:
  Mode mode_;
  uint64_t* counter_ = nullptr;
  zorxArchiveStream* stream_ = nullptr;
};

// A field of a stored layout: a short-lived descriptor or a whole object.
class zorxSerialField {
 public:
  virtual uint64_t Size() const = 0;
  virtual ~zorxSerialField() = default;
  virtual void WriteTo(zorxArchiveStream& stream) const = 0;
  virtual void ReadFrom(zorxArchiveStream& stream) const = 0;
};

class zorxSerialU8 final : public zorxSerialField {
 public:
  explicit zorxSerialU8(uint8_t* value) : value_(value) {}
  uint64_t Size() const override { return 1; }
  void WriteTo(zorxArchiveStream& s) const override;
  void ReadFrom(zorxArchiveStream& s) const override;

 private:
  uint8_t* value_;
};

class zorxSerialU16 final : public zorxSerialField {
 public:
  explicit zorxSerialU16(uint16_t* value) : value_(value) {}
  uint64_t Size() const override { return 2; }
  void WriteTo(zorxArchiveStream& s) const override;
  void ReadFrom(zorxArchiveStream& s) const override;

 private:
  uint16_t* value_;
};

class zorxSerialU32 final : public zorxSerialField {
 public:
  explicit zorxSerialU32(uint32_t* value) : value_(value) {}
  uint64_t Size() const override { return 4; }
  void WriteTo(zorxArchiveStream& s) const override;
  void ReadFrom(zorxArchiveStream& s) const override;

 private:
  uint32_t* value_;
};

// count single bytes in order, never reversed (tags).
class zorxSerialChars final : public zorxSerialField {
 public:
  zorxSerialChars(char* chars, uint32_t count) : chars_(chars), count_(count) {}
  uint64_t Size() const override { return count_; }
  void WriteTo(zorxArchiveStream& s) const override;
  void ReadFrom(zorxArchiveStream& s) const override;

 private:
  char* chars_;
  uint32_t count_;
};

// length bytes as one block (pixel data, compiled code). A null block with a
// non-zero length is skipped when writing and fails when reading.
class zorxSerialBlock final : public zorxSerialField {
 public:
  zorxSerialBlock(void* data, uint64_t length) : data_(static_cast<uint8_t*>(data)), length_(length) {}
  uint64_t Size() const override { return length_; }
  void WriteTo(zorxArchiveStream& s) const override;
  void ReadFrom(zorxArchiveStream& s) const override;

 private:
  uint8_t* data_;
  uint64_t length_;
};

// The cursor skips count bytes; nothing is written or read.
class zorxSerialPad final : public zorxSerialField {
 public:
  explicit zorxSerialPad(uint32_t count) : count_(count) {}
  uint64_t Size() const override { return count_; }
  void WriteTo(zorxArchiveStream& s) const override;
  void ReadFrom(zorxArchiveStream& s) const override;

 private:
  uint32_t count_;
};

// Base of every stored object. Size, WriteTo and ReadFrom run Serialize with
// a measuring, writing or reading archive.
class zorxSerializable : public zorxSerialField {
 public:
  uint64_t Size() const override;
  void WriteTo(zorxArchiveStream& stream) const override;
  void ReadFrom(zorxArchiveStream& stream) const override;
  // Passes the object's fields, in stored order, to the archive.
  virtual void Serialize(zorxArchive& archive) = 0;

  // Reads the object from a block of size bytes; swap reverses the 2- and
  // 4-byte fields. False when the block ends before the object does or the
  // object refused what it read.
  static bool Load(zorxSerializable& object, const void* bytes, size_t size, int swap);
  // Writes the object into a block of size bytes; false when it does not fit.
  static bool Store(const zorxSerializable& object, void* bytes, size_t size, int swap);
};

// A 16-bit element count, then every element. Reading resizes the array to
// the count first (new elements default-constructed, surplus ones destroyed).
// A count that cannot be held by the remaining bytes (every element takes at
// least minElementSize bytes) fails the stream before anything is resized.
template <class T>
class zorxSerialObjectArray final : public zorxSerialField {
 public:
  explicit zorxSerialObjectArray(std::vector<T>* array, uint32_t minElementSize = 1)
      : array_(array), minElementSize_(minElementSize ? minElementSize : 1) {}
  uint64_t Size() const override {
    uint64_t n = 2;
    for (const T& e : *array_) n += e.Size();
    return n;
  }
  void WriteTo(zorxArchiveStream& s) const override {
    uint16_t count = static_cast<uint16_t>(array_->size());
    zorxSerialU16(&count).WriteTo(s);
    for (const T& e : *array_) e.WriteTo(s);
  }
  void ReadFrom(zorxArchiveStream& s) const override {
    uint16_t count = 0;
    zorxSerialU16(&count).ReadFrom(s);
    if (s.failed) return;
    if (uint64_t{count} * minElementSize_ > s.Remaining()) {
      s.failed = true;
      return;
    }
    array_->resize(count);
    for (const T& e : *array_) {
      if (s.failed) return;
      e.ReadFrom(s);
    }
  }

 private:
  std::vector<T>* array_;
  uint32_t minElementSize_;
};
