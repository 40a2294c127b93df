#include "sys/kxconfigini.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "os/inifile.h"
#include "zokxhash.h"

namespace {

constexpr const char* kScreenSection = "screenSetting";
constexpr const char* kKeySection = "controlSettingKB";
constexpr const char* kInputSection = "input";
// The options' largest window size.
constexpr int32_t kLargestWindowWidth = 3840;
constexpr int32_t kLargestWindowHeight = 2160;

kxScreenSetting g_screenSetting = {0, 0, 2, 1, 0, 16, 9, 0, 1, 2, 2, 1, 1, 1, 60};
int32_t g_bindings[kKeyBindingProfiles][kKeyBindingSets][kKeyBindingButtons];

bool g_desktopCached = false;
int32_t g_desktopWidth = 0;
int32_t g_desktopHeight = 0;
DesktopSizeSource g_desktopSource = nullptr;
KeyBindingResetHook g_resetHook = nullptr;
kxButtonLayout g_buttonLayout = kxButtonLayout::kByRegion;

const char* const kButtonNames[kKeyBindingButtons] = {
    "BUTTON_SELECT",  "BUTTON_START",    "BUTTON_L_UP",   "BUTTON_L_DOWN",  "BUTTON_L_LEFT",  "BUTTON_L_RIGHT",
    "BUTTON_R_UP",    "BUTTON_R_DOWN",   "BUTTON_R_LEFT", "BUTTON_R_RIGHT", "BUTTON_L1",      "BUTTON_L2",
    "BUTTON_L3",      "BUTTON_R1",       "BUTTON_R2",     "BUTTON_R3",      "BUTTON_LS_UP",   "BUTTON_LS_DOWN",
    "BUTTON_LS_LEFT", "BUTTON_LS_RIGHT", "BUTTON_RS_UP",  "BUTTON_RS_DOWN", "BUTTON_RS_LEFT", "BUTTON_RS_RIGHT",
};

// Rows 1-96 carry codes 4-99 in order; the last fourteen carry their own.
const kxKeyName kKeyNames[kKeyNameCount] = {
    {"KB_A", 4},
    {"KB_B", 5},
    {"KB_C", 6},
    {"KB_D", 7},
    {"KB_E", 8},
    {"KB_F", 9},
    {"KB_G", 10},
    {"KB_H", 11},
    {"KB_I", 12},
    {"KB_J", 13},
    {"KB_K", 14},
    {"KB_L", 15},
    {"KB_M", 16},
    {"KB_N", 17},
    {"KB_O", 18},
    {"KB_P", 19},
    {"KB_Q", 20},
    {"KB_R", 21},
    {"KB_S", 22},
    {"KB_T", 23},
    {"KB_U", 24},
    {"KB_V", 25},
    {"KB_W", 26},
    {"KB_X", 27},
    {"KB_Y", 28},
    {"KB_Z", 29},
    {"KB_1", 30},
    {"KB_2", 31},
    {"KB_3", 32},
    {"KB_4", 33},
    {"KB_5", 34},
    {"KB_6", 35},
    {"KB_7", 36},
    {"KB_8", 37},
    {"KB_9", 38},
    {"KB_0", 39},
    {"KB_ENTER", 40},
    {"KB_ESC", 41},
    {"KB_BS", 42},
    {"KB_TAB", 43},
    {"KB_SPACE", 44},
    {"KB_MINUS", 45},
    {"KB_EQUAL", 46},
    {"KB_LBRACKET", 47},
    {"KB_RBRACKET", 48},
    {"KB_BACKSLASH", 49},
    {"KB_RBRACKET_JP", 50},
    {"KB_SEMICOLON", 51},
    {"KB_QUOTATION", 52},
    {"KB_HANZEN", 53},
    {"KB_COMMA", 54},
    {"KB_PERIOD", 55},
    {"KB_SLASH", 56},
    {"KB_CAPS", 57},
    {"KB_F1", 58},
    {"KB_F2", 59},
    {"KB_F3", 60},
    {"KB_F4", 61},
    {"KB_F5", 62},
    {"KB_F6", 63},
    {"KB_F7", 64},
    {"KB_F8", 65},
    {"KB_F9", 66},
    {"KB_F10", 67},
    {"KB_F11", 68},
    {"KB_F12", 69},
    {"KB_PRINT", 70},
    {"KB_SCROLL", 71},
    {"KB_PAUSE", 72},
    {"KB_INSERT", 73},
    {"KB_HOME", 74},
    {"KB_PAGEUP", 75},
    {"KB_DELETE", 76},
    {"KB_END", 77},
    {"KB_PAGEDOWN", 78},
    {"KB_RIGHT", 79},
    {"KB_LEFT", 80},
    {"KB_DOWN", 81},
    {"KB_UP", 82},
    {"KP_NUMLOCK", 83},
    {"KP_SLASH", 84},
    {"KP_ASTERISK", 85},
    {"KP_MINUS", 86},
    {"KP_PLUS", 87},
    {"KP_ENTER", 88},
    {"KP_1", 89},
    {"KP_2", 90},
    {"KP_3", 91},
    {"KP_4", 92},
    {"KP_5", 93},
    {"KP_6", 94},
    {"KP_7", 95},
    {"KP_8", 96},
    {"KP_9", 97},
    {"KP_0", 98},
    {"KP_PERIOD", 99},
    {"KB_APPLICATION", 101},
    {"KB_UNDERSCORE", 135},
    {"KB_KANA", 136},
    {"KB_YEN", 137},
    {"KB_HENKAN", 138},
    {"KB_MUHENKAN", 139},
    {"KB_LALT", 226},
    {"KB_RALT", 230},
    {"KB_LCTRL", 224},
    {"KB_RCTRL", 228},
    {"KB_LSHIFT", 225},
    {"KB_RSHIFT", 229},
    {"KB_LGUI", 227},
    {"KB_RGUI", 231},
};

// The section of one binding set: "controlSettingKB" for profile 0 set 0,
// otherwise the name followed by the profile and set digits.
void SectionName(int profile, int set, char* out, size_t size) {
  if (profile == 0 && set == 0)
    std::snprintf(out, size, "%s", kKeySection);
  else
    std::snprintf(out, size, "%s%d%d", kKeySection, profile, set);
}

bool ValidSet(int profile, int set) {
  return profile >= 0 && profile < kKeyBindingProfiles && set >= 0 && set < kKeyBindingSets;
}

void CacheDesktopSize() {
  if (g_desktopCached) return;
  g_desktopWidth = g_desktopHeight = 0;
  if (g_desktopSource) g_desktopSource(&g_desktopWidth, &g_desktopHeight);
  g_desktopCached = true;
}

// Cuts a UTF-8 text of `length` bytes back to a character boundary no later
// than `limit` bytes, so no multi-byte sequence is split.
size_t Utf8Cut(const char* text, size_t length, size_t limit) {
  if (length <= limit) return length;
  size_t n = limit;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xc0) == 0x80) --n;
  return n;
}

}  // namespace

