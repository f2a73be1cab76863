/*
 * Drives the runner from the engine's callbacks. A physics step gathers the nearby colliders once,
 * checks the ground, moves forward, tilts the visual and then handles flight or one tap; the frame
 * callback keeps taps that no step took. Jumping and both assists share a clock that advances only
 * in the ground handling, so that must run before a tap is used. Contacts, skill messages and
 * items act by changing the speed, flight, immortality and health fields. Buffs and slow zones
 * both compute the speed from the authored one, so the last of them to run decides it.
 */
#include "character/VestroFirst.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "character/CharacterRunLink.h"
#include "character/CharacterSounds.h"
#include "character/ForwardSweep.h"
#include "character/PointerToWorld.h"
#include "character/RunAssists.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Animator.h"
#include "skills/EffectSkill.h"
#include "skills/SkillBase.h"
#include "skills/SkillManager.h"
#include "sound/SoundName.h"

namespace Vestro::Game::Main {

ENGINE_REGISTER_COMPONENT(VestroFirst, CoreCharacter);

using engine::Log;

namespace {

constexpr const char* kTagGround = "Ground";
constexpr const char* kTagGroundSlide = "GroundSlide";
// Looked up by this exact spelling; with no layer of this name the ground mask stays 0.
constexpr const char* kLayerFlatform = "Flatform";
// The ground line reaches 0.8 of the height below the centre: 0.3 of it past
// the feet, enough to stay grounded over seams and gentle slopes.
constexpr float kGroundLineFactor = 0.8f;
// A share of the authored speed, not a number up to 100: at speed 10 it removes 4 and leaves 6.
constexpr float kSlowZonePercent = 0.4f;

// Height of the world-space box around the collider's outline.
float worldHeightOf(const engine::Collider& c) {
    engine::ColliderShape shape;
    std::string error;
    if (!c.shape(shape, error)) return 0.0f;
    const engine::Transform& t = c.gameObject().transform();
    if (shape.kind == engine::ColliderShape::Kind::Circle) {
        engine::Vec2 s = t.lossyScale();
        // A circle takes the larger axis scale, and the absolute values keep a mirrored object
        // from giving a negative height: radius 0.5 at scale (1, -2) gives 2 * 0.5 * 2 = 2.
        return 2.0f * shape.radius * std::max(std::abs(s.x), std::abs(s.y));
    }
    // The bounds start at the opposite ends of the float range so that the first point replaces
    // both. The points are compared after the transform, so rotation counts towards the height.
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (engine::Vec2 p : shape.points) {
        float y = t.transformPoint(p).y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    // With no points the bounds still hold their starting values, and subtracting them would
    // overflow.
    return shape.points.empty() ? 0.0f : hi - lo;
}

}  // namespace

// The quoted names are what templates and message senders use, so a C++ member may be renamed
// freely while its string has to stay.
void VestroFirst::describe(engine::ClassBuilder<VestroFirst>& c) {
    c.field("info", &VestroFirst::info)
        .field("anim", &VestroFirst::anim)
        .field("coll", &VestroFirst::coll)
        .field("rigid", &VestroFirst::rigid)
        .field("render", &VestroFirst::render)
        .field("animN", &VestroFirst::animN)
        .field("animS", &VestroFirst::animS)
        .field("renderN", &VestroFirst::renderN)
        .field("renderS", &VestroFirst::renderS)
        .field("fxSuperVestro", &VestroFirst::fxSuperVestro)
        .field("fxImmortal", &VestroFirst::fxImmortal);
    // Messages from the skill.
    c.method("SetActiveSkill", &VestroFirst::SetActiveSkill)
        .method("BuffForceJump", &VestroFirst::BuffForceJump)
        .method("BuffSpeedMovement", &VestroFirst::BuffSpeedMovement)
        .method("FlyActive", &VestroFirst::FlyActive)
        .method("ImmortalActive", &VestroFirst::ImmortalActive);
    // Controls and animation events.
    c.method("OnTab", &VestroFirst::OnTab)
        .method("Jump", &VestroFirst::Jump)
        .method("JumpFinish", &VestroFirst::JumpFinish)
        .method("SuperMode", &VestroFirst::SuperMode)
        .method("Die", &VestroFirst::Die)
        .method("TakeDame", &VestroFirst::TakeDame)
        .method("Recover", &VestroFirst::Recover)
        .method("SlowMoveSpeed", &VestroFirst::SlowMoveSpeed)
        .method("ChangeSprite", &VestroFirst::ChangeSprite)
        .method("ActiveSlide", &VestroFirst::ActiveSlide)
        .method("SetupSkill", &VestroFirst::SetupSkill);
}

// --- Set-up, stats and the skill ------------------------------------------------

void VestroFirst::onStarted() {
    isDie = false;
    currHealth = info.Health;
    if (coll) {
        // Height and box are measured only here. The ground line and the forward sweep rely on
        // them from then on, so a later change of the collider's size or scale is not picked up.
        heightChar = worldHeightOf(*coll);
        box_ = RunnerBox::of(*coll);
    } else {
        Log::error("VestroFirst on '", gameObject().name(), "': field 'coll' names no collider");
    }
    if (rigid) {
        // Kept because flight sets the scale to 0 and FlyActive needs this value to restore it.
        originGravityScale = rigid->gravityScale();
    } else {
        Log::error("VestroFirst on '", gameObject().name(), "': field 'rigid' names no body");
    }
    SetMoveSpeed(info.MoveSpeed);
    currentJumpForce = info.ForceJump;
}

void VestroFirst::SetupSkill(int /*idSkill*/) {
    mySkill = gameObject().getComponent<SkillBase>();
    if (!mySkill) {
        Log::error("character '", info.Name, "' carries no skill component");
        return;
    }
    if (!SkillManager::instance) {
        Log::error("character '", info.Name, "': no SkillManager to look up skill ", info.IdSkill);
        return;
    }
    auto record = SkillManager::instance->GetSkillByID(info.IdSkill);
    if (!record) Log::error("character '", info.Name, "': no skill record with IdSkill ", info.IdSkill);
    // Runs even when the lookup failed, so Setup can be handed an empty record.
    mySkill->Setup(std::move(record));
}

// The one place that writes currMoveSpeed, which keeps the animator's "speed" in line with it.
void VestroFirst::SetMoveSpeed(int speed) {
    currMoveSpeed = speed;
    if (anim) anim->setInteger("speed", speed);
}

void VestroFirst::SetJumpForce(int force) { currentJumpForce = force; }

int VestroFirst::GetSpeedMovement() const { return info.MoveSpeed; }

// The bonus is added to the authored speed, not the current one, so repeated messages do not
// stack: base 7 with plus 3 gives 10 however often it arrives. Zero or less puts the base back.
void VestroFirst::BuffSpeedMovement(int plus) {
    SetMoveSpeed(plus > 0 ? GetSpeedMovement() + plus : GetSpeedMovement());
}

// Counted from the authored force in the same way; Jump reads the result at its next call.
void VestroFirst::BuffForceJump(int plus) { SetJumpForce(plus > 0 ? info.ForceJump + plus : info.ForceJump); }

void VestroFirst::SetActiveSkill(bool isActive) {
    // The super look lasts as long as the skill.
    ChangeSprite(isActive);
    if (!isActive) return;  // the effect goes by itself when its countdown ends
    engine::GameObject* fx = spawnEffect(fxSuperVestro, "fxSuperVestro");
    if (!fx) return;
    // With no linked skill or no record the effect is given 0 seconds.
    float seconds = (mySkill && mySkill->info) ? static_cast<float>(mySkill->info->timeLife) : 0.0f;
    // The component needs no null check, since spawnEffect returns nothing but objects that carry
    // it.
    fx->getComponent<EffectSkill>()->Setup(seconds);
}

void VestroFirst::SuperMode() {
    CharacterSounds::PlaySound(SoundName::SOUND_PLAYER_ACTIVE_SUPER);
    if (mySkill)
        mySkill->Active();
    else
        Log::error("character '", info.Name, "': SuperMode with no linked skill");
}

engine::GameObject* VestroFirst::spawnEffect(const engine::TemplateRef& fx, const char* field) {
    if (!fx) {
        Log::error("character '", info.Name, "': field '", field, "' names no template");
        return nullptr;
    }
    engine::GameObject* obj = fx->instantiate(scene(), transform().position(), &transform());
    if (!obj) return nullptr;
    obj->transform().setRotation(0.0f);
    if (!obj->getComponent<EffectSkill>()) {
        Log::error(fx.path, ": the effect of field '", field, "' carries no EffectSkill");
        // Destroyed rather than left in the scene, because the duration is handed to this
        // component and the callers use it without a check.
        scene().destroy(*obj);
        return nullptr;
    }
    return obj;
}

// --- Each physics step --------------------------------------------------------

int VestroFirst::tapsThisFrame() const {
    const engine::Input& in = engine::Services::of(scene()).input();
    // The keys add at most one tap together, even if both go down in the same frame: two finger
    // taps plus Space and Up make 3.
    return in.tapsForGame() + (in.keyPressed("Space") || in.keyPressed("Up") ? 1 : 0);
}

void VestroFirst::onPhysicsStep() {
    if (isDie) return;
    // The order matters: the casts of the next two calls use the area gathered here, and the tilt
    // and the tap need the ground result of this step, not of the last one.
    lookAround();
    HandleGrounded();
    Run();
    RotateRender();
    // Taken in flight as well, so that this frame's tap is marked as counted and a later step of
    // the same frame cannot count it again.
    bool tap = taps_.takeInStep(scene().time().frameCount(), tapsThisFrame());
    if (isFlying) {
        taps_.clear();  // taps do not jump in flight, nor later
        if (engine::Services::of(scene()).input().pointerHeld()) Fly();
    } else if (tap) {
        OnTab();
    }
    // The gathered colliders hold for this step only; a CheckGround call from outside a step casts
    // against the world instead.
    stepArea_.reset();
}

void VestroFirst::lookAround() {
    stepArea_.reset();
    const engine::PhysicsWorld* world = engine::PhysicsWorld::of(scene());
    if (!world || !coll) return;
    const engine::Vec2 at = transform().position();
    // Has to match the step computed in Run, or the sweep could reach beyond the gathered
    // colliders.
    const float step = static_cast<float>(currMoveSpeed) * scene().time().fixedDeltaTime();
    const ForwardSweep::Reach ahead = ForwardSweep::reach(at, box_, step);
    // And the ground check's line, straight down from the position.
    const float below = at.y - kGroundLineFactor * heightChar;
    // One box encloses both the sweep's reach and the ground line. With the position at y 0 and a
    // height of 2 the line ends at -1.6, so a sweep that goes down to -1 has its lower edge
    // extended to -1.6.
    stepArea_.emplace(*world, engine::Vec2{std::min(ahead.lo.x, at.x), std::min(ahead.lo.y, below)},
                      engine::Vec2{std::max(ahead.hi.x, at.x), std::max(ahead.hi.y, at.y)});
}

// In flight the latch is told of 0 taps, so a press that steers the runner is not held back as a
// jump for when the flight ends.
void VestroFirst::onFrame() {
    // A frozen run (the pause screen, the shop, a lost focus) runs no step to
    // stop the footsteps; the next grounded step brings them back.
    if (!(scene().time().deltaTime() > 0.0f)) CharacterSounds::StopRunSound();
    // A frame that ran no physics step keeps its tap for the next one.
    taps_.endOfFrame(scene().time().frameCount(), isFlying ? 0 : tapsThisFrame(), scene().time().deltaTime() > 0.0f);
}

void VestroFirst::onHidden() {
    taps_.clear();
    CharacterSounds::StopRunSound();
}

void VestroFirst::HandleGrounded() {
    bool was = isGrounded;
    isGrounded = CheckGround();
    if (was != isGrounded && !isFlying && anim) anim->setBool("isGrounded", isGrounded);
    // Advanced before the early return so that time in the air counts too. lastGroundedAt_ stands
    // still meanwhile, and the difference is the time since the runner left the ground.
    stepClock_ += scene().time().fixedDeltaTime();
    if (!isGrounded) return;
    lastGroundedAt_ = stepClock_;
    // The rest is for the landing step alone. The ground line reaches past the feet, so the first
    // steps after a jump may still find ground; clearing jumpedSinceGround_ on those would let
    // coyote time grant a second ground jump.
    if (was) return;
    jumpedSinceGround_ = false;
    // A tap the jump buffer kept jumps now that there is ground under the runner.
    if (bufferedUntil_ >= stepClock_) {
        // The clock never goes below 0, so -1 stands for no waiting tap.
        bufferedUntil_ = -1.0;
        Jump();
    }
}

// A mask of 0 doubles as "not found yet": the name is looked up again on each call until the layer
// exists, while the error is logged once. Layer 8, for example, gives 1 << 8 = 256.
std::uint32_t VestroFirst::groundMask() {
    if (groundMask_ == 0) {
        int layer = engine::Layers::nameToLayer(kLayerFlatform);
        if (layer >= 0) {
            groundMask_ = 1u << layer;
        } else if (!reportedNoGroundLayer_) {
            reportedNoGroundLayer_ = true;
            Log::error("character '", info.Name, "': no physics layer named \"", kLayerFlatform,
                       "\", so no ground is ever found");
        }
    }
    return groundMask_;
}

bool VestroFirst::CheckGround() {
    bool onGround = false;
    // Cleared first, so that a miss leaves no old platform behind for the tilt.
    currFlatform.reset();
    if (engine::PhysicsWorld* world = engine::PhysicsWorld::of(scene())) {
        engine::Vec2 from = transform().position();
        engine::Vec2 to = from + engine::Vec2{0.0f, -kGroundLineFactor * heightChar};
        if (auto hit =
                stepArea_ ? stepArea_->lineCast(from, to, groundMask()) : world->lineCast(from, to, groundMask())) {
            engine::GameObject* g = hit->gameObject;
            // Being on the layer is not enough: a hit without one of the two ground tags leaves
            // the runner in the air.
            if (g && (g->compareTag(kTagGround) || g->compareTag(kTagGroundSlide))) {
                onGround = true;
                currFlatform = g;
            }
        }
    }
    if (onGround)
        CharacterSounds::PlayRunSound();
    else
        CharacterSounds::StopRunSound();
    return onGround;
}

void VestroFirst::Run() {
    // On a slide, physics carries the body, whose x onCollisionBegin has unfrozen; a step here
    // would come on top of that movement.
    if (isSlideGround) return;
    float step = static_cast<float>(currMoveSpeed) * scene().time().fixedDeltaTime();
    const engine::PhysicsWorld* world = engine::PhysicsWorld::of(scene());
    // With no world or no collider there is nothing to sweep, so the full step is taken without a
    // wall check.
    if (!world || !coll) {
        transform().translate({step, 0.0f});
        return;
    }
    // Physics cannot push a runner with a frozen x back out of a wall, so the
    // step itself stops at walls and climbs kerbs.
    const ForwardMove move = ForwardSweep::cut(*world, transform().position(), box_, step, groundMask(),
                                               ForwardSweep::kStepHeight, stepArea_ ? &*stepArea_ : nullptr);
    transform().translate({move.dx, move.lift});
    // A falling runner lifted onto a kerb loses its downward speed, which would otherwise pull it
    // back down at once. A rising one keeps its speed, so a jump is not cut short.
    if (move.lift > 0.0f && rigid && rigid->velocity().y < 0.0f) rigid->setVelocity({0.0f, 0.0f});
}

void VestroFirst::RotateRender() {
    // In flight the visual keeps the angle it had when the flight began.
    if (isFlying || !render) return;
    if (!isGrounded) {
        render->transform().setRotation(0.0f);
    } else if (currFlatform) {
        render->transform().setRotation(currFlatform->transform().rotation());
    }
}

void VestroFirst::OnTab() { Jump(); }

void VestroFirst::Jump() {
    if (!rigid) return;
    const engine::Vec2 up{0.0f, static_cast<float>(currentJumpForce)};
    // Read from the prefs at each attempt, so a switch changed during the run applies to the next
    // tap.
    const RunAssists assists = RunAssists::load(engine::Services::of(scene()).prefs());
    // The small extra absorbs rounding in the summed step times: with steps of 0.02 s the fifth
    // step in the air is 0.10 s after the last ground and still counts. A runner that jumped is
    // excluded, as its next tap is the air jump.
    const bool coyote = assists.coyoteTime && !jumpedSinceGround_ && !isFlying &&
                        stepClock_ - lastGroundedAt_ <= RunAssists::kCoyoteSeconds + 1e-4;
    if (isGrounded || coyote) {
        Log::info("Jump");
        // isDoubleJump means that an air jump is available. Only this branch arms it and only the
        // air jump uses it up; landing leaves it as it is.
        isDoubleJump = true;
        jumpedSinceGround_ = true;
        bufferedUntil_ = -1.0;
        // The old speed is cleared first so that the jump is equally strong whether the runner was
        // rising or falling. A force of 400 on a mass of 1 over a 0.02 s step then gives 8 units
        // per second upwards.
        rigid->setVelocity({0.0f, 0.0f});
        rigid->addForce(up, engine::ForceMode::Force);
    } else if (isDoubleJump) {
        Log::info("DBJump");
        isDoubleJump = false;
        rigid->setVelocity({0.0f, 0.0f});
        rigid->addForce(up, engine::ForceMode::Force);
        if (anim) anim->setTrigger("TriggerDB");
    } else {
        // At clock 10.0 the tap stays good for a landing up to 10.12, and a further tap moves that
        // limit on. No sound plays now; if the tap is used on landing, Jump runs again and plays
        // it then.
        if (assists.jumpBuffer) bufferedUntil_ = stepClock_ + RunAssists::kJumpBufferSeconds + 1e-4;
        return;
    }
    CharacterSounds::PlaySound(SoundName::SOUND_PLAYER_JUMP);
}

void VestroFirst::JumpFinish() {
    CharacterSounds::PlaySound(SoundName::SOUND_PLAYER_JUMP);
    if (anim) anim->setTrigger("isFinish");
}

// The cut is taken from the authored speed, so repeated calls inside a slow zone do not add up,
// and a share of 0 restores the base. A running speed buff is replaced as well.
void VestroFirst::SlowMoveSpeed(float slowPercent) {
    // Truncated toward zero: 40% of 7 takes 2, of 1 takes nothing.
    int cut = static_cast<int>(static_cast<float>(info.MoveSpeed) * slowPercent);
    SetMoveSpeed(info.MoveSpeed - cut);
}

void VestroFirst::ActiveSlide(bool isActive) {
    if (anim) anim->setBool("isSlide", isActive);
}

void VestroFirst::onCollisionBegin(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag(kTagGroundSlide)) return;
    CharacterSounds::PlaySound(SoundName::SOUND_PLAYER_SLIDE);
    if (rigid) {
        rigid->setFreezePositionX(false);
        // The slide starts at the running speed: from rest it would stall on its first metres.
        const engine::Vec2 v = rigid->velocity();
        // At running speed 7 a body at rest starts with 7, while one already moving at 9 keeps 9.
        // The vertical speed is left alone.
        rigid->setVelocity({std::max(v.x, static_cast<float>(currMoveSpeed)), v.y});
    }
    isSlideGround = true;
    ActiveSlide(true);
}

void VestroFirst::onCollisionEnd(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag(kTagGroundSlide)) return;
    // Freezing x again goes together with clearing isSlideGround, which lets Run move the runner
    // from the next step.
    if (rigid) rigid->setFreezePositionX(true);
    isSlideGround = false;
    ActiveSlide(false);
}

