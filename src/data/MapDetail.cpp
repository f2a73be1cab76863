/*
 * Declares the star bands as template fields and compares neighbouring bands for content checks. A
 * total belongs to a band when it is above minStar and at most maxStar, so bands join without a
 * gap when one's maxStar equals the next one's minStar.
 */
#include "data/MapDetail.h"

#include <algorithm>

#include "platform/assets/Fields.h"

namespace Vestro::Game::Controller {

void MapDetail::describe(engine::ClassBuilder<MapDetail>& c) {
    c.field("limitStar1", &MapDetail::limitStar1)
        .field("limitStar2", &MapDetail::limitStar2)
        .field("limitStar3", &MapDetail::limitStar3);
}

MapDetail::BandProblems MapDetail::bandProblems() const {
    BandProblems out;
    const ValueDetail* bands[] = {&limitStar1, &limitStar2, &limitStar3};
    auto name = [](int k) { return "limitStar" + std::to_string(k + 1); };
    auto n = [](int v) { return std::to_string(v); };
    // Two rounds, since each compares a band with its successor: 1 with 2, then 2 with 3.
    for (int k = 0; k < 2; ++k) {
        const ValueDetail& band = *bands[k];
        const ValueDetail& next = *bands[k + 1];
        if (band.maxStar <= band.minStar)
            out.errors.push_back("MapDetail." + name(k) + ".maxStar: " + n(band.maxStar) +
                                 " is not above its minStar " + n(band.minStar) + "; no coin total earns that band");
        if (next.minStar < band.maxStar) {
            // The lowest total above both minimums. With bands 0 to 10 and 8 to 20 it is 9, so 9
            // to 10 coins earn both; when it lies above maxStar, the message names no shared
            // range. If the second band began at 12 instead, 11 to 12 coins would earn no star.
            const int both = std::max(next.minStar, band.minStar) + 1;
            out.errors.push_back("MapDetail." + name(k + 1) + ".minStar: " + n(next.minStar) + " is below " + name(k) +
                                 ".maxStar " + n(band.maxStar) + "; the bands are out of order or overlap" +
                                 (both <= band.maxStar
                                      ? ", and a total of " + n(both) + " to " + n(band.maxStar) + " coins earns both"
                                      : std::string()));
        } else if (next.minStar > band.maxStar)
            out.warnings.push_back("MapDetail." + name(k + 1) + ".minStar: " + n(next.minStar) + " is above " +
                                   name(k) + ".maxStar " + n(band.maxStar) + "; a total of " + n(band.maxStar + 1) +
                                   " to " + n(next.minStar) + " coins earns no star");
    }
    return out;
}

ENGINE_REGISTER_COMPONENT(MapDetail, engine::Component);

}  // namespace Vestro::Game::Controller
