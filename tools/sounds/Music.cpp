/*
 * Turns songs written as short text into one period of a stereo loop. The renderer first parses
 * and checks the chords, the note lines and the drum patterns, so a song that does not fit throws
 * before any audio is mixed. Positions are counted in beats and converted to frames through a
 * whole number of frames per beat, which keeps all parts aligned. Pads and arpeggio, bass, lead
 * and drums are then added to one buffer in that order, and the reverb runs last over the sum. A
 * single random generator seeded from the song supplies the variation, so the order of its draws
 * is part of the sound.
 */
#include "tools/sounds/Music.h"

#include "tools/sounds/Instruments.h"
#include "tools/sounds/Synth.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace tessavel::sounds {

namespace {

// The returned views point into the storage behind `text`, which must outlive them. Runs of
// spaces, tabs and newlines count as one separator.
std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\n' && text[i] != '\t') ++i;
        // After trailing blanks the scan reaches the end with start equal to i, and this test
        // keeps an empty word out of the list.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Beats are sums of decimal lengths and may land a hair below the intended value; rounding to
// nearest keeps such a beat from starting a frame early, as truncation would.
std::int64_t beatToFrame(double beat, std::int64_t perBeat) {
    return static_cast<std::int64_t>(std::llround(beat * static_cast<double>(perBeat)));
}

// Any character other than 'X' and 'x' counts as silence, not just '.'.
float drumVelocity(char c) { return c == 'X' ? 1.0f : c == 'x' ? 0.55f : 0.0f; }

} // namespace

// The accidental is added after the octave's base is fixed, so it may cross an octave: Cb4 is 60 -
// 1 = 59, the same pitch as B3. Bb1 gives 12 * 2 + 11 - 1 = 34. Results run from 11 (Cb0) to 132
// (B#9).
int parseNoteName(std::string_view name) {
    // Octave numbers change at C, so A and B sit at the top of their octave with 9 and 11,
    // although they come first in the alphabet.
    static constexpr int semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note name " + quoted(name));
    int pitch = semitones[name[0] - 'A'];
    std::size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        pitch += name[i] == '#' ? 1 : -1;
        ++i;
    }
    int octave = 0;
    auto [end, error] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
    // The three position and error tests reject a name without an octave ("C#"), one without
    // digits and one with trailing characters ("C4x"). from_chars accepts a minus sign, hence the
    // lower bound.
    if (i == name.size() || error != std::errc() || end != name.data() + name.size() || octave < 0 || octave > 9) {
        throw std::invalid_argument("bad note name " + quoted(name));
    }
    return 12 * (octave + 1) + pitch;
}

// Walks the words with a running position in beats. A note is stored at the current position and
// then moves it on, so notes come out ordered by start and never overlap.
std::vector<SongNote> parseNotes(std::string_view text, int beatsPerBar) {
    std::vector<SongNote> notes;
    double beat = 0.0;
    double barStart = 0.0;
    int bar = 1;
    auto closeBar = [&] {
        // The tolerance absorbs binary rounding, since lengths such as 0.1 do not add up exactly.
        // A bar line with nothing before it also fails here, because it closes a bar of 0 beats.
        if (std::abs(beat - barStart - beatsPerBar) > 1e-9) {
            throw std::invalid_argument("bar " + std::to_string(bar) + " holds " + std::to_string(beat - barStart) + " beats, not " + std::to_string(beatsPerBar));
        }
        barStart = beat;
        ++bar;
    };
    for (std::string_view word : splitWords(text)) {
        if (word == "|") {
            closeBar();
            continue;
        }
        std::size_t colon = word.find(':');
        if (colon == std::string_view::npos) throw std::invalid_argument("note " + quoted(word) + " has no length (write it as NAME:BEATS)");
        std::string_view length = word.substr(colon + 1);
        double beats = 0.0;
        auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), beats);
        // Written as a negation so that NaN, which from_chars can parse, is rejected together with
        // zero and negative lengths.
        if (length.empty() || error != std::errc() || end != length.data() + length.size() || !(beats > 0.0)) {
            throw std::invalid_argument("note " + quoted(word) + " has a bad length");
        }
        std::string_view name = word.substr(0, colon);
        // A rest stores nothing but still advances the position below, so "-:1 G4:1" places G4 one
        // beat later.
        if (name != "-") notes.push_back({beat, beats, parseNoteName(name)});
        beat += beats;
    }
    // The closing bar line is optional. Without one the last bar is checked here; with one, beat
    // already equals barStart and a second check would wrongly report an empty bar.
    if (beat > barStart) closeBar();
    return notes;
}

