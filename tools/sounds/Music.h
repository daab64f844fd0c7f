#pragma once
// Background music loops described as data and rendered by additive and FM voices.
//
// A song is a whole number of bars at a tempo that gives a whole number of samples per beat, so
// its length in samples is exact. Every voice is mixed into a circular buffer: a note whose
// release runs past the end continues at the start, and the reverb is run over the loop twice so
// that its tail from the end rings into the beginning. Played in a loop, the last sample flows
// into the first as smoothly as any two neighbours inside the song.

#include "tools/sounds/AudioBuffer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessavel::sounds {

enum class Lead { ElectricPiano, Flute };

// Notes written as text, one token per note or rest: "A4:1" is A4 held one beat, "Bb3:0.5" and
// "F#5:1.5" use a flat and a sharp, "-:1" is a beat of rest, and "|" marks a bar line.
struct SongNote {
    double beat = 0.0;  // where it starts, counted from the start of the song
    double beats = 1.0; // how long it is held
    int midi = 60;      // 60 is middle C (C4)
};

// Parses a note line. Throws std::invalid_argument naming the offending token for a malformed
// note, and naming the bar when the notes between two bar lines do not fill exactly
// `beatsPerBar` beats (which would shift everything after it against the chords).
std::vector<SongNote> parseNotes(std::string_view text, int beatsPerBar);
// MIDI note number of a name such as "C4", "F#3" or "Bb1"; throws std::invalid_argument.
int parseNoteName(std::string_view name);

struct Song {
    std::string name;
    int bpm = 80;
    int beatsPerBar = 4;
    // One pad voicing per bar, as note names ("F3 A3 C4 F4"); their count is the song's length in bars.
    std::vector<std::string> chords;
    std::string bass;   // note line
    std::string melody; // note line
    Lead lead = Lead::ElectricPiano;
    bool arpeggio = false; // eighth notes over each bar's chord, an octave up, on a marimba
    // Drum patterns for one bar, one character per eighth note: 'X' accented, 'x' soft, '.' none.
    std::string kick;
    std::string shaker;
    std::string rim;
    std::uint64_t seed = 1;
};

// Samples per beat at `bpm`; throws std::invalid_argument when a minute of samples does not
// divide into whole beats, since the loop's length would then not be exact.
std::int64_t framesPerBeat(int bpm);
// Length of the song's loop in samples.
std::int64_t songFrames(const Song& song);

// Renders one period of the loop (stereo, not normalised). Throws std::invalid_argument when the
// song's parts do not fit it: a note line or pattern of the wrong length, or a bad note.
AudioBuffer renderSong(const Song& song);

// The home screen's loop: F major, 72 BPM, eight bars, electric piano over a pad.
Song homeSong();
// The game screen's loop: D major, 90 BPM, twelve bars, flute and marimba over a pad.
Song gameSong();

} // namespace tessavel::sounds
