#include "skills/SkillAlert.h"

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace {

engine::Handle<engine::Object> alertOwner;
SkillAlert* installedAlert = nullptr;

}  // namespace

void SkillAlert::install(engine::Object& owner, SkillAlert& alert) {
    alertOwner = &owner;
    installedAlert = &alert;
}

SkillAlert* SkillAlert::current() { return alertOwner ? installedAlert : nullptr; }
