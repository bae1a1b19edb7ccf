/*
 * Turns canvas draw lists into OpenGL calls. DrawCanvases sizes and rebuilds each canvas, then
 * Draw streams that list's vertices and indices into one pair of buffers and issues one draw call
 * per batch, in list order, since depth testing is off and later batches cover earlier ones. Bind
 * keeps a GL texture per UiTexture id and uploads again when the recorded version differs.
 * Creation, drawing and destruction all need the same context current.
 */
#include "engine/ui/gl/UiGlRenderer.h"

#include "engine/render/gl/GlProgram.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTexture.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace {
// Positions are pixels from the lower left corner, mapped to clip space: at a width of 800, x =
// 200 gives 200 / 800 * 2 - 1 = -0.5.
constexpr const char* VertexBody = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform vec2 u_Screen;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = vec4(a_Position / u_Screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Font atlases hold coverage in the red channel; pictures are straight RGBA.
constexpr const char* FragmentBody = R"(
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_Texture;
uniform float u_AlphaOnly;
out vec4 o_Color;
void main() {
    vec4 t = texture(u_Texture, v_Uv);
    t = mix(t, vec4(1.0, 1.0, 1.0, t.r), u_AlphaOnly);
    o_Color = v_Color * t;
}
)";

GLsizei Size(std::size_t bytes) {
    return static_cast<GLsizei>(bytes);
}

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
} // namespace

std::unique_ptr<UiGlRenderer> UiGlRenderer::Create(bool embedded) {
    std::unique_ptr<GlProgram> program = GlProgram::Build("UI", embedded, "", VertexBody, FragmentBody);
    if (!program) return nullptr;
    std::unique_ptr<UiGlRenderer> renderer(new UiGlRenderer());
    renderer->m_Program = std::move(program);
    renderer->m_ScreenUniform = renderer->m_Program->Uniform("u_Screen");
    renderer->m_AlphaOnlyUniform = renderer->m_Program->Uniform("u_AlphaOnly");
    renderer->m_TextureUniform = renderer->m_Program->Uniform("u_Texture");

    glGenVertexArrays(1, &renderer->m_VertexArray);
    glGenBuffers(1, &renderer->m_VertexBuffer);
    glGenBuffers(1, &renderer->m_IndexBuffer);
    // The vertex array records the element buffer and the attribute layout, so it is bound before
    // them and released once they are set.
    glBindVertexArray(renderer->m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, renderer->m_VertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, renderer->m_IndexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          Offset(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    // Sampling white leaves the vertex colour unchanged, so batches without a texture run through
    // the same shader.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &renderer->m_White);
    glBindTexture(GL_TEXTURE_2D, renderer->m_White);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter needs mipmaps; without them the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return renderer;
}

UiGlRenderer::~UiGlRenderer() {
    for (auto& [id, texture] : m_Textures)
        glDeleteTextures(1, &texture.id);
    if (m_White) glDeleteTextures(1, &m_White);
    if (m_IndexBuffer) glDeleteBuffers(1, &m_IndexBuffer);
    if (m_VertexBuffer) glDeleteBuffers(1, &m_VertexBuffer);
    if (m_VertexArray) glDeleteVertexArrays(1, &m_VertexArray);
}

unsigned UiGlRenderer::Bind(const UiTexture* texture, bool& alphaOnly) {
    alphaOnly = texture && texture->format() == UiTextureFormat::Alpha8;
    if (!texture) return m_White;
    // Adds an entry with id 0 the first time a texture is seen. The key is the id because a later
    // texture may reuse an address.
    GpuTexture& gpu = m_Textures[texture->id()];
    if (gpu.id && gpu.version == texture->version()) return gpu.id;
    if (!gpu.id) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    // Rows are tightly packed. Under the default alignment of 4, an alpha atlas 5 wide would be
    // read in steps of 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (alphaOnly)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture->width(), texture->height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, texture->pixels());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Read after pixels(), because a refill that calls MarkChanged raises the version; an earlier
    // value would cause another upload on the next draw.
    gpu.version = texture->version();
    texture->DropPixels(); // kept only when they cannot be made again
    return gpu.id;
}

void UiGlRenderer::DrawCanvases(int width, int height) {
    const Vector2 screen{static_cast<float>(width), static_cast<float>(height)};
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        canvas->SetScreenSize(screen);
        canvas->Rebuild();
        Draw(canvas->drawList(), width, height);
    }
}

void UiGlRenderer::Draw(const UiDrawList& list, int width, int height) {
    // A minimised window can be 0 x 0, and the vertex shader divides by the size.
    if (list.empty() || width <= 0 || height <= 0) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_Program->id());
    glUniform2f(m_ScreenUniform, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(m_TextureUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, Size(list.vertices().size() * sizeof(UiVertex)), list.vertices().data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, Size(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    for (const UiBatch& batch : list.batches()) {
        bool alphaOnly = false;
        const unsigned texture = Bind(batch.texture, alphaOnly);
        // Bind returns without binding when the texture is the white one or up to date, so the
        // binding is made here in each case.
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1f(m_AlphaOnlyUniform, alphaOnly ? 1.0f : 0.0f);
        if (batch.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // The corner is truncated and the size rounded: x 10.7 and width 99.6 become 10 and
            // 100.
            glScissor(static_cast<GLint>(batch.clip.x), static_cast<GLint>(batch.clip.y),
                      static_cast<GLsizei>(batch.clip.width + 0.5f),
                      static_cast<GLsizei>(batch.clip.height + 0.5f));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // firstIndex counts indices while GL wants bytes: index 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       Offset(batch.firstIndex * sizeof(std::uint32_t)));
    }
    // A scissor left on would also clip the next glClear.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}
