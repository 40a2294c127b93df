#include "app/kxpadscript.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <utility>

#include "battleselect/kxbattleselectrostergrid.h"
#include "input/input.h"
#include "zokxsystem.h"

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
    // The analog triggers, pulled all the way.
    {"lefttrigger", kxPadScript::kLeftTrigger},
    {"righttrigger", kxPadScript::kRightTrigger},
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

// A count, a period or a scene id: decimal digits, at most nine.
bool PadScriptReadNumber(const std::string& token, int32_t* number) {
  if (token.size() > 9) return false;
  int64_t value = 0;
  if (!PadScriptReadFrame(token, &value)) return false;
  *number = static_cast<int32_t>(value);
  return true;
}

// The loaded script and its back end: the device layer's scripted pads,
// refreshed from the script at every update.
uint16_t (*g_padDriver)(int32_t pad, uint16_t scripted) = nullptr;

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
  // The scripted states' time: each frame of the script lasts the display
  // interval the game paces it by, so key repeat counts frames.
  bool GetStateTime(uint32_t* milliseconds) override {
    *milliseconds = static_cast<uint32_t>(periods_ * 1000 / 60);
    return true;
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
    if (frame > lastFrame_) {
      const zokxSystem* system = zokxSystem::Get();
      const uint32_t interval =
          system != nullptr && system->GetDisplayInterval() != 0 ? system->GetDisplayInterval() : 1;
      periods_ += static_cast<uint64_t>(frame - lastFrame_) * interval;
      lastFrame_ = frame;
    }
    for (int32_t pad = 0; pad < kxPadScript::kPads; ++pad) {
      const uint16_t word = script_.ButtonsAt(pad, frame);
      const uint16_t scripted = static_cast<uint16_t>(word & ~(kxPadScript::kLeftTrigger | kxPadScript::kRightTrigger));
      pin::ControllerState& state = pads_.controllers[pad].state;
      state.buttons = g_padDriver != nullptr ? g_padDriver(pad, scripted) : scripted;
      state.leftTrigger = (word & kxPadScript::kLeftTrigger) != 0 ? 255 : 0;
      state.rightTrigger = (word & kxPadScript::kRightTrigger) != 0 ? 255 : 0;
    }
  }

  const kxPadScript& script_;
  int64_t (*frameSource_)();
  pin::ScriptedPadBackend pads_;
  // The frame last refreshed and the 60-Hz periods the frames so far last.
  int64_t lastFrame_ = 0;
  uint64_t periods_ = 0;
};

std::unique_ptr<kxPadScript> g_padScript;
std::unique_ptr<PadScriptBackend> g_padScriptBackend;
int64_t (*g_padScriptFrameSource)() = nullptr;

int64_t PadScriptFrameNow() { return g_padScriptFrameSource != nullptr ? g_padScriptFrameSource() : 0; }

}  // namespace

