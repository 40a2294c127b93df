// The note-sequence player on its reported events: note lengths and times
// at a tempo, note numbers, the octave bounds, syntax errors stopping their
// track, the carry of a short advance and the end of every track.
#include "codec/zoscnotesequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct NoteTestHeard {
  uint32_t time;
  uint32_t track;
  zoscNoteEvent event;
};

struct NoteTestPlayer {
  std::vector<std::string> texts;
  std::vector<const char*> pointers;
  std::vector<uint32_t> lengths;
  std::vector<zoscNoteTrack> tracks;
  zoscNoteSequence player;
  std::vector<NoteTestHeard> heard;

  explicit NoteTestPlayer(std::vector<std::string> t, uint32_t resolution = 480) : texts(std::move(t)) {
    for (const std::string& s : texts) {
      pointers.push_back(s.data());
      lengths.push_back(static_cast<uint32_t>(s.size()));
    }
    tracks.resize(texts.size());
    EXPECT_EQ(zoscNoteSequenceInit(&player, tracks.data(), static_cast<uint32_t>(tracks.size()), pointers.data(),
                                   lengths.data(), resolution, &NoteTestPlayer::Hear, this),
              kZoscOk);
  }
  static void Hear(void* user, uint32_t time, uint32_t track, const zoscNoteEvent& event) {
    static_cast<NoteTestPlayer*>(user)->heard.push_back({time, track, event});
  }
  // The events of one command character, in order.
  std::vector<NoteTestHeard> Of(char command) const {
    std::vector<NoteTestHeard> out;
    for (const NoteTestHeard& h : heard) {
      if (h.event.command == static_cast<uint8_t>(command)) out.push_back(h);
    }
    return out;
  }
};

TEST(ZoscNoteSequence, NotesLastTheirLengthAtTheTempo) {
  NoteTestPlayer p({"T120C4C4.R4"});
  zoscResult last = kZoscOk;
  uint32_t endedAt = 0;
  for (uint32_t t = 100000; t <= 2000000 && last == kZoscOk; t += 100000) {
    last = zoscNoteSequenceAdvance(&p.player, 100000);
    endedAt = t;
  }
  EXPECT_EQ(last, kZoscNoteAllEnded);
  EXPECT_EQ(endedAt, 1800000u) << "the track ends after its rest, at 1.75 s";
  EXPECT_EQ(p.player.tempo, 500000u);
  const std::vector<NoteTestHeard> notes = p.Of('C');
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].time, 0u);
  EXPECT_EQ(notes[0].event.length, 480u);
  EXPECT_EQ(notes[0].event.value, 48u);
  EXPECT_EQ(notes[1].time, 500000u);
  EXPECT_EQ(notes[1].event.length, 720u) << "a dot adds half";
  const std::vector<NoteTestHeard> rests = p.Of('R');
  ASSERT_EQ(rests.size(), 1u);
  EXPECT_EQ(rests[0].time, 1250000u);
  EXPECT_EQ(rests[0].event.value, 480u);
  ASSERT_EQ(p.Of(';').size(), 1u);
  EXPECT_EQ(p.Of(';')[0].time, 1750000u);
  EXPECT_EQ(p.player.totalTicks, 480u + 720 + 480);
  EXPECT_EQ(zoscNoteSequenceAdvance(&p.player, 1000), kZoscNoteAllEnded) << "ended stays ended";
}

