/*
 * Holds pixel memory that can be dropped after an upload and made again on demand. A texture with
 * a refill callback treats its pixels as a cache: DropPixels empties them, and the next pixels()
 * call goes through EnsurePixels, which allocates zeroed memory and runs the callback. Without a
 * callback the pixels stay, as nothing could restore them.
 */
#include "engine/ui/UiTexture.h"

#include "engine/core/Log.h"

#include <stb_image.h>

#include <atomic>
#include <cstring>

namespace {
std::uint64_t NextTextureId() {
    // Atomic, so textures made on different threads cannot share an id.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
} // namespace

UiTexture::UiTexture(int width, int height, UiTextureFormat format)
    : m_Width(width), m_Height(height), m_Format(format),
      m_Pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                   (format == UiTextureFormat::Alpha8 ? 1u : 4u),
               0),
      m_Id(NextTextureId()) {}

std::unique_ptr<UiTexture> UiTexture::Load(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    // Gives the bottom-to-top rows that pixels() promises; the setting holds for later loads on
    // this thread too.
    stbi_set_flip_vertically_on_load_thread(1);
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        Log::Error("Cannot read picture " + path + ": " + stbi_failure_reason());
        return nullptr;
    }
    auto texture = std::make_unique<UiTexture>(width, height, UiTextureFormat::Rgba8);
    std::memcpy(texture->pixels(), data,
                static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(data);
    return texture;
}

void UiTexture::Reset(int width, int height) {
    m_Width = width;
    m_Height = height;
    m_Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                        static_cast<std::size_t>(bytesPerPixel()),
                    0);
    m_Pixels.shrink_to_fit();
    MarkChanged();
}

void UiTexture::DropPixels() const {
    if (!m_Refill) return;
    m_Pixels.clear();
    m_Pixels.shrink_to_fit();
}

void UiTexture::EnsurePixels() const {
    if (!m_Pixels.empty() || !m_Refill) return;
    // Sized before the callback runs: the callback's own pixels() call then finds them present and
    // does not come back here.
    m_Pixels.assign(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height) *
                        static_cast<std::size_t>(bytesPerPixel()),
                    0);
    // Remaking the pixels changes nothing a reader can see; only the cache is refilled.
    m_Refill(const_cast<UiTexture&>(*this));
}
