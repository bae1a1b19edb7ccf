#include "engine/physics/TriangleBvh.h"

#include <algorithm>
#include <array>

namespace {

// The library's own rule for a leaf: a flat box is widened to this size, m.
constexpr float MinLeafSize = 0.002f;
constexpr int CurveBitsPerAxis = 12; // cells of 1/4096 of the mesh's largest extent
constexpr int CurveBits = 3 * CurveBitsPerAxis;
constexpr int LeafIndexBits = 64 - CurveBits; // room for 268 million triangles
constexpr std::uint64_t LeafIndexMask = (std::uint64_t{1} << LeafIndexBits) - 1;

// Spreads the low 21 bits of `x` so that two zero bits follow each one.
std::uint64_t Spread(std::uint64_t x) {
    x &= 0x1fffffu;
    x = (x | x << 32) & 0x1f00000000ffffull;
    x = (x | x << 16) & 0x1f0000ff0000ffull;
    x = (x | x << 8) & 0x100f00f00f00f00full;
    x = (x | x << 4) & 0x10c30c30c30c30c3ull;
    x = (x | x << 2) & 0x1249249249249249ull;
    return x;
}

// Stable radix sort of `keys` by their bits from `lowBit` up to `lowBit + bits` (a multiple of 8).
void RadixSort(std::vector<std::uint64_t>& keys, int lowBit, int bits) {
    std::vector<std::uint64_t> scratch(keys.size());
    for (int shift = lowBit; shift < lowBit + bits; shift += 8) {
        std::array<std::size_t, 257> start{};
        for (std::uint64_t k : keys)
            ++start[((k >> shift) & 0xffu) + 1];
        for (std::size_t i = 1; i < start.size(); ++i)
            start[i] += start[i - 1];
        for (std::uint64_t k : keys)
            scratch[start[(k >> shift) & 0xffu]++] = k;
        keys.swap(scratch);
    }
}

} // namespace

void TriangleBvh::Build(const std::vector<float>& vertices, const std::vector<int>& indices) {
    const int count = static_cast<int>(indices.size() / 3);
    auto vertex = [&](std::size_t corner) {
        const float* v = &vertices[static_cast<std::size_t>(3 * indices[corner])];
        return btVector3(v[0], v[1], v[2]);
    };
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
    for (std::size_t corner = 0; corner < indices.size(); ++corner) {
        low.setMin(vertex(corner));
        high.setMax(vertex(corner));
    }
    m_VertexLow = low;
    m_VertexHigh = high;
    m_useQuantization = true;
    setQuantizationValues(low, high);

    // Leaves as the library makes them, each with its place on the curve. Cells are cubes, so a flat track's
    // height adds few bits.
    m_quantizedLeafNodes.resize(count);
    m_Order.resize(static_cast<std::size_t>(count));
    const btVector3 extent = high - low;
    const float cells = static_cast<float>((1 << CurveBitsPerAxis) - 1);
    const float toCell = cells / std::max({extent.x(), extent.y(), extent.z(), MinLeafSize});
    for (int t = 0; t < count; ++t) {
        const auto first = static_cast<std::size_t>(3 * t);
        btVector3 boxLow = vertex(first), boxHigh = boxLow;
        for (std::size_t corner = first + 1; corner < first + 3; ++corner) {
            boxLow.setMin(vertex(corner));
            boxHigh.setMax(vertex(corner));
        }
        for (int axis = 0; axis < 3; ++axis)
            if (boxHigh[axis] - boxLow[axis] < MinLeafSize) {
                boxHigh[axis] += MinLeafSize / 2;
                boxLow[axis] -= MinLeafSize / 2;
            }
        btQuantizedBvhNode& leaf = m_quantizedLeafNodes[t];
        quantize(leaf.m_quantizedAabbMin, boxLow, 0);
        quantize(leaf.m_quantizedAabbMax, boxHigh, 1);
        leaf.m_escapeIndexOrTriangleIndex = t; // part 0
        const btVector3 centre = ((boxLow + boxHigh) * 0.5f - low) * toCell;
        auto cell = [&](int axis) {
            return static_cast<std::uint64_t>(std::clamp(centre[axis], 0.0f, cells));
        };
        const std::uint64_t curve = Spread(cell(0)) | Spread(cell(1)) << 1 | Spread(cell(2)) << 2;
        m_Order[static_cast<std::size_t>(t)] = curve << LeafIndexBits | static_cast<std::uint64_t>(t);
    }
    RadixSort(m_Order, LeafIndexBits, 40); // the curve's 36 bits, in whole bytes

    m_quantizedContiguousNodes.resize(2 * count);
    m_SubtreeHeaders.clear();
    m_curNodeIndex = 0;
    BuildRange(0, count);
    // A tree smaller than one subtree still gets its header, as the library's builder gives it.
    if (m_SubtreeHeaders.size() == 0) {
        btBvhSubtreeInfo& subtree = m_SubtreeHeaders.expand();
        subtree.setAabbFromQuantizeNode(m_quantizedContiguousNodes[0]);
        subtree.m_rootNodeIndex = 0;
        subtree.m_subtreeSize =
            m_quantizedContiguousNodes[0].isLeafNode() ? 1 : m_quantizedContiguousNodes[0].getEscapeIndex();
    }
    m_subtreeHeaderCount = m_SubtreeHeaders.size();
    std::vector<std::uint64_t>().swap(m_Order);
}

