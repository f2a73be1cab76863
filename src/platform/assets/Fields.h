/*
 * Picks, at compile time, the code that reads a JSON value into a member of a given C++ type.
 * ClassBuilder::field and RecordBuilder::field take the member's type from the member pointer and
 * store a lambda around the matching FieldTraits::read, so later reading needs only the object,
 * the JSON value and a FieldContext. Lists and records call FieldTraits again for their parts and
 * put the index or key in front of a part's error, so the message leads to the failing value.
 */
#pragma once
// How authored JSON values become component fields. A component class lists
// its fields once in `static void describe(ClassBuilder<T>& c)`:
//
//   c.field("MoveSpeed", &VestroFirst::MoveSpeed)     // float: any JSON number
//    .field("fxImmortal", &VestroFirst::fxImmortal);  // TemplateRef: a content path
//
// Supported field types: bool, int (a whole number), float/double (any number
// that fits; see JsonValue, whose conversions and messages these share),
// std::string, enums with EnumNames, Vec2 ([x, y]), Color ("#rrggbb[aa]" or
// [r, g, b, a]), std::vector of any of these, Handle<GameObject> (a path in the
// same template, "" for its root, null for none), Handle<C> for a component
// class C ({"object": path} or a path: the first C on that object),
// TemplateRef, AssetPath, and plain records that describe themselves with
// `static void describeRecord(RecordBuilder<R>&)`.
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/assets/AssetRefs.h"
#include "platform/assets/FieldContext.h"
#include "platform/assets/JsonValue.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {

// Specialise for an enum to author it by name (numbers are accepted too):
//   template <> struct EnumNames<Target> { static constexpr std::pair<const char*, Target> values[] = {...}; };
template <class E>
struct EnumNames;

template <class R>
class RecordBuilder;

// Left undefined, so a member of an unsupported type fails to compile instead of failing at load.
// `Enable` lets a specialisation apply to a whole group of types by a condition, as the enum,
// component and record ones do.
template <class M, class Enable = void>
struct FieldTraits;

namespace detail {
bool readColor(const nlohmann::json& j, Color& out, std::string& error);
bool readVec2(const nlohmann::json& j, Vec2& out, std::string& error);
bool readObjectPath(const nlohmann::json& j, std::string& path, std::string& error);
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static constexpr const char* name = "bool";
    static bool read(const nlohmann::json& j, bool& out, FieldContext&, std::string& error) {
        return JsonValue::convert(j, out, error);
    }
};

// Goes by how the number is written: 2 is accepted, 2.0 is a floating-point value in JSON terms
// and is refused.
template <>
struct FieldTraits<int> {
    static constexpr const char* name = "int";
    static bool read(const nlohmann::json& j, int& out, FieldContext&, std::string& error) {
        return JsonValue::convert(j, out, error);
    }
};

// One specialisation serves both types, but the convert overload follows F, and so does the range:
// 1e300 is read into a double and refused for a float.
template <class F>
struct FieldTraits<F, std::enable_if_t<std::is_same_v<F, float> || std::is_same_v<F, double>>> {
    static constexpr const char* name = "float";
    static bool read(const nlohmann::json& j, F& out, FieldContext&, std::string& error) {
        return JsonValue::convert(j, out, error);
    }
};

template <>
struct FieldTraits<std::string> {
    static constexpr const char* name = "string";
    static bool read(const nlohmann::json& j, std::string& out, FieldContext&, std::string& error) {
        return JsonValue::convert(j, out, error);
    }
};

template <>
struct FieldTraits<Vec2> {
    static constexpr const char* name = "vector";
    static bool read(const nlohmann::json& j, Vec2& out, FieldContext&, std::string& error) {
        return detail::readVec2(j, out, error);
    }
};

template <>
struct FieldTraits<Color> {
    static constexpr const char* name = "colour";
    static bool read(const nlohmann::json& j, Color& out, FieldContext&, std::string& error) {
        return detail::readColor(j, out, error);
    }
};

// The result is taken from the EnumNames table and not cast from the number, so a successful read
// gives a listed enumerator. If two entries share a value or a name, the first one wins.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* name = "enum";
    static bool read(const nlohmann::json& j, E& out, FieldContext&, std::string& error) {
        if (j.is_number_integer()) {
            auto v = j.get<int>();
            for (const auto& [n, e] : EnumNames<E>::values)
                if (static_cast<int>(e) == v) return out = e, true;
        } else if (j.is_string()) {
            for (const auto& [n, e] : EnumNames<E>::values)
                if (j.get<std::string>() == n) return out = e, true;
        }
        // Reached by an unlisted number or name and by any other kind of value. With names A and
        // B, the string "C" gives: expected one of A, B, got "C".
        std::string names;
        for (const auto& [n, e] : EnumNames<E>::values) names += (names.empty() ? "" : ", ") + std::string(n);
        error = "expected one of " + names + ", got " + jsonText(j);
        return false;
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr const char* name = "list";
    static bool read(const nlohmann::json& j, std::vector<T>& out, FieldContext& ctx, std::string& error) {
        if (!j.is_array()) return error = "expected a list, got " + jsonTypeName(j), false;
        // Elements gather in a local list, so one bad element leaves `out` as it was.
        std::vector<T> result;
        result.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // A fresh item for each element: a record that omits a field gets its default, not the
            // value of the element before.
            T item{};
            if (!FieldTraits<T>::read(j[i], item, ctx, error)) {
                // Each level adds its index in front as the error travels outwards, so a bad first
                // element in the third inner list reads "[2]: [0]: ...".
                std::string at = "[" + std::to_string(i) + "]: ";
                error.insert(0, at);
                return false;
            }
            result.push_back(std::move(item));
        }
        out = std::move(result);
        return true;
    }
};