kxScreenSetting& GetScreenSetting() { return g_screenSetting; }

int32_t* GetKeyboardBindings(int profile, int set) {
  if (!ValidSet(profile, set)) return nullptr;
  return g_bindings[profile][set];
}

const kxKeyName* GetKeyNameTable() { return kKeyNames; }

const char* GetKeyBindingButtonName(int button) {
  return button >= 0 && button < kKeyBindingButtons ? kButtonNames[button] : nullptr;
}

namespace {
char g_configIniPath[4096];
std::atomic<bool> g_configIniPathBuilt{false};
std::mutex g_configIniPathLock;
}  // namespace

const char* GetConfigIniPath() {
  // The directory comes from the process; a directory too long for the
  // buffer falls back to the relative name, which names the same file.
  if (g_configIniPathBuilt.load()) return g_configIniPath;
  std::lock_guard<std::mutex> guard(g_configIniPathLock);
  if (!g_configIniPathBuilt.load()) {
    static const char kName[] = "/config.ini";
    char dir[sizeof(g_configIniPath)];
    size_t length = 0;
    if (getcwd(dir, sizeof(dir)) != nullptr) {
      length = std::strlen(dir);
      if (length == 1 && dir[0] == '/') length = 0;
    }
    if (length > 0 && length + sizeof(kName) <= sizeof(g_configIniPath)) {
      std::memcpy(g_configIniPath, dir, length);
      std::memcpy(g_configIniPath + length, kName, sizeof(kName));
    } else {
      std::memcpy(g_configIniPath, kName + 1, sizeof(kName) - 1);
    }
    g_configIniPathBuilt.store(true);
  }
  return g_configIniPath;
}

void ResetConfigIniPath() {
  std::lock_guard<std::mutex> guard(g_configIniPathLock);
  g_configIniPathBuilt.store(false);
}

kxButtonLayout GetButtonLayoutSetting() { return g_buttonLayout; }

void LoadConfigIni(const char* path) {
  // An empty file holds no setting at all: the keys' reset below writes it
  // anew with the default keys, which is said here. (A missing file is the
  // first start's, which writes it as the README says.)
  struct stat info {};
  if (stat(path, &info) == 0 && info.st_size == 0)
    std::fprintf(stderr, "config.ini: the file is empty; it is written anew with the default keys\n");
  const char* why = nullptr;
  if (const uint32_t line = os::FindDamagedProfileLine(path, &why))
    std::fprintf(stderr, "config.ini: line %u %s; the settings it should hold keep their defaults\n",
                 static_cast<unsigned>(line), why);
  ReadScreenSetting(path);
  ReadKeyboardBindings(path);
  ReadButtonLayout(path);
}

void ReadButtonLayout(const char* path) {
  char value[32];
  os::GetPrivateProfileString(kInputSection, "layout", "", value, sizeof value, path);
  if (std::strcmp(value, "west") == 0) {
    g_buttonLayout = kxButtonLayout::kWest;
  } else if (std::strcmp(value, "japan") == 0) {
    g_buttonLayout = kxButtonLayout::kJapan;
  } else {
    if (value[0] != '\0')
      std::fprintf(stderr, "config.ini: [input] layout=%s is neither \"west\" nor \"japan\"; the region decides\n",
                   value);
    g_buttonLayout = kxButtonLayout::kByRegion;
  }
}

