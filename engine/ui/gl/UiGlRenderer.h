#pragma once
// Draws the canvases' draw lists with OpenGL (3.3 core or ES 3.0, through libepoxy) over whatever the
// frame already holds: one streamed vertex buffer, one program, textures uploaded on first use and
// again when their version changes, a scissor per clipped batch. Needs the window's context current.
#include <cstdint>
#include <memory>
#include <unordered_map>

class GlProgram;
class UiDrawList;
class UiTexture;

class UiGlRenderer {
public:
    // Null (with the shader log as an error) when the program does not build.
    static std::unique_ptr<UiGlRenderer> Create(bool embedded);
    // Frees the GL objects: the context must still be current.
    ~UiGlRenderer();
    UiGlRenderer(const UiGlRenderer&) = delete;
    UiGlRenderer& operator=(const UiGlRenderer&) = delete;

    // Gives every active canvas the drawable size, rebuilds it and draws it, lowest sorting order first.
    void DrawCanvases(int width, int height);
    // One draw list on a drawable of width x height pixels.
    void Draw(const UiDrawList& list, int width, int height);

private:
    struct GpuTexture {
        unsigned id = 0;
        std::uint64_t version = 0;
    };
    UiGlRenderer() = default;
    // The GL texture for `texture` (the white one for none), uploaded if it changed. Sets `alphaOnly`.
    unsigned Bind(const UiTexture* texture, bool& alphaOnly);

    std::unique_ptr<GlProgram> m_Program;
    int m_ScreenUniform = -1, m_AlphaOnlyUniform = -1, m_TextureUniform = -1;
    unsigned m_VertexArray = 0, m_VertexBuffer = 0, m_IndexBuffer = 0;
    unsigned m_White = 0;                                     // 1 x 1 white, for plain colour
    std::unordered_map<std::uint64_t, GpuTexture> m_Textures; // by UiTexture id
};
