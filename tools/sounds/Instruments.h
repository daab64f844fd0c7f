#pragma once
// The instruments that both the music and the effects play: each adds one note into a buffer.
// They are small additive and FM voices with envelopes, tuned for a soft, clean sound that stays
// pleasant on phone speakers (nothing relies on deep bass alone).

#include "tools/sounds/Synth.h"

#include <cstdint>

namespace tessavel::sounds {

struct Note {
    std::int64_t start = 0; // first frame
    double hold = 0.25;     // seconds the note is held before it is released
    double hz = 440.0;
    float gain = 1.0f;
    float pan = 0.0f;       // -1 left to 1 right
};

// A frequency-modulation voice: one carrier and one modulator at `ratio` times its frequency.
// The modulation index falls from `indexPeak` to `indexSustain` with time constant `indexTau`,
// so the note starts bright and mellows; `ampTau` (0 for none) lets a held note die away.
struct FmPatch {
    double ratio = 1.0;
    double indexPeak = 2.0;
    double indexSustain = 0.3;
    double indexTau = 0.25;
    double ampTau = 0.0;
    Envelope envelope;
};

FmPatch electricPiano();
FmPatch brightPluck();
FmPatch softBrass();

void addFm(AudioBuffer& out, const Note& note, const FmPatch& patch, Tail tail);
// Three slightly detuned oscillators spread across the stereo field, slow attack and release.
void addPad(AudioBuffer& out, const Note& note, Tail tail, std::uint64_t seed);
// A breathy sine-like lead with delayed vibrato.
void addFlute(AudioBuffer& out, const Note& note, Tail tail, std::uint64_t seed);
// A struck wooden bar: a few inharmonic modes that ring about a second and a half.
void addMarimba(AudioBuffer& out, const Note& note, Tail tail);
// A round plucked bass with a little second and third harmonic, audible on small speakers.
void addBass(AudioBuffer& out, const Note& note, Tail tail);
// A bell or glass chime with slightly inharmonic partials; `ring` is the fundamental's decay time
// constant in seconds.
void addBell(AudioBuffer& out, const Note& note, double ring, Tail tail);
// A soft, short kick drum (pitch falls from about 140 Hz to 48 Hz).
void addKick(AudioBuffer& out, std::int64_t start, float gain, Tail tail);
// A brushed shaker: high-passed noise with a fast decay.
void addShaker(AudioBuffer& out, std::int64_t start, float gain, float pan, Tail tail, std::uint64_t seed);
// A light wooden rim tick.
void addRim(AudioBuffer& out, std::int64_t start, float gain, float pan, Tail tail);

} // namespace tessavel::sounds
