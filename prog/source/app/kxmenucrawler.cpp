#include "app/kxmenucrawler.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include "input/input.h"

namespace pin = platform::input;

namespace {

// A screen has come to rest once its frame stays the same this long.
constexpr int32_t kSettleFrames = 25;
// A screen with no key bar that stays the same this long waits for a
// press nothing asks for.
constexpr int32_t kStallFrames = 300;
// A screen that never rests is taken as it stands after this long (a
// clock, a moving picture).
constexpr int32_t kSettleLimit = 900;
// How long each press is held, and the frames after it before watching.
constexpr int32_t kPressFrames = 3, kReleaseFrames = 2;
// The entries of a screen tried, and how deep the crawl goes. A screen
// with more entries than this is a grid of like ones (the character
// select's faces, the gallery's cards): the first ones stand for the rest.
constexpr int32_t kMaxEntries = 12;
constexpr int32_t kMaxDepth = 14;
// Backs tried to find the screen a crawl came from before it is lost.
constexpr int32_t kBackTries = 6;
// The pages of one tutorial or message read at most.
constexpr int32_t kMaxPages = 16;
// The key bar's texts stand below this line of the layout.
constexpr float kKeyBarTop = 600.0f;
// The buttons pressed on every screen whose bar does not offer them: the
// top face button, the left face button (the fourth) and the shoulders
// (page keys), and how the report names them.
constexpr int32_t kProbed[] = {2, 3, 4, 5};
constexpr const char* kProbeNames[] = {"top face button", "fourth button", "right shoulder", "left shoulder"};
// The frames a guide's spoken line may last.
constexpr int32_t kGuideLine = 300;
// The character select, whose faces stand again to pick the opponent.
constexpr int32_t kCharaSelectScene = 21;
// How often one screen may stand on the way to another: twice, as the
// character select's faces do for the fighter and then for its opponent.
constexpr int32_t kRepeats = 2;
// A battle's round main scene, the frames waited for it and the frames of
// the round before its pause is opened.
constexpr int32_t kRoundScene = 19, kRoundWait = 6000, kPauseAfter = 120;
// The battle's loading screen.
constexpr int32_t kLoadingScene = 13;

constexpr uint16_t kDecide = pin::kControllerB, kCancel = pin::kControllerA;

// The pad buttons of a key bar's button kind (the face buttons resolved
// for the layout the case sets, which decides with the right face button);
// 0 for a kind no pad button gives (the analog triggers).
uint16_t PadBitsOfKind(int32_t kind) {
  switch (kind) {
    case 0: return pin::kControllerB;
    case 1: return pin::kControllerA;
    case 2: return pin::kControllerY;
    case 3: return pin::kControllerX;
    case 4: return pin::kControllerRightShoulder;
    case 5: return pin::kControllerLeftShoulder;
    case 8: return pin::kControllerRightThumb;
    case 9: return pin::kControllerLeftThumb;
    case 10: return pin::kControllerLeft;
    case 11: return pin::kControllerUp;
    case 12: return pin::kControllerRight;
    case 13: return pin::kControllerDown;
    case 18: return pin::kControllerStart;
    case 19: return pin::kControllerBack;
    case 29: return kDecide;
    case 30: return kCancel;
    default: return 0;
  }
}

// What the crawl does not enter, each with its reason: what leaves the
// machine or ends the game.
struct Skip {
  const char* entry;
  const char* reason;
};
constexpr Skip kSkips[] = {
    {"Online", "online play looks for other machines"},
    // The mode select's entries are pictures: its online entry is known by
    // the line that describes it.
    {"Fight players online.", "online play looks for other machines"},
    {"Online Battle", "online play looks for other machines"},
    {"Player Match", "searches the network for sessions"},
    {"Ranked Match", "searches the network for sessions"},
    {"Quit Game", "ends the game"},
    {"Exit Game", "ends the game"},
    {"Quit", "ends the game"},
    // The ways out of a battle's pause: the crawl reads the pause of the
    // first battle it meets and ends its run there.
    {"Restart", "starts the battle again"},
    {"Character Select", "leaves the battle"},
    {"Quit the Arcade", "leaves the battle"},
    {"Back to the Board", "leaves the battle"},
    {"Back to game", "closes the pause and plays on"},
    {"Quit the arcade.", "leaves the battle"},
    {"Return to the arcade's character select.", "leaves the battle"},
    {"Return to the character select.", "leaves the battle"},
};

// Keys whose work no drawn text shows, each with what it does instead:
// that the frame's texts stay is no fault of theirs.
constexpr Skip kUnseenKeys[] = {
    {"Random", "moves the cursor to a face picked at random; the faces are pictures"},
    {"Title music", "plays the title's music"},
    {"Gimmicks", "turns the stage's gimmicks on or off; the switch is a picture on the stage's panel"},
};

// Keys whose screen stands under no title a drawn text reports, each with
// a text it shows instead or the lettering picture (its node) that is its
// title (and why): the screen is judged by that.
struct Untitled {
  const char* key;
  const char* shows;    // a text of the screen, or null
  const char* picture;  // the node of its title's lettering, or null
  const char* reason;
};
constexpr Untitled kUntitled[] = {
    {"Language", "English", nullptr, "the list of languages names each in its own tongue, under no title"},
    {"Support Items", nullptr, "story_txt_title_support",
     "the support window's title is a lettering picture; its texts are the items' names, prices and description"},
};

const Untitled* UntitledOf(const std::string& key) {
  for (const Untitled& u : kUntitled)
    if (key == u.key) return &u;
  return nullptr;
}

const char* UnseenKey(const std::string& text) {
  for (const Skip& key : kUnseenKeys)
    if (text == key.entry) return key.reason;
  return nullptr;
}

const Skip* SkipOf(const std::string& entry) {
  for (const Skip& skip : kSkips)
    if (entry == skip.entry) return &skip;
  return nullptr;
}

// The scenes of a battle: the crawl is of the menus and plays no battle;
// a press that starts one ends the crawl's run there.
bool InBattle(int32_t scene) {
  static constexpr int32_t kBattleScenes[] = {8, 9, 13, 14, 16, 17, 18, 19};
  return std::find(std::begin(kBattleScenes), std::end(kBattleScenes), scene) != std::end(kBattleScenes);
}

bool HasWord(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || (static_cast<unsigned char>(c) & 0x80) != 0;
  });
}

