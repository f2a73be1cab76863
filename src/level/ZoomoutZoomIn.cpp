/*
 * Turns a two-finger pinch into a change of the orthographic size of the camera on the same
 * object. The camera is looked up once at start, and without one each frame does nothing. Each
 * frame reads the size, adjusts it, clamps it and writes it back, then brings the optional label
 * in line.
 */
#include "level/ZoomoutZoomIn.h"

#include <sstream>

#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"

void ZoomoutZoomIn::describe(engine::ClassBuilder<ZoomoutZoomIn>& c) {
    c.field("zoomModifierSpeed", &ZoomoutZoomIn::zoomModifierSpeed).field("text", &ZoomoutZoomIn::text);
}

std::string ZoomoutZoomIn::SizeText(float size) {
    std::ostringstream out;
    out << kPrefix << size;
    return out.str();
}

void ZoomoutZoomIn::onStarted() {
    mainCamera = gameObject().getComponent<engine::Camera>();
    if (!mainCamera) engine::Log::error("ZoomoutZoomIn on '", gameObject().name(), "': no Camera on this object");
}

void ZoomoutZoomIn::onFrame() {
    engine::Camera* cam = mainCamera.get();
    if (!cam) return;
    const engine::Input& input = engine::Services::of(scene()).input();
    float size = cam->orthographicSize();
    if (input.touchCount() == 2) {
        const engine::Touch& first = input.touch(0);
        const engine::Touch& second = input.touch(1);
        firstTouchPrevPos = first.position - first.deltaPosition;
        secondTouchPrevPos = second.position - second.deltaPosition;
        touchesPrevPosDifference = (firstTouchPrevPos - secondTouchPrevPos).length();
        touchesCurPosDifference = (first.position - second.position).length();
        // Deltas of (-3, 0) and (4, 0) give 7 times the speed; fingers sliding in parallel cancel
        // to 0. The length has no sign, so the gap comparison below picks the direction: a growing
        // gap shrinks the size, which zooms in.
        zoomModifier = (first.deltaPosition - second.deltaPosition).length() * zoomModifierSpeed;
        if (touchesPrevPosDifference > touchesCurPosDifference) size += zoomModifier;
        if (touchesPrevPosDifference < touchesCurPosDifference) size -= zoomModifier;
    }
    // Runs without touches too, so a size set elsewhere outside the limits is pulled back on the
    // next frame.
    size = engine::clamp(size, kMinSize, kMaxSize);
    cam->setOrthographicSize(size);
    if (engine::Text* label = text.get()) {
        // Written again only when the size or the label changed: building
        // the text every frame cost more than the rest of the zoom.
        if (size != shownSize_ || label->text() != shownText_) {
            shownText_ = SizeText(size);
            shownSize_ = size;
            label->setText(shownText_);
        }
        // A readout for developers: it shows with the debug view (F3) only.
        auto* render = scene().system<engine::RenderSystem>();
        // With no render system the label counts as not in debug view and is hidden.
        const bool debug = render && render->debugShapesShown();
        if (label->gameObject().activeSelf() != debug) label->gameObject().setActive(debug);
    }
}

ENGINE_REGISTER_COMPONENT(ZoomoutZoomIn, engine::Component);
