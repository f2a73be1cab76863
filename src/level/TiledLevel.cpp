#include "level/TiledLevel.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "data/MapDetail.h"
#include "level/GameLayers.h"
#include "level/ZoneSize.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Template.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/assets/tiled/LevelLayout.h"
#include "platform/assets/tiled/TiledMap.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/render/SpriteRenderer.h"

namespace Vestro::Game::Controller {

using engine::GameObject;
using engine::GroundShape;

namespace {

constexpr const char* kArtSortingLayer = "Level";

std::string placementWhere(const std::string& mapPath, const engine::TemplatePlacement& p) {
    std::string w = mapPath + ": layer '" + p.layer + "', object " + std::to_string(p.objectId);
    if (!p.objectName.empty()) w += " '" + p.objectName + "'";
    return w;
}

// Splits `text` on new lines (LevelLayout and TiledMap report one problem a line).
void appendLines(const std::string& text, std::vector<std::string>& out) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

GameObject& child(engine::Scene& scene, engine::Transform& parent, const std::string& name) {
    // Built inactive and switched on once complete, so hooks see finished objects.
    return scene.createObject(name, &parent, false);
}

int* bandField(MapDetail& d, std::size_t index) {
    ValueDetail* bands[] = {&d.limitStar1, &d.limitStar2, &d.limitStar3};
    ValueDetail& b = *bands[index / 3];
    int* fields[] = {&b.minStar, &b.maxStar, &b.reward};
    return fields[index % 3];
}

// True when `p` (world units) lies in `shape`, its edges included.
bool contains(const GroundShape& shape, engine::Vec2 p) {
    constexpr float kEdge = 0.01f;
    if (shape.kind == GroundShape::Kind::Box) {
        engine::Vec2 local = engine::rotate(p - shape.centre, -shape.rotation);
        return std::fabs(local.x) <= shape.size.x / 2 + kEdge && std::fabs(local.y) <= shape.size.y / 2 + kEdge;
    }
    bool inside = false;  // crossings of a ray to the right
    const auto& o = shape.outline;
    for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++)
        if ((o[i].y > p.y) != (o[j].y > p.y) && p.x < o[j].x + (p.y - o[j].y) / (o[i].y - o[j].y) * (o[i].x - o[j].x))
            inside = !inside;
    return inside;
}

bool turned(float degrees) {
    float quarter = std::round(degrees / 90.0f);
    return std::fabs(degrees - quarter * 90.0f) > 0.01f;
}

}  // namespace

// How each end of a strip meets the rest of the ground.
struct TiledLevel::StripEnds {
    bool open[2] = {true, true};  // left, right: nothing runs on from it, so it gets a cap
    float reach[2] = {0, 0};      // how far the art reaches past it into the next ground
};

// Lays sprites out in a strip's local space (origin at the rectangle's centre).
struct TiledLevel::ArtPainter {
    engine::Scene& scene;
    engine::Transform& strip;
    float tile;

