#pragma once
// Reads one JSON object of a balance asset field by field. Every error names the file, the asset and
// the field path; fields nobody asked for are rejected by Finish().
#include "balance/Layer.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

enum class DriveType : int;
enum class UnlockType : std::int32_t;

// Where the fields being read come from, for messages.
struct AssetSource {
    std::string File;  // the asset's file
    std::string Owner; // what the asset is, e.g. "car 'F1Car'"
};

class FieldReader {
public:
    // `object` must be a JSON object (else an error at `path`); both arguments must outlive the reader.
    FieldReader(const nlohmann::json& object, const AssetSource& source, std::string path = {});

    bool Has(const std::string& key) const;
    // A required field: an error when it is left out or has the wrong type.
    template <class T> void Required(const std::string& key, T& out) { Read(Take(key), Path(key), out); }
    // A field with a default: `out` keeps its value when the field is left out.
    template <class T> void Optional(const std::string& key, T& out) {
        if (Has(key)) Required(key, out);
    }
    FieldReader Object(const std::string& key);               // a required nested object
    std::vector<FieldReader> Objects(const std::string& key); // a required list of objects
    const nlohmann::json& Take(const std::string& key);       // the raw value; marks the field as read

    std::string Path(const std::string& key) const; // the field's full path, e.g. "CarConfig.GearsRatio"
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;
    [[noreturn]] void FailAt(const std::string& path, const std::string& problem) const;
    [[noreturn]] void FailAsset(const std::string& problem) const; // a problem of the whole asset
    // Rejects the first field of the object that was never read.
    void Finish() const;

    // Conversions of one value; `path` names it in errors.
    void Read(const nlohmann::json& value, const std::string& path, float& out) const;
    void Read(const nlohmann::json& value, const std::string& path, int& out) const;
    void Read(const nlohmann::json& value, const std::string& path, std::uint8_t& out) const;
    void Read(const nlohmann::json& value, const std::string& path, bool& out) const;
    void Read(const nlohmann::json& value, const std::string& path, std::string& out) const;
    void Read(const nlohmann::json& value, const std::string& path, Color& out) const;   // [r, g, b, a], 0..1
    void Read(const nlohmann::json& value, const std::string& path, Vector3& out) const; // [x, y, z]
    void Read(const nlohmann::json& value, const std::string& path, Layer& out) const;   // 0..31
    // Keys [time, value] (tangents follow the neighbours) or [time, value, inTangent, outTangent].
    void Read(const nlohmann::json& value, const std::string& path, AnimationCurve& out) const;
    void Read(const nlohmann::json& value, const std::string& path,
              DriveType& out) const; // "AWD", "FWD", "RWD"
    void Read(const nlohmann::json& value, const std::string& path, UnlockType& out) const; // enumerator name
    void Read(const nlohmann::json& value, const std::string& path,
              std::map<std::string, std::string>& out) const;
    template <class T>
    void Read(const nlohmann::json& value, const std::string& path, std::vector<T>& out) const {
        ExpectArray(value, path);
        out.clear();
        for (std::size_t i = 0; i < value.size(); ++i) {
            T element{};
            Read(value[i], ElementPath(path, i), element);
            out.push_back(std::move(element));
        }
    }

    const AssetSource& Source() const { return *m_Source; }
    static std::string ElementPath(const std::string& path, std::size_t index);

private:
    void ExpectArray(const nlohmann::json& value, const std::string& path) const;
    float Number(const nlohmann::json& value, const std::string& path) const;
    long long Integer(const nlohmann::json& value, const std::string& path, long long min,
                      long long max) const;

    const nlohmann::json* m_Object;
    const AssetSource* m_Source;
    std::string m_Path;           // path of this object inside the file; empty at the top
    std::set<std::string> m_Read; // fields taken so far
};
