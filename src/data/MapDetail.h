#pragma once
// The star bands of one level, carried by the root object of every level
// template. Authored in the template:
//   {"type": "MapDetail", "limitStar1": {"minStar": 0, "maxStar": 10, "reward": 50}, ...}
// The level controller takes it from the freshly built level; the finish
// screen reads it. No behaviour of its own.
#include "data/ValueDetail.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

namespace Vestro::Game::Controller {

class MapDetail : public engine::Component {
    ENGINE_COMPONENT(MapDetail)
public:
    ValueDetail limitStar1;  // one star
    ValueDetail limitStar2;  // two stars
    ValueDetail limitStar3;  // three stars

    static void describe(engine::ClassBuilder<MapDetail>& c);
};

}  // namespace Vestro::Game::Controller
