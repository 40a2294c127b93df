// The scripted pads of the executable's test runs: any text either parses
// into a script or fails with a message that names its line, and a parsed
// script is then played the way the game's frame loop plays it: every
// part's awaited entries are noted in turn, and at every line's own frame
// (and the frames around it) the pads' buttons and the due actions are
// asked for.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/kxpadscript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  kxPadScript script;
  std::string error;
  if (!script.Parse(text, "fuzz.pad", &error)) {
    if (error.rfind("fuzz.pad:", 0) != 0) __builtin_trap();  // a failure names the script and its line
    if (!script.Changes().empty() || !script.Anchors().empty()) __builtin_trap();  // and leaves it empty
    return 0;
  }
  (void)script.UsesPad(0);
  (void)script.UsesPad(1);
  (void)script.CountAction(kxPadScript::kActionCapture);
  (void)script.HasAction(kxPadScript::kActionQuit);
  // The frames the lines name, from the start of their parts.
  std::vector<int64_t> frames = {0};
  for (const kxPadScript::Change& change : script.Changes()) {
    if (frames.size() >= 256) break;
    frames.push_back(change.frame);
    if (change.every != 0) frames.push_back(change.frame + change.every + 1);
  }
  std::sort(frames.begin(), frames.end());
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
  // No run of the game reaches 2^61 frames.
  constexpr int64_t kLastFrame = int64_t{1} << 61;
  int64_t now = 0;
  const size_t parts = script.Anchors().size() + 1;
  for (size_t part = 0; part < parts && part < 64; ++part) {
    for (const int64_t at : frames) {
      for (const int64_t f : {at - 1, at, at + 1}) {
        if (f > kLastFrame || script.PartStart() > kLastFrame) continue;
        const int64_t frame = script.PartStart() + f;
        if (frame < now) continue;
        for (int32_t pad = -1; pad <= kxPadScript::kPads; ++pad) (void)script.ButtonsAt(pad, frame);
        int32_t capture = 0;
        (void)script.TakeActions(frame, &capture);
        script.NoteLoads(false, frame);
        now = frame;
      }
    }
    if (part >= script.Anchors().size()) break;
    // The entry the next part waits for, as often as it waits for it.
    const kxPadScript::Anchor& anchor = script.Anchors()[part];
    for (int32_t n = 0; n < anchor.count && n < 64 && script.Part() == static_cast<int32_t>(part); ++n) {
      switch (anchor.kind) {
        case kxPadScript::Anchor::kScene: script.NoteSceneEntered(anchor.scene, now); break;
        case kxPadScript::Anchor::kScreen: script.NoteScreenEntered(anchor.scene, now); break;
        case kxPadScript::Anchor::kCursor: script.NoteCursorOn(anchor.scene, now); break;
        case kxPadScript::Anchor::kCursor2: script.NoteCursorOn(anchor.scene, now, 1); break;
        case kxPadScript::Anchor::kRow: script.NoteRowShown(anchor.scene, now); break;
        case kxPadScript::Anchor::kIdle:
          for (int32_t idle = 0; idle < anchor.scene && idle < 4096; ++idle) script.NoteLoads(false, ++now);
          break;
      }
    }
  }
  return 0;
}