std::string Join(const std::vector<std::string>& parts, const char* with) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i == 0 ? "" : with) + parts[i];
  return out;
}

}  // namespace

namespace {
size_t Count(const kxMenuCrawler::Snap& s);
size_t Shared(const kxMenuCrawler::Snap& a, const kxMenuCrawler::Snap& b);
bool Near(const kxMenuCrawler::Snap& a, const kxMenuCrawler::Snap& b);
bool BarHidden(const kxMenuCrawler::Snap& s, const kxMenuCrawler::Snap& before);
}  // namespace

struct kxMenuCrawler::Snap {
  // (MessageBox below.)
  kxCrawlView view;
  bool stalled = false;
  bool restless = false;
  bool battle = false;
  // The texts with their places and colours: equal for equal frames.
  std::string Look() const {
    std::vector<std::string> parts;
    for (const kxCrawlText& t : view.texts)
      if (!Guide(t.text))
        parts.push_back(t.text + "@" + std::to_string(std::lround(t.x0)) + "," + std::to_string(std::lround(t.y0)) +
                        "#" + std::to_string(t.rgba));
    std::sort(parts.begin(), parts.end());
    return Join(parts, "\n") + "\n|" + Windows() + "|" + Keys() + "|" + std::to_string(view.scene);
  }
  // The same without the texts' characters and their left and right
  // ends: a line that scrolls through its box (a long taunt) keeps its row
  // and colour while the part of it shown moves and changes.
  std::string Outline() const {
    std::vector<std::string> parts;
    for (const kxCrawlText& t : view.texts)
      if (!Guide(t.text)) parts.push_back(std::to_string(std::lround(t.y0 / 8)) + "#" + std::to_string(t.rgba));
    std::sort(parts.begin(), parts.end());
    return Join(parts, "\n") + "\n|" + Windows() + "|" + Keys() + "|" + std::to_string(view.scene);
  }
  // The words, the windows and the keys, without places and colours: the
  // same screen wherever its cursor stands (but for a line that follows
  // the cursor).
  std::vector<std::string> Words() const {
    std::vector<std::string> words;
    for (const kxCrawlText& t : view.texts)
      if (HasWord(t.text) && !Guide(t.text)) words.push_back(t.text);
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
  }
  std::string Windows() const {
    std::vector<std::string> parts;
    for (const kxCrawlRect& w : view.windows)
      parts.push_back(std::to_string(std::lround(w.x0)) + " " + std::to_string(std::lround(w.y0)) + " " +
                      std::to_string(std::lround(w.x1)) + " " + std::to_string(std::lround(w.y1)));
    std::sort(parts.begin(), parts.end());
    parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
    return Join(parts, ", ");
  }
  std::string Keys() const {
    std::vector<std::string> parts;
    for (const kxCrawlKey& k : view.keys) parts.push_back(std::to_string(k.button) + ":" + k.text);
    return Join(parts, ", ");
  }
  std::string Buttons() const {
    std::vector<std::string> parts;
    for (const kxCrawlKey& k : view.keys) parts.push_back(std::to_string(k.button));
    return Join(parts, ",");
  }
  std::string Screen() const { return Join(Words(), "; ") + "|" + Windows() + "|" + Keys(); }
  // The guide's name and line: it speaks when it likes, so they are no
  // part of what a screen is.
  bool Guide(const std::string& text) const {
    return std::find(view.guide.begin(), view.guide.end(), text) != view.guide.end();
  }
  // Whether a text off the key bar holds the name, in any case: the
  // screen an entry opens says what it is.
  bool Titled(const std::string& name) const {
    auto lower = [](std::string t) {
      for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return t;
    };
    const std::string wanted = lower(name);
    for (const kxCrawlText& t : view.texts) {
      const bool keyText = t.y0 >= kKeyBarTop && std::any_of(view.keys.begin(), view.keys.end(),
                                                             [&](const kxCrawlKey& k) { return k.text == t.text; });
      if (!keyText && lower(t.text).find(wanted) != std::string::npos) return true;
    }
    return false;
  }
  bool Shows(const std::string& text) const {
    for (const kxCrawlText& t : view.texts)
      if (t.text.find(text) != std::string::npos) return true;
    return false;
  }
  bool Pictures(const std::string& node) const {
    return std::find(view.lettering.begin(), view.lettering.end(), node) != view.lettering.end();
  }
};

namespace {
// The words of a screen, and those two screens share.
size_t Count(const kxMenuCrawler::Snap& s) { return s.Words().size(); }
// The same screen with its cursor elsewhere: its key bar and windows, and
// its words but one, or but one in five (the lines that follow the cursor
// change).
bool Near(const kxMenuCrawler::Snap& a, const kxMenuCrawler::Snap& b) {
  const size_t most = std::max(Count(a), Count(b)), shared = Shared(a, b);
  return a.Keys() == b.Keys() && a.Windows() == b.Windows() && (shared + 1 >= most || shared * 5 >= 4 * most);
}
bool MessageBox(const kxMenuCrawler::Snap& s, const kxMenuCrawler::Snap& before) {
  static const char* const kAnswers[] = {"Yes", "No", "OK", "Cancel"};
  for (const kxCrawlRect& w : s.view.windows) {
    // Only a window the press opened.
    const bool stood = std::any_of(before.view.windows.begin(), before.view.windows.end(), [&](const kxCrawlRect& b) {
      return std::lround(b.x0) == std::lround(w.x0) && std::lround(b.y0) == std::lround(w.y0) &&
             std::lround(b.x1) == std::lround(w.x1) && std::lround(b.y1) == std::lround(w.y1);
    });
    if (stood) continue;
    int32_t lines = 0;
    for (const kxCrawlText& t : s.view.texts) {
      const float cx = (t.x0 + t.x1) / 2, cy = (t.y0 + t.y1) / 2;
      if (cx < w.x0 || cx > w.x1 || cy < w.y0 || cy > w.y1 || !HasWord(t.text)) continue;
      if (std::none_of(std::begin(kAnswers), std::end(kAnswers), [&](const char* a) { return t.text == a; })) ++lines;
    }
    if (lines <= 2) return true;
  }
  return false;
}
// The screen a press left is the one before it without its key bar: the
// same scene and windows, and its words but the bar's.
bool BarHidden(const kxMenuCrawler::Snap& s, const kxMenuCrawler::Snap& before) {
  if (!s.view.keys.empty() || before.view.keys.empty() || s.view.scene != before.view.scene ||
      s.Windows() != before.Windows())
    return false;
  const std::vector<std::string> now = s.Words(), was = before.Words();
  if (!std::includes(was.begin(), was.end(), now.begin(), now.end())) return false;
  std::vector<std::string> gone;
  std::set_difference(was.begin(), was.end(), now.begin(), now.end(), std::back_inserter(gone));
  return !gone.empty() && std::all_of(gone.begin(), gone.end(), [&](const std::string& w) {
    return std::any_of(before.view.keys.begin(), before.view.keys.end(),
                       [&](const kxCrawlKey& k) { return k.text == w; });
  });
}
size_t Shared(const kxMenuCrawler::Snap& a, const kxMenuCrawler::Snap& b) {
  const std::vector<std::string> x = a.Words(), y = b.Words();
  std::vector<std::string> both;
  std::set_intersection(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(both));
  return both.size();
}
}  // namespace

