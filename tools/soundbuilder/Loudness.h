#pragma once
// How loud each kind of clip ships. The game plays music, the footstep loop
// and effects together at full volume, so the headroom has to be built into
// the clips: every clip is scaled to its kind's loudness, and its peak is held
// under its kind's ceiling. The ceilings add up to less than full scale, so
// music, footsteps and one effect together never clip, whatever their offsets.
#include <string_view>

#include "Clip.h"

namespace soundbuilder {

enum class ClipKind {
    Music,   // the clip table marks it "music"
    Loop,    // loops but is not music: the footstep loop
    Effect,  // every one-shot, jingles included
};

std::string_view kindName(ClipKind kind);

struct LoudnessTarget {
    double loudnessDb;   // the loudest 50 ms, RMS in dB of full scale
    double peakCeiling;  // linear; no sample goes beyond it
};

LoudnessTarget loudnessTarget(ClipKind kind);

// The ear judges a short sound by its loudest moment, and the loudest moment
// is also what meets the other sounds in the mix.
inline constexpr double kLoudnessWindowSeconds = 0.05;

// Below this a clip counts as silent and is left alone: scaling it up would
// only magnify rounding noise.
inline constexpr double kSilenceDb = -120.0;

// RMS of the loudest 50 ms of the clip. A loop's window runs on over the seam
// into its start; a clip shorter than the window counts as padded with
// silence, so a very short click measures as quiet as it sounds.
double loudestWindowRms(const Clip& clip);

inline constexpr double kTrimMinDb = -40.0;  // the quietest a recipe's `level` may ask for

struct Levelling {
    double gain = 1.0;           // applied to every sample
    double loudnessDb = 0.0;     // measured after the gain
    double targetDb = 0.0;       // the kind's loudness plus the recipe's trim
    double peak = 0.0;           // after the gain
    bool heldByCeiling = false;  // the ceiling, not the target, set the gain
    bool silent = false;         // nothing to level: the clip was left as it was
};

// Scales the clip, evenly, to its kind's loudness plus `trimDb` (0 or less),
// or less if that would take its peak over the kind's ceiling.
Levelling levelClip(Clip& clip, ClipKind kind, double trimDb = 0.0);

double toDb(double linear);

}  // namespace soundbuilder