    // Covers [lo, hi] with `sprite` in tiles about `tile` wide (and as high
    // when `rows`), each drawn at kArtOrder + `order`.
    void span(const engine::AssetPath& sprite, engine::Vec2 lo, engine::Vec2 hi, int order, bool columns, bool rows,
              bool flipX = false) {
        if (sprite.empty() || !(hi.x - lo.x > 1e-4f) || !(hi.y - lo.y > 1e-4f)) return;
        int nx = columns ? std::max(1, static_cast<int>(std::lround((hi.x - lo.x) / tile))) : 1;
        int ny = rows ? std::max(1, static_cast<int>(std::lround((hi.y - lo.y) / tile))) : 1;
        float w = (hi.x - lo.x) / static_cast<float>(nx);
        float h = (hi.y - lo.y) / static_cast<float>(ny);
        for (int row = 0; row < ny; ++row)
            for (int i = 0; i < nx; ++i) {
                // Neighbouring tiles overlap a little: edge to edge, rounding
                // to pixels leaves hairlines of the background between them.
                constexpr float kSeam = 0.02f;
                engine::Vec2 a{std::max(lo.x, lo.x + w * static_cast<float>(i) - kSeam),
                               std::max(lo.y, hi.y - h * static_cast<float>(row + 1) - kSeam)};
                engine::Vec2 b{std::min(hi.x, lo.x + w * static_cast<float>(i + 1) + kSeam),
                               std::min(hi.y, hi.y - h * static_cast<float>(row) + kSeam)};
                GameObject& t = child(scene, strip, "Tile");
                t.transform().setLocalPosition((a + b) * 0.5f);
                auto& r = t.addComponent<engine::SpriteRenderer>();
                r.setSprite(sprite);
                r.setSize(b - a);
                r.setFlipX(flipX);
                r.setSortingLayer(kArtSortingLayer);
                r.setOrderInLayer(kArtOrder + order);
                t.setActive(true);
            }
    }
};

TiledLevel::StripEnds TiledLevel::stripEnds(const std::vector<engine::GroundShape>& pieces, std::size_t index) {
    // Probe just past each end, a little under the top: ground there means
    // the run goes on (a slope joined corner to corner counts).
    constexpr float kProbe = 0.05f;
    const GroundShape& g = pieces[index];
    StripEnds ends;
    for (int side = 0; side < 2; ++side) {
        float dir = side == 0 ? -1.0f : 1.0f;
        engine::Vec2 local{dir * (g.size.x / 2 + kProbe), g.size.y / 2 - std::min(0.1f, g.size.y / 4)};
        engine::Vec2 probe = g.centre + engine::rotate(local, g.rotation);
        for (std::size_t j = 0; j < pieces.size(); ++j)
            if (j != index && contains(pieces[j], probe)) {
                ends.open[side] = false;
                // A hair past the join, so no hairline shows between the two
                // grasses, and too little for its outline to stick out.
                if (turned(g.rotation)) ends.reach[side] = kSlopeReach;
                break;
            }
    }
    return ends;
}

std::vector<std::pair<float, float>> TiledLevel::runsAlong(const std::vector<engine::GroundShape>& pieces,
                                                           const std::vector<engine::GroundShape>& cover,
                                                           std::size_t index, std::initializer_list<float> ys, float x0,
                                                           float x1, bool covered) {
    // Sampled, not solved: art needs the place of a cover to a few pixels.
    constexpr float kStep = 0.05f;
    const GroundShape& g = pieces[index];
    const float yLo = std::min(ys), yHi = std::max(ys);
    // Only pieces near the line can cover it; long levels have many pieces.
    engine::Vec2 e0 = g.centre + engine::rotate({x0, yLo}, g.rotation);
    engine::Vec2 e1 = g.centre + engine::rotate({x1, yHi}, g.rotation);
    for (engine::Vec2 c :
         {g.centre + engine::rotate({x0, yHi}, g.rotation), g.centre + engine::rotate({x1, yLo}, g.rotation)}) {
        e0 = {std::min(e0.x, c.x), std::min(e0.y, c.y)};
        e1 = {std::max(e1.x, c.x), std::max(e1.y, c.y)};
    }
    std::vector<const GroundShape*> near;
    for (std::size_t j = 0; j < cover.size(); ++j) {
        if (j == index) continue;
        const auto points = cover[j].kind == GroundShape::Kind::Box ? cover[j].corners() : cover[j].outline;
        if (points.empty()) continue;
        engine::Vec2 lo = points[0], hi = points[0];
        for (const auto& q : points) {
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
        }
        if (hi.x >= std::min(e0.x, e1.x) - 0.1f && lo.x <= std::max(e0.x, e1.x) + 0.1f &&
            hi.y >= std::min(e0.y, e1.y) - 0.1f && lo.y <= std::max(e0.y, e1.y) + 0.1f)
            near.push_back(&cover[j]);
    }
    auto isCovered = [&](float x) {
        for (float y : ys) {
            engine::Vec2 p = g.centre + engine::rotate({x, y}, g.rotation);
            if (std::any_of(near.begin(), near.end(), [&](const GroundShape* q) { return contains(*q, p); }))
                return true;
        }
        return false;
    };
    std::vector<std::pair<float, float>> out;
    const int n = std::max(1, static_cast<int>(std::ceil((x1 - x0) / kStep)));
    float runStart = 0;
    bool inRun = false;
    for (int i = 0; i < n; ++i) {
        float a = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(n);
        float b = x0 + (x1 - x0) * static_cast<float>(i + 1) / static_cast<float>(n);
        bool want = isCovered((a + b) / 2) == covered;
        if (want && !inRun) runStart = a;
        if (!want && inRun) out.emplace_back(runStart, a);
        inRun = want;
        if (inRun && i == n - 1) out.emplace_back(runStart, b);
    }
    return out;
}