namespace {
// A message box answers a press (a question, a notice): a window whose
// words are at most two lines and its answers; it is no screen with a
// title of its own.
bool MessageBox(const kxMenuCrawler::Snap& s, const kxMenuCrawler::Snap& before);
}  // namespace

kxMenuCrawler::kxMenuCrawler(std::string reportPath, int32_t only) : reportPath_(std::move(reportPath)), only_(only) {}

kxMenuCrawler::~kxMenuCrawler() {
  if (thread_.joinable()) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      stop_ = true;
      crawlTurn_ = true;
    }
    turn_.notify_all();
    thread_.join();
  }
  if (report_ != nullptr) {
    if (!finished_)
      std::fprintf(report_, "crawl cut short at frame %lld: %d screens %d faults\n",
                   static_cast<long long>(view_.frame), static_cast<int>(screens_), static_cast<int>(faults_));
    std::fclose(report_);
  }
}

bool kxMenuCrawler::Open() {
  report_ = std::fopen(reportPath_.c_str(), "w");
  if (report_ == nullptr) {
    std::fprintf(stderr, "QEL_TEST_CRAWL: %s: cannot be written: %s; no crawl\n", reportPath_.c_str(),
                 std::strerror(errno));
    return false;
  }
  return true;
}

void kxMenuCrawler::Frame(const kxCrawlView& view) {
  if (finished_ || report_ == nullptr) return;
  if (!started_) {
    // The crawl begins on the mode select, once its entry has come.
    if (view.scene != kStartScene) return;
    started_ = true;
    startFrame_ = view.frame;
    view_ = view;
    thread_ = std::thread([this] { Run(); });
  }
  std::unique_lock<std::mutex> lock(mutex_);
  view_ = view;
  crawlTurn_ = true;
  turn_.notify_all();
  turn_.wait(lock, [this] { return !crawlTurn_; });
}

// The crawl's side of a turn: the buttons of the next frame, then the wait
// for its view. False once the game has ended the run.
bool kxMenuCrawler::Step(uint16_t buttons) {
  std::unique_lock<std::mutex> lock(mutex_);
  buttons_ = buttons;
  crawlTurn_ = false;
  turn_.notify_all();
  turn_.wait(lock, [this] { return crawlTurn_; });
  return !stop_;
}

bool kxMenuCrawler::Press(uint16_t buttons) {
  for (int32_t i = 0; i < kPressFrames; ++i)
    if (!Step(buttons)) return false;
  for (int32_t i = 0; i < kReleaseFrames; ++i)
    if (!Step(0)) return false;
  return true;
}

kxMenuCrawler::Snap kxMenuCrawler::Take() const {
  Snap snap;
  snap.view = view_;
  std::sort(snap.view.texts.begin(), snap.view.texts.end(), [](const kxCrawlText& a, const kxCrawlText& b) {
    if (a.y0 != b.y0) return a.y0 < b.y0;
    if (a.x0 != b.x0) return a.x0 < b.x0;
    return a.text < b.text;
  });
  return snap;
}

// Waits until the frame stays the same kSettleFrames frames with no file
// loading. A resting screen without a key bar is watched on: one that
// stays the same kStallFrames frames is marked stalled.
bool kxMenuCrawler::Settle(Snap* out) {
  std::string last = Take().Look(), lastOutline = Take().Outline();
  int32_t same = 0, sameOutline = 0;
  for (int32_t frames = 0;; ++frames) {
    if (!Step(0)) return false;
    const Snap now = Take();
    if (InBattle(now.view.scene)) {
      *out = now;
      out->battle = true;
      return true;
    }
    // A frame of a file loading or of the auto-save (which shows the screen
    // it left until the next one takes over) is on the way to a screen.
    const bool between = now.view.loading || now.view.saving;
    const std::string look = now.Look();
    if (look == last && !between) {
      ++same;
    } else {
      same = 0;
      last = look;
    }
    const std::string outline = now.Outline();
    if (outline == lastOutline && !between) {
      ++sameOutline;
    } else {
      sameOutline = 0;
      lastOutline = outline;
    }
    // A screen with a key bar rests when its frame stays; one whose texts
    // keep scrolling, when their boxes stay a while longer.
    const bool scrolls = frames >= 3 * kSettleFrames && sameOutline >= kSettleFrames;
    if ((same >= kSettleFrames || scrolls) && !now.view.keys.empty()) {
      *out = now;
      return true;
    }
    // A screen without a key bar already found waiting, changed in place
    // by a press (its cursor moved): it has come to rest, and its wait was
    // judged when it came.
    if (same >= kSettleFrames && now.view.keys.empty() && !stalledAt_.empty() && stalledAt_ == StallKey(now)) {
      *out = now;
      return true;
    }
    if (same >= kStallFrames) {
      *out = now;
      out->stalled = true;
      stalledAt_ = StallKey(now);
      return true;
    }
    if (frames >= kSettleLimit) {
      *out = now;
      out->restless = true;
      return true;
    }
  }
}

std::string kxMenuCrawler::StallKey(const Snap& s) {
  return std::to_string(s.view.scene) + "|" + s.Windows() + "|" + std::to_string(s.Words().size());
}

void kxMenuCrawler::Fault(const std::string& path, const std::string& what) {
  ++faults_;
  screenFaults_.push_back(what);
  std::fprintf(stderr, "crawl: fault at %s: %s\n", path.c_str(), what.c_str());
}

