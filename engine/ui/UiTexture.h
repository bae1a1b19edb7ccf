#pragma once
// Pixels a widget draws with: a font atlas (one alpha byte per pixel) or a picture (RGBA). Lives on the
// CPU; the drawing back-end uploads it on first use and again whenever its version changes.
#include <cstdint>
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
    // Rows bottom to top, as GL reads them.
    std::uint8_t* pixels() { return m_Pixels.data(); }
    const std::uint8_t* pixels() const { return m_Pixels.data(); }
    // Unique for the program's life, so a back-end's cache never confuses two textures.
    std::uint64_t id() const { return m_Id; }
    std::uint64_t version() const { return m_Version; }
    // Call after writing pixels.
    void MarkChanged() { ++m_Version; }
    // New, cleared pixels of another size (the same texture, a new version).
    void Reset(int width, int height);

private:
    int m_Width, m_Height;
    UiTextureFormat m_Format;
    std::vector<std::uint8_t> m_Pixels;
    std::uint64_t m_Id;
    std::uint64_t m_Version = 1;
};