// --- Flight -------------------------------------------------------------------

void VestroFirst::FlyActive(int speed) {
    isFlying = speed > 0;
    if (anim) anim->setBool("isFly", isFlying);
    if (rigid) {
        rigid->setGravityScale(isFlying ? 0.0f : originGravityScale);
        // Cleared at both ends of a flight: leftover jump or fall speed would otherwise go on
        // moving the runner with gravity off.
        rigid->setVelocity({0.0f, 0.0f});
    }
    flySpeed = speed;
}

void VestroFirst::Fly() {
    auto target = PointerToWorld::of(scene(), engine::Services::of(scene()).input().pointerPosition());
    if (!target) return;
    // Level with the runner counts as below: it sinks.
    float direction = target->y > transform().position().y ? 1.0f : -1.0f;
    // The step has a fixed size and does not stop at the pointer's height. With flySpeed 5 and
    // 0.02 s it is 0.1, so a runner closer than that passes the target and turns back on the next
    // step.
    float dy = direction * static_cast<float>(flySpeed) * scene().time().fixedDeltaTime();
    transform().translate({0.0f, dy});
}

// --- Health, immortality, looks -----------------------------------------------

void VestroFirst::TakeDame(int damage) {
    (void)damage;  // a hit costs one point, whatever it says
    if (isImmortal || !CharacterRunLink::isPlaying()) return;
    int before = currHealth;
    // From 1 the health drops to 0 and both blocks below run, so the last heart is removed before
    // the death. Had it been 0 already, only the death block would run.
    currHealth -= 1;
    if (currHealth >= 0) {
        // The hearts follow the health actually lost, not the damage asked for.
        CharacterRunLink::GetDamage(before - currHealth);
        if (anim) anim->setTrigger("TriggerHurt");
        CharacterSounds::PlaySound(SoundName::SOUND_PLAYER_LOSE_HEALTH);
    }
    if (currHealth <= 0) {
        Die();
        CharacterRunLink::EndGame(0.0f);
    }
}

