#pragma once
// An offscreen colour texture (optionally with a depth buffer) to draw into: the scene copy and the
// half-size ping-pong targets of the blur.
class GlTarget {
public:
    GlTarget() = default;
    ~GlTarget();
    GlTarget(const GlTarget&) = delete;
    GlTarget& operator=(const GlTarget&) = delete;

    // (Re)creates the target when its size differs.
    void Ensure(int width, int height, bool depth);
    void Bind() const;
    unsigned texture() const { return m_Texture; }
    int width() const { return m_Width; }
    int height() const { return m_Height; }

private:
    void Release();
    unsigned m_Framebuffer = 0, m_Texture = 0, m_Depth = 0;
    int m_Width = 0, m_Height = 0;
};
