#pragma once
// Where tests put the files they write.
//
// TestFolder: a folder of the running test's own, made empty when the object
// is made and removed with everything in it when the object goes:
//   <temp>/vestro-tests-<pid>/<Suite>.<Test>[-<what>]-<n>
// <temp> is the system's temporary folder (TMPDIR), <pid> keeps test
// processes running side by side (ctest -j, two checkouts) apart, and <n>
// keeps apart the folders one test makes. The process's folder goes too once
// nothing is left in it. keep() leaves a folder in place and prints where;
// VESTRO_KEEP_TEST_FILES=1 in the environment keeps every one.
//
// shotPath: where a picture made for people to look at goes, kept after the
// run: <build>/test-shots/<name> (VESTRO_TEST_SHOTS), or a per-run folder
// under <temp> for a build that does not say. Print the path after saving.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace testsupport {

namespace detail {

// The process's folder of test folders, removed at exit when empty.
class RunFolder {
public:
    static const std::filesystem::path& path() {
        static RunFolder run;
        return run.path_;
    }
    ~RunFolder() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);  // only when empty: a kept folder keeps it
    }

private:
    RunFolder() : path_(std::filesystem::temp_directory_path() / ("vestro-tests-" + std::to_string(::getpid()))) {}
    std::filesystem::path path_;
};

// "Suite.Test" of the running test ("Cases/Suite.Test/Name" with '_' for
// '/'), or "no-test" outside one.
inline std::string currentTestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

}  // namespace detail

class TestFolder {
public:
    // `what` tells apart the folders of one test ("recipes", "out").
    explicit TestFolder(std::string_view what = {}) {
        static std::atomic<int> counter{0};
        std::string name = detail::currentTestName();
        if (!what.empty()) name += "-" + std::string(what);
        name += "-" + std::to_string(counter++);
        path_ = detail::RunFolder::path() / name;
        std::filesystem::remove_all(path_);
        if (!std::filesystem::create_directories(path_))
            throw std::runtime_error("cannot make the test folder " + path_.string());
        if (std::getenv("VESTRO_KEEP_TEST_FILES")) keep();
    }
    ~TestFolder() {
        if (kept_) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }
    std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }

    // Writes a file below the folder, making the folders on its way.
    void write(std::string_view relative, std::string_view text) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Leaves the folder after the test, for a look at what it wrote.
    void keep() {
        kept_ = true;
        std::cout << "kept: " << path_.string() << "\n";
    }

private:
    std::filesystem::path path_;
    bool kept_ = false;
};

inline std::filesystem::path shotPath(std::string_view name) {
#ifdef VESTRO_TEST_SHOTS
    static const std::filesystem::path dir = VESTRO_TEST_SHOTS;
#else
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vestro-shots-" + std::to_string(::getpid()));
#endif
    std::filesystem::create_directories(dir);
    return dir / name;
}

}  // namespace testsupport
