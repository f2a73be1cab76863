/*
 * Joins boxes with level tops into single shapes. mergeGround sorts its input into axis-aligned
 * boxes, grouped by tag, and everything else, which it copies to the end of the result. mergeTag
 * splits one tag's boxes by top height, snaps nearby x ends together and cuts each level into
 * runs; mergeRun turns one run into a box or a stepped polygon. The spans passed between them
 * point into the caller's list, which must stay in place until the merge is done.
 */
#include "platform/assets/tiled/GroundMerge.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

// Rotations this close to a multiple of 90 degrees are taken as exact.
constexpr float kAngleTolerance = 0.001f;

struct Span {
    float left, right, top, bottom;
    const GroundShape* source;
};

// Fails for polygons, for slopes and for sizes that are not positive; the negated comparisons turn
// away NaN sizes as well.
bool asSpan(const GroundShape& s, Span& out) {
    if (s.kind != GroundShape::Kind::Box || !(s.size.x > 0.0f) || !(s.size.y > 0.0f)) return false;
    float quarter = std::round(s.rotation / 90.0f);
    if (std::fabs(s.rotation - quarter * 90.0f) > kAngleTolerance) return false;
    // An odd number of quarter turns swaps width and height: at 270 degrees quarter is 3, so a 4
    // by 1 box spans 1 across and 4 down. At -90 the remainder is -1, hence the test against 0 and
    // not 1.
    bool sideways = static_cast<long long>(quarter) % 2 != 0;
    float w = sideways ? s.size.y : s.size.x, h = sideways ? s.size.x : s.size.y;
    out = {s.centre.x - w / 2, s.centre.x + w / 2, s.centre.y + h / 2, s.centre.y - h / 2, &s};
    return true;
}

GroundShape boxOf(const std::string& tag, float left, float right, float top, float bottom) {
    GroundShape b;
    b.kind = GroundShape::Kind::Box;
    b.tag = tag;
    b.centre = {(left + right) / 2, (top + bottom) / 2};
    b.size = {right - left, top - bottom};
    return b;
}

// One run: boxes of one tag with one top whose snapped x ranges chain
// without gaps.
void mergeRun(const std::vector<Span>& run, float top, float tolerance, std::vector<GroundShape>& result) {
    // The bottom can change only where some box starts or ends, so depth is constant between
    // neighbouring values. mergeTag has already snapped the ends, so exact equality is enough to
    // drop repeats.
    std::vector<float> xs;
    for (const auto& s : run) xs.insert(xs.end(), {s.left, s.right});
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    struct Step {
        float left, right, bottom;
    };
    std::vector<Step> steps;
    // With top 0, boxes 0..2 down to -1 and 1..3 down to -2 cut x at 0, 1, 2, 3. The bottoms are
    // -1, -2, -2, which leaves two steps: 0..1 at -1 and 1..3 at -2.
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        float bottom = top;
        for (const auto& s : run)
            if (s.left <= xs[i] && s.right >= xs[i + 1]) bottom = std::min(bottom, s.bottom);
        // Steps shallower than the tolerance would only give the physics
        // engine vertices closer than it accepts.
        if (!steps.empty() && std::fabs(steps.back().bottom - bottom) <= tolerance) {
            steps.back().right = xs[i + 1];
            steps.back().bottom = std::min(steps.back().bottom, bottom);
        } else {
            steps.push_back({xs[i], xs[i + 1], bottom});
        }
    }

    if (steps.empty()) {
        // Slivers narrower than the tolerance: nothing to join, keep them as authored.
        for (const auto& s : run) result.push_back(*s.source);
        return;
    }
    GroundShape out;
    const std::string& tag = run.front().source->tag;
    if (steps.size() == 1) {
        out = boxOf(tag, steps[0].left, steps[0].right, top, steps[0].bottom);
    } else {
        out.kind = GroundShape::Kind::Polygon;
        out.tag = tag;
        // Counter-clockwise with y up: down the left side, along the stepped
        // bottom, up the right side; the top edge closes it.
        out.outline.push_back({steps.front().left, top});
        out.outline.push_back({steps.front().left, steps.front().bottom});
        // The two steps above give (0,0), (0,-1), (1,-1), (1,-2), (3,-2), (3,0). The second push
        // in the loop draws the upright edge between two depths.
        for (std::size_t i = 0; i < steps.size(); ++i) {
            out.outline.push_back({steps[i].right, steps[i].bottom});
            if (i + 1 < steps.size()) out.outline.push_back({steps[i].right, steps[i + 1].bottom});
        }
        out.outline.push_back({steps.back().right, top});
        // For a polygon, centre and size describe the bounding box of the outline.
        float minB = top;
        for (const auto& s : steps) minB = std::min(minB, s.bottom);
        out.centre = {(steps.front().left + steps.back().right) / 2, (top + minB) / 2};
        out.size = {steps.back().right - steps.front().left, top - minB};
    }
    for (const auto& s : run)
        out.objectIds.insert(out.objectIds.end(), s.source->objectIds.begin(), s.source->objectIds.end());
    std::sort(out.objectIds.begin(), out.objectIds.end());
    result.push_back(std::move(out));
}

