/*
 * Checks how ClipFolder turns a clip name into a file path, with an empty path as the answer to a
 * name it refuses. The name tests compare against fixed paths and create no files. The link test
 * needs real files and symlinks, because there the name looks harmless and only the disk shows
 * where it leads.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/audio/ClipFolder.h"
#include "platform/core/Log.h"
#include "support/TestFolder.h"

using engine::ClipFolder;

namespace {

TEST(ClipFolder, PlainAndNestedNamesMapInsideTheFolder) {
    ClipFolder folder("/content/sounds");
    struct Case {
        const char* name;
        const char* path;
    };
    // The extension is appended, not swapped in: "a.b" must become a.b.wav, not a.wav.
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
    // Some of these, such as "./click" and "a//b", would stay inside the folder; they are refused
    // for their form alone.
    const char* bad[] = {"",     "/etc/passwd", "..",   "../secret", "music/../../x", "./click",
                         "a//b", "a/",          "a\\b", "c:click",   "tab\there",     "new\nline"};
    for (const char* name : bad) EXPECT_TRUE(folder.pathOf(name).empty()) << "'" << name << "'";
    // The length is given because a plain C string would end at the zero byte and pass as "nul".
    EXPECT_TRUE(folder.pathOf(std::string_view("nul\0x", 5)).empty());
}

TEST(ClipFolder, ALinkLeadingOutOfTheFolderMapsToNothing) {
    namespace fs = std::filesystem;
    testsupport::TestFolder files;
    const fs::path dir = files.path();
    fs::create_directories(dir / "sounds" / "music");
    std::ofstream(dir / "outside.wav") << "RIFF";
    std::ofstream(dir / "sounds" / "click.wav") << "RIFF";
    fs::create_symlink(dir / "outside.wav", dir / "sounds" / "stolen.wav");
    fs::create_symlink(dir / "sounds" / "click.wav", dir / "sounds" / "music" / "again.wav");
    // Through this link sounds/up/outside.wav is a file that exists, so an empty answer can't come
    // from a missing file.
    fs::create_directory_symlink(dir, dir / "sounds" / "up");

    engine::Log::setPrinting(false);
    ClipFolder folder(dir / "sounds");
    EXPECT_TRUE(folder.pathOf("stolen").empty()) << "a file link leading out";
    EXPECT_TRUE(folder.pathOf("up/outside").empty()) << "a folder link leading out";
    // The answer is the path of the link itself, not of the file it points to.
    EXPECT_EQ(folder.pathOf("music/again"), dir / "sounds" / "music" / "again.wav") << "a link that stays inside";
    EXPECT_EQ(folder.pathOf("click"), dir / "sounds" / "click.wav");
    EXPECT_EQ(folder.pathOf("missing"), dir / "sounds" / "missing.wav") << "the player reports a missing file";
    engine::Log::setPrinting(true);
}

TEST(ClipFolder, ResolverUsesTheExtensionAndKeepsItsOwnCopy) {
    engine::ClipResolver resolve;
    {
        ClipFolder folder("/c", ".ogg");
        resolve = folder.resolver();
    }
    // The folder object is gone by now, so a resolver that merely referred to it would dangle
    // here.
    EXPECT_EQ(resolve("BG1"), std::filesystem::path("/c/BG1.ogg"));
    EXPECT_TRUE(resolve("../BG1").empty());
}

}  // namespace
