/*
 * Runs the game program from start-up to exit, in a window or headless. start() settles the
 * options, brings up SDL, the renderer, preferences, audio, ads and input, then lets the game's
 * hook fill the scene. From there tick() drives simulate(), which carries input past the ads into
 * the scene one fixed step at a time, and finish() saves what was asked for and prints the
 * summary. frameIndex_ ties the parts together: it numbers the steps for the input track, the
 * recorder, the run hash and the frame limit.
 */
#include "platform/app/App.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "platform/ads/FillRate.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/app/EngineSystems.h"
#include "platform/app/FixedStepClock.h"
#include "platform/app/HeadlessCalendar.h"
#include "platform/app/Services.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/audio/ClipFolder.h"
#include "platform/audio/MixerAudioPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputTrack.h"
#include "platform/input/InputTrackPlayer.h"
#include "platform/input/SdlInputSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/FlushObservedPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

#ifndef VESTRO_DEFAULT_CONTENT
// A build may define either macro itself. This fallback is a relative path, so it is looked up
// from the working directory.
#define VESTRO_DEFAULT_CONTENT "content"
#endif
#ifndef VESTRO_CLIP_EXTENSION
#define VESTRO_CLIP_EXTENSION ".wav"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {
// A headless run with no length given stops here at the latest.
constexpr double kDefaultHeadlessSeconds = 600.0;
}  // namespace

// Only stores the options. SDL and the services wait for start(), but created_ is already set, so
// the time to the first frame counts from here.
App::App(AppOptions options) : options_(std::move(options)) {}

App::~App() {
    // The scene goes first: its components still reach the services in their destroyed hooks.
    scene_.reset();
    // Flushed after the scene is gone, so anything its destroyed hooks wrote is included. The
    // store is null when init() stopped before creating it.
    if (prefs_) prefs_->flush();
    // mixer_ points into the object audio_ owns, so it is cleared before that object goes.
    mixer_ = nullptr;
    audio_.reset();
    renderer_.reset();
    // The renderer is released before SDL shuts down under it. The flag is set only after
    // SDL_Init() succeeded, so an early failure skips this.
    if (sdlStarted_) SDL_Quit();
}

// SDL allocates the returned path and the caller must free it. On failure it is null, which
// SDL_free() accepts, and the data goes to .vestro under the working directory.
std::string App::defaultDataDir() const {
    char* path = SDL_GetPrefPath("Vestro", "Vestro");
    std::string dir = path ? path : ".vestro";
    SDL_free(path);
    return dir;
}

// SDL falls back to a driver with no screen when it finds no display; a
// window there would run unseen.
bool App::hasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name != "dummy" && name != "offscreen" && !name.empty()) return true;
    Log::error("no display to open a window on (SDL's video driver is '", name.empty() ? "none" : name,
               "'): run with --headless, or where a display is (DISPLAY or WAYLAND_DISPLAY set, e.g. under xvfb-run)");
    return false;
}