void TiledLevel::paintLand(ArtPainter& paint, const std::vector<engine::GroundShape>& pieces,
                           const std::vector<engine::GroundShape>& cover, std::size_t index, const StripEnds& ends,
                           float skirt) const {
    constexpr float kProbe = 0.05f;
    // Grass stops where a slope rising from the top begins, not a little
    // under it, or its cut end would hang below the slope's grass.
    constexpr float kGrassProbe = 0.03f;
    // Ground this close above the top (a slide lying on a bank) hides the sky
    // there: no grass grows under it.
    constexpr float kShade = 0.45f;
    const engine::Vec2 size = pieces[index].size;
    const float top = size.y / 2, bottom = -size.y / 2;
    const float left = -size.x / 2 - ends.reach[0], right = size.x / 2 + ends.reach[1];
    const float grass = std::min(kGrassDepth, size.y * 0.6f);
    const float under = std::min(kBottomDepth, size.y - grass);
    const float cap = std::min(kEndWidth, size.x / 2);
    // Inner edges of the caps; a joined end has none.
    const float x0 = ends.open[0] ? left + cap : left, x1 = ends.open[1] ? right - cap : right;
    // The earth reaches under the grass lip, the underside and half of each
    // side cap, whose pictures are cut out there, so no seam shows.
    // At a joined end it reaches a hair into the next ground, whose earth
    // would otherwise meet it edge to edge and leave a hairline.
    constexpr float kJoin = 0.02f;
    const float fillLeft = ends.open[0] ? left + cap / 2 : left - kJoin;
    const float fillRight = ends.open[1] ? right - cap / 2 : right + kJoin;
    // A slope's earth goes under all other earth, in one row: the software
    // renderer fringes the edges of turned tiles, and the ground a slope is
    // sunk into should hide them.
    const bool slope = turned(pieces[index].rotation);
    const int earth = slope ? 0 : 1;
    paint.span(groundFillSprite, {fillLeft, bottom + under / 2}, {fillRight, top - grass / 2}, earth, true, !slope);
    // The bands run a little under the caps, whose pictures are cut out there.
    const float b0 = ends.open[0] ? x0 - cap / 4 : x0, b1 = ends.open[1] ? x1 + cap / 4 : x1;
    // Earth over a cover reaches kSeam into it: two pieces' pictures meeting
    // edge to edge would leave a hairline.
    constexpr float kSeam = 0.03f;
    if (skirt > 0.0f) {
        // A slope between two grounds: its earth reaches down into the ground
        // beneath, so no hole shows under it, and it has no underside.
        paint.span(groundFillSprite, {fillLeft, bottom - skirt}, {fillRight, bottom + under}, earth, true, false);
    } else {
        // Where other ground lies under the bottom (a slope sunk into a floor)
        // no underside shows there: earth.
        for (auto [a, b] : runsAlong(pieces, cover, index, {bottom - kProbe}, b0, b1, false))
            paint.span(groundBottomSprite, {a, bottom}, {b, bottom + under}, 3, true, false);
        for (auto [a, b] : runsAlong(pieces, cover, index, {bottom - kProbe}, fillLeft, fillRight, true))
            paint.span(groundFillSprite, {a, bottom - kSeam}, {b, bottom + under}, earth, true, false);
    }
    auto coveredAt = [&](float x, std::initializer_list<float> ys) {
        return !runsAlong(pieces, cover, index, ys, x, x + 0.01f, true).empty();
    };
    for (int side = 0; side < 2; ++side) {
        if (!ends.open[side]) continue;
        const bool flip = side == 1;
        const float a = side == 0 ? left : right - cap, b = a + cap;
        const bool sunk = coveredAt((a + b) / 2, {bottom - kProbe});
        paint.span(groundSideSprite, {a, sunk ? bottom : bottom + under / 2}, {b, top - grass / 2}, 2, false, true,
                   flip);
        if (!sunk) paint.span(groundBottomEndSprite, {a, bottom}, {b, bottom + under}, 4, false, false, flip);
        if (!coveredAt((a + b) / 2, {top + kGrassProbe, top + kShade}))
            paint.span(groundEndSprite, {a, top - grass}, {b, top}, 6, false, false, flip);
    }
    // A slope's grass lies over the ground it joins, whose own band runs on beneath it.
    const int band = slope ? 6 : 5;
    for (auto [a, b] : runsAlong(pieces, cover, index, {top + kGrassProbe, top + kShade}, b0, b1, false))
        paint.span(groundSprite, {a, top - grass}, {b, top}, band, true, false);
    for (auto [a, b] : runsAlong(pieces, cover, index, {top + kGrassProbe, top + kShade}, fillLeft, fillRight, true))
        paint.span(groundFillSprite, {a, top - grass}, {b, top + kSeam}, earth, true, false);
}

