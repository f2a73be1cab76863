#pragma once
// A throw-away content folder for data tests: files written on demand, a
// template library over it, removed with the fixture.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/TemplateLibrary.h"
#include "support/TestFolder.h"

namespace datatest {

class TempContent {
public:
    void write(const std::string& relative, const std::string& text) const { folder_.write(relative, text); }
    const std::filesystem::path& root() const { return folder_.path(); }
    // A fresh library each call, so nothing cached leaks between cases.
    std::unique_ptr<engine::TemplateLibrary> library() const {
        return std::make_unique<engine::TemplateLibrary>(engine::ContentFolder(folder_.path()));
    }

private:
    testsupport::TestFolder folder_{"content"};
};

}  // namespace datatest
