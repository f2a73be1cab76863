#pragma once
// Lets a template author a record that is held by shared_ptr, so that the
// loaded record can be shared by reference with the components that use it
// (the skill records of SkillManager). Authored exactly like the plain record;
// null is refused, so a loaded list never holds an empty entry.
#include <memory>

#include "platform/assets/Fields.h"

namespace engine {

template <class R>
    struct FieldTraits < std::shared_ptr<R>,
    std::enable_if_t < requires(RecordBuilder<R>& b) {
    R::describeRecord(b);
} >> {
    static constexpr const char* name = "record";
    static bool read(const nlohmann::json& j, std::shared_ptr<R>& out, FieldContext& ctx, std::string& error) {
        auto record = std::make_shared<R>();
        if (!FieldTraits<R>::read(j, *record, ctx, error)) return false;
        out = std::move(record);
        return true;
    }
};

}  // namespace engine
