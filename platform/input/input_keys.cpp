// The key table: HID usage, PC scan code (set 1), virtual-key code.
#include <atomic>

#include "input/input.h"

namespace platform::input {

const KeyRow kKeyTable[] = {
    // Letters a-z.
    {4, 0x1E, 0x41},
    {5, 0x30, 0x42},
    {6, 0x2E, 0x43},
    {7, 0x20, 0x44},
    {8, 0x12, 0x45},
    {9, 0x21, 0x46},
    {10, 0x22, 0x47},
    {11, 0x23, 0x48},
    {12, 0x17, 0x49},
    {13, 0x24, 0x4A},
    {14, 0x25, 0x4B},
    {15, 0x26, 0x4C},
    {16, 0x32, 0x4D},
    {17, 0x31, 0x4E},
    {18, 0x18, 0x4F},
    {19, 0x19, 0x50},
    {20, 0x10, 0x51},
    {21, 0x13, 0x52},
    {22, 0x1F, 0x53},
    {23, 0x14, 0x54},
    {24, 0x16, 0x55},
    {25, 0x2F, 0x56},
    {26, 0x11, 0x57},
    {27, 0x2D, 0x58},
    {28, 0x15, 0x59},
    {29, 0x2C, 0x5A},
    // Digits 1-9, 0.
    {30, 0x02, 0x31},
    {31, 0x03, 0x32},
    {32, 0x04, 0x33},
    {33, 0x05, 0x34},
    {34, 0x06, 0x35},
    {35, 0x07, 0x36},
    {36, 0x08, 0x37},
    {37, 0x09, 0x38},
    {38, 0x0A, 0x39},
    {39, 0x0B, 0x30},
    // Enter, Escape, Backspace, Tab, Space, punctuation.
    {40, 0x1C, 0x0D},
    {41, 0x01, 0x1B},
    {42, 0x0E, 0x08},
    {43, 0x0F, 0x09},
    {44, 0x39, 0x20},
    {45, 0x0C, 0xBD},
    {46, 0x0D, 0xBB},
    {47, 0x1A, 0xDB},
    {48, 0x1B, 0xDD},
    {49, 0x73, 0xE2},
    {50, 0x2B, 0xDC},
    {51, 0x27, 0xBA},
    {52, 0x28, 0xDE},
    {54, 0x33, 0xBC},
    {55, 0x34, 0xBE},
    {56, 0x35, 0xBF},
    // F1-F12, Scroll Lock.
    {58, 0x3B, 0x70},
    {59, 0x3C, 0x71},
    {60, 0x3D, 0x72},
    {61, 0x3E, 0x73},
    {62, 0x3F, 0x74},
    {63, 0x40, 0x75},
    {64, 0x41, 0x76},
    {65, 0x42, 0x77},
    {66, 0x43, 0x78},
    {67, 0x44, 0x79},
    {68, 0x57, 0x7A},
    {69, 0x58, 0x7B},
    {71, 0x46, 0x91},
    // Navigation block and arrows.
    {73, 0xE052, 0x2D},
    {74, 0xE047, 0x24},
    {75, 0xE049, 0x21},
    {76, 0xE053, 0x2E},
    {77, 0xE04F, 0x23},
    {78, 0xE051, 0x22},
    {79, 0xE04D, 0x27},
    {80, 0xE04B, 0x25},
    {81, 0xE050, 0x28},
    {82, 0xE048, 0x26},
    // Numeric keypad (the virtual keys are the navigation keys the layout
    // gives them with Num Lock off).
    {83, 0xE045, 0x90},
    {84, 0xE035, 0x6F},
    {85, 0x37, 0x6A},
    {86, 0x4A, 0x6D},
    {87, 0x4E, 0x6B},
    {88, 0xE01C, 0x0D},
    {89, 0x4F, 0x23},
    {90, 0x50, 0x28},
    {91, 0x51, 0x22},
    {92, 0x4B, 0x25},
    {93, 0x4C, 0x0C},
    {94, 0x4D, 0x27},
    {95, 0x47, 0x24},
    {96, 0x48, 0x26},
    {97, 0x49, 0x21},
    {98, 0x52, 0x2D},
    {99, 0x53, 0x2E},
    // Application key, Japanese keys (yen, convert, no-convert).
    {101, 0xE05D, 0x5D},
    {137, 0x7D, 0xDC},
    {138, 0x79, 0x1C},
    {139, 0x7B, 0x1D},
    // Modifiers: left Ctrl, Shift, Alt, Windows; right Ctrl, Shift, Alt, Windows.
    {224, 0x1D, 0xA2},
    {225, 0x2A, 0xA0},
    {226, 0x38, 0xA4},
    {227, 0xE05B, 0x5B},
    {228, 0xE01D, 0xA3},
    {229, 0x36, 0xA1},
    {230, 0xE038, 0xA5},
    {231, 0xE05C, 0x5C},
};
const size_t kKeyTableSize = sizeof(kKeyTable) / sizeof(kKeyTable[0]);

namespace {
const KeyRow* FindByUsage(uint32_t usage) {
  for (const KeyRow& row : kKeyTable)
    if (row.usage == usage) return &row;
  return nullptr;
}
const KeyRow* FindByScanCode(uint32_t scanCode) {
  if (scanCode == 0) return nullptr;
  for (const KeyRow& row : kKeyTable)
    if (row.scanCode == scanCode) return &row;
  return nullptr;
}
}  // namespace

uint16_t ScanCodeFromUsage(uint32_t usage) {
  const KeyRow* row = FindByUsage(usage);
  return row ? row->scanCode : 0;
}

uint32_t UsageFromScanCode(uint32_t scanCode) {
  const KeyRow* row = FindByScanCode(scanCode);
  return row ? row->usage : 0;
}

namespace {
struct DeviceKey {
  uint32_t deviceUsage;
  uint16_t scanCode;
};
// The first row of a scan code is the usage a keyboard reports for it.
constexpr DeviceKey kDeviceKeys[] = {{49, 0x2B}, {50, 0x2B}, {135, 0x73}};
}  // namespace

uint16_t ScanCodeFromDeviceUsage(uint32_t deviceUsage) {
  for (const DeviceKey& key : kDeviceKeys)
    if (key.deviceUsage == deviceUsage) return key.scanCode;
  return ScanCodeFromUsage(deviceUsage);
}

uint32_t DeviceUsageFromScanCode(uint32_t scanCode) {
  for (const DeviceKey& key : kDeviceKeys)
    if (key.scanCode == scanCode) return key.deviceUsage;
  return UsageFromScanCode(scanCode);
}

uint32_t VirtualKeyFromScanCode(uint32_t scanCode) {
  const KeyRow* row = FindByScanCode(scanCode);
  return row ? row->virtualKey : 0;
}

std::u16string SdlKeyName(uint32_t scanCode);  // input_sdl.cpp

namespace {
std::atomic<KeyNameSource*> g_keyNames{nullptr};
}  // namespace

void SetKeyNameSource(KeyNameSource* source) { g_keyNames.store(source); }

std::u16string KeyNameFromScanCode(uint32_t scanCode) {
  KeyNameSource* source = g_keyNames.load();
  return source != nullptr ? source->Name(scanCode) : SdlKeyName(scanCode);
}

std::u16string ScriptedKeyNames::Name(uint32_t scanCode) {
  const auto it = names.find(scanCode);
  return it != names.end() ? it->second : std::u16string();
}

}  // namespace platform::input
