#pragma once
// A scratch folder for one test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TestFolder.h"

namespace soundbuilder::testing {

using TempFolder = testsupport::TestFolder;

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace soundbuilder::testing