void VestroFirst::Recover(int health) {
    CharacterSounds::PlaySound(SoundName::SOUND_PLAYER_UP_HEALTH);
    currHealth += health;
    // The new total picks the call: with a maximum of 3, going from 1 to 2 restores, while going
    // from 2 to 3 already counts as extra. Health has no upper limit here.
    if (currHealth < info.Health)
        CharacterRunLink::RestoreHp(health);
    else
        CharacterRunLink::AddMoreHp(health);
}

void VestroFirst::Die() {
    isDie = true;
    setEnabled(false);
    if (anim) anim->setTrigger("TriggerDie");
    CharacterSounds::PlaySound(SoundName::SOUND_ENEMY_DIE);
    // Stopped by hand, because the disabled component runs no further ground check that would do
    // it.
    CharacterSounds::StopRunSound();
}

void VestroFirst::ChangeSprite(bool isSuper) {
    // Remembered before anim is switched, since the pose is copied from it below.
    engine::Animator* before = anim.get();
    if (renderN) renderN->setActive(!isSuper);
    if (renderS) renderS->setActive(isSuper);
    anim = isSuper ? animS : animN;
    // The look that appears carries on the pose of the one that went
    // (running, in the air, sliding, flying), not its own first state.
    if (engine::Animator* now = anim.get(); now && before && now != before) {
        now->setInteger("speed", before->getInteger("speed"));
        for (const char* b : {"isGrounded", "isSlide", "isFly"}) now->setBool(b, before->getBool(b));
    }
    // The death trigger went to the animator shown at the time, so a look that appears afterwards
    // is told through a bool.
    if (isDie && anim) anim->setBool("isDie", true);
}

