/*
 * Evaluates a closed curve by distance travelled. The constructor walks the curve once and records
 * the running length at even parameter steps; Locate later searches that table to turn a distance
 * into a segment and a parameter u. Position, Tangent and Blend then weight the four knots around
 * that segment. Equal steps in u are not equal steps in metres, which is why the table is needed.
 */
#include "scenery/ClosedSpline.h"

#include <algorithm>
#include <cmath>

namespace {
// Table entries per segment; the chord error stays far below a millimetre on road curves.
constexpr int StepsPerSegment = 32;

// Uniform cubic B-spline weights of the four control points around segment start u = 0.
struct Weights {
    double w[4];
};
// The weights add up to 1. At u = 0 they are 1/6, 4/6, 1/6 and 0, so the segment's own knot pulls
// most without being reached.
Weights BasisAt(double u) {
    double u2 = u * u, u3 = u2 * u, v = 1 - u;
    return {{v * v * v / 6, (3 * u3 - 6 * u2 + 4) / 6, (-3 * u3 + 3 * u2 + 3 * u + 1) / 6, u3 / 6}};
}
// Derivatives of the weights above with respect to u; they add up to 0.
Weights SlopeAt(double u) {
    double u2 = u * u, v = 1 - u;
    return {{-v * v / 2, (3 * u2 - 4 * u) / 2, (-3 * u2 + 2 * u + 1) / 2, u2 / 2}};
}
} // namespace

ClosedSpline::ClosedSpline(std::vector<Knot> knots) : m_Knots(std::move(knots)) {
    // Counted from the member, since the parameter has been moved from.
    const int n = static_cast<int>(m_Knots.size());
    m_TableDistance.reserve(static_cast<size_t>(n * StepsPerSegment + 1));
    double acc = 0;
    Vector3 previous = Evaluate(0, 0);
    m_TableDistance.push_back(0);
    for (int s = 0; s < n; ++s) {
        for (int k = 1; k <= StepsPerSegment; ++k) {
            Vector3 p = Evaluate(s, static_cast<double>(k) / StepsPerSegment);
            // Sums straight chords between neighbouring samples. Three knots give 3 * 32 + 1 = 97
            // entries, the last being the full loop back at the start.
            acc += Vector3::Distance(p, previous);
            previous = p;
            m_TableDistance.push_back(acc);
        }
    }
    m_Length = static_cast<float>(acc);
}

Vector3 ClosedSpline::Evaluate(int segment, double u) const {
    const int n = static_cast<int>(m_Knots.size());
    Weights b = BasisAt(u);
    double x = 0, y = 0, z = 0;
    for (int k = 0; k < 4; ++k) {
        // The double remainder wraps negative indices as well: with 5 knots, segment 0 and k = 0
        // give -1, which becomes 4.
        const Vector3& p = m_Knots[static_cast<size_t>(((segment - 1 + k) % n + n) % n)].Position;
        x += b.w[k] * p.x, y += b.w[k] * p.y, z += b.w[k] * p.z;
    }
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

ClosedSpline::Place ClosedSpline::Locate(float distance) const {
    // Rounding down also wraps negative distances: on a 100 m curve, 250 becomes 50 and -30
    // becomes 70.
    double d = distance - std::floor(distance / m_Length) * static_cast<double>(m_Length);
    auto upper = std::upper_bound(m_TableDistance.begin(), m_TableDistance.end(), d);
    // Keeps hi between 1 and the last entry, so lo is valid even when d falls on the table's end.
    size_t hi = std::clamp<size_t>(static_cast<size_t>(upper - m_TableDistance.begin()), 1,
                                   m_TableDistance.size() - 1);
    size_t lo = hi - 1;
    double span = m_TableDistance[hi] - m_TableDistance[lo];
    double f = span > 0 ? std::clamp((d - m_TableDistance[lo]) / span, 0.0, 1.0) : 0.0;
    int segment = static_cast<int>(lo / StepsPerSegment);
    // Entry 40 with f = 0.5 lies in segment 1 at u = (8 + 0.5) / 32, about 0.266.
    double u = (static_cast<double>(lo % StepsPerSegment) + f) / StepsPerSegment;
    return {segment, u};
}

Vector3 ClosedSpline::Position(float distance) const {
    Place p = Locate(distance);
    return Evaluate(p.Segment, p.U);
}

Vector3 ClosedSpline::Tangent(float distance) const {
    Place p = Locate(distance);
    const int n = static_cast<int>(m_Knots.size());
    Weights d = SlopeAt(p.U);
    Vector3 t;
    for (int k = 0; k < 4; ++k)
        t += m_Knots[static_cast<size_t>(((p.Segment - 1 + k) % n + n) % n)].Position *
             static_cast<float>(d.w[k]);
    // The slope is per unit of u, not per metre, so its length carries no meaning here.
    return t.normalized();
}

// The member pointer picks the knot value to blend. As the weights are never negative and add up
// to 1, the result stays within the range of the four knots' values, apart from rounding.
float ClosedSpline::Blend(float distance, float Knot::*field) const {
    Place p = Locate(distance);
    const int n = static_cast<int>(m_Knots.size());
    Weights b = BasisAt(p.U);
    double value = 0;
    for (int k = 0; k < 4; ++k)
        value += b.w[k] * m_Knots[static_cast<size_t>(((p.Segment - 1 + k) % n + n) % n)].*field;
    return static_cast<float>(value);
}

float ClosedSpline::Width(float distance) const {
    return Blend(distance, &Knot::Width);
}
float ClosedSpline::Banking(float distance) const {
    return Blend(distance, &Knot::Banking);
}

float ClosedSpline::KnotDistance(int index) const {
    // Segment i starts at entry i * 32. The index is not wrapped, so it must lie between 0 and the
    // knot count, which gives the full length.
    return static_cast<float>(m_TableDistance[static_cast<size_t>(index * StepsPerSegment)]);
}
