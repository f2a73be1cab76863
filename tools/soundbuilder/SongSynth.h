#pragma once
// Renders a song recipe. Pure: the same recipe gives the same samples.
#include "Clip.h"
#include "SongRecipe.h"

namespace soundbuilder {

// A looping song gives a clip exactly lengthSamples() long, in which the
// tails of notes that ring past the end are folded back onto the start, so
// the loop runs on without a seam. A song with `loop no` gives a one-shot
// clip that ends when its last note has died away. Peak-limited.
Clip renderSong(const SongRecipe& song);

}  // namespace soundbuilder
