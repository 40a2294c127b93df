#pragma once
// The ATRAC9 block decoder behind the "AT9 " codec. The decoder is a module
// loaded at run time by name: either one that exports the six entry points
// below itself, or the system's libavcodec, which a small adapter puts
// behind the same six entry points.

#include <cstdint>

extern "C" {
using zoscAt9GetVersionFn = int (*)();
// A decoder handle, or null.
using zoscAt9GetHandleFn = void* (*)();
using zoscAt9ReleaseHandleFn = int (*)(void* handle);
// (handle, the 4 configuration bytes, 16); 0 on success.
using zoscAt9DecInitFn = int (*)(void* handle, const uint8_t* config, int wordLength);
// (handle, compressed bytes, bytes consumed, interleaved 16-bit output, 0,
// samples to decode, at most 256); 0 on success.
using zoscAt9DecDecodeFn = int (*)(void* handle, const uint8_t* in, int* consumed, int16_t* out, int type, int samples);
using zoscAt9GetCodecInfoFn = int (*)(void* handle, void* info);
}

struct zoscAt9Library {
  zoscAt9GetVersionFn getVersion;
  zoscAt9GetHandleFn getHandle;
  zoscAt9ReleaseHandleFn releaseHandle;
  zoscAt9DecInitFn decInit;
  zoscAt9DecDecodeFn decDecode;
  zoscAt9GetCodecInfoFn getCodecInfo;
};

// The bytes of the information record handed to the decoder before each block.
constexpr uint32_t kZoscAt9CodecInfoSize = 64;

// The name the codec's Init loads the decoder by; "libavcodec.so.59" until
// set. Copied; null restores the default.
void zoscSetAt9LibraryName(const char* name);
const char* zoscAt9LibraryName();
// True while a decoder is loaded.
bool zoscAt9LibraryLoaded();

// Loads the module and fills the entry points; on failure writes one line
// to stderr and answers null.
void* zoscAt9LoadLibrary(const char* name, zoscAt9Library* out);
void zoscAt9UnloadLibrary(void* module);
