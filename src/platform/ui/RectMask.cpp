/*
 * Registers RectMask, a component without fields or logic of its own.
 */
#include "platform/ui/RectMask.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectMask, Component);

}  // namespace engine
