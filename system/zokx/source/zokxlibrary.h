#pragma once
// Start-up and shutdown of the engine library, and the parameter block the
// application fills before start-up.
//
// Start-up brings up, in a fixed order: the mount table, the system object
// (display, devices, input), the middleware file system, the path
// replacement and container document managers, the chunk types, the render
// layer kinds with the default layer list, the texture id manager, the
// material shader pack, the post effects and shadows, and the cel-shading
// texture. Shutdown takes them down in reverse and is safe after a failed
// start-up.

#include <cstdint>

#include "tgbin/zokxtgbinkeystream.h"

// The parameter block. The constructor fills the engine's defaults; the
// application then sets its own values (see kxFillLibraryParams in the game).
struct zokxLibraryParams {
  // Render bridge command memory: these two sizes are added into one.
  uint32_t commandMemorySize = 0x100000;
  uint32_t renderBudget0 = 0;
  uint32_t renderBudget1 = 0;
  uint32_t commandMemoryExtraSize = 0;
  // Input devices of the input system: 1 pads, 2 mouse, 4 keyboard.
  uint32_t inputFlags = 7;
  // Bytes of the main thread's draw command buffer, from which every draw
  // node of a frame is taken (a full buffer drops the frame's later draws;
  // the game passes 15 MiB).
  uint32_t drawCommandBufferSize = 0x100000;
  uint32_t renderBudget3 = 0;
  uint32_t renderBudget4 = 0;
  uint32_t renderBudget5 = 0;
  uint32_t renderBudget6 = 0;
  uint32_t renderBudget7 = 0;
  // Controller slots (players).
  uint16_t playerCount = 8;
  uint32_t renderBudget8 = 0;
  // Seed of the container keystream, handed unchanged to the parser.
  uint8_t containerSeed[8] = {};
  uint32_t renderBudget9 = 1;
  // Capacity of the texture id table.
  uint32_t textureIdBlockSize = 2048;
  // Load channels of the document manager and the heap of their buffers.
  int32_t loadChannelCount = 7;
  int32_t loadBufferHeapId = 14;
  uint32_t renderBudget10 = 0x1000000;
  const char* strings[3] = {"", "", ""};
  int32_t trailing0 = 1;
  int32_t trailing1 = 2;
  // Content region: 0 Japan, 1 North America, 2 Europe, 3 China, -1 unknown.
  int32_t region = -1;
  int32_t trailing3 = 1;

  // The application's screen settings, for the display the system object
  // creates: size (0 or less: 1280 x 720), window mode (0 exclusive full
  // screen, 1 window, 2 borderless), vertical sync and texture quality.
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  int32_t windowed = 2;
  int32_t vsync = 0;
  int32_t textureQuality = 2;

  zokxLibraryParams() {
    for (int i = 0; i < 8; ++i) containerSeed[i] = zokxTgbinKeystreamConstants::kDefaultSeed[i];
  }
};

// Starts the library; false when the system object cannot start (called
// twice, or no display): then only the mount table and the system object
// exist, and shutdown removes both. Opens the engine log with flag 0: no log
// file.
bool zokxLibraryStartup(const zokxLibraryParams& params);
// 1 on success, 0 on failure.
int zokxLibraryInitialize(const zokxLibraryParams& params);
// Takes everything down in reverse; safe after a failed or missing start-up.
void zokxLibraryShutdown();
// The platform poll and one frame flip, so the window stays responsive
// between the long start-up steps.
void zokxLibraryPump();

// The engine log: opened only when flag is 1 (creating or truncating).
void zokxOpenLog(const char* path, int flag);
void zokxCloseLog();
// The handle of the open log, -1 when none is open.
int64_t zokxGetLogHandle();
