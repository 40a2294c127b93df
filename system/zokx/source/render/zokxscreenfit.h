#pragma once
// Where the rendered image goes in the window: with black bars (fit), with
// its edges cut (fill) or stretched. The system object keeps one record,
// recomputes it from the window's client size at the end of every frame and
// presents the scene target through it; the framework's pointer input maps
// window positions through the same record into the 1280 x 720 screen.

#include <cstdint>

class zokxRenderTexture;

// The system object's sizes a record is computed from.
struct zokxScreenSizes {
  float screenWidth = 0, screenHeight = 0;  // SW x SH
  float renderWidth = 0, renderHeight = 0;  // RW x RH
  float offsetX = 0, offsetY = 0;           // the screen offset
  float windowWidth = 0, windowHeight = 0;  // WW x WH
  // The back buffer the image is presented into, when its size differs from
  // the screen's (0: the screen size); screen units are scaled onto it.
  float backWidth = 0, backHeight = 0;
  // The running system object's (zeros without one).
  static zokxScreenSizes FromSystem();
};

struct zokxScreenFit {
  enum Mode : int32_t { kStretch = 0, kFit = 1, kFill = 2 };

  int32_t mode = kFit;
  uint16_t contentWidth = 16, contentHeight = 9;
  float screenX = 0, screenY = 0, screenWidth = 0, screenHeight = 0;
  // Render rectangle: x, y, then height, then width.
  float renderX = 0, renderY = 0, renderHeight = 0, renderWidth = 0;
  uint16_t clientWidth = 0, clientHeight = 0;  // 0: the client size is not used

  // Content aspect a : b on a screen of c x d, corrected by the client size
  // e x f when both are non-zero: bars (fit) or cuts (fill).
  static void Compute(zokxScreenFit* record, uint16_t a, uint16_t b, uint16_t c, uint16_t d, int32_t mode, uint16_t e,
                      uint16_t f);
  static void Compute(zokxScreenFit* record, const zokxScreenSizes& sizes, uint16_t a, uint16_t b, uint16_t c,
                      uint16_t d, int32_t mode, uint16_t e, uint16_t f);
  // The same against the window size; the client size becomes 0.
  static void ComputeForWindow(zokxScreenFit* record, uint16_t a, uint16_t b, int32_t mode);
  static void ComputeForWindow(zokxScreenFit* record, const zokxScreenSizes& sizes, uint16_t a, uint16_t b,
                               int32_t mode);
  // Clears the bars (those above 0.1 pixels) to black and draws the scene
  // target's render rectangle over the screen rectangle of the back buffer.
  static void Present(const zokxScreenFit* record);
  static void Present(const zokxScreenFit* record, const zokxScreenSizes& sizes, int32_t sourceTarget);
  // A window position to the 1280 x 720 screen; unchanged while the client
  // size is not known.
  static void MapPoint(const zokxScreenFit* record, float* x, float* y);
  static void MapPoint(const zokxScreenFit* record, const zokxScreenSizes& sizes, float* x, float* y);
};

// Copies the scene image into the render texture's first target, scaled
// from the render size to the texture's; mode 1 clears the texture to white
// first and keeps its alpha at 1.
void zokxCopySceneToTexture(zokxRenderTexture* texture, int32_t mode);
// The same from a given source target of a given size.
void zokxCopySceneToTexture(zokxRenderTexture* texture, int32_t mode, int32_t sourceTarget, float sourceWidth,
                            float sourceHeight);