float TiledLevel::skirtDepth(const std::vector<engine::GroundShape>& pieces, std::size_t index, const StripEnds& ends) {
    const GroundShape& g = pieces[index];
    if (g.kind != GroundShape::Kind::Box || g.tag == engine::LevelLayout::kGroundSlideClass || !turned(g.rotation) ||
        ends.open[0] || ends.open[1])
        return 0.0f;
    // Deep enough to meet the ground at the foot of the slope from its top end.
    const float rise = std::fabs(g.size.x * std::sin(g.rotation * 3.14159265f / 180.0f));
    // Only over ground: a slanted platform in the air keeps its underside.
    const engine::Vec2 foot = g.centre + engine::rotate({0.0f, -g.size.y / 2}, g.rotation);
    for (float d = 0.1f; d <= rise + 1.0f; d += 0.1f)
        for (std::size_t j = 0; j < pieces.size(); ++j)
            if (j != index && contains(pieces[j], foot - engine::Vec2{0.0f, d})) return rise;
    return 0.0f;
}

void TiledLevel::paintSlide(ArtPainter& paint, engine::Vec2 size, const StripEnds& ends) const {
    const float top = size.y / 2, bottom = -size.y / 2;
    const float left = -size.x / 2 - ends.reach[0], right = size.x / 2 + ends.reach[1];
    const float cap = std::min(kEndWidth, size.x / 2);
    // The band runs a quarter of a cap under each cap, so no seam shows.
    const float x0 = ends.open[0] ? left + cap * 0.75f : left, x1 = ends.open[1] ? right - cap * 0.75f : right;
    paint.span(slideSprite, {x0, bottom}, {x1, top}, 7, true, false);
    if (ends.open[0]) paint.span(slideEndSprite, {left, bottom}, {left + cap, top}, 8, false, false);
    if (ends.open[1]) paint.span(slideEndSprite, {right - cap, bottom}, {right, top}, 8, false, false, true);
}