// Builds the platform in order of dependence: track, SDL, content, renderer, services, scene. On
// false the reason has been logged and the members built so far stay for the destructor, which
// therefore has to cope with a half-built App.
bool App::init(bool requireDisplay) {
    if (!loadInputTrack()) return false;
    if (options_.headless) {
        // No display and no sound device: the dummy drivers, set before SDL starts.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    SdlInputSource::applyHints();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::error("SDL could not start: ", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    // Asked only after SDL_Init(), because no driver is chosen before it. A host that calls the
    // public start() passes false and skips the check.
    if (!options_.headless && requireDisplay && !hasDisplay()) return false;
    // Controllers only in a window: a headless run is driven by its track
    // alone, whatever happens to be plugged in.
    if (!options_.headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::warning("no game controller support: ", SDL_GetError());

    fs::path content = options_.contentDir.empty() ? fs::path(VESTRO_DEFAULT_CONTENT) : fs::path(options_.contentDir);
    if (!fs::is_directory(content)) {
        Log::error("content folder '", content.string(), "' does not exist (see --content)");
        return false;
    }
    ContentFolder folder(content);

    if (options_.headless)
        renderer_ = Renderer::createHeadless(options_.width, options_.height);
    else
        renderer_ = Renderer::createWindowed("Vestro", options_.width, options_.height);
    if (!renderer_) return false;
    renderer_->setContentFolder(folder);

    std::string dataDir = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
    prefs_ = std::make_unique<SqlitePrefsStore>(dataDir);
    // The plain store moves into the observing one, which then takes its place in prefs_. Later
    // flushes and the game's own access thus all go through the observer.
    if (afterPrefsFlush_) prefs_ = std::make_unique<FlushObservedPrefsStore>(std::move(prefs_), afterPrefsFlush_);

    MixerAudioSettings audioSettings;
    audioSettings.openDevice = !options_.headless;
    audioSettings.openLater = audioOnRequest_;
    auto mixer = std::make_unique<MixerAudioPlayer>(
        ClipFolder(folder.root() / "sounds", VESTRO_CLIP_EXTENSION).resolver(), audioSettings);
    // Taken before the move: openAudio() needs the concrete type, while audio_ only knows the
    // interface.
    mixer_ = mixer.get();
    audio_ = std::move(mixer);

    SimulatedAdsConfig adsConfig;
    // The command line wins over the track, and with neither the default of always filling stands.
    // A value that does not parse stops the start instead of falling back, so a run never goes on
    // with a fill nobody asked for.
    if (!options_.adsFill.empty()) {
        std::string error;
        auto fill = FillRate::parse(options_.adsFill, &error);
        if (!fill) {
            Log::error("--ads-fill: ", error);
            return false;
        }
        adsConfig.fill = *fill;
    } else if (loadedTrack_ && loadedTrack_->adsFill) {
        std::string error;
        auto fill = FillRate::parse(*loadedTrack_->adsFill, &error);
        if (!fill) {
            Log::error(loadedTrack_->source, ": adsFill: ", error);
            return false;
        }
        adsConfig.fill = *fill;
    }
    // Kept as text for the header of a recording, so that its replay draws ads with the same fill.
    adsFill_ = adsConfig.fill.toString();
    ads_ = std::make_unique<SimulatedAds>(adsConfig);
    ads_->onFullScreenBegin.add([this] { audio_->pauseAll(); });
    ads_->onFullScreenEnd.add([this] { audio_->resumeAll(); });

    input_ = std::make_unique<Input>();
    if (!options_.headless) sdlInput_ = std::make_unique<SdlInputSource>(*input_, renderer_->windowSize());

    scene_ = std::make_unique<Scene>();
    Scene& s = *scene_;
    s.random().setSeed(seed_);
    // Without a start date, which happens only in a window that neither records nor was given one,
    // the scene keeps its own date source. Otherwise the lambda holds its own copy of the calendar
    // and counts days by unscaled time.
    if (startDate_) {
        HeadlessCalendar calendar(*startDate_);
        s.time().setDateSource([calendar, &s] { return calendar.dateAfter(s.time().unscaledTime()); });
    }

    // The systems come back as plain pointers that App does not own. They are used only while
    // scene_ lives.
    const EngineSystems systems = addEngineSystems(s, folder, {*prefs_, *audio_, *ads_, *input_}, renderer_.get());
    templates_ = systems.templates;
    services_ = systems.services;
    services_->setQuitHandler([this] { quit_ = true; });
    // Only a window gets an opener, so a headless run starts no browser.
    if (!options_.headless)
        services_->setUrlOpener([](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) != 0) Log::warning("could not open ", url, ": ", SDL_GetError());
        });

    auto& ui = *systems.ui;
    auto& physics = *systems.physics;
    auto& render = *systems.render;
    ui.attachTo(render);
    // The simulation never draws: a window draws once per shown frame after
    // its steps (see draw()), and a headless run only the frames it saves as
    // screenshots (see simulate()); the run itself never depends on drawing.
    render.setDrawing(false);
    renderSystem_ = &render;
    render.addOverlay(RenderSystem::kOverlayAds, [this](Renderer& r) { drawAds(r); });
    // The collider debug view (F3 in a window): solid outlines green, triggers amber.
    render.setDebugShapeProvider([&physics] {
        std::vector<DebugShape> shapes;
        for (auto& o : physics.colliderOutlines()) {
            DebugShape d;
            d.points = std::move(o.points);
            d.closed = o.closed;
            if (o.trigger) d.color = {1.0f, 0.75f, 0.1f, 1.0f};
            shapes.push_back(std::move(d));
        }
        return shapes;
    });

    // Comes last because the player and the recorder need the window size, the UI system and
    // sdlInput_ from the steps above.
    initInputTrack();
    return true;
}

