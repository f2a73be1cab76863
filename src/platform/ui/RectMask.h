#pragma once
// Clips the drawing of its object's descendants to its rectangle, and
// presses outside it do not reach them. A ScrollView's viewport clips the
// same way without one.
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

namespace engine {

class RectMask : public Component {
    ENGINE_COMPONENT(RectMask)
};

}  // namespace engine