const std::array<std::string, 9>& TiledLevel::bandProperties() {
    static const std::array<std::string, 9> names = {"limitStar1.minStar", "limitStar1.maxStar", "limitStar1.reward",
                                                     "limitStar2.minStar", "limitStar2.maxStar", "limitStar2.reward",
                                                     "limitStar3.minStar", "limitStar3.maxStar", "limitStar3.reward"};
    return names;
}

void TiledLevel::describe(engine::ClassBuilder<TiledLevel>& c) {
    c.field("map", &TiledLevel::map)
        .field("groundSprite", &TiledLevel::groundSprite)
        .field("slideSprite", &TiledLevel::slideSprite)
        .field("groundFillSprite", &TiledLevel::groundFillSprite)
        .field("artTileWidth", &TiledLevel::artTileWidth)
        .field("groundEndSprite", &TiledLevel::groundEndSprite)
        .field("groundSideSprite", &TiledLevel::groundSideSprite)
        .field("groundBottomSprite", &TiledLevel::groundBottomSprite)
        .field("groundBottomEndSprite", &TiledLevel::groundBottomEndSprite)
        .field("slideEndSprite", &TiledLevel::slideEndSprite);
}

void TiledLevel::onCreated() {
    std::vector<std::string> errors, warnings;
    buildLevel(engine::Services::of(scene()).templates(), errors, warnings);
    for (const auto& w : warnings) engine::Log::warning(w);
    for (const auto& e : errors) engine::Log::error(e);
}