TEST(ZoscNoteSequence, NoteNumbersAndOctaveCommands) {
  struct Case {
    const char* text;
    char command;
    uint32_t value;
  };
  const Case cases[] = {
      {"O4C#", 'C', 49}, {"O4D-", 'C', 49}, {"o4c+8", 'C', 49}, {"O0C", 'C', 0}, {"O8B", 'C', 107},
      {"O8>", '>', 8},   {"O0<", '<', 0},   {"O5<", '<', 4},    {"O3>", '>', 4}, {"V12", 'V', 12},
      {"@7", '@', 7},    {"S3", 'S', 3},    {"L8", 'L', 8},     {" ", ' ', 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    NoteTestPlayer p({std::string(c.text) + "R"});  // the rest keeps the track running
    EXPECT_EQ(zoscNoteSequenceAdvance(&p.player, 1), kZoscOk);
    const std::vector<NoteTestHeard> of = p.Of(c.command);
    ASSERT_EQ(of.size(), 1u);
    EXPECT_EQ(of[0].event.value, c.value);
  }
  NoteTestPlayer tie({"C8&C8C8"});
  zoscNoteSequenceAdvance(&tie.player, 1000000);
  const std::vector<NoteTestHeard> notes = tie.Of('C');
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0].event.tiedTo, 1u);
  EXPECT_EQ(notes[1].event.tiedFrom, 1u);
  EXPECT_EQ(notes[1].event.tiedTo, 0u);
  EXPECT_EQ(notes[2].event.tiedFrom, 0u);
  EXPECT_EQ(notes[1].time, 250000u);
}

TEST(ZoscNoteSequence, SyntaxErrorsStopTheirTrack) {
  const char* const cases[] = {"O9", "T0", "L0C", "C0", "R0", "X", "V", "O", "T"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    NoteTestPlayer p({text, "R4C4"});
    EXPECT_EQ(zoscNoteSequenceAdvance(&p.player, 1000), kZoscNoteSyntaxError);
    EXPECT_EQ(p.tracks[0].ticksToNext, kZoscNoteTrackEnded);
    EXPECT_EQ(p.player.tempo, 500000u);
    // The other track goes on.
    EXPECT_EQ(zoscNoteSequenceAdvance(&p.player, 600000), kZoscOk);
    ASSERT_EQ(p.Of('C').size(), 1u);
    EXPECT_EQ(p.Of('C')[0].track, 1u);
  }
}

TEST(ZoscNoteSequence, AShortAdvanceOnlyCarries) {
  NoteTestPlayer p({"C4C4"});
  EXPECT_EQ(zoscNoteSequenceAdvance(&p.player, 0), kZoscOk);
  EXPECT_TRUE(p.heard.empty()) << "no time, no command";
  EXPECT_EQ(zoscNoteSequenceAdvance(&p.player, 1), kZoscOk);
  ASSERT_EQ(p.heard.size(), 1u);
  for (uint32_t t : {499998u, 1u}) {
    EXPECT_EQ(zoscNoteSequenceAdvance(&p.player, t), kZoscOk);
    EXPECT_EQ(p.heard.size(), 1u);
    EXPECT_EQ(p.player.currentTime, 0u);
  }
  EXPECT_EQ(p.player.carry, 500000u);
  EXPECT_EQ(zoscNoteSequenceAdvance(&p.player, 1), kZoscOk);
  ASSERT_EQ(p.heard.size(), 2u);
  EXPECT_EQ(p.heard[1].time, 500000u);
  EXPECT_EQ(p.player.carry, 1u);
}

TEST(ZoscNoteSequence, ArgumentsAndMagic) {
  zoscNoteSequence player;
  EXPECT_EQ(zoscNoteSequenceAdvance(&player, 100), kZoscNoteBadSequence);
  EXPECT_EQ(zoscNoteSequenceAdvance(nullptr, 100), kZoscNoteBadSequence);
  EXPECT_EQ(zoscNoteSequenceInit(&player, nullptr, 0, nullptr, nullptr, 0, nullptr, nullptr), kZoscNoteBadSequence);
  NoteTestPlayer empty({});
  EXPECT_EQ(zoscNoteSequenceAdvance(&empty.player, 1), kZoscNoteAllEnded);
  ASSERT_EQ(empty.heard.size(), 1u);
  EXPECT_EQ(empty.heard[0].event.command, ';');
}

}  // namespace
