/*
 * Opens shared libraries from a list of candidate names, looks up functions in them, and checks
 * that failures leave a message naming what was not found.
 */
#include <gtest/gtest.h>

#include "platform/core/SharedLibrary.h"

namespace engine {
namespace {

TEST(SharedLibrary, OpensTheFirstThatLoadsAndFindsItsFunctions) {
    // The first name cannot load, so opening has to go on to the second.
    SharedLibrary math({"libvestro-no-such-library.so", "libm.so.6"});
    ASSERT_TRUE(math.opened()) << math.error();
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(math.find("cos", cosine)) << math.error();
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);

    void (*missing)() = nullptr;
    EXPECT_FALSE(math.find("vestro_no_such_function", missing));
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(math.error().find("vestro_no_such_function"), std::string::npos) << math.error();
}

TEST(SharedLibrary, SaysWhyNoneOpened) {
    SharedLibrary none({"libvestro-no-such-library.so"});
    EXPECT_FALSE(none.opened());
    EXPECT_NE(none.error().find("libvestro-no-such-library.so"), std::string::npos) << none.error();
    // A lookup without an open library must fail by returning false.
    void (*f)() = nullptr;
    EXPECT_FALSE(none.find("anything", f));
}

}  // namespace
}  // namespace engine
