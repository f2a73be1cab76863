#pragma once
// Eases print by name in test output ("OutQuad", not a byte dump). Include
// it in every test file that prints an Ease, so they all print it alike.
#include <ostream>

#include "platform/tween/Ease.h"

namespace engine {

inline void PrintTo(Ease e, std::ostream* os) { *os << easeName(e); }

}  // namespace engine
