#include "movie/zokxcrisofdec2manager.h"

#include <cstring>

#include "effects/zokxlayerpassops.h"
#include "effects/zokxrendertexture.h"
#include "memory/zokxmemory.h"
#include "os/os.h"
#include "zokxsystem.h"

namespace {

zokxCriSofdec2Manager* g_movieManager = nullptr;

constexpr const char* kMovieTextureNames[zokxCriSofdec2Work::kTextureCount] = {"texY", "texU", "texV", "tex1"};
constexpr int32_t kMoviePlaneFormat = 5;    // one byte a pixel
constexpr int32_t kMovieSpriteFormat = 14;  // four bytes a pixel
constexpr size_t kMoviePlaneAlignment = 128;
// Point sampling with both coordinates clamped.
constexpr uint32_t kMoviePlaneSampler = 0x111022;
// A screen-aligned sprite with its own shader that neither tests nor writes
// depth.
constexpr uint32_t kMovieSpriteFlags = 0x4600;
constexpr float kMovieSpriteDepth = 300.0f;

}  // namespace

void zokxCriSofdec2Manager::Create() {
  if (g_movieManager != nullptr) return;
  g_movieManager = new zokxCriSofdec2Manager();
  g_movieManager->heapId_ = CurrentHeapId();
}

void zokxCriSofdec2Manager::Destroy() {
  if (g_movieManager == nullptr) return;
  g_movieManager->Close();
  g_movieManager->ReleaseFrameResources();
  delete g_movieManager;
  g_movieManager = nullptr;
}

zokxCriSofdec2Manager* zokxCriSofdec2Manager::Get() { return g_movieManager; }

zokxCriSofdec2Manager::~zokxCriSofdec2Manager() {
  ReleaseFrameResources();
  delete work_.player;
}

void zokxCriSofdec2Manager::ReleaseFrameResources() {
  zokxScopedHeapId heap(heapId_);
  for (zokxCriTextureBuffer& texture : work_.textures) texture.Release();
  for (zokxCriSofdec2Plane& plane : work_.planes) {
    zokxDeleteAligned(plane.buffer);
    plane = zokxCriSofdec2Plane{};
  }
}

bool zokxCriSofdec2Manager::MakeFrameResources(uint32_t width, uint32_t height) {
  ReleaseFrameResources();
  zokxScopedHeapId heap(heapId_);
  const uint32_t halfWidth = width / 2, halfHeight = height / 2;
  const uint32_t sizes[4][2] = {{width, height}, {halfWidth, halfHeight}, {halfWidth, halfHeight}, {width, height}};
  for (int32_t i = 0; i < zokxCriSofdec2Work::kTextureCount; ++i) {
    const int32_t format = i == zokxCriSofdec2Work::kTex1 ? kMovieSpriteFormat : kMoviePlaneFormat;
    work_.textures[i].Create(kMovieTextureNames[i], format, sizes[i][0], sizes[i][1], 0);
  }
  for (int32_t i = 0; i < zokxCriSofdec2Work::kPlaneCount; ++i) {
    zokxCriSofdec2Plane& plane = work_.planes[i];
    const uint64_t bytes = uint64_t{sizes[i][0]} * sizes[i][1];
    void* block = bytes != 0 && bytes <= 0xFFFFFFFFu
                      ? zokxAllocAligned(bytes, kMoviePlaneAlignment, kZokxAllocAligned, __FILE__, __LINE__)
                      : nullptr;
    if (block == nullptr) return false;
    std::memset(block, 0, bytes);
    plane.buffer = static_cast<uint8_t*>(block);
    plane.size = static_cast<uint32_t>(bytes);
    plane.width = sizes[i][0];
  }
  return true;
}

void zokxCriSofdec2Manager::Prepare() {
  if (work_.player != nullptr) return;
  zokxScopedHeapId heap(heapId_);
  work_.player = new mwmovie::Player();
  if (work_.dataChannel != -1) work_.player->SetDataChannel(work_.dataChannel);
}

void zokxCriSofdec2Manager::Start(mwfs::Binder* binder, const char* path) {
  if (work_.player == nullptr) return;
  work_.player->SetFile(binder, path);
  work_.player->Start();
  work_.informationRead = false;
}

void zokxCriSofdec2Manager::Restart() {
  if (work_.player == nullptr) return;
  work_.player->Start();
  work_.informationRead = false;
}

void zokxCriSofdec2Manager::Stop() {
  if (work_.player != nullptr) work_.player->Stop();
}

uint32_t zokxCriSofdec2Manager::CloseWaitMilliseconds() {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
  return 2000 / rate;
}

void zokxCriSofdec2Manager::Close() {
  if (work_.player == nullptr) return;
  work_.player->Stop();
  // Two frame times for the kit to let go of the frames it handed out.
  os::Sleep(CloseWaitMilliseconds());
  ReleaseFrameResources();
  zokxScopedHeapId heap(heapId_);
  delete work_.player;
  work_.player = nullptr;
  work_.informationRead = false;
  work_.information = mwmovie::MovieInfo{};
}

