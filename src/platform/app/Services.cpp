/*
 * Finds the services of a scene and passes on the addresses that components ask to open.
 */
#include "platform/app/Services.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

Services& Services::of(const Scene& scene) {
    Services* s = scene.system<Services>();
    if (!s) {
        Log::error("this scene has no platform services installed");
        std::abort();
    }
    return *s;
}

void Services::openUrl(std::string_view url) {
    opened_.emplace_back(url);
    Log::info("open address ", url);
    // With no opener set, the address is only recorded and logged.
    if (opener_) opener_(opened_.back());
}

}  // namespace engine
