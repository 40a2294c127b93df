// Name hashes: names are identified by 32-bit keys computed once per use site.
#pragma once

#include <cstdint>

// CRC-32 (polynomial 0x04C11DB7, most significant bit first, register and
// result inverted) of length bytes; 0 when length is 0 or less.
uint32_t NameCrc32(const void* bytes, int32_t length);
// NameCrc32 of the bytes before the terminator; 0 for null or "".
uint32_t NameCrc32String(const char* text);
// NameCrc32 of the string's UTF-16 code units as little-endian byte pairs,
// without the terminator; 0 for null. The wchar_t form encodes characters
// beyond the 16-bit range as surrogate pairs so both forms give one key.
uint32_t NameCrc32WideString(const char16_t* text);
uint32_t NameCrc32WideString(const wchar_t* text);
// Shift-and-xor hash of chunk type names; text must not be null.
uint32_t ChunkNameHash(const char* text);
// High 32 bits of the address XOR its low 32 bits.
uint32_t PointerHash(const void* pointer);
