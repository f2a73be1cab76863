#pragma once
// One entry of the sound table: a clip, found by its name, and the id of a
// playing instance of it. Nothing stores an id in `audio`, so it stays None;
// the sound service decides what that means.
#include <string>

#include "platform/assets/Fields.h"
#include "platform/audio/SoundId.h"

namespace Vestro::Game::Data {

struct AudioInfo {
    std::string audioclip;                          // the clip's name, which is the sound name
    engine::SoundId audio = engine::SoundId::None;  // run time only; never authored

    static void describeRecord(engine::RecordBuilder<AudioInfo>& r) { r.field("audioclip", &AudioInfo::audioclip); }
};

}  // namespace Vestro::Game::Data
