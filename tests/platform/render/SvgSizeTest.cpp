/*
 * Checks that an SVG's size can be read from its text and that the texture cache agrees with what
 * SDL_image really produces. One table of SVG texts drives two tests: the first parses the text
 * directly, the second writes it to a temporary content folder and compares the cache with a
 * loaded surface. The cache's rasterisation counter shows when a size was read cheaply and when it
 * had to be learnt by drawing. The last test uses the same counter to follow how large rasters are
 * cut, reused and replaced.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/render/KnownLibraryLeak.h"
#include "platform/render/RenderTestUtil.h"
#include "platform/render/Renderer.h"
#include "platform/render/SvgSize.h"
#include "platform/render/TextureCache.h"
#include "support/TestFolder.h"

using namespace engine;

namespace {

struct SizeCase {
    const char* what;
    std::string text;
    std::optional<Vec2> size;  // nullopt: has to be rasterised to learn it
};

// The attributes are pasted straight after the quoted namespace, so a caller must start them with
// a blank or line break.
std::string svg(const std::string& attributes, const std::string& body = "<rect width='10' height='7'/>") {
    return "<svg xmlns='http://www.w3.org/2000/svg'" + attributes + ">" + body + "</svg>";
}

// Declared lengths are converted at 96 dpi and rounded up: 12pt is 12 * 96 / 72 = 16, 2pc is 32,
// and 10mm is 37.8, hence 38. Width and height win over a viewBox. Where the text leaves doubt, as
// with percentages, repeated attributes or a nested svg even beyond 4 KB, the answer is nullopt
// rather than a guess. An svg tag inside a comment before the root is skipped, and the whole
// element name counts, so svgx does not match.
const SizeCase kCases[] = {
    {"plain numbers", svg(" width='96' height='48'"), Vec2{96, 48}},
    {"px and a viewBox that differs", svg(" width=\"32px\" height=\"64px\" viewBox=\"0 0 8 16\""), Vec2{32, 64}},
    {"fractions round up", svg(" width='10.1' height='51.2'"), Vec2{11, 52}},
    {"points and picas", svg(" width='12pt' height='2pc'"), Vec2{16, 32}},
    {"mm, cm, in at 96 dpi", svg(" width='10mm' height='1in'"), Vec2{38, 96}},
    {"cm", svg(" width='1cm' height='1e1'"), Vec2{38, 10}},
    {"viewBox only, commas", svg(" viewBox='5,5,40,30'"), Vec2{40, 30}},
    {"viewBox only, fractional", svg(" viewBox='0 0 40.5 30'"), Vec2{41, 30}},
    {"after a prolog and a comment",
     "<?xml version='1.0'?>\n<!-- <svg width='1' height='1'> -->\n<!DOCTYPE svg>\n" +
         svg("\n  width='20'\n  height='30'"),
     Vec2{20, 30}},
    {"neither size nor viewBox", svg(""), std::nullopt},
    {"one side only", svg(" width='40' viewBox='0 0 20 30'"), std::nullopt},
    {"percent", svg(" width='50%' height='20'"), std::nullopt},
    {"em", svg(" width='2em' height='20'"), std::nullopt},
    {"leading blank", svg(" width=' 15' height='20'"), std::nullopt},
    {"zero", svg(" width='0' height='20'"), std::nullopt},
    {"negative viewBox", svg(" viewBox='0 0 -4 4'"), std::nullopt},
    {"not an svg", "this is not an image", std::nullopt},
    {"another root element", "<html width='5' height='5'></html>", std::nullopt},
    {"unterminated tag", "<svg width='5' height='5'", std::nullopt},
    {"unquoted value", "<svg width=5 height=5>", std::nullopt},
    {"a nested svg", svg(" width='40' height='30'", "<svg width='10' height='5'><rect width='3' height='3'/></svg>"),
     std::nullopt},
    {"a nested svg with a viewBox", svg(" viewBox='0 0 40 30'", "<svg viewBox='0 0 7 9'/><rect width='3' height='3'/>"),
     std::nullopt},
    {"a nested svg past the first 4 KB",
     svg(" width='40' height='30'",
         "<!--" + std::string(6000, ' ') + "--><svg width='10' height='5'/><rect width='3' height='3'/>"),
     std::nullopt},
    {"'>' in a quoted value", svg(" data-x='a>b' width='40' height='30'"), std::nullopt},
    {"viewBox twice", svg(" viewBox='0 0 40 30' viewBox='0 0 8 6'"), std::nullopt},
    {"viewBox twice, the last bad", svg(" viewBox='0 0 40 30' viewBox='junk'"), std::nullopt},
    {"width twice", svg(" width='40' width='8' height='30'"), std::nullopt},
    {"an <svgx> element is not an svg", svg(" width='40' height='30'", "<svgx width='3'/><rect width='3' height='3'/>"),
     Vec2{40, 30}},
};

class SvgFiles : public ::testing::Test {
protected:
    SvgFiles() { std::filesystem::create_directories(dir_ / "sprites"); }
    // Returns the path relative to the content folder, which is the form the cache takes. The
    // unnamed stream closes at the end of its statement, so the file is complete before anyone
    // loads it.
    std::string write(int i, const std::string& text) {
        std::string rel = "sprites/case" + std::to_string(i) + ".svg";
        std::ofstream(dir_ / rel) << text;
        return rel;
    }
    // Must stay declared before dir_, because members are initialised in declaration order and
    // dir_ takes its path from this one.
    testsupport::TestFolder folder_;
    std::filesystem::path dir_ = folder_.path();
};

}  // namespace

TEST(SvgSize, ReadsTheRootElementsDeclaredSize) {
    for (const auto& c : kCases) {
        auto got = svgDeclaredSize(c.text);
        // Stops the test on a mismatch, since the comparison below dereferences both optionals and
        // is valid only if they agree on having a value.
        ASSERT_EQ(got.has_value(), c.size.has_value()) << c.what;
        if (got) {
            EXPECT_EQ(*got, *c.size) << c.what;
        }
    }
}

// Whether read from the file or learnt by rasterising, the natural size is the
// one the rasteriser gives the image at its own size.
TEST_F(SvgFiles, NaturalSizeMatchesTheRasteriserEitherWay) {
    auto r = Renderer::createHeadless(64, 64);
    ASSERT_TRUE(r);
    // The cache is asked for relative paths, so the folder has to be set before the first lookup.
    r->setContentFolder(ContentFolder(dir_.string()));
    TextureCache& cache = r->textures();
    int i = 0;
    for (const auto& c : kCases) {
        // A new file name for each case keeps the cache from answering with the size or texture of
        // an earlier one.
        std::string rel = write(i++, c.text);
        std::string file = (dir_ / rel).string();
        SDL_Surface* s = nullptr;
        {
            // The inner braces end this object's life straight after the load, so it spans that
            // one call and not the cache's work.
            KnownLibraryLeak svg;
            s = IMG_Load(file.c_str());
        }
        if (!s) continue;  // not an image at all: covered by the placeholder tests
        // The size is copied out before the surface is freed.
        Vec2 loaded{static_cast<float>(s->w), static_cast<float>(s->h)};
        SDL_FreeSurface(s);
        int before = cache.rasterisations();
        EXPECT_EQ(cache.naturalSize(rel), loaded) << c.what;
        // Only a size the file cannot tell costs a rasterisation up front.
        EXPECT_EQ(cache.rasterisations() - before, c.size ? 0 : 1) << c.what;
        // Asked for at its natural size, the texture must have exactly those pixels, without being
        // rounded up to a larger bucket.
        const Texture& t = cache.get(rel, loaded.x, loaded.y);
        EXPECT_FALSE(t.placeholder) << c.what;
        EXPECT_EQ(t.width, static_cast<int>(loaded.x)) << c.what;
        EXPECT_EQ(t.height, static_cast<int>(loaded.y)) << c.what;
    }
}

// Large rasters are made at the drawn size, never smaller than drawn; a larger
// draw in the same bucket then makes the whole bucket, once.
TEST_F(SvgFiles, LargeRastersAreCutToTheDrawnSizeUntilALargerDraw) {
    auto r = Renderer::createHeadless(64, 64);
    ASSERT_TRUE(r);
    r->setContentFolder(ContentFolder(dir_.string()));
    TextureCache& cache = r->textures();
    std::string big = write(0, svg(" width='1000' height='1000'"));
    std::string small = write(1, svg(" width='128' height='128'"));
    // The steps share one cache and must run in this order. The 1100 raster serves the 1050 draw,
    // but 1100.4 needs more pixels, so the full bucket of 1000 * 2^(1/4) = 1189 is made and then
    // serves 1100 as well. The small file goes straight to its bucket: 140 is above 128, and 128 *
    // 2^(1/4) gives 152.
    struct Step {
        const char* what;
        std::string path;
        float drawn;
        int width;       // of the texture returned
        int newRasters;  // made by this draw
    } steps[] = {
        {"large: cut to 1100", big, 1100.0f, 1100, 1},  // bucket 2^(1/4) would be 1189
        {"smaller draw, same bucket", big, 1050.0f, 1100, 0},
        {"fractional draw rounds up", big, 1100.4f, 1189, 1},  // larger than the cut: the full bucket
        {"back to the first size", big, 1100.0f, 1189, 0},
        {"small sprites keep whole buckets", small, 140.0f, 152, 1},
    };
    for (const auto& s : steps) {
        int before = cache.rasterisations();
        // Fetched anew in each step, because a larger draw can replace the texture that an earlier
        // call returned.
        const Texture& t = cache.get(s.path, s.drawn, s.drawn);
        EXPECT_EQ(t.width, s.width) << s.what;
        EXPECT_EQ(cache.rasterisations() - before, s.newRasters) << s.what;
        // The natural size stays that of the source file, whatever width the raster was made at.
        EXPECT_FLOAT_EQ(t.naturalWidth, s.path == big ? 1000.0f : 128.0f) << s.what;
    }
    EXPECT_EQ(cache.textureCount(), 2u) << "the full bucket replaced the cut raster";
}
