#pragma once
// Screen commands of the render bridge: the shared viewport and scissor,
// per-thread clear values, the viewport, scissor and clear commands, and the
// window requests (sizes, mode, vertical sync).

#include <cstdint>

#include "draw/rxbridgecommands.h"

// A rectangle in pixels (right and bottom exclusive) with its coordinate
// space (0: pixels of the current target) and depth range.
struct zorxScreenRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t space = 1;
  float minDepth = 0.0f, maxDepth = 1.0f;
  static zorxScreenRect FromFloats(float x, float y, float width, float height, int32_t space, float minDepth,
                                   float maxDepth);
  // The render engine's record of the same rectangle.
  operator rxViewport() const {
    return rxViewport{left, top, right, bottom, static_cast<uint32_t>(space), minDepth, maxDepth};
  }
};

// The screen commands (rxDrawCommand_SetScreenViewport, _SetScreenScissor and
// _Clear) are the render engine's: it defines their payloads and execution.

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
// Clears one colour plane of the bound render-target set to `colour`, the
// other planes and the depth untouched; nothing while no set is bound (the
// back buffer has one plane, cleared by zorxClear).
void zorxClearPlane(uint32_t plane, const float colour[4]);
void zorxSetClearColor(float r, float g, float b, float a);
// With on != 0 the calling thread enters the bridge's recursive lock and the
// locked flag is set; with 0 the flag is cleared and the lock left. Nothing
// before the bridge's draw context exists.
void zorxSetRenderLock(int32_t on);
// Whether the lock is held through zorxSetRenderLock.
bool zorxIsRenderLocked();
void zorxSetClearDepth(float depth);
void zorxSetClearStencil(uint32_t value);

void zorxSetBackBufferSize(uint32_t width, uint32_t height);
void zorxSetWindowSize(uint32_t width, uint32_t height);
void zorxSetWindowMode(bool fullscreen, bool borderless);
// The device's wait-for-vertical-blank flag := (on != 0), read at its next
// present: with it the device presents on the vertical blank, spaced by its
// frame interval; without it, at once.
void zorxSetVSync(int on);

// The current render target of the render-target manager, asked by zorxClear:
// its engine object and size. Installed by the render-target manager; without
// it the back buffer is the target.
struct zorxCurrentTarget {
  const void* object;
  uint32_t width, height;
};
using zorxCurrentTargetQuery = bool (*)(zorxCurrentTarget* out);
void zorxSetCurrentTargetQuery(zorxCurrentTargetQuery query);
