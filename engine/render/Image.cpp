/*
 * Stores tightly packed RGB bytes and writes them out as PNG, logging the outcome.
 */
#include "engine/render/Image.h"

#include "engine/core/Log.h"

#include <stb_image_write.h>

void Image::Resize(int width, int height) {
    m_Width = width;
    m_Height = height;
    // Discards the old picture; all pixels start black.
    m_Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
}

Rgb Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return {};
    // In an image 4 wide, pixel (2, 1) starts at byte (1 * 4 + 2) * 3 = 18.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(x)) * 3;
    return {m_Pixels[i], m_Pixels[i + 1], m_Pixels[i + 2]};
}

bool Image::WritePng(const std::string& path) const {
    // The last argument is the row stride in bytes, without padding.
    if (m_Width <= 0 || m_Height <= 0 ||
        !stbi_write_png(path.c_str(), m_Width, m_Height, 3, m_Pixels.data(), m_Width * 3)) {
        Log::Error("Could not write screenshot " + path);
        return false;
    }
    Log::Info("Screenshot written to " + path);
    return true;
}