std::string kxMenuCrawler::StandInKind(const std::string& text) {
  if (text == "-") return "an action named \"-\"";
  if (text == "Second line" || text == "First line") return "a builder's stand-in line";
  // A table key: one run of letters, digits and underscores with an
  // underscore in it ("btlresult_013", "MSG_Confirm").
  const bool keyChars = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
  });
  if (keyChars && text.find('_') != std::string::npos && std::isalpha(static_cast<unsigned char>(text[0])) != 0)
    return "a table key shown as text";
  // A single word and a bare number ("Control 1", "Term 0_0"): a name a
  // builder numbered instead of naming it.
  const size_t space = text.rfind(' ');
  if (space != std::string::npos && space > 0 && space + 1 < text.size()) {
    const std::string word = text.substr(0, space), number = text.substr(space + 1);
    const bool oneWord =
        std::all_of(word.begin(), word.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
    const bool bare = std::all_of(number.begin(), number.end(),
                                  [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '_'; });
    if (oneWord && bare && std::isdigit(static_cast<unsigned char>(number[0])) != 0) {
      // Words a number rightly follows: the n-th of something the player
      // counts (a player's side or controller, a recording slot, a round, a
      // level, a saved preset, the numbered taunt sets Customise fills).
      static const char* const kCounted[] = {"Player", "Controller", "Slot",  "Round",  "Level", "Lv",
                                             "Page",   "Part",       "Match", "Preset", "Taunt"};
      for (const char* counted : kCounted)
        if (word == counted) return "";
      return "a name ending in a bare number";
    }
  }
  return "";
}

// A key the bar offers says what it does (the arrows of a pair share one
// name: "Page" after both; the bar draws the second key of a pair, the
// shoulders or the triggers, with no name of its own right after the
// first's: "Previous / next art" after both shoulders).
int32_t kxMenuCrawler::UnnamedKeyKind(const std::vector<kxCrawlKey>& keys) {
  const auto direction = [](int32_t kind) { return kind >= 10 && kind <= 13; };
  const auto pair = [](int32_t a, int32_t b) { return a >= 4 && a <= 7 && b >= 4 && b <= 7 && (a ^ 1) == b; };
  const bool arrowNamed = std::any_of(keys.begin(), keys.end(),
                                      [&](const kxCrawlKey& k) { return direction(k.button) && HasWord(k.text); });
  for (size_t i = 0; i < keys.size(); ++i) {
    const kxCrawlKey& k = keys[i];
    const bool shared = i > 0 && pair(keys[i - 1].button, k.button) && HasWord(keys[i - 1].text);
    if (!HasWord(k.text) && !(arrowNamed && direction(k.button)) && !shared) return k.button;
  }
  return -1;
}

void kxMenuCrawler::Judge(const std::string& path, const Snap& screen, const std::vector<std::string>& extra) {
  screenFaults_ = extra;
  faults_ += static_cast<int32_t>(extra.size());
  for (const std::string& e : extra) std::fprintf(stderr, "crawl: fault at %s: %s\n", path.c_str(), e.c_str());
  for (const kxCrawlRect& w : screen.view.windows) {
    bool words = false;
    for (const kxCrawlText& t : screen.view.texts) {
      const float cx = (t.x0 + t.x1) / 2, cy = (t.y0 + t.y1) / 2;
      if (cx >= w.x0 && cx <= w.x1 && cy >= w.y0 && cy <= w.y1 && HasWord(t.text)) words = true;
    }
    if (!words)
      Fault(path, "a window with no words (" + std::to_string(std::lround(w.x0)) + " " +
                      std::to_string(std::lround(w.y0)) + " " + std::to_string(std::lround(w.x1)) + " " +
                      std::to_string(std::lround(w.y1)) + ")");
  }
  std::vector<std::string> seen;
  for (const kxCrawlText& t : screen.view.texts) {
    const std::string kind = StandInKind(t.text);
    if (kind.empty() || std::find(seen.begin(), seen.end(), t.text) != seen.end()) continue;
    seen.push_back(t.text);
    Fault(path, kind + ": \"" + t.text + "\"");
  }
  const int32_t unnamed = UnnamedKeyKind(screen.view.keys);
  if (unnamed >= 0) Fault(path, "a key bar key with no words (kind " + std::to_string(unnamed) + ")");
  if (screen.stalled) Fault(path, "unchanged for 300 frames with no key bar");
  ++screens_;
  std::fprintf(report_, "screen %s | scene %d | texts %s | windows %s | keys %s | %s\n", path.c_str(),
               static_cast<int>(screen.view.scene), Join(screen.Words(), "; ").c_str(), screen.Windows().c_str(),
               screen.Keys().c_str(), screenFaults_.empty() ? "ok" : ("fault " + Join(screenFaults_, "; ")).c_str());
  std::fflush(report_);
  screenFaults_.clear();
}

// Presses cancel until the screen is the target's again; false (and a
// fault) when it does not come back.
bool kxMenuCrawler::BackTo(const std::string&, const Snap& target, Snap* now, const Snap* instead, bool chosen) {
  for (int32_t i = 0; i < kBackTries; ++i) {
    if (!Press(kCancel) || !Settle(now)) return false;
    if (chosen && now->Shows("Yes") && now->Shows("No") && !target.Shows("Yes") && MessageBox(*now, target)) {
      // Leaving a screen whose choices changed asks what to do with them:
      // the answer its cursor starts on (keep them), which may leave for
      // a screen further up the way: the caller takes it.
      if (!Press(kDecide) || !Settle(now)) return false;
      answered_ = true;
      for (size_t k = 0; k + 1 < path_.size(); ++k)
        if (Near(*now, path_[k])) return false;
    }
    if (Near(*now, target) || (instead != nullptr && Near(*now, *instead))) return true;
    // A list that opens on the choice made (a character list on the
    // character chosen) shows other rows: its window and keys are the same.
    if (chosen && !target.view.windows.empty() && now->Windows() == target.Windows() && now->Keys() == target.Keys())
      return true;
    // The same screen at a step further up the way: the caller takes it.
    if (now->view.scene == target.view.scene)
      for (size_t k = 0; k + 1 < path_.size(); ++k)
        if (path_[k].view.scene == target.view.scene && Near(*now, path_[k])) return false;
  }
  return false;
}

