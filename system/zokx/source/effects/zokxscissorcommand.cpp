#include "effects/zokxscissorcommand.h"

#include <new>

#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxshaderservices.h"

zokxScissorCommand::zokxScissorCommand(int32_t p) : priority(p), fullScreen(true) {}

zokxScissorCommand::zokxScissorCommand(int32_t x, int32_t y, int32_t width, int32_t height, int32_t p)
    : priority(p), fullScreen(false), rect{x, y, width, height} {}

void zokxScissorCommand::Draw(zokxLayer*) {
  const zokxShaderServices& s = zokxGetShaderServices();
  if (fullScreen) {
    if (s.setScissorFull) s.setScissorFull(priority);
  } else if (s.setScissor) {
    s.setScissor(rect[0], rect[1], rect[2], rect[3], priority);
  }
}

namespace {
// A command in the calling thread's draw command buffer, appended to the
// layer; the buffer's storage is reused per frame, so the command is never
// destroyed one by one (it owns nothing).
template <class... A>
void Record(zokxLayer* layer, A... args) {
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  zokxDrawCommandBuffer* buffer = env ? env->GetCommandBuffer() : nullptr;
  void* memory = buffer ? buffer->Allocate(sizeof(zokxScissorCommand)) : nullptr;
  if (!memory) return;
  layer->AddNode(new (memory) zokxScissorCommand(args...));
}
}  // namespace

void zokxScissorFullScreen(int32_t priority, zokxLayer* layer) {
  if (layer) {
    Record(layer, priority);
    return;
  }
  zokxScissorCommand(priority).Draw(nullptr);
}

void zokxScissorRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t priority, zokxLayer* layer) {
  if (layer) {
    Record(layer, x, y, width, height, priority);
    return;
  }
  zokxScissorCommand(x, y, width, height, priority).Draw(nullptr);
}