// The track is read before anything starts, since its header settles the
// run: seed, frame rate, stage, date and the ads' fill.
bool App::loadInputTrack() {
    // The track only fills gaps: a stage, length, seed or date given in the options wins over the
    // one in its header.
    if (!options_.inputTrack.empty()) {
        auto result = InputTrack::load(options_.inputTrack);
        if (!result.track) {
            for (const auto& e : result.errors) Log::error(e);
            return false;
        }
        loadedTrack_ = std::move(result.track);
        const InputTrack& track = *loadedTrack_;
        if (!options_.play && track.play) {
            PlayRequest p;
            if (AppOptions::parsePlay(*track.play, p)) options_.play = p;
        }
        // A rate of 60 counts as not set and gives way to the track's; with --fps 30 and a track
        // of 50, the run stays at 30.
        if (options_.fps == 60.0) options_.fps = track.fps;
        // A recording's last frame was as much a part of it as its first.
        if (!options_.frames && !options_.seconds && track.frames) options_.frames = track.frames;
        // Not checked here. summary() reports it beside the run's own hash for a test to compare.
        expectedRunHash_ = track.runHash;
    }
    // First match wins: option, track, then 1 for a headless run so that repeated runs agree, or
    // the clock for a window so that they differ. init() seeds the scene with it, and a recording
    // stores it.
    seed_ = options_.seed  ? *options_.seed
            : loadedTrack_ ? loadedTrack_->seed
            : options_.headless
                ? 1ULL
                : static_cast<unsigned long long>(std::chrono::system_clock::now().time_since_epoch().count());
    // A window reads the system calendar, except when recording or replaying:
    // then the day the run began moves on by the run's own clock, as a
    // headless replay counts it.
    startDate_ = options_.date;
    if (!startDate_ && loadedTrack_) startDate_ = loadedTrack_->date;
    if (!startDate_ && options_.headless) startDate_ = LocalDate{2026, 1, 1};
    if (!startDate_ && !options_.recordTrack.empty()) startDate_ = Time::systemToday();
    return true;
}

void App::initInputTrack() {
    if (loadedTrack_) {
        UiSystem* ui = scene_->system<UiSystem>();
        track_ = std::make_unique<InputTrackPlayer>(std::move(*loadedTrack_), renderer_->windowSize(),
                                                    [ui](std::string_view name) { return ui->locate(name); });
        // Moving the track out leaves the optional engaged around an emptied value, so it is
        // cleared explicitly.
        loadedTrack_.reset();
        track_->setFocusLostHandler([this] { tellFocusLost(); });
    }
    // sdlInput_ exists only in a window, so a headless run records nothing even when given a path.
    // The header takes the settled seed, date and fill, not the raw options, since a replay has to
    // start from what this run really used.
    if (!options_.recordTrack.empty() && sdlInput_) {
        InputTrack header;
        header.fps = options_.fps;
        header.seed = seed_;
        if (options_.play)
            header.play = std::to_string(options_.play->world) + ":" + std::to_string(options_.play->stage) + ":" +
                          std::to_string(options_.play->character);
        header.date = startDate_;
        header.adsFill = adsFill_;
        recorder_ = std::make_unique<InputRecorder>(std::move(header), renderer_->windowSize());
        sdlInput_->setRecorder(recorder_.get());
    }
}

bool App::eventMayLosePicture(const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) return true;
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            return true;
        default:
            return false;
    }
}

