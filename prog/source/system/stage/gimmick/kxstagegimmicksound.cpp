#include "system/stage/gimmick/kxstagegimmicksound.h"

#include "sound/kxsndsys.h"
#include "std/zokxlist.h"

namespace kxStageGimmickSound {

namespace {

// Sound ids of kxSndSys (bank = id >> 12, cue = id & 0xFFF); -1 none.
constexpr int32_t kSeIds[kSeCount] = {
    -1,     0x300A, 0x300B, 0x1005, 0x1009, 0x1021, 0x1021, 0x1005, 0x1009, 0x1069, 0x1020, 0x3005, 0x3000,
    0x3001, 0x3002, 0x3003, 0x300F, 0x100E, 0x100C, 0x1008, 0x1017, 0x300C, 0x300E, 0x300D, 0x107E, 0x3010,
    0x1017, 0x3011, 0x3012, 0x3007, 0x3008, 0x3014, 0x3013, 0x3015, 0x3016, 0x1004, 0x109A, 0x1094, 0x1089,
    0x1009, 0xD002, 0x1017, 0x0029, 0x104B, 0x3017, 0x3018, 0x3019, 0x301D, 0x301E, 0x301A, 0x301B, 0x301C,
};

struct VoiceRecord {
  int32_t cue;  // in the gimmick voice entry; -1 none
  const char* name;
};

// The names are kept for reference; playback goes by the cue number.
constexpr VoiceRecord kVoices[kVoiceCount] = {
    {-1, ""},                                    // 0
    {-1, ""},                                    // 1
    {0, "gimmick_voice_1_yekcastle_00"},         // 2
    {1, "gimmick_voice_1_yekcastle_01"},         // 3
    {-1, ""},                                    // 4
    {2, "gimmick_voice_1_yekcastle_02"},         // 5
    {3, "gimmick_voice_2_morvanto_00"},          // 6
    {4, "gimmick_voice_2_morvanto_01"},          // 7
    {5, "gimmick_voice_2_morvanto_02"},          // 8
    {-1, ""},                                    // 9
    {6, "gimmick_voice_2_morvanto_03"},          // 10
    {7, "gimmick_voice_2_morvanto_04"},          // 11
    {8, "gimmick_voice_2_morvanto_05"},          // 12
    {14, "gimmick_voice_3_yekcastle_00"},        // 13
    {-1, ""},                                    // 14
    {15, "gimmick_voice_3_yekcastle_01"},        // 15
    {-1, ""},                                    // 16
    {16, "gimmick_voice_3_yekcastle_02"},        // 17
    {17, "gimmick_voice_3_yekcastle_03"},        // 18
    {-1, ""},                                    // 19
    {-1, ""},                                    // 20
    {-1, ""},                                    // 21
    {9, "gimmick_voice_3_zembu_00"},             // 22
    {10, "gimmick_voice_3_zembu_01"},            // 23
    {11, "gimmick_voice_3_zembu_02"},            // 24
    {12, "gimmick_voice_3_zembu_03"},            // 25
    {13, "gimmick_voice_3_zembu_04"},            // 26
    {18, "gimmick_voice_4_zeq_00"},              // 27
    {-1, ""},                                    // 28
    {-1, ""},                                    // 29
    {19, "gimmick_voice_4_zeq_01"},              // 30
    {20, "gimmick_voice_4_zeq_02"},              // 31
    {-1, ""},                                    // 32
    {21, "gimmick_voice_4_yij_00"},              // 33
    {-1, ""},                                    // 34
    {-1, ""},                                    // 35
    {22, "gimmick_voice_4_yij_01"},              // 36
    {-1, ""},                                    // 37
    {23, "gimmick_voice_5_tavelora_00"},         // 38
    {-1, ""},                                    // 39
    {24, "gimmick_voice_5_tavelora_01"},         // 40
    {-1, ""},                                    // 41
    {25, "gimmick_voice_5_tavelora_02"},         // 42
    {-1, ""},                                    // 43
    {26, "gimmick_voice_5_tebu_00"},             // 44
    {-1, ""},                                    // 45
    {-1, ""},                                    // 46
    {-1, ""},                                    // 47
    {27, "gimmick_voice_6_qw_00"},               // 48
    {-1, ""},                                    // 49
    {28, "gimmick_voice_6_qw_01"},               // 50
    {-1, ""},                                    // 51
    {-1, ""},                                    // 52
    {29, "gimmick_voice_6_vux_00"},              // 53
    {-1, ""},                                    // 54
    {30, "gimmick_voice_6_vux_01"},              // 55
    {-1, ""},                                    // 56
    {31, "gimmick_voice_6_vux_02"},              // 57
    {32, "gimmick_voice_7_zub_00"},              // 58
    {-1, ""},                                    // 59
    {33, "gimmick_voice_7_zub_01"},              // 60
    {-1, ""},                                    // 61
    {34, "gimmick_voice_8_qix_00"},              // 62
    {-1, ""},                                    // 63
    {-1, ""},                                    // 64
    {35, "gimmick_voice_8_qix_01"},              // 65
    {36, "gimmick_voice_8_qix_02"},              // 66
    {37, "gimmick_voice_8_qix_03"},              // 67
    {38, "gimmick_voice_8_qix_04"},              // 68
    {39, "gimmick_voice_8_qix_05"},              // 69
    {40, "gimmick_voice_3_zembu_bridge_00"},     // 70
    {41, "gimmick_voice_4_pumumek_cape_00"},     // 71
    {42, "gimmick_voice_4_pumumek_cape_01"},     // 72
    {43, "gimmick_voice_5_morvantum_00"},        // 73
    {44, "gimmick_voice_5_morvantum_01"},        // 74
    {45, "gimmick_voice_6_wetlands_01"},         // 75
    {46, "gimmick_voice_7_tembies_village_00"},  // 76
    {47, "gimmick_voice_7_tembies_village_01"},  // 77
    {48, "gimmick_voice_7_tembies_village_02"},  // 78
    {49, "gimmick_voice_7_tembies_village_03"},  // 79
    {50, "gimmick_voice_7_tembies_village_04"},  // 80
    {51, "gimmick_voice_7_tembies_village_05"},  // 81
};

struct SeEntry {
  int32_t id;
  int32_t slot;
};

// The lists take their nodes from the C runtime (heap 0): they live for the
// whole process, across every engine heap.
zokxList<SeEntry>& SeList() {
  static zokxList<SeEntry> list{zokxStdAllocator<SeEntry>(0)};
  return list;
}

zokxList<int32_t>& VoiceList() {
  static zokxList<int32_t> list{zokxStdAllocator<int32_t>(0)};
  return list;
}

// Plays the sound of a sound-effect index through `play` (sound system,
// id -> slot) and keeps {id, slot} when it got a slot.
template <class Play>
void PlayKept(int32_t index, Play play) {
  const int32_t id = GetSeId(index);
  kxSndSys* sound = kxSndSys::GetInstance();
  if (id < 0 || sound == nullptr) return;
  const int32_t slot = play(*sound, id);
  if (slot >= 0) SeList().push_back({id, slot});
}

}  // namespace

int32_t GetSeId(int32_t index) { return index >= 0 && index < kSeCount ? kSeIds[index] : -1; }

int32_t GetVoiceCue(int32_t index) { return index >= 0 && index < kVoiceCount ? kVoices[index].cue : -1; }

const char* GetVoiceName(int32_t index) { return index >= 0 && index < kVoiceCount ? kVoices[index].name : ""; }

void PlaySe(int32_t index) {
  PlayKept(index, [](kxSndSys& sound, int32_t id) { return sound.Play(id, -1); });
}

void PlaySeAt(int32_t index, const zokxVector3& position) {
  PlayKept(index, [&position](kxSndSys& sound, int32_t id) { return sound.PlayAt(id, position, nullptr, 0, -1); });
}

void PlayVoice(int32_t index) {
  const int32_t cue = GetVoiceCue(index);
  kxSndSys* sound = kxSndSys::GetInstance();
  if (cue < 0 || sound == nullptr) return;
  // Kept also when negative: a stop of it does nothing.
  VoiceList().push_back(sound->PlayBgm(kVoiceBgmEntry, cue, 0, -1.0f));
}

void StopAllSe() {
  if (kxSndSys* sound = kxSndSys::GetInstance())
    for (const SeEntry& e : SeList())
      // A slot another sound has taken since keeps playing.
      if (sound->IsSlotDone(e.slot, e.id) == 0) sound->StopSlot(e.slot);
  SeList().clear();
}

void StopAllVoices() {
  if (kxSndSys* sound = kxSndSys::GetInstance())
    for (int32_t handle : VoiceList()) sound->StopPlayback(handle);
  VoiceList().clear();
}

void Purge() {
  const kxSndSys* sound = kxSndSys::GetInstance();
  // Without a sound system nothing plays any more.
  VoiceList().remove_if([sound](int32_t handle) { return sound == nullptr || !sound->IsPlaybackPlaying(handle); });
  SeList().remove_if([sound](const SeEntry& e) { return sound == nullptr || sound->IsSlotDone(e.slot, -1) != 0; });
}

void ClearLists() {
  SeList().clear();
  VoiceList().clear();
}

void PlayDirectionSound() {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PlayWithPitch(kDirectionSoundId, kDirectionSoundPitch, -1);
}

int32_t GetSeEntryCount() { return static_cast<int32_t>(SeList().size()); }

int32_t GetVoiceEntryCount() { return static_cast<int32_t>(VoiceList().size()); }

}  // namespace kxStageGimmickSound
