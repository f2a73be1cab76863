#pragma once
// Fingerprints of a scene for replay tests.
//
// sceneHash: every object's name, activity, world pose and scale, and each
// of its components' enabled flags, in hierarchy order. Two runs of one
// input track must give the same value.
//
// RunHash folds sceneHash into one value every kEvery frames of a headless
// run and once more at its end, so a change anywhere in the run shows (a
// pickup added to the level, an enemy that moved differently) even when the
// last frame, after the level is gone, looks the same.
#include <cstdint>

namespace engine {

class Scene;

std::uint64_t sceneHash(const Scene& scene);

class RunHash {
public:
    static constexpr std::int64_t kEvery = 30;

    // Called after each frame with the index of the frame that ran.
    void afterFrame(std::int64_t frame, const Scene& scene) {
        if (frame % kEvery == 0) sample(frame, scene);
    }
    // Folds in the scene as it is now, tagged with its frame.
    void sample(std::int64_t frame, const Scene& scene);
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 1469598103934665603ULL;
};

}  // namespace engine