bool kxPadScript::Parse(const std::string& text, const std::string& name, std::string* error) {
  *this = kxPadScript();
  kxPadScript parsed;
  int64_t lastFrame[kPads] = {-1, -1};
  int64_t lastLine = 0;  // the frame of the part's last line so far
  int32_t captureLines = 0;
  std::istringstream lines(text);
  std::string line;
  int32_t number = 0;
  auto fail = [&](const std::string& reason) {
    if (error != nullptr) *error = name + ":" + std::to_string(number) + ": " + reason;
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    // A NUL would cut every message that quotes the line: name its column.
    if (const size_t nul = line.find('\0'); nul != std::string::npos)
      return fail("a NUL byte at column " + std::to_string(nul + 1));
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    if (words.empty()) continue;
    if (words[0][0] == '@') {
      Anchor anchor;
      const char* what = nullptr;
      if (words[0] == "@scene") {
        anchor.kind = Anchor::kScene;
        what = "scene";
      } else if (words[0] == "@screen") {
        anchor.kind = Anchor::kScreen;
        what = "screen";
      } else if (words[0] == "@row") {
        anchor.kind = Anchor::kRow;
        what = "row";
      } else if (words[0] == "@cursor" || words[0] == "@cursor2") {
        anchor.kind = words[0] == "@cursor" ? Anchor::kCursor : Anchor::kCursor2;
        what = "character";
      } else if (words[0] == "@window") {
        if (words.size() > 2) return fail("expected \"@window [<n>]\", got \"" + line + "\"");
        anchor.kind = Anchor::kWindow;
        if (words.size() == 2 && (!PadScriptReadNumber(words[1], &anchor.count) || anchor.count < 1))
          return fail("bad window count \"" + words[1] + "\" (1 or more)");
        parsed.anchors_.push_back(anchor);
        lastFrame[0] = lastFrame[1] = -1;
        lastLine = 0;
        continue;
      } else if (words[0] == "@idle") {
        if (words.size() != 2) return fail("expected \"@idle <frames>\", got \"" + line + "\"");
        anchor.kind = Anchor::kIdle;
        if (!PadScriptReadNumber(words[1], &anchor.scene) || anchor.scene < 1)
          return fail("bad frame count \"" + words[1] + "\" (1 or more)");
        anchor.after = lastLine;
        parsed.anchors_.push_back(anchor);
        lastFrame[0] = lastFrame[1] = -1;
        lastLine = 0;
        continue;
      } else {
        return fail("unknown directive \"" + words[0] + "\"");
      }
      if (words.size() < 2 || words.size() > 3)
        return fail("expected \"" + words[0] + " <id> [<n>]\", got \"" + line + "\"");
      if (!PadScriptReadNumber(words[1], &anchor.scene))
        return fail(std::string("bad ") + what + " \"" + words[1] + "\"");
      if (words.size() == 3 && (!PadScriptReadNumber(words[2], &anchor.count) || anchor.count < 1))
        return fail("bad entry count \"" + words[2] + "\" (1 or more)");
      parsed.anchors_.push_back(anchor);
      lastFrame[0] = lastFrame[1] = -1;
      lastLine = 0;
      continue;
    }
    const int32_t part = static_cast<int32_t>(parsed.anchors_.size());
    static const std::pair<const char*, Action> kTimedWords[] = {
        {"capture", kActionCapture}, {"quit", kActionQuit}, {"nodraw", kActionNoDraw}, {"draw", kActionDraw}};
    const auto timedWord = std::find_if(std::begin(kTimedWords), std::end(kTimedWords),
                                        [&](const auto& w) { return words.size() == 2 && words[1] == w.first; });
    if (timedWord != std::end(kTimedWords)) {
      Timed timed;
      if (!PadScriptReadFrame(words[0], &timed.frame)) return fail("bad frame \"" + words[0] + "\"");
      timed.action = timedWord->second;
      timed.part = part;
      if (timed.action == kActionCapture) timed.number = ++captureLines;
      lastLine = std::max(lastLine, timed.frame);
      parsed.timed_.push_back(timed);
      continue;
    }
    const bool repeats = words.size() == 5 && words[3] == "every";
    if (words.size() != 3 && !repeats) return fail("expected \"<frame> <pad> <buttons>\", got \"" + line + "\"");
    Change change;
    change.part = part;
    if (!PadScriptReadFrame(words[0], &change.frame)) return fail("bad frame \"" + words[0] + "\"");
    if (words[1] != "0" && words[1] != "1") return fail("bad pad \"" + words[1] + "\" (0 or 1)");
    change.pad = words[1][0] - '0';
    std::string reason;
    if (words[2] == "walk" || words[2] == "seek" || words[2] == "random") {
      if (!repeats) return fail("\"" + words[2] + "\" goes with \"every <n>\"");
      (words[2] == "walk" ? change.walk : words[2] == "seek" ? change.seek : change.random) = true;
    } else if (!PadScriptReadButtons(words[2], &change.buttons, &reason)) {
      return fail(reason);
    }
    if (repeats && (!PadScriptReadNumber(words[4], &change.every) || change.every < 2))
      return fail("bad period \"" + words[4] + "\" (2 or more)");
    if (change.frame < lastFrame[change.pad])
      return fail("frame " + std::to_string(change.frame) + " of pad " + words[1] + " comes after frame " +
                  std::to_string(lastFrame[change.pad]));
    lastFrame[change.pad] = change.frame;
    lastLine = std::max(lastLine, change.frame);
    parsed.changes_.push_back(change);
  }
  parsed.timedDone_.assign(parsed.timed_.size(), false);
  *this = std::move(parsed);
  return true;
}

