#pragma once
// The physics of one Scene, on Box2D. Add it to the scene before creating
// objects with Body or Collider components:
//     auto& physics = scene.addSystem(std::make_unique<PhysicsWorld>());
//
// Each fixed step (PhysicsWorld::onPhysicsStep, called by the Scene after the
// components' onPhysicsStep hooks with Time::fixedDeltaTime()):
//   1. transforms the game moved since the last step move their bodies
//   2. Box2D steps
//   3. bodies write their world position and z rotation back to their transforms
//   4. contact hooks are delivered (never from inside Box2D)
//
// Contact hooks go to every component of the collider's own object (not to a
// Body's object when the collider sits on a child), disabled components
// included, as long as the object is active. Per step: all begins, then
// trigger continues (each step of an overlap after the one it began in),
// then ends. A pair of colliders has one contact however many Box2D pieces
// touch (chains, split polygons).
//
// Which pairs make contacts ("static" = a collider without a Body, or a Body
// of type Static):
//   solid with solid: only when one side is dynamic (a kinematic body pushes
//       dynamic ones, kinematic-kinematic and kinematic-static never touch)
//   a trigger with anything: when at least one side has a dynamic or
//       kinematic Body; static with static never. So a kinematic camera edge
//       with a trigger sees static, kinematic and dynamic enemies alike.
// The layers must collide in the matrix (all do by default).
//
// When a collider leaves the simulation while touching (disabled, its object
// deactivated or destroyed, its Body disabled or removed), its open contacts
// end at that moment, from inside the call that removed it: the other side
// gets onTriggerEnd / onCollisionEnd at once, with the leaving collider still
// valid, unless that side is inactive or itself marked for destruction (a
// level torn down as a whole sends no hooks). The leaving collider's own
// object hears the end too while it stays active (only the collider or the
// Body went). A contact whose begin was never delivered ends silently. Hooks
// may destroy or deactivate any object, their own included; a scene torn
// down (Scene's destructor) may still send ends to the objects it has not
// reached yet.
//
// Cost per step beyond Box2D: work for the transforms that changed (the
// scene's moved list, see Transform::watch), for the bodies Box2D moved, and
// for contacts that changed or are open triggers. Never a walk over the
// scene's other objects, nor over colliders that stayed put.
//
// All calls on the main thread, never from inside another Box2D step.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"
#include "platform/physics/ColliderOutline.h"
#include "platform/physics/LineCastHit.h"

class b2World;
class b2Body;
struct b2AABB;

namespace engine {

class Body;
class Collider;
class ContactTracker;
class Scene;
class Transform;
namespace detail {
struct BodyState;
struct ColliderState;
class SharedStaticHosts;
}  // namespace detail

struct PhysicsSettings {
    Vec2 gravity{0.0f, -9.81f};  // world units per second squared
    int velocityIterations = 8;  // Box2D solver passes; 1 or more
    int positionIterations = 3;  // 1 or more
    bool allowSleeping = true;   // bodies at rest stop simulating until touched
};

class PhysicsWorld : public SceneSystem {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    // Bad settings (non-finite gravity, iterations below 1) are logged and replaced by the defaults.
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The scene's physics, or nullptr.
    static PhysicsWorld* of(const Scene& scene);

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);
    int velocityIterations() const { return settings_.velocityIterations; }
    int positionIterations() const { return settings_.positionIterations; }
    bool setIterations(int velocity, int position);  // false (and a log line) when either is below 1

    // The collision matrix over the 32 engine layers (Layers.h), symmetric.
    // A bad layer index or name is logged and changes nothing.
    void setLayersCollide(int a, int b, bool collide);
    bool setLayersCollide(std::string_view a, std::string_view b, bool collide);
    bool layersCollide(int a, int b) const;

    // The collider nearest to `from` on the segment to `to`, among those on a
    // layer of `layerMask`; triggers only with includeTriggers. A collider
    // that contains `from` is not hit; a zero-length segment hits nothing.
    // Sees bodies as of the last step; call syncTransforms() first to include
    // transforms moved since.
    std::optional<LineCastHit> lineCast(Vec2 from, Vec2 to, std::uint32_t layerMask = kAllLayers,
                                        bool includeTriggers = false) const;

    // Outlines of every collider in the simulation, in world units.
    std::vector<ColliderOutline> colliderOutlines() const;

    // Moves bodies whose transforms moved. Each step does this first.
    void syncTransforms();

    std::size_t bodyCount() const { return bodies_.size(); }         // Bodies in the simulation
    std::size_t colliderCount() const { return colliders_.size(); }  // colliders in the simulation
    std::size_t openContactCount() const;                            // pairs of colliders touching

    void onPhysicsStep(Scene& scene, float step) override;

private:
    friend class Body;
    friend class Collider;
    friend class LineCastArea;

    // Called by the components.
    void bodyShown(Body& body);
    void bodyHidden(Body& body);
    void bodyDestroyed(Body& body);
    void bodyTypeChanged(Body& body);
    void colliderShown(Collider& collider);
    void colliderHidden(Collider& collider);
    void colliderChanged(Collider& collider, bool keepContacts);
    void forceAdded() { forcesToClear_ = true; }

    detail::BodyState& ensureBody(Body& body);
    void adoptColliders(Body& body);
    b2Body* ensureProxy(detail::BodyState& bs);
    void bind(detail::ColliderState& s, Body* body);
    void unbind(detail::ColliderState& s);
    void rebind(detail::ColliderState& s, Body* body);
    void rebuild(detail::ColliderState& s, bool keepContacts);
    void createFixtures(detail::ColliderState& s);
    void destroyFixtures(detail::ColliderState& s);
    void teleportBody(detail::BodyState& bs);
    void moveStatic(detail::ColliderState& s);
    void refreshFrames(detail::BodyState& bs);
    void wakeTouching(b2Body& body);
    void wakeTouching(const detail::ColliderState& s);
    void wakeSleepersIn(const b2AABB& box);
    bool shareable(const detail::ColliderState& s) const;
    void placeShared(detail::ColliderState& s);
    void leaveSharedHost(detail::ColliderState& s);
    void addCollider(detail::ColliderState& s);
    void removeCollider(detail::ColliderState& s);
    void writeBack();
    void flushDepartures();
    void watch(Transform& t, detail::BodyState* body, detail::ColliderState* collider);
    void unwatch(Transform& t, detail::BodyState* body, detail::ColliderState* collider);
    void collectPending();

    PhysicsSettings settings_;
    std::unique_ptr<ContactTracker> tracker_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<detail::SharedStaticHosts> sharedHosts_;
    std::vector<detail::BodyState*> bodies_;         // shown Bodies with a Box2D body
    std::vector<detail::ColliderState*> colliders_;  // colliders in the simulation
    // What each watched transform mirrors: the shown Bodies and the colliders
    // in the simulation, on that transform's object.
    struct Watcher {
        detail::BodyState* body = nullptr;
        detail::ColliderState* collider = nullptr;
    };
    std::unordered_multimap<Transform*, Watcher> watchers_;
    Scene* scene_ = nullptr;  // whose moved list the sync reads; set by the first object shown
    // Kept between steps so that a step allocates nothing once warm.
    std::vector<Transform*> moved_;
    std::vector<Transform*> watched_;
    std::vector<detail::BodyState*> pendingBodies_;
    std::vector<detail::ColliderState*> pendingColliders_;
    std::uint32_t nextColliderId_ = 1;
    bool stepping_ = false;
    bool forcesToClear_ = false;  // a Body got a force since Box2D's forces were last cleared
};

}  // namespace engine
