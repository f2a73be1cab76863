/*
 * Cleans the volumes and fade lengths given to the public calls before the virtual start and apply
 * functions receive them.
 */
#include "platform/audio/AudioPlayer.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace engine {

float AudioPlayer::validVolume(float volume) {
    // NaN would slip through clamp and reach the mixer as garbage.
    if (std::isnan(volume)) {
        Log::warning("audio: volume is not a number, using 0");
        return 0.0f;
    }
    return clamp01(volume);
}

// NaN is tested by name because it compares false with everything. Positive infinity falls to the
// upper limit, and -0.5 becomes 0.
float AudioPlayer::validFade(float seconds) {
    if (std::isnan(seconds) || seconds < 0.0f) {
        Log::warning("audio: music fade of ", seconds, " s is not a length, switching at once");
        return 0.0f;
    }
    if (seconds > kMaxMusicFadeSeconds) {
        Log::warning("audio: music fade of ", seconds, " s is too long, using ", kMaxMusicFadeSeconds, " s");
        return kMaxMusicFadeSeconds;
    }
    return seconds;
}

}  // namespace engine
