#pragma once
// Renders an effect recipe. Pure: the same recipe gives the same samples.
#include "Clip.h"
#include "EffectRecipe.h"

namespace soundbuilder {

// A one-shot clip exactly attack + sustain + decay long (rounded up to whole
// samples), peak-limited.
Clip renderEffect(const EffectRecipe& recipe);

}  // namespace soundbuilder
