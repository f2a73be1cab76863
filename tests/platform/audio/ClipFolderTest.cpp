#include <gtest/gtest.h>

#include "platform/audio/ClipFolder.h"

using engine::ClipFolder;

namespace {

TEST(ClipFolder, PlainAndNestedNamesMapInsideTheFolder) {
    ClipFolder folder("/content/sounds");
    struct Case {
        const char* name;
        const char* path;
    };
    const Case cases[] = {
        {"click", "/content/sounds/click.wav"},
        {"Item_Gold", "/content/sounds/Item_Gold.wav"},
        {"Spring2_whooo", "/content/sounds/Spring2_whooo.wav"},
        {"music/BG1", "/content/sounds/music/BG1.wav"},
        {"a.b", "/content/sounds/a.b.wav"},
    };
    for (const Case& c : cases) EXPECT_EQ(folder.pathOf(c.name), std::filesystem::path(c.path)) << c.name;
}

TEST(ClipFolder, NamesThatCouldLeaveTheFolderMapToNothing) {
    ClipFolder folder("/content/sounds");
    const char* bad[] = {"",     "/etc/passwd", "..",   "../secret", "music/../../x", "./click",
                         "a//b", "a/",          "a\\b", "c:click",   "tab\there",     "new\nline"};
    for (const char* name : bad) EXPECT_TRUE(folder.pathOf(name).empty()) << "'" << name << "'";
    EXPECT_TRUE(folder.pathOf(std::string_view("nul\0x", 5)).empty());
}

TEST(ClipFolder, ResolverUsesTheExtensionAndKeepsItsOwnCopy) {
    engine::ClipResolver resolve;
    {
        ClipFolder folder("/c", ".ogg");
        resolve = folder.resolver();
    }
    EXPECT_EQ(resolve("BG1"), std::filesystem::path("/c/BG1.ogg"));
    EXPECT_TRUE(resolve("../BG1").empty());
}

}  // namespace
