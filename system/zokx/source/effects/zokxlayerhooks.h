#pragma once
// The render-layer entries of the system object's hooks: the layer manager
// is created with the display objects and destroyed with them, the end of
// every frame draws and clears the root list, and the main thread's draw
// environment is reset after the frame is handed over.

struct zokxSystemHooks;

// Fills those entries of `hooks`; the others are left as they are.
void zokxFillLayerSystemHooks(zokxSystemHooks* hooks);
