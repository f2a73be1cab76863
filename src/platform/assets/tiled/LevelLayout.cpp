/*
 * Sorts the objects of a loaded map into ground pieces and template placements. LevelLayout::build
 * walks the layers once: groundOf turns ground objects into shapes, and for the others the class
 * is resolved to a content path and the properties are parsed into field overrides. Problems are
 * collected while the walk goes on, so a failed build reports them together and returns no layout.
 * Only when there are none are warnings logged and the pieces merged.
 */
#include "platform/assets/tiled/LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/Log.h"

namespace engine {

namespace {

std::string whereIs(const TiledMap& map, const TiledObjectLayer& layer, const TiledObject& o) {
    std::string w = map.path() + ": layer '" + layer.name + "', object " + std::to_string(o.id);
    if (!o.name.empty()) w += " '" + o.name + "'";
    return w;
}

// The result lies above -180 and up to 180 inclusive: 270 becomes -90, and -180 becomes 180. fmod
// keeps the sign of its input, so both ends need a correction.
float normaliseDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// The shoelace sum: positive for counter-clockwise points with y up, negative for clockwise.
// (0,0), (2,0), (2,1) gives 1. It adds up in double because the products can be large while the
// area they leave is small.
float signedArea(const std::vector<Vec2>& pts) {
    double a = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vec2& p = pts[i];
        const Vec2& q = pts[(i + 1) % pts.size()];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a / 2);
}

// A ground shape from one object, or an error message.
std::optional<GroundShape> groundOf(const TiledObject& o, float tolerance, std::string& error) {
    GroundShape g;
    g.tag = o.type;
    g.objectIds = {o.id};
    if (o.shape == TiledShape::Rectangle) {
        if (!(o.pixelSize.x > 0.0f) || !(o.pixelSize.y > 0.0f))
            return error = "a ground rectangle needs a width and a height", std::nullopt;
        g.kind = GroundShape::Kind::Box;
        g.centre = o.worldCentre;
        g.size = o.worldSize;
        g.rotation = normaliseDegrees(o.worldRotation);
        return g;
    }
    if (o.shape == TiledShape::Polygon) {
        g.kind = GroundShape::Kind::Polygon;
        // Repeated points (a closing copy of the first, a double click) give
        // zero-length edges that physics refuses.
        for (Vec2 p : o.worldPoints)
            if (g.outline.empty() || Vec2::distance(g.outline.back(), p) > tolerance) g.outline.push_back(p);
        // A loop, because once a closing copy of the first point is gone, the point before it may
        // also lie within the tolerance of the first.
        while (g.outline.size() > 1 && Vec2::distance(g.outline.back(), g.outline.front()) <= tolerance)
            g.outline.pop_back();
        // Fewer than three points count as zero area, so they end in the same error as points on
        // one line.
        float area = g.outline.size() >= 3 ? signedArea(g.outline) : 0.0f;
        if (std::fabs(area) <= tolerance * tolerance)
            return error = "a ground polygon needs at least three distinct points enclosing an area", std::nullopt;
        // Flipping y turns Tiled's winding around; outlines are counter-clockwise.
        if (area < 0) std::reverse(g.outline.begin(), g.outline.end());
        float minX = g.outline[0].x, maxX = minX, minY = g.outline[0].y, maxY = minY;
        for (Vec2 p : g.outline) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        // Centre and size are those of the bounding box, as for the polygons that merging makes.
        g.centre = {(minX + maxX) / 2, (minY + maxY) / 2};
        g.size = {maxX - minX, maxY - minY};
        return g;
    }
    error = std::string("ground must be a rectangle or a polygon, not ") +
            (o.shape == TiledShape::Ellipse ? "an " : "a ") + tiledShapeName(o.shape);
    return std::nullopt;
}

}  // namespace

std::optional<LevelLayout> LevelLayout::build(const TiledMap& map, const ContentFolder& content, std::string& error,
                                              float mergeTolerance) {
    LevelLayout out;
    out.mapPath_ = map.path();
    out.properties_ = map.properties();
    std::vector<std::string> errors;
    // Failed lookups are remembered with their message too, so each object using a bad class is
    // still reported by its own place in the map.
    struct ClassPath {
        std::optional<std::string> path;
        std::string error;
    };
    std::unordered_map<std::string, ClassPath> classPaths;
    for (const auto& layer : map.layers()) {
        for (const auto& o : layer.objects) {
            std::string where = whereIs(map, layer, o);
            // The match is exact, so "ground" in small letters would go on to be looked up as a
            // template path.
            if (o.type == kGroundClass || o.type == kGroundSlideClass) {
                std::string err;
                if (auto g = groundOf(o, mergeTolerance, err))
                    out.pieces_.push_back(std::move(*g));
                else
                    errors.push_back(where + ": " + err);
                continue;
            }
            if (o.type.empty()) {
                if (o.shape != TiledShape::Text)
                    out.warnings_.push_back(where + ": has no class (Ground, GroundSlide or a template path); ignored");
                continue;
            }
            TemplatePlacement p;
            std::string err;
            // A level places a few templates many times over (coins): each
            // class is looked up once.
            auto known = classPaths.find(o.type);
            // Braced initialisers run left to right, so normalise has filled err before it is
            // copied into the second member. With an ordinary argument list that order would not
            // be guaranteed.
            if (known == classPaths.end())
                known = classPaths.emplace(o.type, ClassPath{content.normalise(o.type, err), err}).first;
            const auto& path = known->second.path;
            err = known->second.error;
            if (!path) {
                errors.push_back(where + ": class '" + o.type + "' is neither " + kGroundClass + ", " +
                                 kGroundSlideClass + " nor a template path: " + err);
                continue;
            }
            p.templatePath = *path;
            bool boxed = o.shape == TiledShape::Rectangle || o.shape == TiledShape::Ellipse;
            p.position = boxed ? o.worldCentre : o.worldPosition;
            p.rotation = o.worldRotation;
            p.size = o.worldSize;
            p.objectId = o.id;
            p.objectName = o.name;
            p.layer = layer.name;
            // Hidden objects are placed as well and just carry the flag. The layer's flag already
            // takes in the groups around it.
            p.visible = layer.visible && o.visible;
            // A bad property does not end the loop, so the remaining properties of the object are
            // still checked and reported.
            bool ok = true;
            for (const auto& prop : o.properties) {
                std::string at = where + ", property '" + prop.name + "'";
                auto value = prop.toFieldJson();
                if (!value) {
                    errors.push_back(at + ": an object reference cannot set a template field");
                    ok = false;
                    continue;
                }
                FieldOverride f;
                if (!FieldOverride::parse(prop.name, std::move(*value), f, err)) {
                    errors.push_back(where + ": " + err);
                    ok = false;
                    continue;
                }
                p.overrides.push_back(std::move(f));
            }
            if (ok) out.placements_.push_back(std::move(p));
        }
    }
    if (!errors.empty()) {
        error.clear();
        for (const auto& e : errors) error += (error.empty() ? "" : "\n") + e;
        return std::nullopt;
    }
    for (const auto& w : out.warnings_) Log::warning(w);
    // pieces_ is kept beside the merged result for groundPieces(). The tolerance is the same one
    // that groundOf used to drop repeated points.
    out.ground_ = mergeGround(out.pieces_, mergeTolerance);
    return out;
}

}  // namespace engine
