#pragma once
// What the engine knows about a component class by its name: how to create it,
// its base class, the fields templates may author, and the methods that
// messages and delayed calls may name. Each class registers itself once, in
// its own source file, with ENGINE_REGISTER_COMPONENT; nothing else lists them.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/ComponentType.h"
#include "platform/core/Value.h"

namespace engine {

class Component;
class FieldContext;  // defined by the template loader (platform/assets)

// Reads one authored value into a component. Returns false with `error` set
// (without the file and object path, which the caller adds) on a bad value.
using FieldReader = std::function<bool(Component&, const nlohmann::json&, FieldContext&, std::string& error)>;

struct FieldInfo {
    std::string name;
    std::string typeName;  // for messages and the content checker: "float", "template", "object"...
    FieldReader read;
};

// Calls a method by name with one argument (none for delayed calls). Returns
// false with `error` set when the argument does not fit the method.
using MethodCaller = std::function<bool(Component&, const Value&, std::string& error)>;

struct ComponentClass {
    std::string name;
    std::string baseName;  // empty for the root of the hierarchy
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;  // declared by this class only; see ClassRegistry::findField
    std::map<std::string, MethodCaller, std::less<>> methods;
};

class ClassRegistry {
public:
    static ClassRegistry& instance();

    void add(ComponentClass cls);
    const ComponentClass* find(std::string_view name) const;
    // Looks through the class and then its bases.
    const FieldInfo* findField(std::string_view className, std::string_view field) const;
    const MethodCaller* findMethod(std::string_view className, std::string_view method) const;
    // Every field of the class, bases first.
    std::vector<const FieldInfo*> allFields(std::string_view className) const;
    bool isA(std::string_view className, std::string_view baseName) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, ComponentClass, std::less<>> classes_;
};

// Converts a message argument to a method's parameter type. int widens to float.
template <class A>
bool valueTo(const Value& v, A& out) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, float>) {
        if (auto f = std::get_if<float>(&v)) return out = *f, true;
        if (auto i = std::get_if<int>(&v)) return out = static_cast<float>(*i), true;
        return false;
    } else {
        if (auto p = std::get_if<D>(&v)) return out = *p, true;
        return false;
    }
}

// Passed to a class's `describe(ClassBuilder<T>&)`. field() is defined by
// platform/assets/Fields.h, which a class that authors fields includes.
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ComponentClass& cls) : cls_(cls) {}

    template <class C, class M>
    requires std::is_base_of_v<C, T> ClassBuilder& field(std::string name, M C::*member);

    template <class C>
    requires std::is_base_of_v<C, T> ClassBuilder& method(std::string name, void (C::*fn)()) {
        cls_.methods[std::move(name)] = [fn](Component& c, const Value&, std::string&) {
            (static_cast<T&>(c).*fn)();
            return true;
        };
        return *this;
    }

    template <class C, class A>
    requires std::is_base_of_v<C, T> ClassBuilder& method(std::string name, void (C::*fn)(A)) {
        cls_.methods[std::move(name)] = [fn](Component& c, const Value& v, std::string& error) {
            std::decay_t<A> arg{};
            if (!valueTo(v, arg)) {
                error = std::string("argument of type ") + valueTypeName(v) + " does not fit";
                return false;
            }
            (static_cast<T&>(c).*fn)(arg);
            return true;
        };
        return *this;
    }

    ComponentClass& cls() { return cls_; }

private:
    ComponentClass& cls_;
};

namespace detail {
template <class T, class Base>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) {
        ComponentClass cls;
        cls.name = name;
        static_assert(std::is_base_of_v<Base, T>, "a component registers with one of its own bases");
        if constexpr (!std::is_same_v<T, Base>) cls.baseName = std::string(Base::kClassName);
        if constexpr (hasOwnComponentType<T>() && !std::is_same_v<T, Base>) {
            componentTypeOf<T>().base = &componentTypeOf<typename Base::EngineComponentClass>();
            componentTypeOf<T>().linked = true;
        }
        if constexpr (!std::is_abstract_v<T>) cls.create = [] { return std::unique_ptr<Component>(new T()); };
        ClassBuilder<T> builder(cls);
        if constexpr (requires(ClassBuilder<T> & b) { T::describe(b); }) T::describe(builder);
        ClassRegistry::instance().add(std::move(cls));
    }
};
}  // namespace detail

}  // namespace engine

// Inside the class body: gives the class its registered name.
#define ENGINE_COMPONENT(Class)                                                                                  \
public:                                                                                                          \
    static constexpr std::string_view kClassName = #Class;                                                       \
    using EngineComponentClass = Class;                                                                          \
    std::string_view className() const override { return kClassName; }                                           \
    const ::engine::ComponentType& componentType() const override { return ::engine::componentTypeOf<Class>(); } \
    unsigned frameHooks() const override {                                                                       \
        return ::engine::Component::frameHooksOf<decltype(&Class::onPhysicsStep), decltype(&Class::onFrame),     \
                                                 decltype(&Class::onAfterFrame)>();                              \
    }                                                                                                            \
    bool hearsTriggerContinue() const override {                                                                 \
        return ::engine::Component::overridesTriggerContinue<decltype(&Class::onTriggerContinue)>();             \
    }                                                                                                            \
                                                                                                                 \
private:

// In the class's source file, at namespace scope. `Class::describe(ClassBuilder<Class>&)`
// is called if the class declares one.
#define ENGINE_REGISTER_COMPONENT(Class, Base) \
    static const ::engine::detail::ComponentRegistrar<Class, Base> engineRegistrar_##Class(#Class)
