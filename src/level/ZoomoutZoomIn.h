#pragma once
// Two-finger pinch zoom for the orthographic camera on the same object.
// Each frame with exactly two touches, the camera's size grows by the
// fingers' relative movement x zoomModifierSpeed when they close and shrinks
// by as much when they spread; whatever the touch count the size is then
// clamped to [kMinSize, kMaxSize] and written on `text` as "Camera size "
// followed by the size; the text's object shows only while the render
// system's debug view (F3) is on. Touch positions are window pixels (engine::Input).
// Global namespace, as the game names it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

class ZoomoutZoomIn : public engine::Component {
    ENGINE_COMPONENT(ZoomoutZoomIn)
public:
    static constexpr float kMinSize = 2.0f;
    static constexpr float kMaxSize = 10.0f;
    static constexpr const char* kPrefix = "Camera size ";

    // What the text shows for a size: the prefix and the size in the
    // default float-to-text form ("Camera size 4.5").
    static std::string SizeText(float size);

    static void describe(engine::ClassBuilder<ZoomoutZoomIn>& c);

    void onStarted() override;
    void onFrame() override;

private:
    engine::Handle<engine::Camera> mainCamera;  // the camera on this object, taken at start
    float touchesPrevPosDifference = 0.0f;
    float touchesCurPosDifference = 0.0f;
    float zoomModifier = 0.0f;
    engine::Vec2 firstTouchPrevPos;
    engine::Vec2 secondTouchPrevPos;
    float zoomModifierSpeed = 0.1f;     // size units per pixel of relative finger movement
    engine::Handle<engine::Text> text;  // set in the scene
    float shownSize_ = 0.0f;            // what `text` was last given
    std::string shownText_;
};
