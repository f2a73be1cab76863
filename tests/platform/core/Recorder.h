#pragma once
// A component that writes each hook it receives into a shared journal, for
// the tests that pin the engine's hook order.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/GameObject.h"

namespace enginetest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder)
public:
    Recorder() = default;
    // The journal is given at construction, because adding a component to an
    // active object runs its first hooks at once.
    Recorder(Journal* j, std::string l) : journal(j), label(std::move(l)) {}
    Journal* journal = nullptr;
    std::string label;
    int physicsSteps = 0;
    int frames = 0;
    int received = 0;
    float lastFloat = 0;

    void note(const std::string& hook) {
        if (journal) journal->push_back((label.empty() ? gameObject().name() : label) + "." + hook);
    }
    void onCreated() override { note("created"); }
    void onShown() override { note("shown"); }
    void onStarted() override { note("started"); }
    void onPhysicsStep() override { ++physicsSteps; }
    void onFrame() override {
        ++frames;
        if (logFrames) note("frame");
    }
    void onAfterFrame() override {
        if (logFrames) note("afterFrame");
    }
    void onHidden() override { note("hidden"); }
    void onDestroyed() override { note("destroyed"); }

    void Ping() {
        ++received;
        note("Ping");
    }
    void TakeFloat(float v) {
        lastFloat = v;
        ++received;
    }
    static void describe(engine::ClassBuilder<Recorder>& c) {
        c.method("Ping", &Recorder::Ping).method("TakeFloat", &Recorder::TakeFloat);
    }
    bool logFrames = false;
};

// A journal-taking helper: attaches a Recorder to `object`.
inline Recorder& record(engine::GameObject& object, Journal& j, std::string label = {}) {
    return object.addComponent<Recorder>(&j, std::move(label));
}

}  // namespace enginetest
