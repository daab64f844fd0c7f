// Songs as data: note names, note lines and the checks that keep a song's parts aligned with its
// bars and its length exact.

#include "tools/sounds/Music.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace tessavel::sounds {
namespace {

TEST(NoteNames, MapToMidiNumbers) {
    // Twelve numbers make an octave and C4 is 60, so Bb1 is two octaves above number 0's octave
    // plus 11 for B, less 1 for the flat: 24 + 11 - 1 = 34. The last case checks that a sharp and
    // the flat of the next note meet on one number.
    EXPECT_EQ(parseNoteName("C4"), 60);
    EXPECT_EQ(parseNoteName("A4"), 69);
    EXPECT_EQ(parseNoteName("F#5"), 78);
    EXPECT_EQ(parseNoteName("Bb1"), 34);
    EXPECT_EQ(parseNoteName("C#4"), parseNoteName("Db4"));
}

TEST(NoteLines, PlaceNotesAndRestsOnTheirBeats) {
    // A rest moves the beat on but yields no note, hence three results. A4 fills beats 0 to 1.5,
    // the rest runs to 2, C5 holds until 4, and D5 opens the second bar at 4.
    const std::vector<SongNote> notes = parseNotes("A4:1.5 -:0.5 C5:2 | D5:4", 4);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_DOUBLE_EQ(notes[0].beat, 0.0);
    EXPECT_DOUBLE_EQ(notes[1].beat, 2.0);
    EXPECT_DOUBLE_EQ(notes[1].beats, 2.0);
    EXPECT_DOUBLE_EQ(notes[2].beat, 4.0);
    EXPECT_EQ(notes[2].midi, parseNoteName("D5"));
}

TEST(Tempo, OnlyWholeSamplesPerBeat) {
    // At 44100 samples per second a minute has 2646000 samples; 72 divides that into 36750, while
    // 97 leaves a remainder and must be refused, as must zero.
    EXPECT_EQ(framesPerBeat(72), 36750);
    EXPECT_EQ(framesPerBeat(90), 29400);
    EXPECT_THROW(framesPerBeat(97), std::invalid_argument);
    EXPECT_THROW(framesPerBeat(0), std::invalid_argument);
}

// A two-bar song that renders; each case breaks one part of it.
Song smallSong() {
    Song s;
    s.name = "small";
    s.bpm = 120;
    s.chords = {"C3 E3 G3", "F3 A3 C4"};
    s.bass = "C2:4 | F2:4";
    s.melody = "E4:1 G4:1 C5:2 | A4:4";
    s.kick = "X...x...";
    return s;
}

struct BadSong {
    std::string name;
    std::function<void(Song&)> breakIt;
    std::string message; // part of the error that tells what is wrong
};

class BrokenSongs : public testing::TestWithParam<BadSong> {};

TEST_P(BrokenSongs, AreRejectedWithTheReason) {
    Song song = smallSong();
    GetParam().breakIt(song);
    try {
        renderSong(song);
        // Reached only when nothing was thrown. An exception of another type is not caught below,
        // so it fails the test too.
        FAIL() << "rendered a broken song";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Songs, BrokenSongs,
    testing::Values(BadSong{"ShortBar", [](Song& s) { s.melody = "E4:1 G4:1 | A4:4"; }, "bar 1 holds 2"},
                    BadSong{"LongBar", [](Song& s) { s.bass = "C2:4 | F2:3 G2:2"; }, "bar 2 holds 5"},
                    BadSong{"PastTheEnd", [](Song& s) { s.melody = "E4:4 | A4:4 | C5:4"; }, "runs past the song's 8 beats"},
                    BadSong{"NoLength", [](Song& s) { s.melody = "E4 G4:3 | A4:4"; }, "\"E4\" has no length"},
                    BadSong{"BadLength", [](Song& s) { s.melody = "E4:x G4:3 | A4:4"; }, "\"E4:x\" has a bad length"},
                    BadSong{"BadNote", [](Song& s) { s.bass = "H2:4 | F2:4"; }, "bad note name \"H2\""},
                    BadSong{"BadChordNote", [](Song& s) { s.chords[1] = "F3 A3 C"; }, "bad note name \"C\""},
                    BadSong{"DrumPattern", [](Song& s) { s.kick = "X...x"; }, "needs 8 eighths"},
                    BadSong{"Tempo", [](Song& s) { s.bpm = 97; }, "97 BPM"},
                    BadSong{"NoBars", [](Song& s) { s.chords.clear(); }, "at least one bar"}),
    [](const auto& info) { return info.param.name; });

TEST(Songs, RenderToTheirExactLength) {
    const Song song = smallSong();
    const AudioBuffer out = renderSong(song);
    EXPECT_EQ(out.channels, 2);
    // Two bars of four beats at 120 BPM are 8 * 22050 = 176400 frames; note tails must not
    // lengthen the buffer.
    EXPECT_EQ(static_cast<std::int64_t>(out.frames()), 8 * framesPerBeat(120));
}

} // namespace
} // namespace tessavel::sounds
