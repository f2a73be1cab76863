#pragma once
// A throw-away content folder for data tests: files written on demand, a
// template library over it, removed with the fixture.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/assets/TemplateLibrary.h"

namespace datatest {

class TempContent {
public:
    TempContent() {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("vestro-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    void write(const std::string& relative, const std::string& text) const {
        auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    const std::filesystem::path& root() const { return root_; }
    // A fresh library each call, so nothing cached leaks between cases.
    std::unique_ptr<engine::TemplateLibrary> library() const {
        return std::make_unique<engine::TemplateLibrary>(engine::ContentFolder(root_));
    }

private:
    std::filesystem::path root_;
};

}  // namespace datatest
