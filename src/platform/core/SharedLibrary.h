#pragma once
// A shared library opened while the program runs, for one only some runs
// need: linked with the program, its loading (and its own libraries') would
// be paid at every start. What it opens stays open for the life of the
// program: the libraries opened so keep global state.
#include <initializer_list>
#include <string>

namespace engine {

class SharedLibrary {
public:
    // The first of `files` that opens (searched as the system searches
    // libraries); error() says why when none does.
    explicit SharedLibrary(std::initializer_list<const char*> files);

    bool opened() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    // Points `out` at the library's function `name`; false, with error()
    // saying so, when it has none.
    template <class F>
    bool find(const char* name, F*& out) {
        out = reinterpret_cast<F*>(symbol(name));
        return out != nullptr;
    }

private:
    void* symbol(const char* name);

    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace engine
