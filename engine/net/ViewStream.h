#pragma once
// One record of a networked object's state stream: the owner writes items in order, every other client
// reads them back in the same order. Vectors and rotations are runs of floats.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/net/PropertyValue.h"

#include <vector>

class ViewStream {
public:
    ViewStream() = default;
    explicit ViewStream(std::vector<PropertyValue> items) : m_Items(std::move(items)) {}

    void SendNext(float value) { m_Items.emplace_back(value); }
    void SendNext(bool value) { m_Items.emplace_back(value); }
    void SendNext(int value) { m_Items.emplace_back(static_cast<std::int32_t>(value)); }
    void SendNext(const Vector3& v) {
        SendNext(v.x);
        SendNext(v.y);
        SendNext(v.z);
    }
    void SendNext(const Quaternion& q) {
        SendNext(q.x);
        SendNext(q.y);
        SendNext(q.z);
        SendNext(q.w);
    }

    // Each read fails (and leaves `value` alone) when the next item is missing or of another type.
    bool ReceiveNext(float& value) { return Next(value); }
    bool ReceiveNext(bool& value) { return Next(value); }
    bool ReceiveNext(int& value) {
        std::int32_t v = 0;
        if (!Next(v)) return false;
        value = v;
        return true;
    }
    bool ReceiveNext(Vector3& v) {
        Vector3 r;
        if (!(Next(r.x) && Next(r.y) && Next(r.z))) return false;
        v = r;
        return true;
    }
    bool ReceiveNext(Quaternion& q) {
        Quaternion r;
        if (!(Next(r.x) && Next(r.y) && Next(r.z) && Next(r.w))) return false;
        q = r;
        return true;
    }

    const std::vector<PropertyValue>& Items() const { return m_Items; }
    std::vector<PropertyValue>& Items() { return m_Items; }
    void Clear() {
        m_Items.clear();
        m_Read = 0;
    }

private:
    template <class T> bool Next(T& value) {
        if (m_Read >= m_Items.size()) return false;
        const T* item = std::get_if<T>(&m_Items[m_Read]);
        if (!item) return false;
        value = *item;
        ++m_Read;
        return true;
    }
    std::vector<PropertyValue> m_Items;
    std::size_t m_Read = 0;
};
