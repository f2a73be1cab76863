// Frame render time at 1280x720 on the software renderer: 400 alpha sprites
// (64x64) and 40 texts through the render layer (RenderSystem::onRender:
// clear, visibility, sorting, sprites, text overlay, present), against plain
// SDL calls drawing the same textures at the same places. Frames alternate
// between the two so that both see the same machine state; the medians of
// 500 frames each and their ratio are reported.
// Also: a slope of ground tiles drawn turned, from turned rasters against
// SDL's turned copies, alternating frames likewise.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSprites = 400, kTexts = 40, kFrames = 500;
constexpr float kPixelsPerUnit = 100.0f;  // orthographic size 3.6 on a 720 px high screen
constexpr float kTextSize = 18.0f;

const char* kSpriteSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<circle cx="32" cy="32" r="30" fill="#e08040" fill-opacity="0.85"/>
<circle cx="24" cy="24" r="10" fill="#ffffff" fill-opacity="0.5"/></svg>)";

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

constexpr const char* kRenderContent = "vestro-bench-render";
constexpr const char* kTurnedContent = "vestro-bench-turned";

// A headless renderer on a content folder of one sprite, `file` holding
// `svg`, in `folder` under the temporary folder (the benchmark removes it);
// null (the benchmark skipped) when none can be made.
std::unique_ptr<Renderer> headlessWith(benchmark::State& state, const char* folder, const char* file, const char* svg) {
    namespace fs = std::filesystem;
    const fs::path content = fs::temp_directory_path() / folder;
    fs::create_directories((content / file).parent_path());
    std::ofstream(content / file) << svg;
    auto renderer = Renderer::createHeadless(kWidth, kHeight);
    if (!renderer) {
        state.SkipWithError("cannot create the headless renderer");
        return nullptr;
    }
    renderer->setContentFolder(ContentFolder(content));
    return renderer;
}

struct Result {
    double engineMs = 0, sdlMs = 0;
};
Result gResult;

