#pragma once
// A level built from a Tiled map: put on the root of a level template,
//   {"name": "Stage 1", "components": [{"type": "TiledLevel", "map": "levels/w0s0.json",
//     "groundSprite": "levels/art/ground.svg", "slideSprite": "levels/art/slide.svg"}]}
// and, when the level is created, it builds under its own object:
//  - "Ground": one child per merged ground shape (tag "Ground" or
//    "GroundSlide", physics layer "Flatform"): a BoxCollider for a box (a
//    slope is a rotated box), a closed EdgeCollider for an outline;
//  - "GroundArt": the ground's sprites, one strip per ground rectangle, cut
//    into tiles about artTileWidth wide and as many rows about as high; the
//    top row uses groundSprite (slideSprite), the rows below groundFillSprite
//    when set (polygons get no art: draw them with placed art templates);
//  - every template the map places, as a child at its place (world units,
//    relative to this object), turned by the object's rotation, with the
//    object's properties as field overrides; a placed root carrying a
//    ZoneSize takes the rectangle's size;
//  - a MapDetail on this object (added if the template has none), its bands
//    read from the map properties "limitStar1.minStar" ... "limitStar3.reward"
//    (int); a band property the map lacks keeps the template's value.
// See docs/levels.md, "Game conventions".
#include <array>
#include <string>
#include <vector>

#include "platform/assets/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {
class TemplateLibrary;
}

namespace Vestro::Game::Controller {

class TiledLevel : public engine::Component {
    ENGINE_COMPONENT(TiledLevel)
public:
    engine::AssetPath map;               // the Tiled JSON map
    engine::AssetPath groundSprite;      // art of "Ground" rectangles; none: no art
    engine::AssetPath slideSprite;       // art of "GroundSlide" rectangles; none: no art
    engine::AssetPath groundFillSprite;  // rows below the top of "Ground" art; none: groundSprite
    float artTileWidth = 1.0f;           // world units; the strip is cut into tiles about this wide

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

    // Each placed template's root with where the map placed it
    // ("levels/w0s0.json: layer 'Items', object 9 'checkpoint'"), for tools.
    struct Placed {
        engine::Handle<engine::GameObject> object;
        std::string where;
    };
    const std::vector<Placed>& placed() const { return placed_; }

    static void describe(engine::ClassBuilder<TiledLevel>& c);
    // Builds with the scene's template library; problems go to the log.
    void onCreated() override;

private:
    bool built_ = false;
    std::vector<Placed> placed_;
};

}  // namespace Vestro::Game::Controller
