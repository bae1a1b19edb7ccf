/*
 * Turns a fill amount into a triangle fan. Bars shrink the rect towards the origin's edge and emit
 * its four corners; a radial fill emits the centre, then the points where the sweep meets the
 * outline. Angles are in radians, counter-clockwise from the right.
 */
#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float TwoPi = 2.0f * Mathf::PI;

// Where a ray from the centre at `angle` leaves the rect.
Vector2 EdgePoint(const Rect& rect, float angle) {
    const float hx = rect.width * 0.5f, hy = rect.height * 0.5f;
    const float c = std::cos(angle), s = std::sin(angle);
    // A ray almost parallel to an axis never reaches the edges across that axis; infinity leaves
    // the choice to the other distance and avoids dividing by zero.
    const float tx = std::fabs(c) > 1e-6f ? hx / std::fabs(c) : INFINITY;
    const float ty = std::fabs(s) > 1e-6f ? hy / std::fabs(s) : INFINITY;
    // The nearer edge line is where the ray leaves the rect; at a corner's angle both distances
    // agree.
    const float t = std::min(tx, ty);
    return rect.center() + Vector2{c * t, s * t};
}

float StartAngle(FillOrigin origin) {
    switch (origin) {
    case FillOrigin::Bottom:
        return -0.5f * Mathf::PI;
    case FillOrigin::Right:
        return 0.0f;
    case FillOrigin::Top:
        return 0.5f * Mathf::PI;
    case FillOrigin::Left:
        return Mathf::PI;
    }
    return 0.0f;
}

FillShape Bar(const Rect& r) {
    FillShape shape;
    shape.points = {r.min(), Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()},
                    Vector2{r.xMax(), r.yMin()}};
    shape.count = 4;
    return shape;
}

FillShape Radial(const Rect& rect, FillOrigin origin, float amount, bool clockwise) {
    FillShape shape;
    const float sweep = amount * TwoPi;
    const float start = StartAngle(origin);
    const float direction = clockwise ? -1.0f : 1.0f;
    // The outline bends only at the corners: list those the sweep passes, in sweep order.
    const float corner = std::atan2(rect.height, rect.width);
    std::array<float, 4> passed{};
    int passedCount = 0;
    // Corner angles are remeasured from the start in the direction of the sweep. On a square
    // filled a quarter clockwise from Top, the upper-right corner lies at pi/4 of a pi/2 sweep and
    // is kept; the others come out at 3pi/4 or more and are dropped.
    for (float angle : {corner, Mathf::PI - corner, Mathf::PI + corner, TwoPi - corner}) {
        const float along = Mathf::Repeat(direction * (angle - start), TwoPi);
        if (!(along > 0.0f && along < sweep)) continue;
        int at = passedCount++;
        for (; at > 0 && passed[at - 1] > along; --at)
            passed[at] = passed[at - 1]; // keep sweep order
        passed[at] = along;
    }
    // At most seven points, within the array's eight: centre, start, four corners and end.
    shape.points[shape.count++] = rect.center();
    shape.points[shape.count++] = EdgePoint(rect, start);
    for (int i = 0; i < passedCount; ++i)
        shape.points[shape.count++] = EdgePoint(rect, start + direction * passed[i]);
    shape.points[shape.count++] = EdgePoint(rect, start + direction * sweep);
    return shape;
}
} // namespace

FillShape ComputeFill(const Rect& rect, FillMethod method, FillOrigin origin, float amount, bool clockwise) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0.0f) return {};
    switch (method) {
    case FillMethod::Horizontal: {
        const float w = rect.width * amount;
        // Filling from the right moves the left edge: a rect from 0 to 200 at 0.25 shows 150 to
        // 200. Any origin other than Right fills from the left.
        return Bar(origin == FillOrigin::Right ? Rect{rect.xMax() - w, rect.y, w, rect.height}
                                               : Rect{rect.x, rect.y, w, rect.height});
    }
    case FillMethod::Vertical: {
        const float h = rect.height * amount;
        return Bar(origin == FillOrigin::Top ? Rect{rect.x, rect.yMax() - h, rect.width, h}
                                             : Rect{rect.x, rect.y, rect.width, h});
    }
    case FillMethod::Radial360:
        return Radial(rect, origin, amount, clockwise);
    }
    return {};
}