// Empties SDL's queue once per shown frame. Each event is first handled here and then also passed
// to sdlInput_, so the F3 and F11 cases do not swallow their keys.
void App::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (eventMayLosePicture(e)) renderer_->invalidate();
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                focusLost();
                break;
            // The system is about to end the app, so the store is flushed at once and the game's
            // focus hook is not called.
            case SDL_APP_TERMINATING:
                prefs_->flush();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    focusLost();
                break;
            case SDL_KEYDOWN:
                // Holding a key sends repeated events; ignoring those makes one press toggle once.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) renderer_->toggleFullscreen();
                if (e.key.keysym.sym == SDLK_F3 && !e.key.repeat)
                    if (auto* render = scene_->system<RenderSystem>()) render->toggleDebugShapes();
                break;
            default:
                break;
        }
        if (sdlInput_) sdlInput_->handle(e);
    }
    // Set after the queue is empty, so a resize in this batch already counts for the next step.
    if (sdlInput_) sdlInput_->setWindowSize(renderer_->windowSize());
}

// For losses seen live. A replayed loss goes straight to tellFocusLost().
void App::focusLost() {
    // The game may pause itself: the replay must do the same, at the same step.
    if (recorder_) recorder_->focusLost();
    tellFocusLost();
}

void App::tellFocusLost() {
    // The game first, so that whatever its pause saves is flushed with the rest:
    // an app in the background may be killed without another word.
    if (game_ && game_->focusLost && scene_) game_->focusLost(*scene_);
    prefs_->flush();
}

void App::listPressable() const {
    auto* ui = scene_->system<UiSystem>();
    if (!ui) return;
    std::cout << "UI objects a track can press now (`<frame> press <name>`):\n";
    for (Button* b : ui->focusableButtons(*scene_)) std::cout << "  " << b->gameObject().name() << "\n";
}

// True when the coming frame will reach the next shot's time. With steps of 0.1 s and a shot at
// 0.5, the frame that begins at 0.4 qualifies. The 1e-9 absorbs rounding in the summed time, which
// could otherwise delay the shot by a whole frame.
bool App::screenshotDue(float seconds) const {
    if (options_.screenshot.empty() || nextShot_ >= options_.screenshotAt.size()) return false;
    // The same test takeScreenshots() makes once this frame has run.
    return scene_->time().unscaledTime() + seconds + 1e-9 >= options_.screenshotAt[nextShot_];
}

// Takes effect once: it returns early when the time is already known or the renderer has not drawn
// yet, so it can be called after any frame.
void App::noteFirstFrame() {
    if (firstFrameMs_ || !renderer_ || renderer_->frameCount() == 0) return;
    firstFrameMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - created_).count();
    Log::info("first frame presented after ", static_cast<long long>(std::llround(*firstFrameMs_)), " ms");
}

// One step of the run. The order matters: input is fed first, the ads then claim their presses,
// and only after that does the scene run, so the game's UI never acts on a press an ad took.
void App::simulate() {
    const float seconds = stepSeconds_;
    if (track_) track_->feed(frameIndex_, *input_);
    // A full-screen ad takes every press; the banner takes presses on its strip.
    if (input_->pointerPressed() && ads_->handlePointerPress(input_->pointerPosition(), renderer_->windowSize()))
        input_->markPressTakenByUi();
    // A touch that drives the pointer was already offered to the ads as the pointer press above;
    // offering it again would handle one press twice.
    for (const Touch& t : input_->touches())
        if (t.began && !t.drivesPointer && ads_->handlePointerPress(t.position, renderer_->windowSize()))
            input_->markTouchTakenByUi(t.id);
    // Keys must not press buttons hidden under a full-screen ad.
    if (auto* ui = scene_->system<UiSystem>()) ui->setNavigationBlocked(ads_->fullScreenAdShowing());
    ads_->update(seconds);
    audio_->update();
    if (options_.headless) renderSystem_->setDrawing(screenshotDue(seconds));
    scene_->step(seconds);
    if (options_.headless) {
        noteFirstFrame();
        takeScreenshots();
    }
    // Sampled with the index of the step just run, before it is raised.
    runHash_.afterFrame(frameIndex_, *scene_);
    ++frameIndex_;
    // Only now is the input fed so far used up: what arrives next belongs to the next step.
    input_->beginFrame();
    // The recorder gets the raised index, so input arriving from now on is filed under the step
    // that feed() will replay it in.
    if (recorder_) recorder_->beginFrame(frameIndex_);
}

