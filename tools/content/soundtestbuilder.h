// The gallery sound test's files: the layouts of "data/ui/gallery/
// gallery.tgbin" the sound test reads (the frame's backdrop, the menu's
// title and bar carriers, the list window with its seven rows of name,
// number, new-icon and now-playing nodes, the cursor, the mascot and its
// carrier, the player panel with its buttons, flashes and repeat icon, the
// lock icon, the character choice's carrier), the mascot's notes in
// "data/ui/gallery/gallery_gion.tgbin", the text plates of
// "data/ui/gallery/LANG/gallery_txt.tgbin", and the sound test's texts.
// The message records of the tracks' and voices' titles carry what they
// play: a track its music cue, a voice its voice sheet and cue.
#pragma once

#include <cstdint>
#include <vector>

#include "customizeparambuilder.h"
#include "gamedatafolder.h"
#include "messagefilebuilder.h"

namespace testsupport {

constexpr const char* kSoundTestLayoutFile = "data/ui/gallery/gallery.tgbin";
constexpr const char* kSoundTestGionFile = "data/ui/gallery/gallery_gion.tgbin";
constexpr const char* kSoundTestTextFile = "data/ui/gallery/LANG/gallery_txt.tgbin";
// The frame's backdrop plays this long (1/3000 s).
constexpr uint32_t kSoundTestBackdropTime = 1500;

std::vector<GameDataFile> BuildSoundTestFiles();
const std::vector<CustomizeText>& SoundTestTexts();
// Sets the cue fields of the tracks' and voices' title records.
void ApplySoundTestCues(std::vector<MessageRecordSpec>* records);

}  // namespace testsupport
