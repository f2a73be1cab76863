#pragma once
// Watches one headless run for the track finder and ends it early: at the
// goal, at the first heart lost (a fall or a hit), at a respawn without a
// heart lost (a fall while immortal), when the runner has not
// moved on for `stuckFrames`, or at `horizon`. Counts frames from the first
// frame of the app, which is the frame numbering of an input track.
// It also keeps an eye on the level's coins (tag "Coint"): when the runner
// passed each one and whether it was taken, for the finder's coin pass.
// The finder adds it to the scene after the game has started.
#include <memory>
#include <optional>
#include <vector>

#include "TrackSearch.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace trackfinder {

class RunProbe : public engine::Component {
    ENGINE_COMPONENT(RunProbe)
public:
    Frame horizon = 0;
    Frame stuckFrames = 90;      // 1.5 s without 0.5 units of progress
    std::shared_ptr<Probe> out;  // written when the run is judged; read after the app returns

    void onFrame() override;

private:
    struct CoinSeen {
        engine::Handle<engine::GameObject> coin;
        float x = 0.0f;
        Frame passedAt = -1;  // -1: not passed yet
        bool taken = false;
    };

    void judge(Probe::End end);
    void watchCoins(float runnerX);

    std::vector<CoinSeen> coins_;
    bool coinsListed_ = false;
    Frame frame_ = 0;
    int lastHealth_ = -1;
    std::optional<float> lastX_;
    float bestX_ = -1e9f;
    Frame bestXAt_ = 0;
    bool done_ = false;
};

}  // namespace trackfinder
