/*
 * Turns a collider's outline into Box2D shapes in body space. The frame is applied to the points
 * before they are split or filtered, so size limits act on the scaled outline and a mirroring
 * frame may flip its winding. Polygons go through convexPieces and hullUsable, chains are thinned
 * and turned to face the right way, and circles get one uniform radius. An empty result comes with
 * a reason in why.
 */
#include "platform/physics/ShapeBuilder.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"  // Transform needs GameObject complete
#include "platform/physics/ShapeGeometry.h"

namespace engine::detail {
namespace {

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

// A Box2D circle cannot become an ellipse, so the longer of (a, b) and (c, d) sets the scale: a =
// 2, d = 3 with b = c = 0 gives 3.
float frameScale(const Affine2& f) {
    return std::max(std::sqrt(f.a * f.a + f.b * f.b), std::sqrt(f.c * f.c + f.d * f.d));
}

std::vector<Vec2> mapped(const std::vector<Vec2>& points, const Affine2& frame) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points) out.push_back(frame.apply(p));
    return out;
}

}  // namespace

std::vector<std::unique_ptr<b2Shape>> buildShapes(const ColliderShape& shape, const Affine2& frame, std::string& why) {
    std::vector<std::unique_ptr<b2Shape>> out;
    // The determinant is the frame's signed area factor: near zero the outline collapses, and its
    // sign, negative for a mirror, decides the direction of open chains below.
    const float det = frame.a * frame.d - frame.b * frame.c;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) {
        why = "its object's scale is zero";
        return out;
    }
    switch (shape.kind) {
        case ColliderShape::Kind::Circle: {
            auto c = std::make_unique<b2CircleShape>();
            c->m_p = toB2(frame.apply(shape.center));
            c->m_radius = shape.radius * frameScale(frame);
            // The negated comparison refuses a NaN radius too.
            if (!(c->m_radius > 0.0f) || !std::isfinite(c->m_radius)) {
                why = "its radius is not positive";
                return out;
            }
            out.push_back(std::move(c));
            break;
        }
        case ColliderShape::Kind::Polygon: {
            std::vector<std::vector<Vec2>> pieces;
            if (!geometry::convexPieces(mapped(shape.points, frame), pieces)) {
                why = "its outline cannot be split into convex pieces";
                return out;
            }
            for (const auto& piece : pieces) {
                // Box2D's Set needs distinct corners that enclose some area, so bad pieces are
                // dropped one by one; the collider fails only when none is left.
                if (!geometry::hullUsable(piece.data(), static_cast<int>(piece.size()))) continue;  // a sliver
                std::vector<b2Vec2> v;
                for (Vec2 p : piece) v.push_back(toB2(p));
                auto poly = std::make_unique<b2PolygonShape>();
                poly->Set(v.data(), static_cast<int32>(v.size()));
                out.push_back(std::move(poly));
            }
            if (out.empty()) why = "its outline is too small";
            break;
        }
        case ColliderShape::Kind::Chain: {
            std::vector<Vec2> pts;
            // Scaling can bring valid points too close together for a Box2D chain. Each point is
            // measured against the last one kept, not against its original neighbour.
            for (Vec2 p : mapped(shape.points, frame))
                if (pts.empty() || Vec2::distance(pts.back(), p) >= geometry::kMinEdgeLength) pts.push_back(p);
            if (shape.loop) {
                // The pass above does not measure the closing edge from last to first.
                while (pts.size() > 1 && Vec2::distance(pts.back(), pts.front()) < geometry::kMinEdgeLength)
                    pts.pop_back();
                if (pts.size() < 3) {
                    why = "its loop is too small";
                    return out;
                }
                // Counter-clockwise order puts the outside on the right, the solid side.
                if (geometry::signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
            } else {
                if (pts.size() < 2) {
                    why = "its chain is too short";
                    return out;
                }
                // Box2D's chains are solid on the right of their direction;
                // authored ones on the left, in local space (mirrors keep that side).
                if (det > 0) std::reverse(pts.begin(), pts.end());
            }
            std::vector<b2Vec2> v;
            for (Vec2 p : pts) v.push_back(toB2(p));
            auto chain = std::make_unique<b2ChainShape>();
            if (shape.loop) {
                chain->CreateLoop(v.data(), static_cast<int32>(v.size()));
            } else {
                // The ghost points continue the end segments straight on: a chain starting (0, 0),
                // (1, 0) gets prev = (-1, 0).
                b2Vec2 prev = v[0] + (v[0] - v[1]);
                b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
                chain->CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
            }
            out.push_back(std::move(chain));
            break;
        }
    }
    return out;
}

void placeInWorld(b2Shape& shape, const b2Transform& pose) {
    if (shape.GetType() == b2Shape::e_circle) {
        auto& c = static_cast<b2CircleShape&>(shape);
        c.m_p = b2Mul(pose, c.m_p);
    } else if (shape.GetType() == b2Shape::e_polygon) {
        auto& poly = static_cast<b2PolygonShape&>(shape);
        for (int32 i = 0; i < poly.m_count; ++i) {
            poly.m_vertices[i] = b2Mul(pose, poly.m_vertices[i]);
            // Normals are directions, so they turn with the pose but must not take its
            // translation.
            poly.m_normals[i] = b2Mul(pose.q, poly.m_normals[i]);
        }
        poly.m_centroid = b2Mul(pose, poly.m_centroid);
    }
}

std::vector<Vec2> outline(const ColliderShape& shape, const Affine2& frame, bool& closed) {
    closed = true;
    if (shape.kind == ColliderShape::Kind::Circle) {
        // The points lie 15 degrees apart, and the first is not repeated because closed implies
        // the last edge.
        constexpr int kSides = 24;
        std::vector<Vec2> out;
        Vec2 c = frame.apply(shape.center);
        float r = shape.radius * frameScale(frame);
        for (int i = 0; i < kSides; ++i) {
            float t = 2.0f * 3.14159265358979f * static_cast<float>(i) / kSides;
            out.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
        }
        return out;
    }
    if (shape.kind == ColliderShape::Kind::Chain) closed = shape.loop;
    return mapped(shape.points, frame);
}

}  // namespace engine::detail