std::int64_t framesPerBeat(int bpm) {
    constexpr std::int64_t perMinute = 60LL * kSampleRate;
    // The sign test must come first, because a remainder by zero is undefined. Once the remainder
    // is known to be zero, the division below is exact.
    if (bpm <= 0 || perMinute % bpm != 0) {
        throw std::invalid_argument("a tempo of " + std::to_string(bpm) + " BPM does not give a whole number of samples per beat");
    }
    return perMinute / bpm;
}

// Example: eight bars of four beats at 72 BPM are 32 beats, or about 26.7 seconds.
std::int64_t songFrames(const Song& song) {
    return framesPerBeat(song.bpm) * song.beatsPerBar * static_cast<std::int64_t>(song.chords.size());
}

// Random draws are shared by all parts in rendering order. Adding a chord note or a drum hit
// therefore changes the variation of whatever is rendered after it, even in other instruments.
AudioBuffer renderSong(const Song& song) {
    const std::int64_t perBeat = framesPerBeat(song.bpm);
    const double secondsPerBeat = 60.0 / song.bpm;
    const auto bars = static_cast<int>(song.chords.size());
    const int beats = bars * song.beatsPerBar;
    if (bars == 0) throw std::invalid_argument(song.name + ": a song needs at least one bar of chords");

    // Parses one line and puts the song and part in front of any error. The parser checks bars one
    // by one but does not know how many the song has, so the end of the last note is compared with
    // the total here.
    auto checkedLine = [&](const std::string& text, const char* part) {
        std::vector<SongNote> notes;
        try {
            notes = parseNotes(text, song.beatsPerBar);
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument(song.name + " " + part + ": " + e.what());
        }
        double end = notes.empty() ? 0.0 : notes.back().beat + notes.back().beats;
        if (end > beats + 1e-9) throw std::invalid_argument(song.name + " " + part + ": runs past the song's " + std::to_string(beats) + " beats");
        return notes;
    };

    std::vector<std::vector<int>> voicings;
    for (const std::string& chord : song.chords) {
        std::vector<int> voicing;
        try {
            for (std::string_view name : splitWords(chord)) voicing.push_back(parseNoteName(name));
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument(song.name + " chord " + quoted(chord) + ": " + e.what());
        }
        // The arpeggio takes an index modulo the chord's size, so an empty chord would divide by
        // zero there.
        if (voicing.empty()) throw std::invalid_argument(song.name + ": an empty chord");
        voicings.push_back(voicing);
    }
    const std::vector<SongNote> bassNotes = checkedLine(song.bass, "bass");
    const std::vector<SongNote> melodyNotes = checkedLine(song.melody, "melody");
    const auto steps = static_cast<std::size_t>(song.beatsPerBar * 2);
    for (const auto* pattern : {&song.kick, &song.shaker, &song.rim}) {
        // An empty pattern is allowed and leaves that drum out; the size tests in the drum loop
        // keep it from being indexed.
        if (!pattern->empty() && pattern->size() != steps) {
            throw std::invalid_argument(song.name + ": a drum pattern needs " + std::to_string(steps) + " eighths, not " + quoted(*pattern));
        }
    }

    // The buffer is exactly one period long. Voices are added with Tail::Wrap, so it needs no
    // extra room for releases.
    AudioBuffer out(2, static_cast<std::size_t>(songFrames(song)));
    Rng rng(song.seed);
    for (int bar = 0; bar < bars; ++bar) {
        const std::int64_t start = bar * song.beatsPerBar * perBeat;
        const double hold = song.beatsPerBar * secondsPerBeat;
        for (int midi : voicings[static_cast<std::size_t>(bar)]) {
            // Each chord note takes its own seed from the generator, so the pad voices of one
            // chord do not share one.
            addPad(out, {start, hold, midiToHz(midi), 0.05f, 0.0f}, Tail::Wrap, rng.next());
        }
        if (song.arpeggio) {
            // Indices into the chord: up, down, and up again over eight eighths. The modulo below
            // folds them for smaller chords, so with three notes index 3 plays the lowest note
            // again; notes beyond the fourth are not used.
            static constexpr int order[] = {0, 1, 2, 3, 2, 1, 2, 3};
            const auto& v = voicings[static_cast<std::size_t>(bar)];
            for (int step = 0; step < song.beatsPerBar * 2; ++step) {
                int midi = v[static_cast<std::size_t>(order[step % 8]) % v.size()] + 12;
                // Steps on the beat are louder and panned left, those between beats softer and
                // panned right, with a small random change in level on top.
                float gain = (step % 2 == 0 ? 0.13f : 0.095f) * (0.9f + 0.2f * static_cast<float>(rng.uniform()));
                std::int64_t at = start + beatToFrame(step * 0.5, perBeat);
                addMarimba(out, {at, 0.4 * secondsPerBeat, midiToHz(midi), gain, step % 2 == 0 ? -0.4f : 0.4f}, Tail::Wrap);
            }
        }
    }

    for (const SongNote& n : bassNotes) {
        // Releasing at 90% of the written length separates successive notes. Two beats at 72 BPM
        // last 1.67 s and are held for 1.5 s.
        addBass(out, {beatToFrame(n.beat, perBeat), n.beats * secondsPerBeat * 0.9, midiToHz(n.midi), 0.26f, 0.0f}, Tail::Wrap);
    }

    const FmPatch piano = electricPiano();
    for (const SongNote& n : melodyNotes) {
        Note note{beatToFrame(n.beat, perBeat), n.beats * secondsPerBeat * 0.93, midiToHz(n.midi), 0.3f, 0.15f};
        if (song.lead == Lead::ElectricPiano) {
            addFm(out, note, piano, Tail::Wrap);
        } else {
            note.gain = 0.24f;
            // The flute draws a seed per note and the piano draws none, so changing the lead also
            // changes the random levels of the drums that follow.
            addFlute(out, note, Tail::Wrap, rng.next());
        }
    }

    for (int bar = 0; bar < bars; ++bar) {
        for (std::size_t step = 0; step < steps; ++step) {
            const std::int64_t at = (bar * song.beatsPerBar) * perBeat + beatToFrame(static_cast<double>(step) * 0.5, perBeat);
            // Called just for steps that sound, so silent steps consume no random numbers.
            auto humanise = [&] { return 0.92f + 0.16f * static_cast<float>(rng.uniform()); };
            if (step < song.kick.size() && drumVelocity(song.kick[step]) > 0.0f) {
                addKick(out, at, 0.26f * drumVelocity(song.kick[step]) * humanise(), Tail::Wrap);
            }
            if (step < song.shaker.size() && drumVelocity(song.shaker[step]) > 0.0f) {
                addShaker(out, at, 0.45f * drumVelocity(song.shaker[step]) * humanise(), 0.3f, Tail::Wrap, rng.next());
            }
            if (step < song.rim.size() && drumVelocity(song.rim[step]) > 0.0f) {
                addRim(out, at, 0.22f * drumVelocity(song.rim[step]) * humanise(), -0.25f, Tail::Wrap);
            }
        }
    }

    // Must come after all voices are mixed, since it processes the whole buffer; anything added
    // later would stay dry.
    applyReverb(out, {0.84, 0.3, 0.32, 1.0}, Tail::Wrap);
    return out;
}