void kxMenuCrawler::Run() {
  if (!Step(0)) return;
  Snap root;
  if (!Settle(&root) || !ReadPages("Mode select", &root, nullptr)) return;
  Opened how = Opened::kNothing;
  const bool whole = Explore("Mode select", root, nullptr, 0, {}, &how);
  if (whole) {
    if (how == Opened::kLost) std::fprintf(report_, "lost\n");
    std::fprintf(report_, "crawl %d screens %d faults %lld frames\n", static_cast<int>(screens_),
                 static_cast<int>(faults_), static_cast<long long>(view_.frame - startFrame_));
    std::fflush(report_);
    finished_ = true;
  }
  // The game's turn from here on: the crawl presses nothing more.
  std::unique_lock<std::mutex> lock(mutex_);
  buttons_ = 0;
  crawlTurn_ = false;
  turn_.notify_all();
}

// The names of the entry the cursor stands on: the texts whose colour is
// the highlight's (the colour the entry left had and the one it came to
// has).
namespace {
void Highlighted(const kxCrawlView& before, const kxCrawlView& after, uint32_t* highlight,
                 std::vector<std::string>* left) {
  struct Change {
    std::string text;
    uint32_t from, to;
  };
  std::vector<Change> changes;
  for (const kxCrawlText& a : after.texts)
    for (const kxCrawlText& b : before.texts)
      if (a.text == b.text && std::lround(a.x0) == std::lround(b.x0) && std::lround(a.y0) == std::lround(b.y0) &&
          a.rgba != b.rgba && HasWord(a.text))
        changes.push_back({a.text, b.rgba, a.rgba});
  if (*highlight == 0)
    for (const Change& c : changes)
      for (const Change& d : changes)
        if (c.to == d.from && c.text != d.text) *highlight = c.to;
  for (const Change& c : changes)
    if (*highlight != 0 && c.from == *highlight && std::find(left->begin(), left->end(), c.text) == left->end())
      left->push_back(c.text);
}
}  // namespace

// The pages of a tutorial or a message: a window whose decide key reads
// "Next", "Close" or "OK" (or a screen whose one key that is) is read to
// its end, each page judged; the screen after them is the one the press
// opened.
bool kxMenuCrawler::ReadPages(const std::string& path, Snap* screen, int32_t* pages) {
  for (int32_t page = 1; page <= kMaxPages; ++page) {
    // A page: its decide reads on, and it stands in a window or offers
    // nothing else.
    bool paged = false, more = false;
    for (const kxCrawlKey& k : screen->view.keys) {
      if ((k.button == 0 || k.button == 29) && (k.text == "Next" || k.text == "Close" || k.text == "OK")) paged = true;
      // A key besides going on and back (a page's language) makes it a
      // screen to crawl.
      if (k.button != 0 && k.button != 1 && k.button != 29 && k.button != 30) more = true;
    }
    if (!paged || more || (screen->view.windows.empty() && screen->view.keys.size() != 1)) return true;
    Judge(path + " [page " + std::to_string(page) + "]", *screen, {});
    if (pages != nullptr) *pages = page;
    if (!Press(kDecide) || !Settle(screen)) return false;
  }
  return true;
}

