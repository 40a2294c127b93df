#include "app/kxmenucrawler.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

#include "input/input.h"

namespace pin = platform::input;

namespace {

// A screen has come to rest once its frame stays the same this long.
constexpr int32_t kSettleFrames = 20;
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
constexpr int32_t kMaxDepth = 8;
// Backs tried to find the screen a crawl came from before it is lost.
constexpr int32_t kBackTries = 6;
// The pages of one tutorial or message read at most.
constexpr int32_t kMaxPages = 16;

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
};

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

struct kxMenuCrawler::Snap {
  kxCrawlView view;
  bool stalled = false;
  bool restless = false;
  bool battle = false;
  // The texts with their places and colours: equal for equal frames.
  std::string Look() const {
    std::vector<std::string> parts;
    for (const kxCrawlText& t : view.texts)
      parts.push_back(t.text + "@" + std::to_string(std::lround(t.x0)) + "," + std::to_string(std::lround(t.y0)) +
                      "#" + std::to_string(t.rgba));
    std::sort(parts.begin(), parts.end());
    return Join(parts, "\n") + "\n|" + Windows() + "|" + Keys() + "|" + std::to_string(view.scene);
  }
  // The words, the windows and the keys, without places and colours: the
  // same screen wherever its cursor stands (but for a line that follows
  // the cursor).
  std::vector<std::string> Words() const {
    std::vector<std::string> words;
    for (const kxCrawlText& t : view.texts)
      if (HasWord(t.text)) words.push_back(t.text);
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
  std::string Screen() const { return Join(Words(), "; ") + "|" + Windows() + "|" + Keys(); }
  bool Shows(const std::string& text) const {
    for (const kxCrawlText& t : view.texts)
      if (t.text.find(text) != std::string::npos) return true;
    return false;
  }
};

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
  std::string last = Take().Look();
  int32_t same = 0;
  for (int32_t frames = 0;; ++frames) {
    if (!Step(0)) return false;
    const Snap now = Take();
    if (InBattle(now.view.scene)) {
      *out = now;
      out->battle = true;
      return true;
    }
    const std::string look = now.Look();
    if (look == last && !now.view.loading) {
      ++same;
    } else {
      same = 0;
      last = look;
    }
    if (same >= kSettleFrames && !now.view.keys.empty()) {
      *out = now;
      return true;
    }
    if (same >= kStallFrames) {
      *out = now;
      out->stalled = true;
      return true;
    }
    if (frames >= kSettleLimit) {
      *out = now;
      out->restless = true;
      return true;
    }
  }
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
    const bool oneWord = std::all_of(word.begin(), word.end(), [](char c) {
      return std::isalpha(static_cast<unsigned char>(c)) != 0;
    });
    const bool bare = std::all_of(number.begin(), number.end(), [](char c) {
      return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '_';
    });
    if (oneWord && bare && std::isdigit(static_cast<unsigned char>(number[0])) != 0) {
      // Words a number rightly follows: the n-th of something the player
      // counts (a player's side or controller, a recording slot, a round, a level).
      static const char* const kCounted[] = {"Player", "Controller", "Slot", "Round", "Level", "Lv", "Page", "Part", "Match"};
      for (const char* counted : kCounted)
        if (word == counted) return "";
      return "a name ending in a bare number";
    }
  }
  return "";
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
bool kxMenuCrawler::BackTo(const std::string&, const Snap& target, Snap* now) {
  for (int32_t i = 0; i < kBackTries; ++i) {
    if (!Press(kCancel) || !Settle(now)) return false;
    if (now->Screen() == target.Screen()) return true;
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
// "Next", "Close" or "OK" is read to its end, each page judged; the screen
// after them is the one the press opened.
bool kxMenuCrawler::ReadPages(const std::string& path, Snap* screen, int32_t* pages) {
  for (int32_t page = 1; page <= kMaxPages; ++page) {
    bool paged = false;
    for (const kxCrawlKey& k : screen->view.keys)
      if ((k.button == 0 || k.button == 29) && (k.text == "Next" || k.text == "Close" || k.text == "OK"))
        paged = true;
    if (!paged || screen->view.windows.empty()) return true;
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
bool kxMenuCrawler::Enter(const std::string& entryPath, const std::string& name, bool titled, uint16_t bits,
                          Snap* here, const Snap* parent, int32_t depth, Opened* how) {
  *how = Opened::kNothing;
  Snap opened;
  if (!Press(bits) || !Settle(&opened)) return false;
  int32_t pages = 0;
  if (!opened.battle && !ReadPages(entryPath, &opened, &pages)) return false;
  if (opened.battle) {
    std::fprintf(report_, "battle %s | a battle starts; the crawl plays none and ends here\n", entryPath.c_str());
    *how = Opened::kBattle;
    return true;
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
  const bool closed = parent != nullptr && bits == kDecide && opened.Keys() == parent->Keys() &&
                      opened.Windows() == parent->Windows() && opened.view.scene == parent->view.scene;
  if (closed) {
    // A choice: the screen it came back to shows what was chosen.
    std::vector<std::string> extra;
    if (titled && !opened.Shows(name)) extra.push_back("the choice \"" + name + "\" is not shown after it is decided");
    Judge(entryPath + " (decided)", opened, extra);
    *how = Opened::kClosed;
    *here = opened;
    return true;
  }
  if (opened.Keys() == here->Keys() && opened.Windows() == here->Windows() &&
      opened.view.scene == here->view.scene) {
    // The same screen changed in place (a setting, a page, the guide's line).
    Judge(entryPath + " (changed)", opened, {});
    *how = Opened::kChanged;
    *here = opened;
    return true;
  }
  *how = Opened::kScreen;
  if (std::find(visited_.begin(), visited_.end(), opened.Screen()) != visited_.end()) {
    std::fprintf(report_, "again %s\n", entryPath.c_str());
  } else {
    std::vector<std::string> extra;
    if (titled && !opened.Shows(name)) extra.push_back("opens a screen that is not \"" + name + "\"");
    Opened child = Opened::kNothing;
    if (!Explore(entryPath, opened, here, depth + 1, extra, &child)) return false;
    if (child == Opened::kLost || child == Opened::kBattle) {
      *how = child;
      return true;
    }
    if (child == Opened::kClosed) {
      // The crawl of the opened screen decided a choice and came back.
      Snap now;
      if (!Settle(&now)) return false;
      *here = now;
      return true;
    }
  }
  Snap back;
  if (!BackTo(entryPath, *here, &back)) {
    Fault(entryPath, "back does not return to the screen it came from");
    std::fprintf(report_, "lost %s | fault back does not return to the screen it came from\n", entryPath.c_str());
    *how = Opened::kLost;
    return true;
  }
  *here = back;
  return true;
}

bool kxMenuCrawler::Explore(const std::string& path, Snap screen, const Snap* parent, int32_t depth,
                            const std::vector<std::string>& extra, Opened* how) {
  *how = Opened::kScreen;
  visited_.push_back(screen.Screen());
  Judge(path, screen, extra);
  if (depth >= kMaxDepth) return true;
  const Snap first = screen;
  Snap here = screen;
  uint32_t highlight = 0;
  uint16_t move = pin::kControllerDown;
  int32_t entries = 0;
  for (int32_t i = 0; i < kMaxEntries; ++i) {
    entries = i + 1;
    // The cursor on to the next entry and back, to learn this one's name:
    // the text that loses the highlight's colour, else the line that goes
    // (the entry's description, when its name is a picture).
    Snap next;
    if (!Press(move) || !Settle(&next)) return false;
    if (next.Look() == here.Look() && i == 0 && move == pin::kControllerDown) {
      move = pin::kControllerRight;
      if (!Press(move) || !Settle(&next)) return false;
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
      if (!Press(backMove) || !Settle(&again)) return false;
      here = again;
    }
    const std::string name = !names.empty() ? Join(names, " / ") : "#" + std::to_string(i);
    const std::string entryPath = path + " > " + name;
    if (depth == 0 && only_ >= 0 && i != only_) {
      // A run of one entry of the mode select passes the others by.
    } else if (const Skip* skip = SkipOf(name)) {
      std::fprintf(report_, "skip %s | %s\n", entryPath.c_str(), skip->reason);
    } else {
      Opened opened = Opened::kNothing;
      if (!Enter(entryPath, name, titled, kDecide, &here, parent, depth, &opened)) return false;
      if (opened == Opened::kLost && depth == 0) {
        // Lost below the mode select: back to it, and on with its next entry.
        Snap back;
        if (!BackTo(path, here, &back)) {
          std::fprintf(report_, "lost %s | the mode select does not come back\n", path.c_str());
          *how = opened;
          return true;
        }
        if (back.Look() != here.Look()) std::fprintf(report_, "cursor %s | moved while lost\n", path.c_str());
        opened = Opened::kScreen;
      }
      if (opened == Opened::kLost || opened == Opened::kClosed || opened == Opened::kBattle) {
        *how = opened;
        return true;
      }
    }
    if (!moved) break;
    // On to the next entry; a cursor back on the first has been round.
    if (!Press(move) || !Settle(&next)) return false;
    if (next.Look() == here.Look() || next.Look() == first.Look()) break;
    here = next;
  }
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
    if (!Enter(keyPath, key.text, false, bits, &here, nullptr, depth, &opened)) return false;
    if (opened == Opened::kNothing) {
      Fault(keyPath, "the key bar's \"" + key.text + "\" does nothing");
      std::fprintf(report_, "key %s | fault the key bar's \"%s\" does nothing\n", keyPath.c_str(), key.text.c_str());
    }
    if (opened == Opened::kLost || opened == Opened::kBattle) {
      *how = opened;
      return true;
    }
  }
  if (depth == 0) std::fprintf(report_, "entries %d\n", static_cast<int>(entries));
  return true;
}
