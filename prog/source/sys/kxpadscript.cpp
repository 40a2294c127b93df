#include "sys/kxpadscript.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "input/input.h"

namespace pin = platform::input;

namespace {

struct PadScriptButtonName {
  const char* name;
  uint16_t bit;
};
constexpr PadScriptButtonName kPadScriptButtons[] = {
    {"up", pin::kControllerUp},
    {"right", pin::kControllerRight},
    {"down", pin::kControllerDown},
    {"left", pin::kControllerLeft},
    {"a", pin::kControllerA},
    {"b", pin::kControllerB},
    {"x", pin::kControllerX},
    {"y", pin::kControllerY},
    {"leftshoulder", pin::kControllerLeftShoulder},
    {"rightshoulder", pin::kControllerRightShoulder},
    {"back", pin::kControllerBack},
    {"start", pin::kControllerStart},
    {"leftthumb", pin::kControllerLeftThumb},
    {"rightthumb", pin::kControllerRightThumb},
};

bool PadScriptReadButtons(const std::string& token, uint16_t* bits, std::string* reason) {
  *bits = 0;
  if (token == "-") return true;
  size_t start = 0;
  for (;;) {
    const size_t plus = token.find('+', start);
    const std::string name = token.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    bool known = false;
    for (const PadScriptButtonName& b : kPadScriptButtons) {
      if (name == b.name) {
        *bits |= b.bit;
        known = true;
        break;
      }
    }
    if (!known) {
      *reason = name.empty() ? "empty button name in \"" + token + "\"" : "unknown button \"" + name + "\"";
      return false;
    }
    if (plus == std::string::npos) return true;
    start = plus + 1;
  }
}

bool PadScriptReadFrame(const std::string& token, int64_t* frame) {
  if (token.empty() || token.size() > 18) return false;
  int64_t value = 0;
  for (char c : token) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  *frame = value;
  return true;
}

// The loaded script and its back end: the device layer's scripted pads,
// refreshed from the script at every update.
class PadScriptBackend final : public pin::PadBackend {
 public:
  PadScriptBackend(const kxPadScript& script, int64_t (*frameSource)()) : script_(script), frameSource_(frameSource) {
    for (int32_t pad = 0; pad < kxPadScript::kPads; ++pad) {
      pads_.controllers[pad].connected = script_.UsesPad(pad);
      pads_.controllers[pad].id = 0x5051u << 16 | 0x0045u;
    }
    Refresh();
  }
  void Update() override {
    pads_.Update();
    Refresh();
  }
  bool GetControllerState(int user, pin::ControllerState* state) override {
    return pads_.GetControllerState(user, state);
  }
  bool SetControllerVibration(int user, uint16_t left, uint16_t right) override {
    return pads_.SetControllerVibration(user, left, right);
  }
  bool QueryControllerIds(std::vector<uint32_t>* ids) override { return pads_.QueryControllerIds(ids); }
  void EnumerateJoysticks(std::vector<pin::JoystickInfo>* joysticks) override { pads_.EnumerateJoysticks(joysticks); }
  std::unique_ptr<pin::Joystick> OpenJoystick(const pin::JoystickInfo& info) override {
    return pads_.OpenJoystick(info);
  }

 private:
  void Refresh() {
    const int64_t frame = (frameSource_ != nullptr ? frameSource_() : 0) + 1;
    for (int32_t pad = 0; pad < kxPadScript::kPads; ++pad)
      pads_.controllers[pad].state.buttons = script_.ButtonsAt(pad, frame);
  }

  const kxPadScript& script_;
  int64_t (*frameSource_)();
  pin::ScriptedPadBackend pads_;
};

std::unique_ptr<kxPadScript> g_padScript;
std::unique_ptr<PadScriptBackend> g_padScriptBackend;

}  // namespace

bool kxPadScript::Parse(const std::string& text, const std::string& name, std::string* error) {
  changes_.clear();
  std::vector<Change> changes;
  int64_t lastFrame[kPads] = {-1, -1};
  std::istringstream lines(text);
  std::string line;
  int32_t number = 0;
  auto fail = [&](const std::string& reason) {
    if (error != nullptr) *error = name + ":" + std::to_string(number) + ": " + reason;
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream fields(line);
    std::string frameText, padText, buttonsText, extra;
    if (!(fields >> frameText)) continue;
    if (!(fields >> padText >> buttonsText) || (fields >> extra))
      return fail("expected \"<frame> <pad> <buttons>\", got \"" + line + "\"");
    Change change;
    if (!PadScriptReadFrame(frameText, &change.frame)) return fail("bad frame \"" + frameText + "\"");
    if (padText != "0" && padText != "1") return fail("bad pad \"" + padText + "\" (0 or 1)");
    change.pad = padText[0] - '0';
    std::string reason;
    if (!PadScriptReadButtons(buttonsText, &change.buttons, &reason)) return fail(reason);
    if (change.frame < lastFrame[change.pad])
      return fail("frame " + std::to_string(change.frame) + " of pad " + padText + " comes after frame " +
                  std::to_string(lastFrame[change.pad]));
    lastFrame[change.pad] = change.frame;
    changes.push_back(change);
  }
  changes_ = std::move(changes);
  return true;
}

bool kxPadScript::Load(const std::string& path, std::string* error) {
  changes_.clear();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    const int code = errno;
    if (error != nullptr) *error = path + ": cannot be read: " + std::strerror(code != 0 ? code : ENOENT);
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    if (error != nullptr) *error = path + ": cannot be read";
    return false;
  }
  return Parse(text.str(), path, error);
}

uint16_t kxPadScript::ButtonsAt(int32_t pad, int64_t frame) const {
  uint16_t buttons = 0;
  for (const Change& change : changes_) {
    if (change.pad != pad) continue;
    if (change.frame > frame) break;
    buttons = change.buttons;
  }
  return buttons;
}

bool kxPadScript::UsesPad(int32_t pad) const {
  for (const Change& change : changes_)
    if (change.pad == pad) return true;
  return false;
}

bool kxLoadPadScriptFromEnvironment() {
  g_padScript.reset();
  const char* path = std::getenv("QEL_PAD_SCRIPT");
  if (path == nullptr || path[0] == '\0') return true;
  auto script = std::make_unique<kxPadScript>();
  std::string error;
  if (!script->Load(path, &error)) {
    std::fprintf(stderr, "QEL_PAD_SCRIPT: %s\n", error.c_str());
    std::fflush(stderr);
    return false;
  }
  g_padScript = std::move(script);
  return true;
}

bool kxHasPadScript() { return g_padScript != nullptr; }

void kxInstallPadScript(int64_t (*frameSource)()) {
  if (g_padScript == nullptr) return;
  g_padScriptBackend = std::make_unique<PadScriptBackend>(*g_padScript, frameSource);
  pin::SetPadBackend(g_padScriptBackend.get());
}

void kxRemovePadScript() {
  if (g_padScriptBackend == nullptr) return;
  pin::SetPadBackend(nullptr);
  g_padScriptBackend.reset();
}

void kxResetPadScript() {
  kxRemovePadScript();
  g_padScript.reset();
}
