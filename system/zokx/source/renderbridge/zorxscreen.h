#pragma once
// Screen commands of the render bridge: the shared viewport and scissor,
// per-thread clear values, the viewport, scissor and clear commands, and the
// window requests (sizes, mode, vertical sync).

#include <cstdint>

#include "command/rxdrawcommand.h"

// A rectangle in pixels (right and bottom exclusive) with its coordinate
// space (0: pixels of the current target) and depth range.
struct zorxScreenRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t space = 1;
  float minDepth = 0.0f, maxDepth = 1.0f;
  static zorxScreenRect FromFloats(float x, float y, float width, float height, int32_t space, float minDepth,
                                   float maxDepth);
};

class rxDrawCommand_SetScreenViewport final : public rxDrawCommand {
 public:
  explicit rxDrawCommand_SetScreenViewport(const zorxScreenRect& r) : rect(r) { kind = 19; }
  const char* GetClassName() const override { return "rxDrawCommand_SetScreenViewport"; }
  const char* GetName() const override { return "SetScreenViewport"; }
  void Execute() override;
  zorxScreenRect rect;
};

class rxDrawCommand_SetScreenScissor final : public rxDrawCommand {
 public:
  explicit rxDrawCommand_SetScreenScissor(const zorxScreenRect& r) : rect(r) { kind = 20; }
  const char* GetClassName() const override { return "rxDrawCommand_SetScreenScissor"; }
  const char* GetName() const override { return "SetScreenScissor"; }
  void Execute() override;
  zorxScreenRect rect;
};

class rxDrawCommand_Clear final : public rxDrawCommand {
 public:
  rxDrawCommand_Clear() { kind = 1; }
  const char* GetClassName() const override { return "rxDrawCommand_Clear"; }
  const char* GetName() const override { return "Clear"; }
  void Execute() override;
  int32_t targetKind = 0;  // 0 the current target, 1 the render-target object
  int32_t hasRect = 0;
  int32_t flags = 0;  // 1 colour, 2 depth, 4 stencil
  float color[4] = {0, 0, 0, 1};
  float depth = 1.0f;
  uint8_t stencil = 0;
  zorxScreenRect rect;
  const void* renderTarget = nullptr;
};

void zorxSetViewport(float x, float y, float width, float height, float minDepth, float maxDepth);
void zorxGetViewport(float* x, float* y, float* width, float* height, float* minDepth, float* maxDepth);
void zorxSetScissor(float x, float y, float width, float height);
void zorxRecordViewport();
void zorxRecordScissor();
void zorxRecordScissorAtDepth(float depth);
void zorxRecordScissorRect(int x, int y, int width, int height, float depth);
// Clears the current target to the calling thread's clear values (flags:
// 1 colour, 2 depth, 4 stencil) and records the viewport and scissor again.
rxDrawCommand_SetScreenScissor* zorxClear(uint32_t flags);
void zorxSetClearColor(float r, float g, float b, float a);
void zorxSetClearDepth(float depth);
void zorxSetClearStencil(uint32_t value);

void zorxSetBackBufferSize(uint32_t width, uint32_t height);
void zorxSetWindowSize(uint32_t width, uint32_t height);
void zorxSetWindowMode(bool fullscreen, bool borderless);
void zorxSetVSync(int on);
// The requested wait-for-vertical-blank flag (1 at start).
int zorxGetVSync();

// The current render target of the render-target manager, asked by zorxClear:
// its engine object and size. Installed by the render-target manager; without
// it the back buffer is the target.
struct zorxCurrentTarget {
  const void* object;
  uint32_t width, height;
};
using zorxCurrentTargetQuery = bool (*)(zorxCurrentTarget* out);
void zorxSetCurrentTargetQuery(zorxCurrentTargetQuery query);