void zokxCriSofdec2Manager::Update() {
  mwmovie::Player* player = work_.player;
  if (player == nullptr) return;
  player->Update();
  const mwmovie::Status status = player->GetStatus();
  if (status >= mwmovie::Status::WaitPrepare && !work_.informationRead) {
    work_.information = player->GetInfo();
    work_.informationRead = true;
  }
  if (status != mwmovie::Status::Playing) return;
  mwmovie::FrameInfo frame;
  if (!player->ReferFrame(&frame)) return;
  const zokxCriTextureBuffer& texY = work_.textures[zokxCriSofdec2Work::kTexY];
  bool planesReady = work_.planes[zokxCriSofdec2Work::kPlaneV].buffer != nullptr;
  if (frame.width != texY.GetWidth() || frame.height != texY.GetHeight() || !planesReady)
    planesReady = MakeFrameResources(frame.width, frame.height);
  if (!player->IsFrameOnTime(frame)) return;
  // A frame with nowhere to go is dropped: nothing of it reaches the
  // textures.
  zokxCriSofdec2Plane* planes = work_.planes;
  if (planesReady && player->CopyFrame(frame, planes[0].buffer, planes[1].buffer, planes[2].buffer)) {
    bool uploaded = true;
    for (int32_t i = 0; i < zokxCriSofdec2Work::kPlaneCount; ++i)
      uploaded = work_.textures[i].Upload(planes[i].buffer, planes[i].size) && uploaded;
    if (uploaded) ++work_.uploadCount;
  }
  player->DiscardFrame(frame);
}

void zokxCriSofdec2Manager::Draw() {
  const zokxCriTextureBuffer& sprite = work_.textures[zokxCriSofdec2Work::kTex1];
  if (work_.player == nullptr || sprite.GetTextureHandle() == 0) return;
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  // The frame's scene target at the render size; without a system, the
  // default target at its viewport.
  float width = 0.0f, height = 0.0f;
  const zokxSystem* system = zokxSystem::Get();
  const zokxRenderTexture* scene = system != nullptr ? system->GetSceneTarget() : nullptr;
  if (scene != nullptr) {
    ops.setRenderTarget(scene->GetTargetId(0));
    width = static_cast<float>(system->GetRenderWidth());
    height = static_cast<float>(system->GetRenderHeight());
    ops.setViewport(0.0f, 0.0f, width, height, 0.0f, 1.0f);
  } else {
    ops.setDefaultRenderTarget();
    float viewport[6] = {};
    ops.getViewport(viewport);
    width = viewport[2];
    height = viewport[3];
  }
  if (width <= 0.0f || height <= 0.0f) return;
  ops.beginSequence();
  const float screenToUv[4] = {1.0f / width, 1.0f / height, width, height};
  ops.setShaderParam(kZokxShaderMovie, "g_ScreenToUV", screenToUv);
  for (int32_t i = 0; i < zokxCriSofdec2Work::kPlaneCount; ++i) {
    ops.setShaderTexture(kZokxShaderMovie, kMovieTextureNames[i],
                         static_cast<int32_t>(work_.textures[i].GetTextureHandle()), kMoviePlaneSampler);
  }
  zokxLayerSpriteDesc d;
  d.position[2] = kMovieSpriteDepth;
  d.size[0] = width;
  d.size[1] = height;
  d.colour[0] = d.colour[1] = d.colour[2] = d.colour[3] = 1.0f;
  d.flags = kMovieSpriteFlags;
  d.textureId = sprite.GetTextureHandle();
  d.shader = kZokxShaderMovie;
  ops.pushMatrix();
  ops.loadIdentity();
  ops.drawSprite(d);
  ops.popMatrix();
  ops.nextSequence();
  ops.setDefaultRenderTarget();
  ++drawCount_;
}

bool zokxCriSofdec2Manager::IsStopped() const {
  if (work_.player == nullptr) return false;
  const mwmovie::Status s = work_.player->GetStatus();
  return s == mwmovie::Status::Stop || s == mwmovie::Status::PlayEnd;
}

bool zokxCriSofdec2Manager::IsPaused() const { return work_.player != nullptr && work_.player->IsPaused(); }

void zokxCriSofdec2Manager::SetPause(bool on) {
  if (work_.player != nullptr) work_.player->Pause(on);
}

void zokxCriSofdec2Manager::SetAudioTrack(int32_t track) {
  if (work_.player != nullptr) work_.player->SetAudioTrack(track);
}

void zokxCriSofdec2Manager::SetDataRequestCallback(DataRequestFn fn, void* user) {
  if (work_.player != nullptr) work_.player->SetFileRequestCallback(fn, user);
}

void zokxCriSofdec2Manager::SetDataChannel(int32_t channel) {
  work_.dataChannel = channel;
  if (work_.player != nullptr) work_.player->SetDataChannel(channel);
}

void zokxCriSofdec2Manager::SetVolume(float volume) {
  if (work_.player != nullptr) work_.player->SetVolume(volume);
}
