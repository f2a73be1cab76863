/*
 * Builds small UI trees in a live scene and drives them one frame at a time for the tests that
 * derive from it. makeCanvas gives a root, element and button hang rectangles below it from a
 * Placement, and frame or tap feeds input and steps the scene. The usual order is to build, run a
 * frame so the layout happens, then compare window rectangles.
 */
#pragma once
// A scene with a UiSystem over a test Input, and helpers to build UI trees
// and to run frames the way the app does (input first, then the scene).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace engine::test {

// Tests fill this with brace lists, so the field order matters: both anchors, pivot, position,
// sizeDelta.
struct Placement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{};
    Vec2 sizeDelta{100.0f, 100.0f};
};

// Both anchors sit at the parent's centre, so position is an offset from there with y up, and size
// is the element's own size.
inline Placement at(Vec2 position, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }
// With the anchors at opposite corners, sizeDelta is added to the parent's size: {-20, -20} in a
// 600x300 parent gives 580x280, and {} fills it.
inline Placement stretch(Vec2 sizeDelta = {}) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, sizeDelta}; }

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        Log::setPrinting(false);
        // Messages of an earlier test would otherwise satisfy a Log::contains check.
        Log::clear();
        ui = &scene.addSystem(std::make_unique<UiSystem>(input, &scene));
        // At this size a default canvas has scale 1, so authored units and window pixels are the
        // same numbers.
        ui->setScreenSize({1280, 720});
    }

    Canvas& makeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject& g = scene.createObject(name);
        Canvas& c = g.addComponent<Canvas>();
        c.setSortOrder(sortOrder);
        return c;
    }

    RectTransform& element(const std::string& name, Component& parent, const Placement& p = {}) {
        return element(name, parent.gameObject(), p);
    }
    RectTransform& element(const std::string& name, GameObject& parent, const Placement& p = {}) {
        GameObject& g = scene.createObject(name, &parent.transform());
        RectTransform& rt = g.addComponent<RectTransform>();
        rt.setAnchors(p.anchorMin, p.anchorMax);
        rt.setPivot(p.pivot);
        rt.setSizeDelta(p.sizeDelta);
        rt.setAnchoredPosition(p.position);
        return rt;
    }
    Button& button(const std::string& name, Component& parent, const Placement& p, int* clicks = nullptr) {
        RectTransform& rt = element(name, parent, p);
        rt.gameObject().addComponent<Image>();
        Button& b = rt.gameObject().addComponent<Button>();
        // The listener keeps the pointer, so the counter must live as long as the button can be
        // clicked.
        if (clicks) b.onClick.add([clicks] { ++*clicks; });
        return b;
    }

    // One frame: the input fed by `feed` (after Input::beginFrame), then the scene.
    void frame(const std::function<void()>& feed = {}) {
        input.beginFrame();
        if (feed) feed();
        scene.step(1.0f / 60.0f);
    }
    // Down one frame, up the next, at a window point.
    void tap(Vec2 window) {
        frame([&] { input.pointerDown(window); });
        frame([&] { input.pointerUp(window); });
    }

    static void expectRect(const ScreenRect& r, float x, float y, float w, float h, float tol = 1e-3f) {
        EXPECT_NEAR(r.x, x, tol);
        EXPECT_NEAR(r.y, y, tol);
        EXPECT_NEAR(r.w, w, tol);
        EXPECT_NEAR(r.h, h, tol);
    }

    // Declared before scene and so destroyed after it, because the UiSystem in the scene was given
    // this input.
    Input input;
    Scene scene;
    UiSystem* ui = nullptr;
};

}  // namespace engine::test
