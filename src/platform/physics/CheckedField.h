#pragma once
// Registers an authored field whose value must also pass a check (a positive
// size, a usable outline), so that a bad template value is an error naming
// the file and the field at load time instead of a surprise at run time.
#include <string>
#include <utility>

#include "platform/assets/Fields.h"

namespace engine {

// `check(const M&, std::string& error)` returns false with `error` set.
template <class T, class C, class M, class Check>
void checkedField(ClassBuilder<T>& builder, std::string name, M C::*member, Check check) {
    FieldInfo info;
    info.name = std::move(name);
    info.typeName = FieldTraits<M>::name;
    info.read = [member, check](Component& c, const nlohmann::json& j, FieldContext& ctx, std::string& error) {
        M value{};
        if (!FieldTraits<M>::read(j, value, ctx, error)) return false;
        if (!check(value, error)) return false;
        static_cast<T&>(c).*member = std::move(value);
        return true;
    };
    builder.cls().fields.push_back(std::move(info));
}

}  // namespace engine
