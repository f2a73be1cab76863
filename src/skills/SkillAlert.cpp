/*
 * Keeps the installed alert in one file-local slot that install fills and current reads.
 */
#include "skills/SkillAlert.h"

#include "platform/core/InstalledSlot.h"

namespace {
engine::InstalledSlot<SkillAlert> slot;
}  // namespace

void SkillAlert::install(engine::Object& owner, SkillAlert& alert) { slot.install(owner, alert); }

SkillAlert* SkillAlert::current() { return slot.get(); }
