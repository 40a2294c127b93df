// The sound engine's files of the game's data folder: the mixer
// configuration "data/sound/PC/config.zos3conf" (the volume groups the
// sound system binds, the pause and music-mute groups, an effect bus, the
// master bus's compressor and a default player) and "data/sound/PC/common.tgbin", whose nub chunk
// "commse0" is a bank of synthetic system tones, and the sound parameter
// file "data/sound/sndcmnparam.tgbin" that names the common bank's cues,
// beside the middleware sound kit's configuration "data/sound/PC/qel.acf".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"
#include "musicsynth.h"
#include "speechsynth.h"

namespace testsupport {

inline constexpr const char* kGameSoundConfigPath = "data/sound/PC/config.zos3conf";
inline constexpr const char* kGameSoundCommonPath = "data/sound/PC/common.tgbin";
inline constexpr const char* kGameSoundCommonBank = "commse0";
// The middleware sound kit's configuration (tools/content/kitsoundbuilder.h).
inline constexpr const char* kGameSoundKitAcfPath = "data/sound/PC/qel.acf";
inline constexpr uint32_t kGameSoundRate = 48000;
// Peak of the tones on the 16-bit scale (half of full scale).
inline constexpr double kGameSoundToneAmplitude = 16384.0;
// The effect bus "FX_Reverb" (the configuration's bus 0, a light reverb) and
// the level every common tone sends to it.
inline constexpr uint32_t kGameSoundReverbBus = 0;
inline constexpr uint32_t kGameSoundMasterBusId = 0x80000000u;  // "System_MasterBus"
inline constexpr float kGameSoundReverbSendDb = -12.0f;
// The master bus carries a peak compressor ("ZOCompressor") from this level.
inline constexpr float kGameSoundMasterThresholdDb = -3.0f;

struct GameSoundTone {
  double hz;  // 0: a click
  uint32_t milliseconds;
  // Not 0: the tone glides from hz to endHz under a short attack and
  // release, with its second harmonic (a voice-like call).
  double endHz = 0.0;
  // Set: the tone is stored as an "IS14" transform-coded file at 32 kHz
  // (kGameSoundTransformRate, kGameSoundTransformBitRate) instead of PCM.
  bool transformCoded = false;
  // A tone of another make (tools/content/soundsynth.h): a hit of `weight`
  // 1-3, a whoosh, a wordless voice of `syllables` syllables whose pitch
  // glides from hz to endHz, its vowels from `vowel` on, or a soft bed of
  // noise around hz. `seed` draws the noise. A sampled tone plays its
  // `samples` at `sampleRate` (words spoken by the speech synthesizer).
  enum class Kind { kTone, kHit, kWhoosh, kVoice, kNoiseBed, kSampled };
  Kind kind = Kind::kTone;
  int weight = 1;
  int syllables = 1;
  int vowel = 0;
  uint32_t seed = 1;
  std::vector<int16_t> samples = {};
  uint32_t sampleRate = 0;
};
inline constexpr uint32_t kGameSoundTransformRate = 32000;
// The rate of the synthesised voices.
inline constexpr uint32_t kGameSoundVoiceRate = 24000;
inline constexpr uint32_t kGameSoundTransformBitRate = 48000;
// Cue 0 cursor, 1 decide, 2 cancel (transform-coded), then the other
// start-up cues (clicks).
std::vector<GameSoundTone> GameSoundCommonTones();

std::vector<uint8_t> BuildGameSoundConfig();
// The configuration's volume groups the tones join (their place in its
// group list): the sound system sets "BUS02" from the effects volume and
// "BUS03" from the voice volume; -1 joins none.
inline constexpr int32_t kGameSoundEffectGroup = 2;
inline constexpr int32_t kGameSoundVoiceGroup = 3;
// A bank image of mono tones (cue i is tones[i]) named `name`, its tones in
// volume group `group`.
std::vector<uint8_t> BuildGameSoundBank(const std::string& name, uint32_t bankId,
                                        const std::vector<GameSoundTone>& tones, int32_t group = -1);
// The bank image of "commse0".
std::vector<uint8_t> BuildGameSoundCommonBank();
// The battle file "data/sound/PC/battle.tgbin" (banks "battle" and
// "gimmick": short thumps, one pitch per cue) and, for every synthetic
// fighter, its voice bank "data/sound/PC/JP/PL_<code>01_pl.tgbin" (chunk
// "PL_<code>01": gliding calls, one pitch per cue, each fighter's pitched
// apart) and its sound event file "data/sound/PL_<code>01_ev.tgbin" (chunk
// "PL_<code>01_ev").
inline constexpr const char* kGameSoundBattlePath = "data/sound/PC/battle.tgbin";
inline constexpr uint32_t kGameSoundBattleCues = 171;
inline constexpr uint32_t kGameSoundGimmickCues = 8;
// The first spoken lines among the fighting voices (cues 88-90) last
// kGameSoundLineMs; the other voices are short calls.
inline constexpr uint32_t kGameSoundLineMs = 450;
inline constexpr uint32_t kGameSoundVoiceCues = 100;
// A fighter's sound name ("PL_1qel01"), the stem of its sound files.
std::string GameSoundFighterName(const std::string& code);
// The pitch factor of a fighter's voice (1 for the first fighter).
double GameSoundFighterPitch(int32_t charaId);
// The battle bank: cue 0 the swing's whoosh, every other cue a hit, light,
// medium and heavy in turn.
std::vector<GameSoundTone> GameSoundBattleTones();
// A fighter's voice bank: wordless calls and (cues 88-90) three-syllable
// lines of one voice, its pitch `voiceHz` and its vowels from `firstVowel`.
std::vector<GameSoundTone> GameSoundVoiceTones(double voiceHz = 150.0, int firstVowel = 0);
// The voice bank the folder writes for a fighter: its GameSoundVoiceTones,
// with the cues its moves speak words on (the word fighter's words) spoken
// in its own voice (GameSoundFighterSpeech), each within kGameSoundWordMs.
inline constexpr uint32_t kGameSoundWordMs = 600;
std::vector<GameSoundTone> GameSoundFighterVoiceBank(int32_t charaId);
// The pitch and the first vowel of a fighter's voice: no two fighters of
// the roster share both.
double GameSoundFighterVoiceHz(int32_t charaId);
int GameSoundFighterVowel(int32_t charaId);
// The speaking voice of a synthetic fighter (its name at the character
// select): a voice variant and pitch of its own.
SpeechVoice GameSoundFighterSpeech(int32_t charaId);
// The names of the battle bank's and the voice bank's cues (the parameter
// file's "battle" and "player" lists): "SE_BTL_SWING" is battle cue 0,
// "V_QEL_ATK_L", "_M" and "_H" voice cues 0-2.
std::vector<std::string> GameSoundBattleNames();
std::vector<std::string> GameSoundVoiceNames();

// The kit's common cue sheet "data/sound/PC/qel_common.qkcs": 97 music cues,
// each a looping motif of notes over a bass. The title's (75), the menus'
// (45) and the synthetic fighters' battle themes (19 for "1qel") last
// kGameMusicMainMs as motifs; where the music synthesizer plays, the
// title, the menus, the gallery, the sound test's tracks and the themes are
// its pieces instead (GameMusicPieceOf); the others are short motifs of
// their own pitch.
inline constexpr const char* kGameSoundCommonSheetPath = "data/sound/PC/qel_common.qkcs";
inline constexpr int32_t kGameMusicCueCount = 97;
inline constexpr int32_t kGameMusicTitleCue = 75;
inline constexpr int32_t kGameMusicMenuCue = 45;
inline constexpr int32_t kGameMusicThemeCue = 19;
inline constexpr uint32_t kGameMusicMainMs = 6000;
// The gallery's music (66) and the sound test's three tracks, each a piece
// of its own: cues no fighter's battle theme takes. The third (89) is also
// the main mode's board music.
inline constexpr int32_t kGameMusicGalleryCue = 66;
inline constexpr int32_t kGameMusicSoundTestCues[3] = {74, 88, 89};
struct GameMusicMotif {
  std::vector<double> notes;  // the lead's notes, in turn
  uint32_t noteMs = 250;
  double bassHz = 0.0;
};
// The motif of a cue and the cue's name ("BGM_TITLE", "BGM_MENU", a
// fighter's theme "BGM_PL_<CODE>01", else "BGM_<cue>").
GameMusicMotif GameMusicMotifOf(int32_t cue);
// The title's, the menus', the gallery's, the sound test's tracks and each
// fighter's theme as a piece the music synthesizer plays (each a key, tempo
// and instruments of its own: the title and menus major and slower, the
// themes minor and driving and at least 30 s long); false for the other
// cues. Its cue lasts exactly its bars and loops whole.
bool GameMusicPieceOf(int32_t cue, MusicPiece* piece);
std::string GameMusicCueName(int32_t cue);
std::vector<uint8_t> BuildGameCommonCueSheet();

// Voice sheet 0 "data/sound/PC/JP/qel_voice_000.qkcs". Its first
// kGameAnnouncerCues cues are the announcer's, which the battle plays by
// number, spoken once (kSpeechRate): the round call "Round" (0) and its
// numbers "One" to "Four" (1-4), "Final round" (10), "Fight" (14), "K.O."
// (16), "Time over" (18), "Draw" (20), "Perfect" (21), the counter's call
// (23), the combo's praise (24-26), the winner (34 side 0, 36 side 1) and
// "Retire" (41); a number the battle does not call is a moment of silence
// ("V_SYS_<n>"). GameAnnouncerCallText gives a call's words, null for none.
inline constexpr const char* kGameSoundMenuVoicePath = "data/sound/PC/JP/qel_voice_000.qkcs";
inline constexpr int32_t kGameAnnouncerCues = 42;
const char* GameAnnouncerCallText(int32_t cue);
// Then the character select's call of each synthetic fighter
// ("V_charasel_<code>_01", played by name): the fighter says its name in
// its own voice (GameSoundFighterSpeech).
inline constexpr double kGameSelectVoiceHz = 392.0;
// After the names, the sound test's three voices of the synthetic fighter
// "1qel" (steady tones of 0.4 s): cue kGameSoundTestVoiceCue + k.
inline constexpr int32_t kGameSoundTestVoiceSheet = 0;
inline constexpr double kGameSoundTestVoiceHz[3] = {350.0, 550.0, 900.0};
int32_t GameSoundTestVoiceCue(int32_t k);
// After them, the voices of the talking fighter's talk (its talk lines in
// their order, each spoken in its voice and as long as the line's voice): cue
// GameSoundTalkVoiceCue(0) + k.
int32_t GameSoundTalkVoiceCue(int32_t k);
std::vector<uint8_t> BuildGameMenuVoiceSheet();

std::vector<GameDataFile> BuildGameSoundFiles();

}  // namespace testsupport
