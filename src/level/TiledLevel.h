#pragma once
// A level built from a Tiled map: put on the root of a level template,
//   {"name": "Stage 1", "components": [{"type": "TiledLevel", "map": "levels/w0s0.json",
//     "groundSprite": "levels/art/ground.svg", "slideSprite": "levels/art/slide.svg"}]}
// and, when the level is created, it builds under its own object:
//  - "Ground": one child per merged ground shape (tag "Ground" or
//    "GroundSlide", physics layer "Flatform"): a BoxCollider for a box (a
//    slope is a rotated box), a closed EdgeCollider for an outline;
//  - "GroundArt": the ground's sprites, one strip per ground rectangle, every
//    piece inside its rectangle (see "Ground art" below); polygons get no art:
//    draw them with placed art templates;
//  - every template the map places, as a child at its place (world units,
//    relative to this object), turned by the object's rotation, with the
//    object's properties as field overrides; a placed root carrying a
//    ZoneSize takes the rectangle's size;
//  - a MapDetail on this object (added if the template has none), its bands
//    read from the map properties "limitStar1.minStar" ... "limitStar3.reward"
//    (int); a band property the map lacks keeps the template's value.
//
// Ground art. A "Ground" rectangle with groundFillSprite set is drawn as land:
// earth (groundFillSprite, tiles about artTileWidth square), a band of grass
// along the top (groundSprite, kGrassDepth deep), an underside along the
// bottom (groundBottomSprite, kBottomDepth deep) and, at an end that does not
// run into other ground, a kEndWidth wide cap: groundEndSprite beside the
// grass, groundSideSprite down the earth (tiled), groundBottomEndSprite at the
// corner. End sprites are drawn for the left end and mirrored for the right.
// Where other ground lies on the top (a ledge standing on a floor) or under
// the bottom, earth is drawn there instead of grass or underside; ground less
// than half a unit above (a slide on its bank) also takes the grass. Without
// groundFillSprite, groundSprite stretches over the whole height. A
// "GroundSlide" rectangle is one band of slideSprite tiles with slideEndSprite
// at open ends. Nothing is drawn outside the rectangle, except: earth over
// other ground or at a joined end reaches a hair into it; a turned rectangle
// (a slope) reaches kSlopeReach into the ground it joins, its grass lying
// over that ground's; and a slope that joins ground at both ends, over ground
// beneath, draws its earth down by its rise into that ground, so no hole
// shows under it.
// All of it sits on the "Level" sorting layer below order 0, under anything
// the map places. An empty sprite draws nothing.
// See docs/levels.md, "Game conventions", and docs/art.md.
#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {
class TemplateLibrary;
struct GroundShape;
}  // namespace engine

namespace Vestro::Game::Controller {

class TiledLevel : public engine::Component {
    ENGINE_COMPONENT(TiledLevel)
public:
    engine::AssetPath map;               // the Tiled JSON map
    engine::AssetPath groundSprite;      // art of "Ground" rectangles; none: no art
    engine::AssetPath slideSprite;       // art of "GroundSlide" rectangles; none: no art
    engine::AssetPath groundFillSprite;  // rows below the top of "Ground" art; none: groundSprite
    float artTileWidth = 1.0f;           // world units; the strip is cut into tiles about this wide
    // Ground art pieces; the defaults are the meadow's, so level templates need not name them.
    engine::AssetPath groundEndSprite{"levels/art/ground_end.svg"};
    engine::AssetPath groundSideSprite{"levels/art/ground_side.svg"};
    engine::AssetPath groundBottomSprite{"levels/art/ground_bottom.svg"};
    engine::AssetPath groundBottomEndSprite{"levels/art/ground_bottom_end.svg"};
    engine::AssetPath slideEndSprite{"levels/art/slide_end.svg"};

    // Ground art sizes, world units (clamped for small rectangles).
    static constexpr float kGrassDepth = 0.6f;
    static constexpr float kBottomDepth = 0.45f;
    static constexpr float kEndWidth = 0.5f;
    static constexpr float kSlopeReach = 0.04f;
    // Ground art draws at orders from kArtOrder to kArtOrder + 8 on "Level".
    static constexpr int kArtOrder = -20;

    // The nine map properties of the star bands.
    static const std::array<std::string, 9>& bandProperties();

    // Builds the level under this object, once (later calls do nothing and
    // return true). Works on an inactive object too (the content checker):
    // placed templates are built then without running any hook. Every problem
    // goes to `errors`, naming the map (layer, object, property) or the
    // template file and field; what can be built is built anyway. True when
    // there was no error.
    bool buildLevel(engine::TemplateLibrary& templates, std::vector<std::string>& errors,
                    std::vector<std::string>& warnings);
    bool built() const { return built_; }
    // Why the map did not load (one problem a line, naming the file), after
    // buildLevel; empty when it loaded. Nothing of the level is built then.
    const std::string& mapError() const { return mapError_; }

    // Each placed template's root with where the map placed it
    // ("levels/w0s0.json: layer 'Items', object 9 'checkpoint'"), for tools.
    struct Placed {
        engine::Handle<engine::GameObject> object;
        std::string where;
        std::string templatePath;  // the content path the map names
    };
    const std::vector<Placed>& placed() const { return placed_; }

    static void describe(engine::ClassBuilder<TiledLevel>& c);
    // Builds with the scene's template library; problems go to the log.
    void onCreated() override;

private:
    struct StripEnds;
    struct ArtPainter;
    static StripEnds stripEnds(const std::vector<engine::GroundShape>& pieces, std::size_t index);
    // Stretches of [x0, x1] (piece `index`'s local x) that other ground of
    // `cover` covers at any of the local heights `ys` (`covered`), or leaves
    // open at all of them.
    static std::vector<std::pair<float, float>> runsAlong(const std::vector<engine::GroundShape>& pieces,
                                                          const std::vector<engine::GroundShape>& cover,
                                                          std::size_t index, std::initializer_list<float> ys, float x0,
                                                          float x1, bool covered);
    // How far a slope's earth reaches below it: its rise when it joins ground
    // at both ends and has ground beneath, else 0.
    static float skirtDepth(const std::vector<engine::GroundShape>& pieces, std::size_t index, const StripEnds& ends);
    void paintLand(ArtPainter& paint, const std::vector<engine::GroundShape>& pieces,
                   const std::vector<engine::GroundShape>& cover, std::size_t index, const StripEnds& ends,
                   float skirt) const;
    void paintSlide(ArtPainter& paint, engine::Vec2 size, const StripEnds& ends) const;

    bool built_ = false;
    std::string mapError_;
    std::vector<Placed> placed_;
};

}  // namespace Vestro::Game::Controller