bool TiledLevel::buildLevel(engine::TemplateLibrary& templates, std::vector<std::string>& errors,
                            std::vector<std::string>& warnings) {
    if (built_) return true;
    built_ = true;
    const std::size_t errorsBefore = errors.size();
    engine::Scene& s = scene();
    engine::Transform& root = transform();
    const std::string owner = "level '" + gameObject().name() + "', TiledLevel";

    if (map.empty()) {
        mapError_ = owner + ".map: no map is set";
        errors.push_back(mapError_);
        return false;
    }
    if (!(artTileWidth > 0.0f)) {
        errors.push_back(owner + ".artTileWidth: must be greater than 0");
        artTileWidth = 1.0f;
    }
    std::string error;
    auto tiled = engine::TiledMap::load(templates.content(), map.path, error);
    std::optional<engine::LevelLayout> layout;
    if (tiled) layout = engine::LevelLayout::build(*tiled, templates.content(), error);
    if (!layout) {
        mapError_ = error.empty() ? map.path + ": the map does not load" : error;
        appendLines(mapError_, errors);
        return false;
    }
    for (const auto& w : layout->warnings()) warnings.push_back(w);

    // Ground colliders.
    int flatform = engine::Layers::nameToLayer(GameLayers::Flatform);
    if (flatform < 0) errors.push_back(map.path + ": the physics layer \"Flatform\" is not defined");
    GameObject& ground = child(s, root, "Ground");
    for (const GroundShape& g : layout->ground()) {
        GameObject& o = child(s, ground.transform(), g.tag);
        o.setTag(g.tag);
        if (flatform >= 0) o.setLayer(flatform);
        if (g.kind == GroundShape::Kind::Box) {
            o.transform().setLocalPosition(g.centre);
            o.transform().setLocalRotation(g.rotation);
            o.addComponent<engine::BoxCollider>().setSize(g.size);
        } else if (!o.addComponent<engine::EdgeCollider>().setPoints(g.outline, true)) {
            errors.push_back(map.path + ": the ground outline made from objects " +
                             std::to_string(g.objectIds.front()) + "... is not a usable shape");
        }
        o.setActive(true);
    }
    ground.setActive(true);

    // Ground art, per authored rectangle so stepped runs look as drawn.
    GameObject& art = child(s, root, "GroundArt");
    const auto& pieces = layout->groundPieces();
    // What hides another piece's grass or underside: the pieces, with each
    // slope's earth reaching down into the ground beneath it.
    std::vector<StripEnds> allEnds;
    std::vector<float> skirts;
    std::vector<GroundShape> cover = pieces;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        allEnds.push_back(stripEnds(pieces, k));
        skirts.push_back(skirtDepth(pieces, k, allEnds.back()));
        if (skirts.back() > 0.0f) {
            cover[k].size.y += skirts.back();
            cover[k].centre = cover[k].centre + engine::rotate({0.0f, -skirts.back() / 2}, cover[k].rotation);
        }
    }
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const GroundShape& g = pieces[k];
        const bool slide = g.tag == engine::LevelLayout::kGroundSlideClass;
        const engine::AssetPath& sprite = slide ? slideSprite : groundSprite;
        if (sprite.empty() || g.kind != GroundShape::Kind::Box) continue;
        GameObject& strip = child(s, art.transform(), g.tag + "Art");
        strip.transform().setLocalPosition(g.centre);
        strip.transform().setLocalRotation(g.rotation);
        ArtPainter paint{s, strip.transform(), artTileWidth};
        const StripEnds& ends = allEnds[k];
        if (slide)
            paintSlide(paint, g.size, ends);
        else if (groundFillSprite.empty())
            paint.span(sprite, {-g.size.x / 2, -g.size.y / 2}, {g.size.x / 2, g.size.y / 2}, 1, true, false);
        else
            paintLand(paint, pieces, cover, k, ends, skirts[k]);
        strip.setActive(true);
    }
    art.setActive(true);

    // Placed templates.
    for (const auto& p : layout->placements()) {
        std::string where = placementWhere(tiled->path(), p);
        std::string loadError;
        auto tpl = templates.load(p.templatePath, loadError);
        if (!tpl) {
            std::vector<std::string> lines;
            appendLines(loadError, lines);
            for (const auto& l : lines) errors.push_back(where + ": " + l);
            continue;
        }
        std::vector<std::string> buildErrors;
        GameObject* placed = tpl->build(s, &root, p.overrides, buildErrors);
        for (const auto& e : buildErrors) errors.push_back(where + ": " + e);
        if (!placed) continue;
        placed->transform().setLocalPosition(p.position);
        placed->transform().setLocalRotation(placed->transform().localRotation() + p.rotation);
        if (auto* zone = placed->getComponent<ZoneSize>()) zone->apply(p.size);
        const auto& j = tpl->json();
        bool active = !(j.contains("active") && j["active"].is_boolean() && !j["active"].get<bool>());
        placed->setActive(active);
        placed_.push_back({placed, where, p.templatePath});
    }

    // Star bands.
    MapDetail* detail = gameObject().getComponent<MapDetail>();
    bool authored = detail != nullptr;
    if (!detail) detail = &gameObject().addComponent<MapDetail>();
    const auto& names = bandProperties();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const engine::TiledProperty* prop = tiled->properties().find(names[i]);
        if (!prop) {
            if (!authored)
                errors.push_back(tiled->path() + ", property '" + names[i] +
                                 "': missing (the star bands are map properties; the level template has no MapDetail)");
            continue;
        }
        if (prop->type != engine::TiledPropertyType::Int) {
            errors.push_back(tiled->path() + ", property '" + names[i] + "': must be an int, not " +
                             engine::tiledPropertyTypeName(prop->type));
            continue;
        }
        *bandField(*detail, i) = prop->integer;
    }
    for (const auto& prop : tiled->properties())
        if (prop.name != engine::TiledMap::kPixelsPerUnitProperty &&
            std::find(names.begin(), names.end(), prop.name) == names.end())
            warnings.push_back(tiled->path() + ", property '" + prop.name + "': not a property the game reads");

    return errors.size() == errorsBefore;
}

ENGINE_REGISTER_COMPONENT(TiledLevel, engine::Component);

}  // namespace Vestro::Game::Controller
