#include "level/TiledLevel.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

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
        .field("artTileWidth", &TiledLevel::artTileWidth);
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
        errors.push_back(owner + ".map: no map is set");
        return false;
    }
    if (!(artTileWidth > 0.0f)) {
        errors.push_back(owner + ".artTileWidth: must be greater than 0");
        artTileWidth = 1.0f;
    }
    std::string error;
    auto tiled = engine::TiledMap::load(templates.content(), map.path, error);
    if (!tiled) {
        appendLines(error, errors);
        return false;
    }
    auto layout = engine::LevelLayout::build(*tiled, templates.content(), error);
    if (!layout) {
        appendLines(error, errors);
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
    for (const GroundShape& g : layout->groundPieces()) {
        const engine::AssetPath& sprite = g.tag == engine::LevelLayout::kGroundSlideClass ? slideSprite : groundSprite;
        if (sprite.empty() || g.kind != GroundShape::Kind::Box) continue;
        GameObject& strip = child(s, art.transform(), g.tag + "Art");
        strip.transform().setLocalPosition(g.centre);
        strip.transform().setLocalRotation(g.rotation);
        // Without a fill sprite the top sprite stretches over the whole height.
        const bool filled = g.tag != engine::LevelLayout::kGroundSlideClass && !groundFillSprite.empty();
        const engine::AssetPath& fill = filled ? groundFillSprite : sprite;
        int columns = std::max(1, static_cast<int>(std::lround(g.size.x / artTileWidth)));
        int rows = filled ? std::max(1, static_cast<int>(std::lround(g.size.y / artTileWidth))) : 1;
        float w = g.size.x / static_cast<float>(columns);
        float h = g.size.y / static_cast<float>(rows);
        for (int row = 0; row < rows; ++row)
            for (int i = 0; i < columns; ++i) {
                GameObject& tile = child(s, strip.transform(), "Tile");
                tile.transform().setLocalPosition({-g.size.x / 2.0f + w * (static_cast<float>(i) + 0.5f),
                                                   g.size.y / 2.0f - h * (static_cast<float>(row) + 0.5f)});
                auto& r = tile.addComponent<engine::SpriteRenderer>();
                r.setSprite(row == 0 ? sprite : fill);
                r.setSize({w, h});
                r.setSortingLayer(kArtSortingLayer);
                tile.setActive(true);
            }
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
        placed_.push_back({placed, where});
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