void ReadScreenSetting(const char* path) {
  kxScreenSetting s = g_screenSetting;
  s.width = os::GetPrivateProfileInt(kScreenSection, "width", 0, path);
  s.height = os::GetPrivateProfileInt(kScreenSection, "height", 0, path);
  CacheDesktopSize();
  // The largest size a player can choose: the desktop's, or the largest
  // window size the options offer on a smaller desktop. A size beyond it (or
  // below 1) is no size a display shows; the desktop's is taken instead.
  const int32_t widest = std::max(g_desktopWidth, kLargestWindowWidth);
  const int32_t highest = std::max(g_desktopHeight, kLargestWindowHeight);
  if (s.width != 0 && s.height != 0 && (s.width < 0 || s.height < 0 || s.width > widest || s.height > highest)) {
    std::fprintf(stderr,
                 "config.ini: [screenSetting] width=%d height=%d is beyond what the display shows (%d x %d); the "
                 "desktop's size is used\n",
                 static_cast<int>(s.width), static_cast<int>(s.height), static_cast<int>(widest),
                 static_cast<int>(highest));
    s.width = 0;
  }
  if (s.width == 0 || s.height == 0) {
    s.width = g_desktopWidth;
    s.height = g_desktopHeight;
  }
  s.windowed = os::GetPrivateProfileInt(kScreenSection, "windowed", 2, path);
  s.msaa = os::GetPrivateProfileInt(kScreenSection, "msaa", 1, path);
  s.vsync = os::GetPrivateProfileInt(kScreenSection, "vsync", 0, path);
  s.shadowQuality = os::GetPrivateProfileInt(kScreenSection, "shadowQuality", 2, path);
  s.textureQuality = os::GetPrivateProfileInt(kScreenSection, "textureQuality", 2, path);
  s.motionBlur = os::GetPrivateProfileInt(kScreenSection, "motionBlur", 1, path);
  s.reserved0 = 0;
  s.aspectWidth = 16;
  s.aspectHeight = 9;
  s.flag1 = 1;
  s.flag2 = 1;
  s.keepAspect = 1;
  s.frameRate = 60;
  g_screenSetting = s;
}

void ReadKeyboardBindings(const char* path) {
  bool found = false;
  for (int profile = 0; profile < kKeyBindingProfiles; ++profile) {
    for (int set = 0; set < kKeyBindingSets; ++set) {
      char section[32];
      SectionName(profile, set, section, sizeof(section));
      int32_t codes[kKeyBindingButtons] = {};
      for (int button = 0; button < kKeyBindingButtons; ++button) {
        // Read up to 256 characters; the UTF-8 text handed to the hash is at
        // most 256 bytes, cut on a character boundary and terminated.
        char value[1024];
        size_t length = os::GetPrivateProfileString(section, kButtonNames[button], "", value, sizeof(value), path);
        value[Utf8Cut(value, length, 256)] = '\0';
        uint32_t hash = NameCrc32String(value);
        if (hash == 0) continue;
        for (const kxKeyName& row : kKeyNames) {
          if (NameCrc32String(row.name) == hash) {
            codes[button] = row.code;
            found = true;
            break;
          }
        }
      }
      std::memcpy(g_bindings[profile][set], codes, sizeof(codes));
    }
  }
  if (!found && g_resetHook) g_resetHook(true);
}

void WriteKeyboardBindings(const char* path, int profile, int set) {
  if (!ValidSet(profile, set)) return;
  char section[32];
  SectionName(profile, set, section, sizeof(section));
  for (int button = 0; button < kKeyBindingButtons; ++button) {
    int32_t code = g_bindings[profile][set][button];
    const char* name = nullptr;
    if (code != 0) {
      for (const kxKeyName& row : kKeyNames) {
        if (row.code == code) {
          name = row.name;
          break;
        }
      }
    }
    os::WritePrivateProfileString(section, kButtonNames[button], name, path);
  }
}

int WriteConfigString(const char* section, const char* key, const char* value, const char* path) {
  return os::WritePrivateProfileString(section, key, value, path) ? 1 : 0;
}

int32_t GetDesktopWidth() { return g_desktopWidth; }
int32_t GetDesktopHeight() { return g_desktopHeight; }

void SetDesktopSizeSource(DesktopSizeSource source) { g_desktopSource = source; }
DesktopSizeSource GetDesktopSizeSource() { return g_desktopSource; }

void ResetDesktopSizeCache() {
  g_desktopCached = false;
  g_desktopWidth = g_desktopHeight = 0;
}

void SetKeyBindingResetHook(KeyBindingResetHook hook) { g_resetHook = hook; }
KeyBindingResetHook GetKeyBindingResetHook() { return g_resetHook; }
