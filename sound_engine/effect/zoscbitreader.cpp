#include "effect/zoscbitreader.h"

zoscBitReader::zoscBitReader(const uint8_t* start, const uint8_t* end)
    : start_(start), writable_(nullptr), limit_(end != nullptr ? end - start : -1) {}

zoscBitReader::zoscBitReader(uint8_t* start, uint8_t* end)
    : start_(start), writable_(start), limit_(end != nullptr ? end - start : -1) {}

bool zoscBitReader::Inside(int64_t byte) const { return limit_ < 0 || (byte >= 0 && byte < limit_); }

uint32_t zoscBitReader::TestBit(uint32_t n) const {
  const int64_t byte = (n / 8) % 256;
  if (!Inside(byte)) return 0;
  return (start_[byte] >> (n % 8)) & 1;
}

uint32_t zoscBitReader::ReadBit() const {
  if (!Inside(byte_)) return 0;
  return (start_[byte_] >> bit_) & 1;
}

uint32_t zoscBitReader::ReadBitAdvance() {
  const uint32_t bit = ReadBit();
  Move(1);
  return bit;
}

void zoscBitReader::WriteBit(uint32_t value) {
  if (writable_ == nullptr || !Inside(byte_)) return;
  const uint8_t mask = static_cast<uint8_t>(1u << bit_);
  if (value != 0) {
    writable_[byte_] |= mask;
  } else {
    writable_[byte_] &= static_cast<uint8_t>(~mask);
  }
}

void zoscBitReader::WriteBitAdvance(uint32_t value) {
  WriteBit(value);
  Move(1);
}

void zoscBitReader::Seek(int64_t n) {
  Rewind();
  Move(n);
}

void zoscBitReader::Move(int64_t n) {
  const int64_t t = static_cast<int64_t>(bit_) + n;
  if (t >= 0) {
    byte_ += t / 8;
    bit_ = static_cast<uint32_t>(t % 8);
  } else {
    const int64_t u = -t - 1;
    byte_ -= u / 8 + 1;
    bit_ = static_cast<uint32_t>(7 - u % 8);
  }
}

void zoscBitReader::Rewind() {
  byte_ = 0;
  bit_ = 0;
}

uint32_t zoscBitReader::BitIndex() const { return bit_; }

int64_t zoscBitReader::Position() const { return byte_ * 8 + bit_; }