template <>
struct FieldTraits<Handle<GameObject>> {
    static constexpr const char* name = "object";
    static bool read(const nlohmann::json& j, Handle<GameObject>& out, FieldContext& ctx, std::string& error) {
        // null gives an empty handle, while the path "" goes on to objectAt and means the root.
        if (j.is_null()) return out = nullptr, true;
        std::string path;
        if (!detail::readObjectPath(j, path, error)) return false;
        GameObject* g = ctx.objectAt(path, error);
        if (!g) return false;
        out = g;
        return true;
    }
};

// The condition needs C to be a complete type wherever such a field is registered; a forward
// declaration is not enough.
template <class C>
struct FieldTraits<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr const char* name = "component";
    static bool read(const nlohmann::json& j, Handle<C>& out, FieldContext& ctx, std::string& error) {
        if (j.is_null()) return out = nullptr, true;
        std::string path;
        if (!detail::readObjectPath(j, path, error)) return false;
        GameObject* g = ctx.objectAt(path, error);
        if (!g) return false;
        // A missing component is an error and not an empty handle, so an author who wants none
        // must write null.
        C* c = g->getComponent<C>();
        if (!c) return error = "object '" + path + "' has no " + std::string(C::kClassName), false;
        out = c;
        return true;
    }
};

// Template and TemplateLibrary are only declared in this header, so the reader that uses them is
// defined in the .cpp file.
template <>
struct FieldTraits<TemplateRef> {
    static constexpr const char* name = "template";
    static bool read(const nlohmann::json& j, TemplateRef& out, FieldContext& ctx, std::string& error);
};

template <>
struct FieldTraits<AssetPath> {
    static constexpr const char* name = "asset";
    static bool read(const nlohmann::json& j, AssetPath& out, FieldContext& ctx, std::string& error);
};

// A plain record authored as a JSON object, field by field, e.g. a stats block.
template <class R>
class RecordBuilder {
public:
    // One key and its reader. The std::function hides the member's type, so entries of different
    // types fit in one list.
    struct Entry {
        std::string name;
        std::function<bool(R&, const nlohmann::json&, FieldContext&, std::string&)> read;
    };
    template <class M>
    RecordBuilder& field(std::string name, M R::*member) {
        // The member pointer is captured by value and applied to whichever record is passed in, so
        // one entry serves every R.
        entries_.push_back(
            {std::move(name), [member](R& r, const nlohmann::json& j, FieldContext& ctx, std::string& e) {
                 return FieldTraits<M>::read(j, r.*member, ctx, e);
             }});
        return *this;
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

// Chosen when R has a static describeRecord that accepts a RecordBuilder<R>&. The requires
// expression only tests that the call compiles; it does not run it.
template <class R>
    struct FieldTraits < R,
    std::enable_if_t < requires(RecordBuilder<R>& b) {
    R::describeRecord(b);
} >> {
    static constexpr const char* name = "record";
    static const RecordBuilder<R>& builder() {
        // Built on the first read of this record type and then shared. Initialisation of a local
        // static is thread-safe, and the list is only read afterwards.
        static const RecordBuilder<R> b = [] {
            RecordBuilder<R> r;
            R::describeRecord(r);
            return r;
        }();
        return b;
    }
    static bool read(const nlohmann::json& j, R& out, FieldContext& ctx, std::string& error) {
        if (!j.is_object()) return error = "expected an object, got " + jsonTypeName(j), false;
        // Walks the authored keys, not the entries: an omitted field keeps the value `out` already
        // had, and a misspelt key is reported.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const typename RecordBuilder<R>::Entry* entry = nullptr;
            // The loop does not stop at a match, so of two entries with the same name the later
            // one is used.
            for (const auto& e : builder().entries())
                if (e.name == it.key()) entry = &e;
            if (!entry) return error = it.key() + ": unknown field", false;
            // Members are written straight into `out`, so those read before a failure stay
            // changed. With {"hp": 5, "speed": "x"} and a float speed, hp is set first and the
            // error is "speed: expected a number, got a string".
            if (!entry->read(out, it.value(), ctx, error)) return error = it.key() + ": " + error, false;
        }
        return true;
    }
};

// Registers a member under its authored name. C may be a base class of T, so inherited members can
// be listed too.
template <class T>
template <class C, class M>
requires std::is_base_of_v<C, T> ClassBuilder<T>
&ClassBuilder<T>::field(std::string name, M C::*member) {
    FieldInfo info;
    info.name = std::move(name);
    info.typeName = FieldTraits<M>::name;
    // The cast to T is unchecked: this reader must only be given components that really are a T.
    info.read = [member](Component& c, const nlohmann::json& j, FieldContext& ctx, std::string& error) {
        return FieldTraits<M>::read(j, static_cast<T&>(c).*member, ctx, error);
    };
    cls_.fields.push_back(std::move(info));
    return *this;
}

}  // namespace engine
