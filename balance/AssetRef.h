#pragma once
// A reference from one balance asset to another, by name. It reads as missing when the name matched
// no asset at load, or when the asset it pointed to no longer exists. The asset library owns the
// assets; a reference never keeps one alive.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

template <class T> class AssetRef {
public:
    AssetRef() = default;
    // From a live asset (authoring operations, tests); takes the asset's name.
    AssetRef(const std::shared_ptr<T>& asset) // NOLINT: implicit on purpose
        : m_Name(asset ? asset->AssetName() : std::string()), m_Target(asset) {}
    AssetRef(std::string name, std::weak_ptr<T> target)
        : m_Name(std::move(name)), m_Target(std::move(target)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> AssetRef(const AssetRef<U>& other)
        : m_Name(other.Name()), m_Target(other.Weak()) {} // NOLINT

    // The name the reference was written with (kept when the asset is missing, for messages).
    const std::string& Name() const { return m_Name; }
    bool IsMissing() const { return m_Target.expired(); }
    explicit operator bool() const { return !IsMissing(); }

    // The asset, or null when missing. Valid while its owner (the asset library) keeps it.
    T* Get() const { return m_Target.lock().get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    const std::weak_ptr<T>& Weak() const { return m_Target; }

private:
    std::string m_Name;
    std::weak_ptr<T> m_Target;
};

// Removes, in place and keeping the order of the rest, every entry that is none or whose asset no
// longer exists; returns the same list (not a copy).
template <class T> std::vector<AssetRef<T>>& RemoveMissing(std::vector<AssetRef<T>>& list) {
    std::erase_if(list, [](const AssetRef<T>& entry) { return entry.IsMissing(); });
    return list;
}
