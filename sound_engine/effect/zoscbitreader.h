// A bit cursor over a byte buffer: a start, a current byte and a bit index
// 0..7, bits numbered from the least significant bit of each byte. Without
// an end it checks nothing; with one, bits outside [start, end) read as 0
// and writes there are dropped (a frame decoder reads zeros past its frame).
#pragma once

#include <cstddef>
#include <cstdint>

class zoscBitReader {
 public:
  zoscBitReader(const uint8_t* start, const uint8_t* end = nullptr);
  zoscBitReader(uint8_t* start, uint8_t* end = nullptr);
  virtual ~zoscBitReader() = default;

  // Bit n mod 8 of byte (n / 8) mod 256 counted from the start.
  virtual uint32_t TestBit(uint32_t n) const;
  virtual uint32_t ReadBit() const;
  virtual uint32_t ReadBitAdvance();
  virtual void WriteBit(uint32_t value);
  virtual void WriteBitAdvance(uint32_t value);
  // Rewinds, then moves by n.
  virtual void Seek(int64_t n);
  virtual void Move(int64_t n);
  virtual void Rewind();
  virtual uint32_t BitIndex() const;
  virtual int64_t Position() const;

 private:
  bool Inside(int64_t byte) const;

  const uint8_t* start_;
  uint8_t* writable_;  // null for a read-only buffer
  int64_t limit_;      // bytes from the start, or -1 without an end
  int64_t byte_ = 0;   // the current byte, counted from the start
  uint32_t bit_ = 0;
};
