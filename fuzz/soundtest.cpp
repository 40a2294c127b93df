// The sound test's music and voice lists: any payload loads the entries
// that lie inside it, and every lookup answers from them or nothing.
#include <cstddef>
#include <cstdint>

#include "mode/gallery/soundtest/kxsoundtestparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxSoundTestParam* table = kxSoundTestParam::Create();
  table->LoadPayload(data, size);
  for (int32_t i = -1; i <= table->GetMusicCount(); ++i) {
    (void)table->GetMusic(i);
    (void)table->FindMusicByItemIndex(table->GetMusicItemIndex(i));
  }
  for (int32_t i = -1; i <= table->GetVoiceCount(); ++i) (void)table->GetVoice(i);
  (void)table->FindMusicByCharaId(1);
  (void)table->FindMusicByName("");
  (void)table->GetVoicesOfCharacter("qel");
  (void)table->GetVoicesOfCharaId(1);
  kxSoundTestParam::Destroy();
  return 0;
}
