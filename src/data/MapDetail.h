#pragma once
// The star bands of one level, carried by the root object of every level
// template. Authored in the template:
//   {"type": "MapDetail", "limitStar1": {"minStar": 0, "maxStar": 10, "reward": 50}, ...}
// The level controller takes it from the freshly built level; the finish
// screen reads it. No behaviour of its own.
#include <string>
#include <vector>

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

    // What is wrong with the bands, one line each led by the field
    // ("MapDetail.limitStar2.minStar: ..."). Errors: a band no total reaches
    // (maxStar not above minStar), bands out of order or overlapping (a total
    // in two bands earns both). Warnings: totals between two bands earn no star.
    struct BandProblems {
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    };
    BandProblems bandProblems() const;

    static void describe(engine::ClassBuilder<MapDetail>& c);
};

}  // namespace Vestro::Game::Controller
