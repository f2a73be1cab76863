#pragma once
// What a field reader may ask of the template being instantiated: objects of
// the same template by path, and content paths checked against the content folder.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Scene;
class Template;
class TemplateLibrary;

class FieldContext {
public:
    virtual ~FieldContext() = default;
    // An object of the template being instantiated, by a path of names from
    // its root ("" is the root itself). nullptr with `error` set when absent.
    virtual GameObject* objectAt(std::string_view path, std::string& error) = 0;
    // A content path, normalised ("sprites/coin.svg"); empty with `error`
    // set when it is absolute, leaves the content folder or does not exist.
    virtual std::string contentPath(std::string_view path, std::string& error) = 0;
    // A template by content path, loaded once and cached.
    virtual std::shared_ptr<const Template> loadTemplate(std::string_view path, std::string& error) = 0;
    // Where template fields read here are loaded from when first used, or
    // nullptr to load them now (see TemplateRef).
    virtual TemplateLibrary* templatesOnFirstUse() { return nullptr; }
    virtual Scene& scene() = 0;
};

}  // namespace engine