// Chords, bass and melody each cover eight bars. They must be changed together, as a line running
// past the chords makes renderSong throw.
Song homeSong() {
    Song s;
    s.name = "music_home";
    s.bpm = 72;
    s.chords = {"F3 A3 C4 F4", "D3 A3 D4 F4", "F3 Bb3 D4 F4", "E3 G3 C4 E4",
                "F3 A3 C4 F4", "E3 A3 C4 E4", "F3 Bb3 D4 F4", "E3 G3 C4 G4"};
    s.bass = "F2:2 C3:1 F2:1 | D2:2 A2:1 D2:1 | Bb1:2 F2:1 Bb1:1 | C2:2 G2:1 C2:1 | "
             "F2:2 C3:1 F2:1 | A1:2 E2:1 A1:1 | Bb1:2 F2:1 Bb1:1 | C2:2 G2:1 E2:1";
    // The G4 on the last beat is a pickup into the A4 that opens the loop again.
    s.melody = "A4:1 C5:1 F5:1.5 E5:0.5 | D5:2 C5:1 A4:1 | Bb4:1 D5:1 F5:1 D5:1 | E5:1.5 D5:0.5 C5:2 | "
               "A4:1 C5:1 F5:1 G5:1 | A5:2 G5:1 E5:1 | F5:1 D5:1 Bb4:1 D5:1 | C5:2 -:1 G4:1";
    s.lead = Lead::ElectricPiano;
    // Two characters per beat: the kick falls on beats 1 and 3, the shaker between the beats and
    // the rim on beat 4.
    s.kick = "X...x...";
    s.shaker = ".x.x.x.x";
    s.rim = "......x.";
    s.seed = 0x486f6d65;
    return s;
}

