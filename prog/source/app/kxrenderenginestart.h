#pragma once
// Starts the render engine with the game window: the render engine's
// platform services, its application object with the window (an SDL window,
// or a headless one when there is no display), the graphics device and the
// renderer with its render thread. Installed as the render bridge's start,
// stop and message pump before the engine library starts.

// Installs the hooks; null-safe to call again.
void kxInstallRenderEngineStart();
// Restores the bridge's defaults.
void kxRemoveRenderEngineStart();