// Shows the latest state once, after the tick's steps. The due test adds no time because those
// steps have already moved the clock.
void App::draw() {
    // A window keeps its picture only when one is to be saved: reading it back costs.
    const bool shot = screenshotDue(0.0f);
    // Invalidating forces a real draw even if nothing changed; otherwise there might be no fresh
    // picture to keep.
    if (shot) {
        renderer_->setKeepFrames(true);
        renderer_->invalidate();
    }
    renderSystem_->setDrawing(true);
    renderSystem_->onRender(*scene_);
    renderSystem_->setDrawing(false);
    noteFirstFrame();
    takeScreenshots();
    if (shot) renderer_->setKeepFrames(false);
}

void App::tick(double realSeconds) {
    if (sdlStarted_) pollEvents();
    if (options_.headless) {
        simulate();
        return;
    }
    const int steps = stepClock_->advance(realSeconds);
    // done() is asked before each step, so a quit or the frame limit ends a batch midway and the
    // run does not overshoot. With no step owed, the old state is still drawn.
    for (int i = 0; i < steps && !done(); ++i) simulate();
    draw();
}

void App::openAudio() {
    if (mixer_) mixer_->openDevice();
}

// The index counts finished steps: a limit of 3 runs steps 0, 1 and 2. Without a limit only quit_
// ends the run.
bool App::done() const { return quit_ || (frameLimit_ && frameIndex_ >= *frameLimit_); }

void App::drawAds(Renderer& r) {
    // Ads are laid out in window pixels, but the drawing surface can have another size. With a
    // window 600 high and a surface 1200 high, scale.y is 2 and a 50 pixel strip is drawn 100
    // high. Font size follows the vertical scale alone.
    Vec2 scale{r.size().x / renderer_->windowSize().x, r.size().y / renderer_->windowSize().y};
    for (const auto& item : ads_->drawItems(renderer_->windowSize())) {
        ScreenRect rect{item.rect.pos.x * scale.x, item.rect.pos.y * scale.y, item.rect.size.x * scale.x,
                        item.rect.size.y * scale.y};
        if (item.kind == AdDrawItem::Kind::Rect) {
            r.fillRect(rect, item.color);
        } else {
            TextStyle style;
            style.size = item.fontSize * scale.y;
            style.color = item.color;
            style.hAlign = HAlign::Center;
            style.vAlign = VAlign::Middle;
            r.drawText(item.text, rect, style);
        }
    }
}

void App::takeScreenshots() {
    if (options_.screenshot.empty()) return;
    double now = scene_->time().unscaledTime();
    // A loop, since one frame may pass several shot times; each still gets its own file.
    while (nextShot_ < options_.screenshotAt.size() && now + 1e-9 >= options_.screenshotAt[nextShot_]) {
        fs::path base(options_.screenshot);
        char label[32];
        // %g drops trailing zeros: for shot.png, times 1.5 and 2.0 give shot-1.5.png and
        // shot-2.png.
        std::snprintf(label, sizeof label, "%g", options_.screenshotAt[nextShot_]);
        fs::path file = base.parent_path() / (base.stem().string() + "-" + label + base.extension().string());
        renderer_->savePng(file.string());
        ++nextShot_;
    }
}

// May be called at any time: parts that do not exist yet give zero, null or no field.
nlohmann::json App::summary() const {
    nlohmann::json j;
    j["frames"] = frameIndex_;
    j["gameTime"] = scene_ ? scene_->time().time() : 0.0;
    j["unscaledTime"] = scene_ ? scene_->time().unscaledTime() : 0.0;
    j["screen"] = nullptr;
    j["firstFrameMs"] = firstFrameMs_ ? nlohmann::json(*firstFrameMs_) : nlohmann::json(nullptr);
    j["loopMs"] = loopMs_;
    j["framesDrawn"] = renderer_ ? renderer_->frameCount() : 0;
    // The hook may replace the fields set above it, such as the null screen, while those assigned
    // below overwrite the game's.
    if (scene_ && game_ && game_->summary) game_->summary(*scene_, j);
    if (stepClock_) j["droppedMs"] = stepClock_->droppedSeconds() * 1000.0;
    if (services_ && !services_->openedUrls().empty()) j["openedUrls"] = services_->openedUrls();
    j["errors"] = Log::count(LogLevel::Error);
    if (scene_) {
        // Hashes are written as text because many JSON readers hold numbers as doubles, which lose
        // digits above 2^53.
        j["sceneHash"] = std::to_string(sceneHash(*scene_));
        // The end state is sampled into a copy, so asking for a summary in mid-run leaves the
        // running hash as it was.
        RunHash withTheEnd = runHash_;
        withTheEnd.sample(frameIndex_, *scene_);
        j["runHash"] = std::to_string(withTheEnd.value());
    }
    j["trackRunHash"] = expectedRunHash_ ? nlohmann::json(std::to_string(*expectedRunHash_)) : nlohmann::json(nullptr);
    return j;
}

