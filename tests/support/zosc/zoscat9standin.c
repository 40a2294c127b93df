/* A stand-in for the ATRAC9 block decoder, loaded by name by the "AT9 "
 * codec tests. Its blocks are plain interleaved 16-bit PCM; the four
 * configuration bytes are the channel count, the samples per block (two
 * bytes, little-endian) and a mode: 1 makes the initialisation fail, 2 makes
 * every decode fail. */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

struct StandinDecoder {
  int channels;
  int mode;
};

static int standinOpenHandles;
static int standinCodecInfoCalls;

int zoscAt9StandinOpenHandles(void) { return standinOpenHandles; }
int zoscAt9StandinCodecInfoCalls(void) { return standinCodecInfoCalls; }

int sceAt9GetVersion(void) { return 0x0209; }

void* sceAt9GetHandle(void) {
  struct StandinDecoder* d = calloc(1, sizeof(struct StandinDecoder));
  if (d != NULL) ++standinOpenHandles;
  return d;
}

int sceAt9ReleaseHandle(void* handle) {
  if (handle != NULL) --standinOpenHandles;
  free(handle);
  return 0;
}

int sceAt9DecInit(void* handle, const uint8_t* config, int wordLength) {
  struct StandinDecoder* d = handle;
  if (wordLength != 16) return -1;
  d->channels = config[0];
  d->mode = config[3];
  return d->mode == 1 || d->channels == 0 ? -1 : 0;
}

int sceAt9GetCodecInfo(void* handle, void* info) {
  (void)handle;
  memset(info, 0, 64);
  ++standinCodecInfoCalls;
  return 0;
}

int sceAt9DecDecode(void* handle, const uint8_t* in, int* consumed, int16_t* out, int type, int samples) {
  struct StandinDecoder* d = handle;
  (void)type;
  if (d->mode == 2 || samples < 0 || samples > 256) return -1;
  const size_t bytes = (size_t)samples * (size_t)d->channels * 2u;
  memcpy(out, in, bytes);
  *consumed = (int)bytes;
  return 0;
}