int TriangleBvh::Split(int begin, int end) const {
    auto curve = [this](int i) { return m_Order[static_cast<std::size_t>(i)] >> LeafIndexBits; };
    const std::uint64_t first = curve(begin), last = curve(end - 1);
    if (first == last) return begin + (end - begin) / 2; // all in one cell: halve the list
    // The first leaf that differs from the first one in the highest curve bit that differs in the range.
    const int shared = __builtin_clzll(first ^ last);
    int low = begin,
        high = end - 1; // curve(low) shares more than `shared` bits with `first`, curve(high) not
    while (high - low > 1) {
        const int probe = low + (high - low) / 2;
        const std::uint64_t differs = first ^ curve(probe);
        if (differs == 0 || __builtin_clzll(differs) > shared)
            low = probe;
        else
            high = probe;
    }
    return high;
}

void TriangleBvh::BuildRange(int begin, int end) {
    const int node = m_curNodeIndex++;
    if (end - begin == 1) {
        const std::uint64_t leaf = m_Order[static_cast<std::size_t>(begin)] & LeafIndexMask;
        m_quantizedContiguousNodes[node] = m_quantizedLeafNodes[static_cast<int>(leaf)];
        return;
    }
    const int middle = Split(begin, end);
    const int left = m_curNodeIndex;
    BuildRange(begin, middle);
    const int right = m_curNodeIndex;
    BuildRange(middle, end);
    btQuantizedBvhNode& parent = m_quantizedContiguousNodes[node];
    const btQuantizedBvhNode& l = m_quantizedContiguousNodes[left];
    const btQuantizedBvhNode& r = m_quantizedContiguousNodes[right];
    for (int axis = 0; axis < 3; ++axis) {
        parent.m_quantizedAabbMin[axis] = std::min(l.m_quantizedAabbMin[axis], r.m_quantizedAabbMin[axis]);
        parent.m_quantizedAabbMax[axis] = std::max(l.m_quantizedAabbMax[axis], r.m_quantizedAabbMax[axis]);
    }
    const int escape = m_curNodeIndex - node;
    // Subtrees too big for one cache-friendly block get headers for their children, as the library's do.
    if (escape * static_cast<int>(sizeof(btQuantizedBvhNode)) > MAX_SUBTREE_SIZE_IN_BYTES)
        updateSubtreeHeaders(left, right);
    parent.m_escapeIndexOrTriangleIndex = -escape;
}