// One press from a screen (decide on its entry, or a key of its bar) and
// what it opened: a new screen is crawled and backed out of, a choice that
// closes the screen is checked against the screen it returns to, a change
// in place is judged. False once the run has ended.
bool kxMenuCrawler::Enter(const std::string& entryPath, const std::string& name, bool titled, uint16_t bits, Snap* here,
                          const Snap* parent, int32_t depth, Opened* how) {
  *how = Opened::kNothing;
  Snap opened;
  if (!Press(bits) || !Settle(&opened)) return false;
  if (!opened.battle && opened.Look() == here->Look() && !opened.view.guide.empty() &&
      opened.view.guide != here->view.guide) {
    // The guide answers the press (a panel decided): what the press does
    // comes once its line has ended.
    for (int32_t f = 0; f < kGuideLine && !InBattle(view_.scene); ++f)
      if (!Step(0)) return false;
    if (!Settle(&opened)) return false;
  }
  int32_t pages = 0;
  if (!opened.battle && !ReadPages(entryPath, &opened, &pages)) return false;
  if (opened.battle) {
    // A battle: its round is left to run a while, then its pause is
    // crawled, and the run ends there (its ways out are skipped).
    std::fprintf(report_, "battle %s | a battle starts; the crawl reads its pause and ends here\n", entryPath.c_str());
    *how = Opened::kBattle;
    if (inBattle_) return true;
    inBattle_ = true;
    if (!JudgeLoading(entryPath)) return false;
    if (!InBattle(view_.scene)) {
      // The loading went on to a menu before the battle (the main mode's
      // missions): crawled as the screen it opened, whose own start leads
      // to the battle and its pause.
      inBattle_ = false;
      Snap next;
      if (!Settle(&next)) return false;
      if (!next.battle) {
        Opened child = Opened::kNothing;
        if (!Explore(entryPath + " [Loading] > [Next]", next, nullptr, depth + 1, {}, &child)) return false;
        *how = child == Opened::kBattle ? Opened::kBattle : Opened::kLost;
        return true;
      }
      inBattle_ = true;
    }
    for (int32_t i = 0; i < kRoundWait && view_.scene != kRoundScene; ++i)
      if (!Step(0)) return false;
    for (int32_t i = 0; i < kPauseAfter; ++i)
      if (!Step(0)) return false;
    Snap pause;
    if (!Press(pin::kControllerStart) || !Settle(&pause)) return false;
    if (pause.battle) {
      Fault(entryPath, "the pause does not open");
      return true;
    }
    Opened child = Opened::kNothing;
    return Explore(entryPath + " > [Pause]", pause, nullptr, depth + 1, {}, &child);
  }
  if (opened.Look() == here->Look()) {
    // Pages that opened and were read to their end are what the press did.
    if (pages > 0) *how = Opened::kChanged;
    return true;
  }
  if (opened.Screen() == here->Screen()) {
    *how = Opened::kChanged;
    *here = opened;
    return true;
  }
  if (parent == nullptr && (opened.stalled || opened.restless) && BarHidden(opened, *here)) {
    // A key of the bar that puts the bar away (to see the picture under
    // it): the screen stands without it until the same key brings it back.
    opened.stalled = false;
    stalledAt_.clear();
    Judge(entryPath + " (bar hidden)", opened, {});
    Snap again;
    if (!Press(bits) || !Settle(&again)) return false;
    if (!Near(again, *here)) {
      Fault(entryPath, "the key that put the key bar away does not bring it back");
      std::fprintf(report_, "lost %s | fault the key that put the key bar away does not bring it back\n",
                   entryPath.c_str());
      *how = Opened::kLost;
      return true;
    }
    *how = Opened::kChanged;
    *here = again;
    return true;
  }
  // A key that turns a setting over renames itself on the bar ("Supports
  // off" to "Supports on"): the same screen, changed in place.
  if (opened.Buttons() == here->Buttons() && opened.Keys() != here->Keys() && opened.Windows() == here->Windows() &&
      opened.Words().size() == here->Words().size() && Shared(opened, *here) + 1 >= Count(*here)) {
    Judge(entryPath + " (changed)", opened, {});
    *how = Opened::kChanged;
    *here = opened;
    return true;
  }
  // (The scene is the last one entered: a screen popped back to keeps the
  // number of the one it covered.)
  // Back on a screen of the way here: the parent (a choice made, a
  // question answered) or one further up.
  int32_t up = -1;
  if (opened.view.scene != kCharaSelectScene)
    for (int32_t k = static_cast<int32_t>(path_.size()) - 2; k >= 0 && up < 0; --k)
      if (Near(opened, path_[static_cast<size_t>(k)])) up = k;
  // A choice that closes this screen may change the one it came back to
  // (a character chosen on a list over its page brings the chosen one's
  // page): the same keys and windows on the same scene.
  const size_t size = path_.size();
  const bool replaces = parent != nullptr && bits == kDecide && up < 0 && size >= 2 &&
                        opened.Keys() == path_[size - 2].Keys() && opened.Keys() != here->Keys() &&
                        opened.Windows() == path_[size - 2].Windows() && opened.view.scene == here->view.scene;
  const bool closed =
      parent != nullptr && bits == kDecide && ((up >= 0 && up == static_cast<int32_t>(size) - 2) || replaces);
  if (up >= 0 && !closed) {
    std::fprintf(report_, "up %s | back on %s\n", entryPath.c_str(), paths_[static_cast<size_t>(up)].c_str());
    *how = Opened::kUp;
    upTo_ = up;
    up_.assign(1, opened);
    return true;
  }
  if (closed) {
    // A choice: the screen it came back to shows what was chosen.
    std::vector<std::string> extra;
    if (titled && !opened.Shows(name)) extra.push_back("the choice \"" + name + "\" is not shown after it is decided");
    Judge(entryPath + " (decided)", opened, extra);
    if (replaces) {
      replacedAt_ = static_cast<int32_t>(size) - 2;
      replacedBy_.assign(1, opened);
    }
    // (A choice that changed the words of the screen it came back to.)
    if (replaces || opened.Words() != path_[size - 2].Words()) ++replacements_;
    *how = Opened::kClosed;
    *here = opened;
    return true;
  }
  if (opened.Keys() == here->Keys() && opened.Windows() == here->Windows() && opened.view.scene == here->view.scene) {
    // The same screen changed in place (a setting, a page, the guide's line).
    Judge(entryPath + " (changed)", opened, {});
    *how = Opened::kChanged;
    *here = opened;
    return true;
  }
  *how = Opened::kScreen;
  int32_t replacementsBefore = replacements_;
  // A screen crawled before under another way (its cursor perhaps
  // elsewhere): judged and crawled once (but the character select, whose
  // picks look alike).
  const auto before = std::find_if(crawled_.begin(), crawled_.end(), [&](const std::pair<Snap, std::string>& c) {
    return c.first.view.scene == opened.view.scene && opened.view.scene != kCharaSelectScene && Near(c.first, opened);
  });
  if (before != crawled_.end()) {
    std::fprintf(report_, "crawled %s | as %s\n", entryPath.c_str(), before->second.c_str());
  } else if (std::count_if(path_.begin(), path_.end(), [&](const Snap& p) { return p.Screen() == opened.Screen(); }) >=
             kRepeats) {
    // A screen on the way here again: the way round is not crawled again.
    std::fprintf(report_, "again %s | scene %d | texts %s | windows %s | keys %s\n", entryPath.c_str(),
                 static_cast<int>(opened.view.scene), Join(opened.Words(), "; ").c_str(), opened.Windows().c_str(),
                 opened.Keys().c_str());
  } else {
    std::vector<std::string> extra;
    const Untitled* untitled = UntitledOf(name);
    if (titled && untitled != nullptr && untitled->shows != nullptr && !opened.Shows(untitled->shows))
      extra.push_back("opens a screen that is not \"" + name + "\" (no \"" + untitled->shows + "\")");
    else if (titled && untitled != nullptr && untitled->picture != nullptr && !opened.Pictures(untitled->picture))
      extra.push_back("opens a screen that is not \"" + name + "\" (no picture \"" + untitled->picture + "\")");
    else if (titled && untitled == nullptr && !MessageBox(opened, *here) && !opened.Titled(name))
      extra.push_back("opens a screen that is not \"" + name + "\"");
    Opened child = Opened::kNothing;
    replacementsBefore = replacements_;
    if (!Explore(entryPath, opened, here, depth + 1, extra, &child, bits)) return false;
    if (child == Opened::kScreen) crawled_.emplace_back(opened, entryPath);
    if (child == Opened::kLost || child == Opened::kBattle) {
      *how = child;
      return true;
    }
    if (child == Opened::kUp) {
      // A press below came back up: here, or further still.
      if (upTo_ != static_cast<int32_t>(path_.size()) - 1) {
        *how = child;
        return true;
      }
      if (bits == kDecide && path_.size() >= 2) {
        // Decided here, the screen opened came back here: it now stands
        // under this one in the place of the one this was opened from.
        replacedAt_ = static_cast<int32_t>(path_.size()) - 2;
        replacedBy_.assign(1, opened);
        ++replacements_;
      }
      *here = up_.front();
      return true;
    }
    if (child == Opened::kClosed) {
      // The crawl of the opened screen decided a choice and came back.
      replacedAt_ = -1;
      Snap now;
      if (!Settle(&now)) return false;
      *here = now;
      return true;
    }
  }
  Snap back;
  answered_ = false;
  const bool replaced = replacedAt_ == static_cast<int32_t>(path_.size()) - 1;
  if (replaced) replacedAt_ = -1;
  if (!BackTo(entryPath, *here, &back, replaced ? &replacedBy_.front() : nullptr,
              replacements_ != replacementsBefore)) {
    // Back on the screen it came from, at one of its steps further up the
    // way (the character select, whose picks are steps of one screen, opens
    // again at its first when the stage select is left).
    int32_t step = -1;
    const bool answered = answered_;
    answered_ = false;
    for (int32_t k = static_cast<int32_t>(path_.size()) - 2; k >= 0 && step < 0; --k)
      if ((answered ||
           (back.view.scene == here->view.scene && path_[static_cast<size_t>(k)].view.scene == here->view.scene)) &&
          Near(back, path_[static_cast<size_t>(k)]))
        step = k;
    if (step >= 0) {
      std::fprintf(report_, "up %s | back on %s, an earlier step of the same screen\n", entryPath.c_str(),
                   paths_[static_cast<size_t>(step)].c_str());
      *how = Opened::kUp;
      upTo_ = step;
      up_.assign(1, back);
      return true;
    }
    Fault(entryPath, "back does not return to the screen it came from");
    std::fprintf(report_, "lost %s | fault back does not return to the screen it came from\n", entryPath.c_str());
    *how = Opened::kLost;
    return true;
  }
  if (replaced && !Near(back, *here))
    std::fprintf(report_, "up %s | back on the screen its choice put in the place of the one it came from\n",
                 entryPath.c_str());
  *here = back;
  return true;
}

