#pragma once
// The game's one-shot sound effects. Each renderer returns the sound at full scale, before
// normalisation; every one starts and ends at silence.

#include "tools/sounds/AudioBuffer.h"

namespace tessavel::sounds {

// A short, soft UI click (mono, about 45 ms): every button press.
AudioBuffer renderClick();
// A bubbly pop (mono, 55 ms): a rejected drop, and each cell of the picture as it grows in.
// The picture reveals a cell every 0.1 s and only pops when the previous pop has ended, so the
// pop stays well under 0.1 s to be heard for every cell.
AudioBuffer renderPop();
// The piece-placed snap (mono, about 0.45 s): a wooden knock with a short glassy tone.
AudioBuffer renderPlace();
// The completion fanfare (stereo, 2.2 s): a bright C major arpeggio into a held chord with sparkles.
AudioBuffer renderComplete();
// The panel chime (stereo, 1.6 s): two bell strokes, G5 then C6. It starts in the same frame as
// the fanfare, so it is in the fanfare's key.
AudioBuffer renderChime();

} // namespace tessavel::sounds
