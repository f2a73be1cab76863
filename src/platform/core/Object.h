#pragma once
// Base of everything a Handle can point at: scene objects and components.
// The life token is shared with handles so they can tell, without touching the
// object, whether it still exists.
#include <cstdint>
#include <memory>

namespace engine {

class Object {
public:
    Object() : life_(std::make_shared<bool>(true)), instanceId_(nextId_++) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *life_ = false; }

    // Unique for the whole process, never reused.
    std::uint64_t instanceId() const { return instanceId_; }

protected:
    // Called by the owner right before the object's memory goes away, so that
    // handles read as none during the destructors that follow.
    void expire() { *life_ = false; }

private:
    template <class T>
    friend class Handle;
    std::shared_ptr<bool> life_;
    std::uint64_t instanceId_;
    static inline std::uint64_t nextId_ = 1;
};

}  // namespace engine
