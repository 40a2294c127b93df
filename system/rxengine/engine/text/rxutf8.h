#pragma once
// UTF-8 character functions. The lead byte decides the length of a sequence:
// 0x00-0x7F one byte, 0xC2-0xDF two, 0xE0-0xEF three, 0xF0-0xF7 four; 0x80-0xC1
// and 0xF8-0xFF are invalid as lead bytes.

#include <cstddef>
#include <cstdint>

// 1-4, or 0 for an invalid lead byte or a null pointer.
int rxUtf8SequenceLength(const char* p);
// The code point of the first sequence, 0 for an invalid lead byte.
std::uint32_t rxUtf8Decode(const char* p);
// Number of characters of a zero-terminated string; 0 for null, -1 when an
// invalid lead byte is met.
std::int32_t rxUtf8Length(const char* s);
// Same over a byte range.
std::int32_t rxUtf8Length(const char* s, std::size_t byteLength);
// The byte position n characters after (n > 0) or before (n < 0) position.
// Forward stops at an invalid lead byte and gives byteLength at the end;
// backward gives 0 when it would pass the start.
std::size_t rxUtf8Advance(const char* bytes, std::size_t byteLength, std::size_t position, std::int32_t n);
