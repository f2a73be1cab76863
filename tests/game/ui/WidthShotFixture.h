#pragma once
// A screen fixture drawn headless at 720 pixels high and the test's width
// (16:9 is 1280, a wide 19.5:9 phone 1560), with the game's own content;
// shots go to the build's test-shots folder for a look, and pixel counts check them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "platform/assets/ContentFolder.h"
#include "platform/render/Renderer.h"
#include "support/TestFolder.h"

namespace uitest {

template <class Fixture>
class WidthShotFixture : public Fixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        Fixture::SetUp();
        this->attachRenderer(GetParam(), 720);
        if (!this->renderer) return;
        this->frame();
    }
    std::string save(const std::string& name) const {
        std::filesystem::path shot = testsupport::shotPath(name + "-" + std::to_string(GetParam()) + ".png");
        EXPECT_TRUE(this->renderer->savePng(shot.string()));
        std::cout << "screenshot: " << shot.string() << "\n";
        return shot.string();
    }
    engine::Pixel px(int x, int y) const { return this->renderer->lastFrame().at(x, y); }
    // Pixels in the box within `tol` of a colour.
    int count(int x0, int y0, int x1, int y1, int r, int g, int b, int tol = 40) const {
        engine::FrameImage f = this->renderer->lastFrame();
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                engine::Pixel p = f.at(x, y);
                n += std::abs(p.r - r) < tol && std::abs(p.g - g) < tol && std::abs(p.b - b) < tol;
            }
        return n;
    }
};

}  // namespace uitest