// The battle's loading screen: one that comes to rest showing a key bar
// waits for a press (the story's pages read while the battle loads), and
// is judged as a screen and gone on from with its decide; one that rests
// with no bar once its files are in waits for a press nothing asks for.
bool kxMenuCrawler::JudgeLoading(const std::string& entryPath) {
  std::string last;
  int32_t same = 0;
  for (int32_t frames = 0; frames < kRoundWait && view_.scene == kLoadingScene; ++frames) {
    const Snap now = Take();
    const std::string look = now.Look();
    same = look == last && !now.view.loading ? same + 1 : 0;
    last = look;
    if (!now.view.keys.empty() && same >= kSettleFrames) {
      Judge(entryPath + " [Loading]", now, {});
      const bool decides = std::any_of(now.view.keys.begin(), now.view.keys.end(),
                                       [](const kxCrawlKey& k) { return k.button == 0 || k.button == 29; });
      if (!decides) {
        Fault(entryPath + " [Loading]", "the loading waits with no key to go on");
        return true;
      }
      // On once the loading has gone.
      if (!Press(kDecide)) return false;
      for (int32_t i = 0; i < kRoundWait && view_.scene == kLoadingScene; ++i)
        if (!Step(0)) return false;
      return true;
    }
    if (now.view.keys.empty() && same >= kStallFrames) {
      Snap stalled = now;
      stalled.stalled = true;
      Judge(entryPath + " [Loading]", stalled, {});
      return true;
    }
    if (!Step(0)) return false;
  }
  return true;
}

