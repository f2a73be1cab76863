#include "data/MapDetail.h"

#include "platform/assets/Fields.h"

namespace Vestro::Game::Controller {

void MapDetail::describe(engine::ClassBuilder<MapDetail>& c) {
    c.field("limitStar1", &MapDetail::limitStar1)
        .field("limitStar2", &MapDetail::limitStar2)
        .field("limitStar3", &MapDetail::limitStar3);
}

ENGINE_REGISTER_COMPONENT(MapDetail, engine::Component);

}  // namespace Vestro::Game::Controller
