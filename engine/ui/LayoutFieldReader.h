#pragma once
// Reads one JSON object of a layout or style file field by field: every error is one line naming the
// file, the widget and the field, and fields nobody asked for are rejected by Finish().
// Same calls as the strict reader the balance data uses, so layouts move onto it with one line.
#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// A broken layout or style file: what() is the one-line message.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the fields being read come from, for messages.
struct LayoutSource {
    std::string File;  // the file
    std::string Owner; // what is being read, e.g. "widget 'Start'"
};

class LayoutFieldReader {
public:
    // `object` must be a JSON object (else an error at `path`); both arguments must outlive the reader.
    LayoutFieldReader(const nlohmann::json& object, const LayoutSource& source, std::string path = {});

    bool Has(const std::string& key) const;
    template <class T> void Required(const std::string& key, T& out) { Read(Take(key), Path(key), out); }
    template <class T> void Optional(const std::string& key, T& out) {
        if (Has(key)) Required(key, out);
    }
    LayoutFieldReader Object(const std::string& key);
    std::vector<LayoutFieldReader> Objects(const std::string& key);
    const nlohmann::json& Take(const std::string& key);

    std::string Path(const std::string& key) const;
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;
    [[noreturn]] void FailAt(const std::string& path, const std::string& problem) const;
    [[noreturn]] void FailAsset(const std::string& problem) const;
    void Finish() const;

    void Read(const nlohmann::json& value, const std::string& path, float& out) const;
    void Read(const nlohmann::json& value, const std::string& path, int& out) const;
    void Read(const nlohmann::json& value, const std::string& path, bool& out) const;
    void Read(const nlohmann::json& value, const std::string& path, std::string& out) const;
    template <class T>
    void Read(const nlohmann::json& value, const std::string& path, std::vector<T>& out) const {
        if (!value.is_array()) FailAt(path, "expected a list");
        out.clear();
        for (std::size_t i = 0; i < value.size(); ++i) {
            T element{};
            Read(value[i], ElementPath(path, i), element);
            out.push_back(std::move(element));
        }
    }

    const LayoutSource& Source() const { return *m_Source; }
    static std::string ElementPath(const std::string& path, std::size_t index);

private:
    const nlohmann::json* m_Object;
    const LayoutSource* m_Source;
    std::string m_Path;
    std::set<std::string> m_Read;
};
