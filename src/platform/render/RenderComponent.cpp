/*
 * Reads the authored sorting fields and decides whether a component is drawn and whether a camera
 * sees it. Both visibility tests start from drawable(), then compare world bounds with a camera's
 * view.
 */
#include "platform/render/RenderComponent.h"

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace engine {

// Sorting layers are authored by name and checked against the defined list,
// so a typo is a template error naming the file and the field.
template <>
struct FieldTraits<SortingLayer> {
    static constexpr const char* name = "sorting layer";
    static bool read(const nlohmann::json& j, SortingLayer& out, FieldContext&, std::string& error) {
        // Anything but a string naming a defined layer falls through to the error, which lists the
        // accepted names separated by commas.
        if (j.is_string() && SortingLayers::find(j.get<std::string>(), out)) return true;
        std::string known;
        for (const auto& n : SortingLayers::names()) known += (known.empty() ? "" : ", ") + n;
        error = "expected a sorting layer name (" + known + "), got " + j.dump();
        return false;
    }
};

ENGINE_REGISTER_COMPONENT(RenderComponent, Component);

void RenderComponent::describe(ClassBuilder<RenderComponent>& c) {
    c.field("sortingLayer", &RenderComponent::sortingLayer_)
        .field("orderInLayer", &RenderComponent::orderInLayer_)
        .field("visible", &RenderComponent::visible_);
}

// The cheap flag is tested first; hasContent() is virtual, so each subclass decides what counts as
// something to draw.
bool RenderComponent::drawable() const { return visible_ && isActiveAndEnabled() && hasContent(); }

bool RenderComponent::isVisibleTo(const Camera& camera) const {
    return drawable() && bounds().overlaps(camera.viewBounds());
}

bool RenderComponent::isVisible() const {
    if (!drawable()) return false;
    // Computed once and reused for every camera tested.
    const Bounds b = bounds();
    return scene().anyTracked<Camera>(
        [&](const Camera& c) { return c.isActiveAndEnabled() && b.overlaps(c.viewBounds()); });
}

}  // namespace engine
