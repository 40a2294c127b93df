#pragma once
// Text and user-interface strips on their way to the render bridge: drawn at
// once, or queued as a draw node on a render layer with the matrix of the
// moment and a copy of the vertices.

#include <cstdint>

class zokxLayer;
struct zokxTextVertex;

// Screen space: the matrix stack is pushed and loaded with the identity
// scaled by the system object's two screen scale factors (z 1); then the
// strip is queued on the layer (when given; dropped when the thread's draw
// command buffer has no room) or drawn at once with zorxDrawTextStrip; the
// stack is popped.
void zokxDrawScreenTextStrip(const zokxTextVertex* vertices, uint32_t count, uint32_t texture, uint32_t flags,
                             zokxLayer* layer);

// A strip through the bridge's current matrix: queued on `target` with that
// matrix when a target is given (dropped when the thread's draw command
// buffer has no room), else drawn at once with zorxDrawTextStripTransformed.
void zokxDrawStripOnTarget(zokxLayer* target, const zokxTextVertex* vertices, uint32_t count, uint32_t texture,
                           uint32_t flags);
// The same on the calling thread's current render layer (the primary layer
// of its draw environment's current layer set); drawn at once when the
// thread has no current layer.
void zokxDrawStripOnCurrentLayer(const zokxTextVertex* vertices, uint32_t count, uint32_t texture, uint32_t flags);