void BM_RenderFrame(benchmark::State& state) {
    auto renderer = headlessWith(state, kRenderContent, "sprites/ball.svg", kSpriteSvg);
    if (!renderer) return;

    Scene scene;
    auto& system = scene.addSystem(std::make_unique<RenderSystem>(renderer.get()));
    GameObject& camObj = scene.createObject("Main Camera");
    camObj.setTag("MainCamera");
    camObj.addComponent<Camera>().setOrthographicSize(kHeight / (2.0f * kPixelsPerUnit));

    // The same placements for both sides: world positions for the scene,
    // the screen rectangles they land on for plain SDL.
    Random rnd(1);
    std::vector<SDL_FRect> spriteRects;
    for (int i = 0; i < kSprites; ++i) {
        float sx = rnd.range(32.0f, kWidth - 32.0f), sy = rnd.range(32.0f, kHeight - 32.0f);
        GameObject& o = scene.createObject("Ball");
        o.transform().setPosition({(sx - kWidth / 2.0f) / kPixelsPerUnit, (kHeight / 2.0f - sy) / kPixelsPerUnit});
        auto& s = o.addComponent<SpriteRenderer>();
        s.setSprite({"sprites/ball.svg"});
        s.setSize({64 / kPixelsPerUnit, 64 / kPixelsPerUnit});
        s.setOrderInLayer(i % 7);
        spriteRects.push_back({sx - 32, sy - 32, 64, 64});
    }
    std::vector<std::string> texts;
    std::vector<ScreenRect> textBoxes;
    for (int i = 0; i < kTexts; ++i) {
        texts.push_back("Coins " + std::to_string(i * 37) + "  x" + std::to_string(i));
        textBoxes.push_back({static_cast<float>(20 + (i % 4) * 310), static_cast<float>(20 + (i / 4) * 68), 300, 30});
    }
    TextStyle style;
    style.size = kTextSize;
    style.hAlign = HAlign::Center;
    style.vAlign = VAlign::Middle;
    system.addOverlay(RenderSystem::kOverlayUi, [&](Renderer& r) {
        for (int i = 0; i < kTexts; ++i) r.drawText(texts[i], textBoxes[i], style);
    });

    // Warm both caches, then take the very textures the engine draws with.
    system.onRender(scene);
    SDL_Renderer* sdl = renderer->sdl();
    SDL_Texture* ball = renderer->textures().get("sprites/ball.svg", 64, 64).sdl;
    std::vector<SDL_Texture*> textTex;
    std::vector<SDL_FRect> textRects;
    for (int i = 0; i < kTexts; ++i) {
        const Texture* t =
            renderer->texts().get(texts[i], FontFace::Regular, static_cast<int>(kTextSize), HAlign::Center, 0);
        textTex.push_back(t->sdl);
        const ScreenRect& b = textBoxes[i];
        textRects.push_back({std::round(b.x + (b.w - t->width) * 0.5f), std::round(b.y + (b.h - t->height) * 0.5f),
                             static_cast<float>(t->width), static_cast<float>(t->height)});
    }
    auto plainFrame = [&] {
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, 49, 77, 121, 255);
        SDL_RenderClear(sdl);
        SDL_SetTextureColorMod(ball, 255, 255, 255);
        SDL_SetTextureAlphaMod(ball, 255);
        for (const SDL_FRect& r : spriteRects) SDL_RenderCopyF(sdl, ball, nullptr, &r);
        for (int i = 0; i < kTexts; ++i) {
            SDL_SetTextureColorMod(textTex[i], 255, 255, 255);
            SDL_RenderCopyF(sdl, textTex[i], nullptr, &textRects[i]);
        }
        SDL_RenderPresent(sdl);
        SDL_RenderFlush(sdl);
    };

    std::vector<double> engineMs, sdlMs;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto t0 = Clock::now();
        system.onRender(scene);
        SDL_RenderFlush(sdl);  // the software renderer batches: count the drawing itself
        auto t1 = Clock::now();
        plainFrame();
        auto t2 = Clock::now();
        engineMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        sdlMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    gResult.engineMs = median(engineMs);
    gResult.sdlMs = median(sdlMs);
    state.counters["engine_median_ms"] = gResult.engineMs;
    state.counters["plain_sdl_median_ms"] = gResult.sdlMs;
    state.counters["ratio"] = gResult.sdlMs > 0 ? gResult.engineMs / gResult.sdlMs : 0;
    state.counters["drawn"] = static_cast<double>(system.lastDrawCount());
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / kRenderContent);
}
BENCHMARK(BM_RenderFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

const char* kTileSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<rect width="64" height="64" fill="#6a7894"/><rect width="64" height="14" fill="#f4f8ff"/>
<circle cx="20" cy="40" r="6" fill="#56627c"/></svg>)";

// 40 tiles of 64 x 64 along a slope of 20 degrees, like a ground strip.
void BM_TurnedTiles(benchmark::State& state) {
    auto renderer = headlessWith(state, kTurnedContent, "sprites/tile.svg", kTileSvg);
    if (!renderer) return;
    SpriteStyle slope;
    slope.rotation = 20.0f;
    auto frame = [&](bool rasters) {
        renderer->textures().setTurnedRasters(rasters);
        renderer->beginFrame(Color{0.3f, 0.5f, 0.8f, 1});
        for (int i = 0; i < 40; ++i)
            renderer->drawSprite("sprites/tile.svg", {40.0f + i * 30.0f, 600.0f - i * 11.0f, 64, 64}, slope);
        renderer->present();
        SDL_RenderFlush(renderer->sdl());
    };
    frame(true);  // both rasters made before timing
    frame(false);
    std::vector<double> rasterMs, copyMs;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto t0 = Clock::now();
        frame(true);
        auto t1 = Clock::now();
        frame(false);
        auto t2 = Clock::now();
        rasterMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        copyMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["turned_rasters_median_ms"] = median(rasterMs);
    state.counters["turned_copies_median_ms"] = median(copyMs);
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / kTurnedContent);
}
BENCHMARK(BM_TurnedTiles)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Log::setPrinting(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gResult.sdlMs > 0)
        std::printf("render layer %.3f ms, plain SDL %.3f ms (medians of %d frames), ratio %.3f (target <= 1.20)\n",
                    gResult.engineMs, gResult.sdlMs, kFrames, gResult.engineMs / gResult.sdlMs);
    return 0;
}
