#pragma once
// The process entry and the game's main function: single instance, settings
// file, game platform, heaps, engine library, framework, scene table,
// application object, frame loop, and the teardown in reverse.
//
// Exit codes: 0 after a normal run; 1 when another instance holds the lock;
// 2 when the game platform cannot start; 3 when the engine library cannot
// start; 4 when a file of the start-up sequence cannot be loaded (the
// failure names the file in a "SYSTEM ERROR" message); 5 when the
// single-instance lock cannot be made (the message says what failed); 6
// when the pad script of QEL_PAD_SCRIPT cannot be read or has a malformed
// line (the message names the file and the line).

#include <cstdint>
#include <string>

struct zokxLibraryParams;

enum kxExitCode : int {
  kExitNormal = 0,
  kExitAnotherInstance = 1,
  kExitPlatformStart = 2,
  kExitEngineStart = 3,
  kExitStartupLoad = 4,
  kExitLockUnusable = 5,
  kExitPadScript = 6,
  kExitBattleWatch = 7,  // QEL_TEST_WATCH=1 saw a breach
};

constexpr const char* kSingleInstanceLockName = "DOVA:ApplicationLock";
constexpr const char* kContentInfoPath = "data/system/content_info.tgbin";
constexpr int32_t kGameHeapCount = 18;

// Told once the start-up has finished, right before the frame loop runs,
// and once the frame loop has returned, before anything is taken down;
// tests watch the running game through it (the executable passes none).
struct kxStartupObserver {
  void (*started)(void* user) = nullptr;
  void (*stopped)(void* user) = nullptr;
  void* user = nullptr;
};

// The process entry: arguments as main receives them.
int WinMain(int argc, char** argv, const kxStartupObserver* observer = nullptr);
// kExitNormal; kExitEngineStart when the engine library did not start;
// kExitStartupLoad when the start-up sequence failed on a load.
int GameMain(const kxStartupObserver* observer = nullptr);

// The heap table: 18 slots, the designated heap ids, the heaps in their
// fixed order (slot 0 and the debug slot 15 stay empty), and the parser's
// work heap. Once per process; later calls keep the table (and make the
// texture heap again when a run dropped it). False, after one stderr line
// naming the heaps and the address space the game needs, when the system
// refused a heap's address space.
bool CreateGameHeaps();
// The engine library parameters of the game, with the content region.
void SetupEngineParam(zokxLibraryParams* params);
// The region of the content file: bytes 10-11 "JP" 0, "NA" 1, "EU" 2,
// "CH" 3, another pair or a file shorter than 12 bytes -1, no file 0.
int32_t ReadContentRegion(const char* path);

// Run controls read from the environment (see the README):
// QEL_HEADLESS_FRAMES=N ends the frame loop after N frames and writes one
// line "scene <id> <name>" on stderr for every scene entered;
// QEL_HOLD_FDS=W,R makes the first frame write one byte to descriptor W and
// then wait for one byte on descriptor R or a quit signal (tests hold a
// running instance with it); QEL_GPU=null runs the engine on the recording
// null device. Headless runs also write "round <n> life <l0> <l1> result
// <r>" when the judge decides a round and "battle winner <0|1|draw>" when
// that decides the battle. QEL_TEST_FRAME_OUT=<file> makes a headless run
// write a frame to the file as a binary PPM picture: the one of the pad
// script's capture line (the run then ends three frames later), else the
// last frame it draws (three frames before its end). Headless frames run
// as fast as they can, on either device and online too, except the frames
// that wait on the other machine of an online match (its input, its answer
// in a hand-shake): those keep the frame interval, ending early when a
// datagram comes, so that a wait counted in frames lasts its time; the pad
// script and the frame limit count only the frames that did not wait (a
// run's length in frames does not grow with the machine's load).
// QEL_PACED=1 keeps the
// frame interval for every frame of a headless run (for runs that measure
// real time).
struct kxRunControls {
  int64_t frameLimit = 0;  // 0: until the window is closed
  int holdWriteFd = -1;
  int holdReadFd = -1;
  bool nullDevice = false;
  bool paced = false;        // QEL_PACED=1
  std::string frameOut;      // empty: no frame written
  bool textRects = false;    // QEL_TEST_TEXT_RECTS=1: the drawn texts' rectangles beside each captured frame
  std::string cutscene;      // QEL_CUTSCENE: the demo played over the title (empty: none)
  std::string battleLog;     // QEL_TEST_BATTLE_LOG: the online battle's frame log (empty: none)
  std::string audioMarks;    // QEL_TEST_AUDIO_MARKS: per frame, the sound output's place (empty: none)
  std::string windowsOut;    // QEL_TEST_WINDOWS: each pop-up window drawn open and the words in it (empty: none)
  std::string crawlOut;      // QEL_TEST_CRAWL: the menu crawl's report (empty: no crawl)
  std::string uiMissesOut;   // QEL_TEST_UI_MISSES: the interface elements looked up and not found (empty: none)
  int32_t crawlEntry = -1;   // QEL_TEST_CRAWL_ENTRY: the one mode select entry crawled (-1: all)
  bool battleWatch = false;  // QEL_TEST_WATCH=1: the battle's invariant watch
  int64_t battleNudge = 0;   // QEL_TEST_BATTLE_NUDGE: the played frame after which side 0 is moved
  bool seedPinned = false;   // QEL_SEED: every generator seeded from the clock takes `seed` instead
  uint32_t seed = 0;
};
kxRunControls ReadRunControls();
// Pins the clock seed of every generator to the controls' QEL_SEED, or lets
// it follow the clock when they have none.
void kxApplyRunSeed(const kxRunControls& controls);