bool kxPadScript::Load(const std::string& path, std::string* error) {
  *this = kxPadScript();
  // A directory opens as a stream that reads nothing: refuse it by name.
  std::error_code kind;
  if (std::filesystem::is_directory(path, kind)) {
    if (error != nullptr) *error = path + ": cannot be read: is a directory";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    const int code = errno;
    if (error != nullptr) *error = path + ": cannot be read: " + std::strerror(code != 0 ? code : ENOENT);
    return false;
  }
  std::ostringstream text;
  // An empty file leaves the copy's failbit set; only a read error is bad.
  if (file.peek() != std::char_traits<char>::eof()) text << file.rdbuf();
  if (file.bad() || !text) {
    if (error != nullptr) *error = path + ": cannot be read";
    return false;
  }
  return Parse(text.str(), path, error);
}

uint16_t kxPadScript::ButtonsAt(int32_t pad, int64_t frame) const {
  const int64_t at = frame - partStart_;
  const Change* holding = nullptr;
  for (const Change& change : changes_) {
    if (change.part != part_ || change.pad != pad) continue;
    if (change.frame > at) break;
    holding = &change;
  }
  if (holding == nullptr) return 0;
  if (holding->every == 0) return holding->buttons;
  const int64_t hold = std::min<int64_t>(kRepeatHold, holding->every / 2);
  if (holding->random) {
    const int64_t period = (at - holding->frame) / holding->every;
    const uint16_t drawn = RandomButtons(randomSeed_, pad, period);
    constexpr uint16_t kFaceButtons = pin::kControllerA | pin::kControllerB | pin::kControllerX | pin::kControllerY;
    const bool pressing = (at - holding->frame) % holding->every < hold;
    return static_cast<uint16_t>(pressing ? drawn : drawn & ~kFaceButtons);
  }
  if ((at - holding->frame) % holding->every >= hold) return 0;
  const int64_t step = (at - holding->frame) / holding->every;
  if (holding->seek) {
    if (seekPart_ != part_ || seekStep_ != step) {
      seekPart_ = part_;
      seekStep_ = step;
      const Anchor* ends =
          part_ < static_cast<int32_t>(anchors_.size()) ? &anchors_[static_cast<size_t>(part_)] : nullptr;
      // The cursor the part waits for: side 1's for "@cursor2", else side 0's.
      const bool second = ends != nullptr && ends->kind == Anchor::kCursor2;
      const int32_t from = second ? cursorChara2_ : cursorChara_;
      const bool seeking = ends != nullptr && (ends->kind == Anchor::kCursor || second);
      if (from < 0)
        seekButtons_ = WalkDirection(step);
      else
        seekButtons_ = seeking ? SeekDirection(from, ends->scene) : 0;
    }
    return seekButtons_;
  }
  return holding->walk ? WalkDirection(step) : holding->buttons;
}

uint16_t kxPadScript::SeekDirection(int32_t fromChara, int32_t toChara) {
  const int32_t stage = kxRosterStage();
  int32_t from = -1, to = -1;
  for (int32_t i = 0; i < kxRosterEntryCount(stage); ++i) {
    const int32_t chara = kxRosterGridChara(stage, i);
    if (chara == fromChara && from < 0) from = i;
    if (chara == toChara && to < 0) to = i;
  }
  if (from < 0 || to < 0 || from == to) return 0;
  // Row and column of a grid index.
  auto place = [stage](int32_t index, int32_t* column) {
    int32_t row = 0;
    while (row < kxRosterRowCount - 1 && index >= kxRosterRowLength(stage, row))
      index -= kxRosterRowLength(stage, row++);
    *column = index;
    return row;
  };
  int32_t fromColumn = 0, toColumn = 0;
  const int32_t fromRow = place(from, &fromColumn), toRow = place(to, &toColumn);
  // Rows wrap over the three: one step down or up.
  if (fromRow != toRow)
    return (toRow - fromRow + kxRosterRowCount) % kxRosterRowCount == 1 ? pin::kControllerDown : pin::kControllerUp;
  const int32_t length = kxRosterRowLength(stage, toRow);
  const int32_t ahead = (toColumn - fromColumn + length) % length;
  return ahead <= length - ahead ? pin::kControllerRight : pin::kControllerLeft;
}

