/*
 * Stores component classes by name and answers questions about them by following baseName from a
 * class up to its root. Bases are kept as names, not pointers, so a class can be added before its
 * base. A walk ends at an empty or unregistered base name, and an unknown class gives null, false
 * or an empty list.
 */
#include "platform/core/ComponentClass.h"

#include "platform/core/Log.h"

namespace engine {

ClassRegistry& ClassRegistry::instance() {
    // Built on the first call, so registrars running during static initialization can use it
    // whatever order their source files are initialized in.
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::add(ComponentClass cls) {
    if (classes_.count(cls.name)) {
        Log::error("component class '", cls.name, "' is registered twice");
        return;
    }
    // The key is copied out first because cls itself is moved from in the next call.
    std::string name = cls.name;
    classes_.emplace(std::move(name), std::move(cls));
}

const ComponentClass* ClassRegistry::find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

const FieldInfo* ClassRegistry::findField(std::string_view className, std::string_view field) const {
    // The nearest declaration wins: a field declared again in a derived class hides the base's.
    for (const ComponentClass* c = find(className); c; c = c->baseName.empty() ? nullptr : find(c->baseName))
        for (const auto& f : c->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const MethodCaller* ClassRegistry::findMethod(std::string_view className, std::string_view method) const {
    for (const ComponentClass* c = find(className); c; c = c->baseName.empty() ? nullptr : find(c->baseName)) {
        auto it = c->methods.find(method);
        if (it != c->methods.end()) return &it->second;
    }
    return nullptr;
}

std::vector<const FieldInfo*> ClassRegistry::allFields(std::string_view className) const {
    std::vector<const ComponentClass*> chain;
    for (const ComponentClass* c = find(className); c; c = c->baseName.empty() ? nullptr : find(c->baseName))
        chain.push_back(c);
    std::vector<const FieldInfo*> out;
    // The chain runs from derived to base, so it is read backwards: for C derived from B derived
    // from A, it holds C, B, A and the fields come out as A's, B's, C's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

bool ClassRegistry::isA(std::string_view className, std::string_view baseName) const {
    for (const ComponentClass* c = find(className); c; c = c->baseName.empty() ? nullptr : find(c->baseName))
        if (c->name == baseName) return true;
    return false;
}

std::vector<std::string> ClassRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, cls] : classes_) out.push_back(name);
    return out;
}

}  // namespace engine
