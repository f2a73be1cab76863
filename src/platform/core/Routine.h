#pragma once
// Timed routines: C++20 coroutines resumed by the engine between frames.
//
//   Routine Blink::flash() {
//       sprite->setVisible(false);
//       co_await WaitSeconds{0.2f};   // game time: stands still at time scale 0
//       sprite->setVisible(true);
//       co_await NextFrame{};         // resumes next frame, whatever the time scale
//       co_await otherRoutine();      // runs another routine to its end
//   }
//   startRoutine(flash());            // runs at once up to the first wait
//
// A routine belongs to the component that started it. The code up to the
// first co_await runs inside startRoutine. A wait begun in frame N is first
// checked in frame N+1, so even WaitSeconds{0} lasts until the next frame.
//
// No await_suspend hands a coroutine on (symmetric transfer): that needs the
// WebAssembly tail-call feature, which older phone browsers lack. A routine
// awaited runs inside the caller's await_suspend instead, and one that ends
// after a wait resumes its caller from its final suspend; both nest one call
// per level of routines, which stays shallow.
#include <cstdint>
#include <utility>

#include "platform/core/Coroutine.h"

namespace engine {

using RoutineId = std::uint64_t;

class Routine {
public:
    struct promise_type;
    using HandleType = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Seconds, Frame };

    struct promise_type {
        // Kept on the outermost routine: what it waits for and which nested
        // routine is the one to resume.
        promise_type* root = this;
        HandleType leaf;
        HandleType parent;
        // The caller is suspended on this routine (it did not end inside
        // the caller's co_await): its end resumes the caller.
        bool resumeParentAtEnd = false;
        WaitKind wait = WaitKind::None;
        float remaining = 0.0f;

        Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(HandleType h) noexcept {
                auto& p = h.promise();
                if (!p.parent) return;
                p.root->leaf = p.parent;
                // The caller's co_await expression ends with this routine's
                // frame, so nothing here is touched after the resume.
                if (p.resumeParentAtEnd) p.parent.resume();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(HandleType h) : h_(h) {
        if (h_) h_.promise().leaf = h_;
    }
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }

    // Awaiting a routine runs it inside the caller until it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    // Runs the routine up to its first wait; the caller goes on at once
    // (false) when it ended there.
    bool await_suspend(HandleType caller) noexcept {
        auto& child = h_.promise();
        child.parent = caller;
        child.root = caller.promise().root;
        child.root->leaf = h_;
        h_.resume();
        if (h_.done()) return false;
        child.resumeParentAtEnd = true;
        return true;
    }
    void await_resume() const noexcept {}

    // Engine use: resumes the innermost running routine.
    void resume() {
        if (h_ && !h_.done()) h_.promise().leaf.resume();
    }
    promise_type& state() { return h_.promise(); }

private:
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    HandleType h_;
};

// Waits this many seconds of game time.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const noexcept {
        auto* root = h.promise().root;
        root->wait = Routine::WaitKind::Seconds;
        root->remaining = seconds;
    }
    void await_resume() const noexcept {}
};

// Waits until the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const noexcept {
        auto* root = h.promise().root;
        root->wait = Routine::WaitKind::Frame;
        root->remaining = 0.0f;
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
