#pragma once
// Debug line drawing. The line output is empty unless a sink is installed
// (tools and tests install one); either way each call leaves the calling
// thread's render matrix stack as it found it.

struct zokxVector3;
struct zokxColor;
struct zokxMatrix44;

// The debug colour palette: entries 0-7 select blue (bit 0), red (bit 1) and
// green (bit 2) at full intensity, 8 dark grey, 9-15 the same colours at half
// intensity, 16 orange, 17 dark orange.
inline constexpr int kZokxDebugPaletteSize = 18;
const zokxColor& zokxDebugPaletteColor(int index);

// Receives what the debug line output is handed: vertices of eight floats
// (x, y, z, 0, r, g, b, a), the vertex count and the mode (0 line list, 1
// line strip), together with the top of the calling thread's matrix stack.
using zokxDebugLineSink = void (*)(void* context, const float* vertices, int count, int mode, const float* matrix);
// Installs a sink (null removes it); returns the previous one.
zokxDebugLineSink zokxSetDebugLineSink(zokxDebugLineSink sink, void* context);
// The debug line output itself.
void zokxDebugLineOutput(const float* vertices, int count, int mode);

// The three axis lines of a transform: from origin to m·(length·e, 1) + origin,
// coloured red, green and blue for X, Y and Z.
void zokxDebugDrawAxes(const zokxMatrix44& m, const zokxVector3& origin, float length);
void zokxDebugDrawLine(const zokxVector3& a, const zokxVector3& b, const zokxColor& colorA, const zokxColor& colorB);
// Palette indices outside the palette use entry 0.
void zokxDebugDrawLineIndexed(const zokxVector3& a, const zokxVector3& b, int indexA, int indexB);