// All boxes of one tag: group by level tops, snap x ends that lie within
// the tolerance of each other, then cut into gapless runs.
void mergeTag(std::vector<Span> spans, float tolerance, std::vector<GroundShape>& out) {
    std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.top > b.top; });
    for (std::size_t i = 0; i < spans.size();) {
        // Depth is measured from the highest top, not from the previous one, so a gentle staircase
        // cannot creep into one level. With tolerance 0.005, tops 1.000 and 0.996 share a level
        // and 0.992 starts the next. The merged shape uses the highest top.
        float top = spans[i].top;
        std::size_t end = i;
        while (end < spans.size() && top - spans[end].top <= tolerance) ++end;
        std::vector<Span> level(spans.begin() + static_cast<std::ptrdiff_t>(i),
                                spans.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;

        std::vector<float> ends;
        for (const auto& s : level) ends.insert(ends.end(), {s.left, s.right});
        std::sort(ends.begin(), ends.end());
        // Ends are compared with the first of their group: at tolerance 0.005, 0 and 0.004 both
        // become 0, while 0.008 starts a new group. Each end gets an entry, so the lookups below
        // always find one.
        std::map<float, float> snapped;
        float rep = ends.front();
        for (float x : ends) {
            if (x - rep > tolerance) rep = x;
            snapped[x] = rep;
        }
        for (auto& s : level) {
            s.left = snapped[s.left];
            s.right = snapped[s.right];
        }

        std::stable_sort(level.begin(), level.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
        std::vector<Span> run;
        // Holds the furthest right end so far, not that of the last box, since a long box may
        // reach past several later ones. Boxes that just touch stay in one run.
        float runRight = 0;
        for (const auto& s : level) {
            if (!run.empty() && s.left > runRight) {
                mergeRun(run, top, tolerance, out);
                run.clear();
            }
            runRight = run.empty() ? s.right : std::max(runRight, s.right);
            run.push_back(s);
        }
        if (!run.empty()) mergeRun(run, top, tolerance, out);
    }
}

}  // namespace

std::vector<Vec2> GroundShape::corners() const {
    // Built from centre, size and rotation alone; the outline of a polygon is not looked at.
    Vec2 h = size * 0.5f;
    std::vector<Vec2> c;
    for (Vec2 d : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
        c.push_back(centre + rotate(d, rotation));
    return c;
}

std::vector<GroundShape> mergeGround(const std::vector<GroundShape>& pieces, float tolerance) {
    tolerance = std::max(tolerance, 0.0f);
    std::map<std::string, std::vector<Span>> byTag;
    std::vector<const GroundShape*> kept;
    for (const auto& p : pieces) {
        Span s;
        if (asSpan(p, s))
            byTag[p.tag].push_back(s);
        else
            kept.push_back(&p);
    }
    std::vector<GroundShape> out;
    for (auto& [tag, spans] : byTag) mergeTag(std::move(spans), tolerance, out);
    for (const auto* p : kept) out.push_back(*p);
    return out;
}

}  // namespace engine
