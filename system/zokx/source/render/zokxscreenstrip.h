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

// The text system's draw hooks on the bridge: screen strips, strips through
// the current matrix, and queueing on the thread's current layer or a given
// layer. Installed at library start-up, removed at shutdown.
void zokxInstallTextDrawHooks();
void zokxRemoveTextDrawHooks();