bool kxMenuCrawler::Explore(const std::string& path, Snap screen, const Snap* parent, int32_t depth,
                            const std::vector<std::string>& extra, Opened* how, uint16_t reopen) {
  *how = Opened::kScreen;
  path_.push_back(screen);
  paths_.push_back(path);
  struct Leave {
    kxMenuCrawler* crawler;
    ~Leave() {
      crawler->path_.pop_back();
      crawler->paths_.pop_back();
    }
  } leave{this};
  Judge(path, screen, extra);
  // A screen without a key bar or a word offers nothing to press: judged
  // and left.
  if (depth >= kMaxDepth || (screen.view.keys.empty() && screen.Words().empty())) return true;
  Snap here = screen;
  if (!here.view.guide.empty()) {
    // While the guide speaks the screen takes no press: its line first.
    for (int32_t f = 0; f < kGuideLine; ++f)
      if (!Step(0)) return false;
    if (!Settle(&here)) return false;
  }
  // The keys, then the entries; on the character select the entries
  // first, as its first face leads on to a battle, whose pause the crawl
  // reads.
  int32_t entries = 0;
  auto crawlKeys = [&]() -> int32_t {
    // Every key the bar offers besides decide, cancel and the directions.
    std::vector<int32_t> tried;
    const std::vector<kxCrawlKey> keys = here.view.keys;
    for (const kxCrawlKey& key : keys) {
      const int32_t b = key.button;
      if (b == 0 || b == 1 || b == 29 || b == 30 || (b >= 10 && b <= 13) || key.text.empty()) continue;
      if (std::find(tried.begin(), tried.end(), b) != tried.end()) continue;
      tried.push_back(b);
      const std::string keyPath = path + " [" + key.text + "]";
      const uint16_t bits = PadBitsOfKind(b);
      if (bits == 0) {
        std::fprintf(report_, "skip %s | its button (kind %d) is an analog trigger, which no pad script presses\n",
                     keyPath.c_str(), static_cast<int>(b));
        continue;
      }
      if (const Skip* skip = SkipOf(key.text)) {
        std::fprintf(report_, "skip %s | %s\n", keyPath.c_str(), skip->reason);
        continue;
      }
      Opened opened = Opened::kNothing;
      if (!Enter(keyPath, key.text, true, bits, &here, nullptr, depth, &opened)) return -1;
      if (opened == Opened::kNothing && UnseenKey(key.text) != nullptr) {
        std::fprintf(report_, "key %s | nothing drawn changed: %s\n", keyPath.c_str(), UnseenKey(key.text));
      } else if (opened == Opened::kNothing) {
        Fault(keyPath, "the key bar's \"" + key.text + "\" does nothing");
        std::fprintf(report_, "key %s | fault the key bar's \"%s\" does nothing\n", keyPath.c_str(), key.text.c_str());
      }
      if (opened == Opened::kUp && upTo_ == static_cast<int32_t>(path_.size()) - 1) {
        here = up_.front();
        opened = Opened::kScreen;
      }
      if (opened == Opened::kLost || opened == Opened::kBattle || opened == Opened::kUp) {
        *how = opened;
        return 1;
      }
    }
    // The fourth button and the page keys, also where the bar does not
    // offer them: what they open is crawled (that they do nothing is no
    // fault here, as nothing offered them).
    for (const int32_t b : kProbed) {
      if (std::any_of(here.view.keys.begin(), here.view.keys.end(), [&](const kxCrawlKey& k) { return k.button == b; }))
        continue;
      const std::string keyPath = path + " [" + kProbeNames[b == 2 ? 0 : b == 3 ? 1 : b == 4 ? 2 : 3] + "]";
      Opened opened = Opened::kNothing;
      if (!Enter(keyPath, "", false, PadBitsOfKind(b), &here, nullptr, depth, &opened)) return -1;
      if (opened == Opened::kUp && upTo_ == static_cast<int32_t>(path_.size()) - 1) {
        here = up_.front();
        opened = Opened::kScreen;
      }
      if (opened == Opened::kLost || opened == Opened::kBattle || opened == Opened::kUp) {
        *how = opened;
        return 1;
      }
    }
    return 0;
  };
  auto crawlEntries = [&]() -> int32_t {
    const Snap first = here;
    // Each entry tried, by its name and the screen with the cursor on it: a
    // cursor on one of them again has been round (the first entry may read
    // otherwise once the cursor has moved: a line that welcomes the player
    // to the screen gives way to the entry's own).
    std::vector<std::string> seen;
    uint32_t highlight = 0;
    uint16_t move = pin::kControllerDown;
    std::string firstName;
    // A language list: only the row the cursor starts on (the language in
    // use) is decided, as another would turn every later text into it.
    const std::string languageKey = "[Language]";
    const bool languages = path.size() >= languageKey.size() &&
                           path.compare(path.size() - languageKey.size(), languageKey.size(), languageKey) == 0;
    for (int32_t i = 0; i < (languages ? 1 : kMaxEntries); ++i) {
      entries = i + 1;
      // The cursor on to the next entry and back, to learn this one's name:
      // the text that loses the highlight's colour, else the line that goes
      // (the entry's description, when its name is a picture).
      Snap next;
      if (!Press(move) || !Settle(&next)) return -1;
      if (next.Look() == here.Look() && i == 0 && move == pin::kControllerDown) {
        move = pin::kControllerRight;
        if (!Press(move) || !Settle(&next)) return -1;
      }
      if (next.Look() == here.Look() && i == 0) {
        // A screen whose guide is still speaking takes no move until the
        // line ends: once more after it.
        for (int32_t f = 0; f < kGuideLine; ++f)
          if (!Step(0)) return -1;
        for (const uint16_t retry : {pin::kControllerDown, pin::kControllerRight}) {
          move = retry;
          if (!Press(move) || !Settle(&next)) return -1;
          if (next.Look() != here.Look()) break;
        }
      }
      const bool moved = next.Look() != here.Look();
      std::vector<std::string> names;
      bool titled = false;
      if (moved) {
        Highlighted(here.view, next.view, &highlight, &names);
        titled = !names.empty();
        if (names.empty()) {
          const std::vector<std::string> was = here.Words(), now = next.Words();
          std::set_difference(was.begin(), was.end(), now.begin(), now.end(), std::back_inserter(names));
        }
        const uint16_t backMove = move == pin::kControllerDown ? pin::kControllerUp : pin::kControllerLeft;
        Snap again;
        if (!Press(backMove) || !Settle(&again)) return -1;
        here = again;
      }
      const std::string name = !names.empty() ? Join(names, " / ") : "#" + std::to_string(i);
      // A cursor back on the first entry's name, or on an entry tried as it
      // was then, has been round.
      if (i > 0 && !names.empty() && name == firstName) break;
      const std::string tried = name + "\n" + here.Look();
      if (!names.empty() && std::find(seen.begin(), seen.end(), tried) != seen.end()) break;
      seen.push_back(tried);
      if (i == 0) firstName = names.empty() ? "" : name;
      const std::string entryPath = path + " > " + name;
      bool assigns = false;
      for (const kxCrawlKey& k : here.view.keys)
        if ((k.button == 0 || k.button == 29) && k.text == "Assign") assigns = true;
      if (depth == 0 && only_ >= 0 && i != only_) {
        // A run of one entry of the mode select passes the others by.
      } else if (assigns) {
        // A key assignment takes the next press as the entry's new key: the
        // crawl's own presses would rebind the pad it plays with.
        std::fprintf(report_, "skip %s | assigning a key would rebind the crawl's own pad\n", entryPath.c_str());
      } else if (const Skip* skip = SkipOf(name)) {
        std::fprintf(report_, "skip %s | %s\n", entryPath.c_str(), skip->reason);
      } else {
        Opened opened = Opened::kNothing;
        if (!Enter(entryPath, name, titled, kDecide, &here, parent, depth, &opened)) return -1;
        // An entry a first decide only picks (a board's panel) opens on the
        // second.
        if (opened == Opened::kChanged && !Enter(entryPath, name, titled, kDecide, &here, parent, depth, &opened))
          return -1;
        if (opened == Opened::kUp) {
          if (upTo_ != static_cast<int32_t>(path_.size()) - 1) {
            *how = opened;
            return 1;
          }
          here = up_.front();
          opened = Opened::kScreen;
        }
        if (opened == Opened::kLost) {
          // Lost below this screen: back to it, and on with its next entry.
          Snap back;
          if (!BackTo(path, here, &back)) {
            std::fprintf(report_, "lost %s | does not come back either\n", path.c_str());
            *how = opened;
            return 1;
          }
          std::fprintf(report_, "found %s\n", path.c_str());
          if (back.Look() != here.Look()) std::fprintf(report_, "cursor %s | moved while lost\n", path.c_str());
          here = back;
          opened = Opened::kScreen;
        }
        if (opened == Opened::kClosed && parent != nullptr && reopen != 0) {
          // The entry closed the screen (a choice, a No): open it again from
          // the screen it came back to and go on with the next entry.
          Snap again;
          if (!Press(reopen) || !Settle(&again) || !ReadPages(path, &again, nullptr)) return -1;
          if (!Near(again, first)) {
            *how = opened;
            return 1;
          }
          here = again;
          for (int32_t k = 0; k < i; ++k) {
            if (!Press(move) || !Settle(&again)) return -1;
            here = again;
          }
          opened = Opened::kScreen;
        }
        if (opened == Opened::kLost || opened == Opened::kClosed || opened == Opened::kBattle) {
          *how = opened;
          return 1;
        }
      }
      if (!moved) break;
      // On to the next entry; a cursor back on an entry tried has been round.
      seen.push_back(here.Look());
      if (!Press(move) || !Settle(&next)) return -1;
      if (next.Look() == here.Look() || next.Look() == first.Look()) break;
      here = next;
    }
    return 0;
  };
  const bool entriesFirst = here.view.scene == kCharaSelectScene;
  for (int32_t pass = 0; pass < 2; ++pass) {
    const int32_t done = (pass == 0) == entriesFirst ? crawlEntries() : crawlKeys();
    if (done < 0) return false;
    if (done > 0) return true;
  }
  if (depth == 0) std::fprintf(report_, "entries %d\n", static_cast<int>(entries));
  return true;
}
