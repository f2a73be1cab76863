#pragma once
// What a catch sensor (WifiCatchPlayer) reports: true when the runner is in
// it, false when something left it. Listeners are called synchronously, in
// the order they were added.
#include "platform/core/Event.h"

class CatchPlayerEvent : public engine::Event<bool> {};
