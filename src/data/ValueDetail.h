#pragma once
// One star band of a level: the run's coin total earns the band when it is
// greater than minStar and at most maxStar (maxStar is not consulted for the
// three-star band).
#include "platform/assets/Fields.h"

namespace Vestro::Game::Controller {

struct ValueDetail {
    int minStar = 0;  // exclusive lower bound of the coin total
    int maxStar = 0;  // inclusive upper bound
    int reward = 0;   // the figure the finish screen counts up for this band

    static void describeRecord(engine::RecordBuilder<ValueDetail>& r) {
        r.field("minStar", &ValueDetail::minStar)
            .field("maxStar", &ValueDetail::maxStar)
            .field("reward", &ValueDetail::reward);
    }
};

}  // namespace Vestro::Game::Controller
