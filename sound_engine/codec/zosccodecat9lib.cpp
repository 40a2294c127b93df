// Loading the ATRAC9 block decoder. A module that exports the decoder's own
// six entry points is used as it is; otherwise the module is taken for
// libavcodec, whose "atrac9" decoder is put behind the same entry points by
// the adapter below. Only the few libavcodec calls used are declared here;
// the structures are reached through the leading fields that stay put
// across its releases (packet data, frame planes and sample count, the
// parameters' extradata).
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "codec/zosccodecat9.h"

namespace {

extern "C" {
using At9AvFindDecoderFn = const void* (*)(const char*);
using At9AvAllocContextFn = void* (*)(const void*);
using At9AvFreeContextFn = void (*)(void**);
using At9AvOpenFn = int (*)(void*, const void*, void**);
using At9AvParamsAllocFn = void* (*)();
using At9AvParamsFreeFn = void (*)(void**);
using At9AvParamsToContextFn = int (*)(void*, const void*);
using At9AvPacketAllocFn = void* (*)();
using At9AvPacketFreeFn = void (*)(void**);
using At9AvNewPacketFn = int (*)(void*, int);
using At9AvSendPacketFn = int (*)(void*, const void*);
using At9AvReceiveFrameFn = int (*)(void*, void*);
using At9AvFrameAllocFn = void* (*)();
using At9AvFrameFreeFn = void (*)(void**);
using At9AvPacketUnrefFn = void (*)(void*);
using At9AvMalloczFn = void* (*)(size_t);
using At9AvOptSetIntFn = int (*)(void*, const char*, int64_t, int);
}

struct At9AvCalls {
  At9AvFindDecoderFn findDecoder;
  At9AvAllocContextFn allocContext;
  At9AvFreeContextFn freeContext;
  At9AvOpenFn open;
  At9AvParamsAllocFn paramsAlloc;
  At9AvParamsFreeFn paramsFree;
  At9AvParamsToContextFn paramsToContext;
  At9AvPacketAllocFn packetAlloc;
  At9AvPacketFreeFn packetFree;
  At9AvNewPacketFn newPacket;
  At9AvSendPacketFn sendPacket;
  At9AvReceiveFrameFn receiveFrame;
  At9AvFrameAllocFn frameAlloc;
  At9AvFrameFreeFn frameFree;
  At9AvPacketUnrefFn packetUnref;
  At9AvMalloczFn mallocz;
  At9AvOptSetIntFn optSetInt;
};
At9AvCalls gAt9Av{};

// Leading fields of libavcodec's structures.
constexpr size_t kAt9AvPacketData = 24;       // uint8_t* data, after buf, pts, dts
constexpr size_t kAt9AvFrameSamples = 112;    // int nb_samples, after data[8], linesize[8], extended_data, w, h
constexpr size_t kAt9AvFrameFormat = 116;     // int format
constexpr size_t kAt9AvFrameExtended = 96;    // uint8_t** extended_data
constexpr size_t kAt9AvParamsType = 0;        // enum codec_type
constexpr size_t kAt9AvParamsExtra = 16;      // uint8_t* extradata
constexpr size_t kAt9AvParamsExtraSize = 24;  // int extradata_size
constexpr int kAt9AvMediaAudio = 1;
constexpr int kAt9AvSampleFloatPlanar = 8;
constexpr int kAt9AvPadding = 64;
constexpr uint32_t kAt9AvMaxSamples = 4 * 256;
constexpr uint32_t kAt9AvMaxChannels = 8;

template <typename T>
T& At9AvField(void* object, size_t offset) {
  return *reinterpret_cast<T*>(static_cast<unsigned char*>(object) + offset);
}

struct At9AvDecoder {
  void* context;
  void* packet;
  void* frame;
  uint32_t channels;
  uint32_t blockBytes;
  uint32_t have;
  uint32_t read;
  int16_t pcm[kAt9AvMaxSamples * kAt9AvMaxChannels];
};

extern "C" int At9AvGetVersion() { return 0; }

extern "C" void* At9AvGetHandle() {
  const void* codec = gAt9Av.findDecoder("atrac9");
  if (codec == nullptr) return nullptr;
  auto* d = static_cast<At9AvDecoder*>(std::calloc(1, sizeof(At9AvDecoder)));
  if (d == nullptr) return nullptr;
  d->context = gAt9Av.allocContext(codec);
  d->packet = gAt9Av.packetAlloc();
  d->frame = gAt9Av.frameAlloc();
  return d;
}

extern "C" int At9AvReleaseHandle(void* handle) {
  auto* d = static_cast<At9AvDecoder*>(handle);
  if (d == nullptr) return 0;
  if (d->frame != nullptr) gAt9Av.frameFree(&d->frame);
  if (d->packet != nullptr) gAt9Av.packetFree(&d->packet);
  if (d->context != nullptr) gAt9Av.freeContext(&d->context);
  std::free(d);
  return 0;
}

extern "C" int At9AvDecInit(void* handle, const uint8_t* config, int) {
  auto* d = static_cast<At9AvDecoder*>(handle);
  if (d == nullptr || d->context == nullptr || d->packet == nullptr || d->frame == nullptr) return -1;
  // The configuration word: 0xFE, rate index (4 bits), channel layout (3),
  // a reserved bit, frame bytes − 1 (11), frames per superframe as log2 (2).
  if (config[0] != 0xFE) return -1;
  static constexpr uint32_t kLayoutChannels[8] = {1, 2, 2, 6, 8, 4, 0, 0};
  d->channels = kLayoutChannels[(config[1] >> 1) & 7];
  const uint32_t frameBytes = ((uint32_t{config[2]} << 3) | (config[3] >> 5)) + 1;
  d->blockBytes = frameBytes << ((config[3] >> 3) & 3);
  if (d->channels == 0) return -1;
  void* params = gAt9Av.paramsAlloc();
  if (params == nullptr) return -1;
  auto* extra = static_cast<uint8_t*>(gAt9Av.mallocz(12 + kAt9AvPadding));
  if (extra == nullptr) {
    gAt9Av.paramsFree(&params);
    return -1;
  }
  extra[0] = 1;  // the format chunk's version word, then the configuration
  std::memcpy(extra + 4, config, 4);
  At9AvField<int>(params, kAt9AvParamsType) = kAt9AvMediaAudio;
  At9AvField<uint8_t*>(params, kAt9AvParamsExtra) = extra;
  At9AvField<int>(params, kAt9AvParamsExtraSize) = 12;
  int result = gAt9Av.paramsToContext(d->context, params);
  gAt9Av.paramsFree(&params);
  if (result < 0) return result;
  gAt9Av.optSetInt(d->context, "block_align", d->blockBytes, 0);
  result = gAt9Av.open(d->context, gAt9Av.findDecoder("atrac9"), nullptr);
  return result < 0 ? result : 0;
}

extern "C" int At9AvGetCodecInfo(void*, void*) { return 0; }

// Decodes a whole superframe on the first piece of a block and hands its
// samples out piece by piece.
extern "C" int At9AvDecDecode(void* handle, const uint8_t* in, int* consumed, int16_t* out, int, int samples) {
  auto* d = static_cast<At9AvDecoder*>(handle);
  *consumed = 0;
  if (d->read >= d->have) {
    d->have = d->read = 0;
    if (gAt9Av.newPacket(d->packet, static_cast<int>(d->blockBytes)) < 0) return -1;
    std::memcpy(At9AvField<uint8_t*>(d->packet, kAt9AvPacketData), in, d->blockBytes);
    const int sent = gAt9Av.sendPacket(d->context, d->packet);
    gAt9Av.packetUnref(d->packet);
    if (sent < 0 || gAt9Av.receiveFrame(d->context, d->frame) < 0) return -1;
    const int count = At9AvField<int>(d->frame, kAt9AvFrameSamples);
    if (At9AvField<int>(d->frame, kAt9AvFrameFormat) != kAt9AvSampleFloatPlanar || count < 0) return -1;
    d->have = static_cast<uint32_t>(count) < kAt9AvMaxSamples ? static_cast<uint32_t>(count) : kAt9AvMaxSamples;
    uint8_t** planes = At9AvField<uint8_t**>(d->frame, kAt9AvFrameExtended);
    for (uint32_t c = 0; c < d->channels; ++c) {
      const auto* plane = reinterpret_cast<const float*>(planes[c]);
      for (uint32_t i = 0; i < d->have; ++i) {
        float x = plane[i] * 32768.0f;
        x = x > 32767.0f ? 32767.0f : (x < -32768.0f ? -32768.0f : x);
        d->pcm[i * d->channels + c] = static_cast<int16_t>(x);
      }
    }
    *consumed = static_cast<int>(d->blockBytes);
  }
  const uint32_t want = samples > 0 ? static_cast<uint32_t>(samples) : 0;
  const uint32_t take = want < d->have - d->read ? want : d->have - d->read;
  std::memcpy(out, d->pcm + static_cast<size_t>(d->read) * d->channels, size_t{take} * d->channels * 2);
  std::memset(out + static_cast<size_t>(take) * d->channels, 0, size_t{want - take} * d->channels * 2);
  d->read += take;
  return 0;
}

void At9ReportUnloadable(const char* call, const char* name) {
  const char* why = dlerror();
  std::fprintf(stderr, "sound: %s %s: %s; \"AT9 \" sounds will not play\n", call, name, why != nullptr ? why : "");
}

template <typename T>
bool At9Find(void* module, const char* symbol, T* out) {
  *out = reinterpret_cast<T>(dlsym(module, symbol));
  return *out != nullptr;
}

bool At9BindOwn(void* module, zoscAt9Library* out) {
  return At9Find(module, "sceAt9GetVersion", &out->getVersion) && At9Find(module, "sceAt9GetHandle", &out->getHandle) &&
         At9Find(module, "sceAt9ReleaseHandle", &out->releaseHandle) &&
         At9Find(module, "sceAt9DecInit", &out->decInit) && At9Find(module, "sceAt9DecDecode", &out->decDecode) &&
         At9Find(module, "sceAt9GetCodecInfo", &out->getCodecInfo);
}

bool At9BindAvcodec(void* module, zoscAt9Library* out) {
  At9AvCalls& av = gAt9Av;
  const bool found =
      At9Find(module, "avcodec_find_decoder_by_name", &av.findDecoder) &&
      At9Find(module, "avcodec_alloc_context3", &av.allocContext) &&
      At9Find(module, "avcodec_free_context", &av.freeContext) && At9Find(module, "avcodec_open2", &av.open) &&
      At9Find(module, "avcodec_parameters_alloc", &av.paramsAlloc) &&
      At9Find(module, "avcodec_parameters_free", &av.paramsFree) &&
      At9Find(module, "avcodec_parameters_to_context", &av.paramsToContext) &&
      At9Find(module, "av_packet_alloc", &av.packetAlloc) && At9Find(module, "av_packet_free", &av.packetFree) &&
      At9Find(module, "av_new_packet", &av.newPacket) && At9Find(module, "avcodec_send_packet", &av.sendPacket) &&
      At9Find(module, "avcodec_receive_frame", &av.receiveFrame) && At9Find(module, "av_frame_alloc", &av.frameAlloc) &&
      At9Find(module, "av_frame_free", &av.frameFree) && At9Find(module, "av_packet_unref", &av.packetUnref) &&
      At9Find(module, "av_mallocz", &av.mallocz) && At9Find(module, "av_opt_set_int", &av.optSetInt);
  if (!found) return false;
  *out = zoscAt9Library{At9AvGetVersion, At9AvGetHandle, At9AvReleaseHandle,
                        At9AvDecInit,    At9AvDecDecode, At9AvGetCodecInfo};
  return true;
}

}  // namespace

void* zoscAt9LoadLibrary(const char* name, zoscAt9Library* out) {
  *out = zoscAt9Library{};
  void* module = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    At9ReportUnloadable("dlopen", name);
    return nullptr;
  }
  if (dlsym(module, "sceAt9GetHandle") != nullptr ? At9BindOwn(module, out) : At9BindAvcodec(module, out)) {
    return module;
  }
  At9ReportUnloadable("dlsym", name);
  *out = zoscAt9Library{};
  dlclose(module);
  return nullptr;
}

void zoscAt9UnloadLibrary(void* module) {
  if (module == nullptr) return;
  // libavcodec stays loaded to the end of the process: unloading it would
  // leave what it and its codec libraries allocate at their start-up
  // unreachable (reported as leaks of an unknown module). Loading it again
  // finds the same module.
  if (dlsym(module, "sceAt9GetHandle") == nullptr) return;
  dlclose(module);
}
