/*
 * Registers the recording component under the engine's component base class.
 */
#include "Recorder.h"

namespace enginetest {
ENGINE_REGISTER_COMPONENT(Recorder, engine::Component);
}
