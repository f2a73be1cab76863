/*
 * Measures a clip's largest absolute sample, 0 when empty, and scales loud clips by one common
 * factor: a peak of 1.9 halves everything.
 */
#include "Clip.h"

#include <cmath>

namespace soundbuilder {

float Clip::peak() const {
    float p = 0.0f;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

float limitPeak(Clip& clip) {
    float p = clip.peak();
    if (p <= kPeakLimit) return 1.0f;
    float factor = kPeakLimit / p;
    for (float& s : clip.samples) s *= factor;
    return factor;
}

}  // namespace soundbuilder