Song gameSong() {
    Song s;
    s.name = "music_game";
    s.bpm = 90;
    const std::vector<std::string> cycle = {"D3 A3 C#4 F#4", "F#3 A3 B3 D4", "F#3 B3 D4 G4", "E3 A3 C#4 E4"};
    // The four-bar chord cycle is played three times, giving twelve bars, or 32 seconds at 90 BPM.
    for (int i = 0; i < 3; ++i) s.chords.insert(s.chords.end(), cycle.begin(), cycle.end());
    // The trailing bar line lets the text be joined to itself; without it the last bar of one copy
    // would run into the first bar of the next.
    const std::string bass = "D3:2 A2:2 | B2:2 F#2:2 | G2:2 D3:2 | A2:2 E2:1 C#3:1 | ";
    s.bass = bass + bass + bass;
    // The melody is written out for all twelve bars, so it varies while the harmony below repeats.
    s.melody = "F#5:1.5 E5:0.5 D5:1 A4:1 | B4:1.5 D5:0.5 F#5:2 | G5:1 F#5:1 D5:1 B4:1 | C#5:1.5 D5:0.5 E5:2 | "
               "A5:2 F#5:1 A5:1 | B5:1.5 A5:0.5 F#5:2 | G5:1 A5:1 B5:1 D6:1 | C#6:2 B5:1 A5:1 | "
               "F#5:1.5 E5:0.5 D5:1 F#5:1 | D5:1.5 C#5:0.5 B4:2 | B4:1 D5:1 G5:1 F#5:1 | E5:3 -:1";
    s.lead = Lead::Flute;
    s.arpeggio = true;
    s.kick = "X...x...";
    s.shaker = "xXxXxXxX";
    s.rim = "..x...x.";
    s.seed = 0x47616d65;
    return s;
}

} // namespace tessavel::sounds
