#pragma once
// The menu crawler of scripted runs (QEL_TEST_CRAWL=<report file>): once
// the mode select is reached it plays pad 0 as a player would, depth first
// over every entry of every screen it can reach by decide and over every
// key its key bar offers, backing out of each with cancel, and judges every
// screen by what the frame drew (its texts, its open windows and its key
// bar): one line a screen in the report, "screen <path> | texts ... |
// windows ... | keys ... | ok" or "... | fault <kind>: <what>", and a last
// line "crawl <screens> screens <faults> faults <frames> frames".
//
// The crawl runs on a thread of its own that takes turns with the game's
// frame task: the game hands it each frame's view and waits until it has
// chosen the next frame's buttons, so the crawl is one sequence of frames
// and plays the same way in every run of one seed.

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct kxCrawlText {
  float x0, y0, x1, y1;
  uint32_t rgba;
  std::string text;
};
struct kxCrawlRect {
  float x0, y0, x1, y1;
};
struct kxCrawlKey {
  int32_t button;  // the key bar's button kind
  std::string text;
};
// What one frame drew and where the game stood.
struct kxCrawlView {
  int64_t frame = 0;
  int32_t scene = -1;  // the last scene entered
  bool loading = false;
  // The auto-save scene stands over the screen: what is drawn is the screen
  // left, until the one it returns to takes over.
  bool saving = false;
  std::vector<kxCrawlText> texts;
  std::vector<kxCrawlRect> windows;
  std::vector<kxCrawlKey> keys;
  // The nodes of the lettering pictures drawn (the words of a language's
  // UI file, which no drawn text reports).
  std::vector<std::string> lettering;
  std::vector<std::string> guide;  // the menu guide's name and line, while it shows
};

class kxMenuCrawler {
 public:
  // The scene the crawl starts from, once it has settled.
  static constexpr int32_t kStartScene = 49;

  // only: the one entry of the mode select crawled (from 0), -1 for all.
  kxMenuCrawler(std::string reportPath, int32_t only);
  ~kxMenuCrawler();
  kxMenuCrawler(const kxMenuCrawler&) = delete;
  kxMenuCrawler& operator=(const kxMenuCrawler&) = delete;

  // False when the report cannot be written (said on stderr).
  bool Open();
  // Game thread, once a frame: the view of the frame just drawn; returns
  // once the crawl has chosen the buttons of the next.
  void Frame(const kxCrawlView& view);
  // Pad 0's buttons (platform controller bits) chosen for the next frame.
  uint16_t Buttons() const { return buttons_; }
  bool Started() const { return started_; }
  bool Finished() const { return finished_; }
  int32_t Faults() const { return faults_; }

  // The judgements on what a screen drew, kept apart for the tests: the
  // stand-in a text is ("" for none).
  static std::string StandInKind(const std::string& text);
  // The kind of the first key of a bar (in the order it draws them) that
  // says nothing of what it does, -1 for none.
  static int32_t UnnamedKeyKind(const std::vector<kxCrawlKey>& keys);

 public:
  struct Snap;

 private:
  // What a press did: nothing, changed the screen in place, opened a
  // screen, closed the screen back to its parent, brought back a screen
  // further up the way (upTo_), lost the way, or started a battle.
  enum class Opened { kNothing, kChanged, kScreen, kClosed, kUp, kLost, kBattle };

  void Run();
  bool Step(uint16_t buttons);
  bool Press(uint16_t buttons);
  bool Settle(Snap* out);
  bool Explore(const std::string& path, Snap screen, const Snap* parent, int32_t depth,
               const std::vector<std::string>& extra, Opened* how, uint16_t reopen = 0);
  bool Enter(const std::string& entryPath, const std::string& name, bool titled, uint16_t bits, Snap* here,
             const Snap* parent, int32_t depth, Opened* how);
  bool ReadPages(const std::string& path, Snap* screen, int32_t* pages);
  // (or, when given, on the screen that has taken its place; with
  // chosen, on the target with its rows moved to a choice made below it).
  bool BackTo(const std::string& path, const Snap& target, Snap* now, const Snap* instead = nullptr,
              bool chosen = false);
  void Judge(const std::string& path, const Snap& screen, const std::vector<std::string>& extra);
  bool JudgeLoading(const std::string& entryPath);
  void Fault(const std::string& path, const std::string& what);
  Snap Take() const;
  static std::string StallKey(const Snap& s);

  std::string reportPath_;
  int32_t only_ = -1;
  // The screen last found waiting with no key bar (its scene, windows and
  // count of words).
  std::string stalledAt_;
  std::FILE* report_ = nullptr;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable turn_;
  bool crawlTurn_ = false;
  bool stop_ = false;
  bool started_ = false;
  bool finished_ = false;
  bool inBattle_ = false;
  uint16_t buttons_ = 0;
  kxCrawlView view_;
  int64_t startFrame_ = 0;
  int32_t screens_ = 0;
  int32_t faults_ = 0;
  // The screens of the way to the one crawled, and their paths.
  std::vector<Snap> path_;
  std::vector<std::string> paths_;
  int32_t upTo_ = -1;
  std::vector<Snap> up_;  // the screen come back to (one)
  // A screen of the way (its place on it) that an entry decided on the
  // screen over it has replaced (a character chosen on a list over the
  // character's page): what backing out of that screen comes back to.
  int32_t replacedAt_ = -1;
  std::vector<Snap> replacedBy_;  // (one)
  int32_t replacements_ = 0;      // how many so far
  bool answered_ = false;         // a back answered the question it raised
  // The screens crawled to their end, with their paths.
  std::vector<std::pair<Snap, std::string>> crawled_;
  std::vector<std::string> screenFaults_;
};