bool App::start(const GameHooks& game) { return start(game, false); }

bool App::start(const GameHooks& game, bool requireDisplay) {
    // Screenshots are taken by walking the list with nextShot_, which looks only at the next
    // entry, so the times must ascend.
    std::sort(options_.screenshotAt.begin(), options_.screenshotAt.end());
    game_ = &game;
    if (!init(requireDisplay)) return false;
    if (game.start && !game.start(*scene_, options_)) return false;
    stepSeconds_ = static_cast<float>(1.0 / options_.fps);
    if (!options_.headless) stepClock_ = std::make_unique<FixedStepClock>(1.0 / options_.fps);
    // A frame count beats a length in seconds: 2.5 s at 60 steps per second gives 150 frames, and
    // the headless default of 600 s gives 36000. A window given neither has no limit.
    if (options_.frames)
        frameLimit_ = *options_.frames;
    else if (options_.seconds || options_.headless)
        frameLimit_ =
            static_cast<long long>(std::llround(options_.seconds.value_or(kDefaultHeadlessSeconds) * options_.fps));
    // Started after loading, so loopMs leaves out the start-up.
    loopStart_ = std::chrono::steady_clock::now();
    return true;
}

int App::finish() {
    loopMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loopStart_).count();
    if (recorder_) {
        // The length goes into the track so that a replay also runs the quiet frames after the
        // last input.
        recorder_->setFrames(frameIndex_);
        if (!recorder_->save(options_.recordTrack))
            Log::error("could not write the input track '", options_.recordTrack, "'");
    }
    if (!options_.screenshot.empty()) {
        // If drawing is still on, the last step was itself drawn for a timed screenshot and its
        // picture is current, so no second draw is needed.
        if (options_.headless && !renderSystem_->drawing()) {
            // A headless run's last frame was simulated, not drawn: draw it as it stands.
            renderSystem_->setDrawing(true);
            renderSystem_->onRender(*scene_);
            noteFirstFrame();
        } else if (!options_.headless) {
            // A window keeps no picture unasked: draw the last state once more and keep it.
            renderer_->setKeepFrames(true);
            renderer_->invalidate();
            renderSystem_->setDrawing(true);
            renderSystem_->onRender(*scene_);
            renderSystem_->setDrawing(false);
        }
        renderer_->savePng(options_.screenshot);
    }
    prefs_->flush();
    // Printed after the saving above, so an error logged there is in its count.
    if (options_.json) std::cout << summary().dump(2) << std::endl;
    if (options_.listUi) listPressable();
    game_ = nullptr;
    return 0;
}

int App::run(const GameHooks& game) {
    // Cleared on every way out: the hooks belong to the caller.
    struct GameScope {
        const GameHooks*& slot;
        ~GameScope() { slot = nullptr; }
    } scope{game_};
    if (!start(game, true)) return 1;
    if (options_.headless) {
        while (!done()) tick(0.0);
    } else {
        // Read just before the loop, so the first tick is not charged for the time spent loading.
        auto last = std::chrono::steady_clock::now();
        while (!done()) {
            const auto now = std::chrono::steady_clock::now();
            const double real = std::chrono::duration<double>(now - last).count();
            last = now;
            tick(real);
            // An unchanged frame is not presented, so vsync did not pace it.
            renderer_->waitForNextFrame();
        }
    }
    return finish();
}

}  // namespace engine
