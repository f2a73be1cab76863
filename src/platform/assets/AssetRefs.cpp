#include "platform/assets/AssetRefs.h"

#include <utility>

#include "platform/assets/TemplateLibrary.h"

namespace engine {

TemplateRef TemplateRef::onFirstUse(std::string path, TemplateLibrary& library) {
    TemplateRef ref;
    ref.path = std::move(path);
    ref.library_ = &library;
    return ref;
}

const Template* TemplateRef::get() const {
    // Tried once: a broken template is not read again at every question.
    if (library_) tpl = std::exchange(library_, nullptr)->load(path, loadError_);
    return tpl.get();
}

}  // namespace engine