void VestroFirst::ImmortalActive(bool isActive) { isImmortal = isActive; }

void VestroFirst::ItemImmortalActive(bool isActive, float time) {
    if (!isActive) {
        isImmortal = false;
        return;
    }
    // An item's duration is authored data: a NaN would wait forever and leave the runner immortal.
    if (!std::isfinite(time)) {
        Log::error("character '", info.Name, "': immortality item with a duration of ", time, " s; treated as 0");
        time = 0.0f;
    }
    if (engine::GameObject* fx = spawnEffect(fxImmortal, "fxImmortal")) {
        fx->setLayer(gameObject().layer());
        fx->getComponent<EffectSkill>()->Setup(time);
    }
    DeActiveImortal(time);
    isImmortal = true;
}

void VestroFirst::DeActiveImortal(float timeDelay) { startRoutine(DeActiveImortalMode(timeDelay)); }

engine::Routine VestroFirst::DeActiveImortalMode(float timeDelay) {
    Log::info(timeDelay);
    co_await engine::WaitSeconds{timeDelay};
    // With false the call only clears the flag and returns, so the time passed along is ignored
    // and no new timer starts.
    ItemImmortalActive(false, timeDelay);
}

// --- Contacts -----------------------------------------------------------------

void VestroFirst::onTriggerBegin(engine::Collider& other) {
    engine::GameObject& obj = other.gameObject();
    if (obj.compareTag("SkillItem")) {
        CharacterSounds::PlaySound(SoundName::SOUND_COLLECT_ITEM_SKILL);
        if (mySkill)
            mySkill->Active();
        else
            Log::error("character '", info.Name, "' touched a skill item with no linked skill");
        // The item goes even when no skill is linked, so it is used up by the first touch.
        scene().destroy(obj);
    } else if (obj.compareTag("TrapSlow") && !isImmortal) {
        CharacterSounds::PlaySound(SoundName::SOUND_TRIGGER_TRAP_SLOW);
        SlowMoveSpeed(kSlowZonePercent);
    } else if (obj.compareTag("WhirlWind") && !isImmortal) {
        // Picks just the sound; any value other than 1 or 2 falls to the default, so one of the
        // three plays.
        switch (scene().random().range(0, 3)) {
            case 1:
                CharacterSounds::PlaySound(SoundName::SOUND_TRIGGER_WHIRL_WIND);
                break;
            case 2:
                CharacterSounds::PlaySound(SoundName::SOUND_TRIGGER_WHIRL_WIND2);
                break;
            default:
                CharacterSounds::PlaySound(SoundName::SOUND_TRIGGER_WHIRL_WIND3);
                break;
        }
    }
}

// Repeats the slowdown during the contact, so it returns if a buff message reset the speed or
// immortality ran out inside the zone. An immortal runner removes the trap instead.
void VestroFirst::onTriggerContinue(engine::Collider& other) {
    engine::GameObject& obj = other.gameObject();
    if (!obj.compareTag("TrapSlow")) return;
    if (isImmortal)
        scene().destroy(obj);
    else
        SlowMoveSpeed(kSlowZonePercent);
}

void VestroFirst::onTriggerEnd(engine::Collider& other) {
    // A share of 0 brings back the authored speed. Immortality is not checked, because the runner
    // may have been slowed before it became immortal.
    if (other.gameObject().compareTag("TrapSlow")) SlowMoveSpeed(0.0f);
}

}  // namespace Vestro::Game::Main
