#pragma once
// Pixels a widget draws with: a font atlas (one alpha byte per pixel) or a picture (RGBA). Lives on the
// CPU; the drawing back-end uploads it on first use and again whenever its version changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class UiTextureFormat { Alpha8, Rgba8 };

class UiTexture {
public:
    UiTexture(int width, int height, UiTextureFormat format);
    UiTexture(const UiTexture&) = delete;
    UiTexture& operator=(const UiTexture&) = delete;

    // A PNG (or any picture stb_image reads) as RGBA; null with the reason logged when it cannot be read.
    static std::unique_ptr<UiTexture> Load(const std::string& path);

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    UiTextureFormat format() const { return m_Format; }
    int bytesPerPixel() const { return m_Format == UiTextureFormat::Alpha8 ? 1 : 4; }
    // Rows bottom to top, as GL reads them. Made again first when they were dropped.
    std::uint8_t* pixels() {
        EnsurePixels();
        return m_Pixels.data();
    }
    const std::uint8_t* pixels() const {
        EnsurePixels();
        return m_Pixels.data();
    }
    // Pixels that can be made again (a font atlas rasterised, drawn sprites painted) need no CPU copy
    // once a back-end has uploaded them: `refill` writes them into the texture when asked for again.
    void SetRefill(std::function<void(UiTexture&)> refill) { m_Refill = std::move(refill); }
    // Frees the CPU copy when it can be made again (a back-end calls this after an upload).
    void DropPixels() const;
    bool hasPixels() const { return !m_Pixels.empty(); }
    // Unique for the program's life, so a back-end's cache never confuses two textures.
    std::uint64_t id() const { return m_Id; }
    std::uint64_t version() const { return m_Version; }
    // Call after writing pixels.
    void MarkChanged() { ++m_Version; }
    // New, cleared pixels of another size (the same texture, a new version).
    void Reset(int width, int height);

private:
    void EnsurePixels() const;

    int m_Width, m_Height;
    UiTextureFormat m_Format;
    mutable std::vector<std::uint8_t> m_Pixels; // a cache when m_Refill is set
    std::function<void(UiTexture&)> m_Refill;   // remakes dropped pixels
    std::uint64_t m_Id;
    std::uint64_t m_Version = 1;
};