namespace {

// The eight directions in a fixed order, then none.
constexpr uint16_t kScriptDirections[9] = {pin::kControllerUp,
                                           pin::kControllerDown,
                                           pin::kControllerLeft,
                                           pin::kControllerRight,
                                           static_cast<uint16_t>(pin::kControllerUp | pin::kControllerLeft),
                                           static_cast<uint16_t>(pin::kControllerUp | pin::kControllerRight),
                                           static_cast<uint16_t>(pin::kControllerDown | pin::kControllerLeft),
                                           static_cast<uint16_t>(pin::kControllerDown | pin::kControllerRight),
                                           0};

// A 64-bit hash finaliser's mix.
uint64_t MixBits(uint64_t x) {
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

uint16_t kxPadScript::RandomButtons(uint32_t seed, int32_t pad, int64_t step) {
  // The step, the pad and the seed mixed as a 64-bit hash finaliser does.
  const uint64_t x = MixBits(static_cast<uint64_t>(step) * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(seed) << 1) ^
                             static_cast<uint64_t>(pad + 1) * 0xD6E8FEB86659FD93ull);
  // One of the eight directions, or none one time in nine.
  uint16_t buttons = kScriptDirections[x % 9];
  static constexpr uint16_t kFace[4] = {pin::kControllerA, pin::kControllerB, pin::kControllerX, pin::kControllerY};
  for (int32_t i = 0; i < 4; ++i)
    if (((x >> (8 + i)) & 1u) != 0) buttons = static_cast<uint16_t>(buttons | kFace[i]);
  return buttons;
}

uint16_t kxPadScript::WalkDirection(int64_t step) {
  // A fixed sequence (the step's bits mixed as a 64-bit hash finaliser
  // does): the same script walks the same way in every run.
  return kScriptDirections[MixBits(static_cast<uint64_t>(step) + 0x9E3779B97F4A7C15ull) % 8];
}

void kxPadScript::NoteSceneEntered(int32_t id, int64_t frame) { NoteEntered(Anchor::kScene, id, frame); }

void kxPadScript::NoteScreenEntered(int32_t code, int64_t frame) { NoteEntered(Anchor::kScreen, code, frame); }

void kxPadScript::NoteRowShown(int32_t position, int64_t frame) { NoteEntered(Anchor::kRow, position, frame); }

void kxPadScript::NoteWindowOpened(int64_t frame) { NoteEntered(Anchor::kWindow, 0, frame); }

void kxPadScript::NoteCursorOn(int32_t charaId, int64_t frame, int32_t side) {
  (side == 0 ? cursorChara_ : cursorChara2_) = charaId;
  NoteEntered(side == 0 ? Anchor::kCursor : Anchor::kCursor2, charaId, frame);
}

void kxPadScript::NoteLoads(bool loading, int64_t frame) {
  if (part_ >= static_cast<int32_t>(anchors_.size())) return;
  const Anchor& next = anchors_[static_cast<size_t>(part_)];
  if (next.kind != Anchor::kIdle) return;
  // Until the running part's last line nothing counts: a press of it may
  // yet ask for files.
  if (frame < partStart_ + next.after) return;
  entriesSeen_ = loading ? 0 : entriesSeen_ + 1;
  if (entriesSeen_ < next.scene) return;
  ++part_;
  partStart_ = frame;
  entriesSeen_ = 0;
}

void kxPadScript::NoteEntered(Anchor::Kind kind, int32_t id, int64_t frame) {
  if (part_ >= static_cast<int32_t>(anchors_.size())) return;
  const Anchor& next = anchors_[static_cast<size_t>(part_)];
  if (next.kind != kind || next.scene != id || ++entriesSeen_ < next.count) return;
  ++part_;
  partStart_ = frame;
  entriesSeen_ = 0;
}

std::string kxPadScript::TakeWaitReport() {
  if (waitReported_ || part_ >= static_cast<int32_t>(anchors_.size())) return std::string();
  waitReported_ = true;
  const Anchor& next = anchors_[static_cast<size_t>(part_)];
  static const char* const kNames[] = {"@scene", "@screen", "@cursor", "@idle", "@cursor2", "@row", "@window"};
  std::string anchor = kNames[next.kind];
  if (next.kind != Anchor::kWindow) anchor += " " + std::to_string(next.scene);
  if (next.kind != Anchor::kIdle && next.count != 1) anchor += " " + std::to_string(next.count);
  return "pad: part " + std::to_string(part_) + " waits for " + anchor + " since frame " + std::to_string(partStart_);
}

uint32_t kxPadScript::TakeActions(int64_t frame, int32_t* capture) {
  uint32_t due = 0;
  for (size_t i = 0; i < timed_.size(); ++i) {
    const Timed& timed = timed_[i];
    if (timedDone_[i] || timed.part != part_ || partStart_ + timed.frame > frame) continue;
    timedDone_[i] = true;
    due |= timed.action;
    if (timed.action == kActionCapture && capture != nullptr) *capture = timed.number;
  }
  return due;
}

bool kxPadScript::UsesPad(int32_t pad) const {
  for (const Change& change : changes_)
    if (change.pad == pad) return true;
  return false;
}

bool kxPadScript::HasAction(Action action) const {
  for (const Timed& timed : timed_)
    if (timed.action == action) return true;
  return false;
}

int32_t kxPadScript::CountAction(Action action) const {
  int32_t count = 0;
  for (const Timed& timed : timed_)
    if (timed.action == action) ++count;
  return count;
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
  // The "random" lines draw from the run's seed.
  if (const char* seed = std::getenv("QEL_SEED"); seed != nullptr && seed[0] != '\0')
    script->SetRandomSeed(static_cast<uint32_t>(std::strtoul(seed, nullptr, 10)));
  g_padScript = std::move(script);
  return true;
}

bool kxHasPadScript() { return g_padScript != nullptr; }

void kxInstallPadScript(int64_t (*frameSource)()) {
  if (g_padScript == nullptr) return;
  g_padScriptFrameSource = frameSource;
  g_padScriptBackend = std::make_unique<PadScriptBackend>(*g_padScript, frameSource);
  pin::SetPadBackend(g_padScriptBackend.get());
}

void kxRemovePadScript() {
  g_padScriptFrameSource = nullptr;
  if (g_padScriptBackend == nullptr) return;
  pin::SetPadBackend(nullptr);
  g_padScriptBackend.reset();
}

void kxPadScriptSceneEntered(int32_t id) {
  if (g_padScript != nullptr) g_padScript->NoteSceneEntered(id, PadScriptFrameNow());
}

void kxPadScriptScreenEntered(int32_t code) {
  if (g_padScript != nullptr) g_padScript->NoteScreenEntered(code, PadScriptFrameNow());
}

void kxPadScriptRowShown(int32_t position) {
  if (g_padScript != nullptr) g_padScript->NoteRowShown(position, PadScriptFrameNow());
}

void kxPadScriptCursorOn(int32_t charaId, int32_t side) {
  if (g_padScript != nullptr) g_padScript->NoteCursorOn(charaId, PadScriptFrameNow(), side);
}

void kxPadScriptWindowOpened() {
  if (g_padScript != nullptr) g_padScript->NoteWindowOpened(PadScriptFrameNow());
}

void kxPadScriptLoads(bool loading) {
  if (g_padScript != nullptr) g_padScript->NoteLoads(loading, PadScriptFrameNow());
}

void kxPadScriptReportWait() {
  if (g_padScript == nullptr) return;
  const std::string line = g_padScript->TakeWaitReport();
  if (!line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
}

uint32_t kxPadScriptTakeActions(int32_t* capture) {
  return g_padScript != nullptr ? g_padScript->TakeActions(PadScriptFrameNow(), capture) : 0;
}

bool kxPadScriptHasCapture() { return g_padScript != nullptr && g_padScript->HasAction(kxPadScript::kActionCapture); }

int32_t kxPadScriptPart() { return g_padScript != nullptr ? g_padScript->Part() : -1; }

int64_t kxPadScriptPartStart() { return g_padScript != nullptr ? g_padScript->PartStart() : 0; }

int32_t kxPadScriptCaptureCount() {
  return g_padScript != nullptr ? g_padScript->CountAction(kxPadScript::kActionCapture) : 0;
}

void kxSetPadDriver(uint16_t (*driver)(int32_t pad, uint16_t scripted)) { g_padDriver = driver; }

void kxResetPadScript() {
  kxRemovePadScript();
  g_padScript.reset();
}
