/*
 * Builds an offscreen colour texture with its framebuffer on demand, keeps it until a different
 * size or depth choice is asked for, and frees it with the object, which needs the GL context
 * current.
 */
#include "engine/render/gl/GlTarget.h"

#include <epoxy/gl.h>

GlTarget::~GlTarget() {
    Release();
}

void GlTarget::Release() {
    if (m_Framebuffer) glDeleteFramebuffers(1, &m_Framebuffer);
    if (m_Texture) glDeleteTextures(1, &m_Texture);
    if (m_Depth) glDeleteRenderbuffers(1, &m_Depth);
    // Zeroed names keep a second Release from deleting them again.
    m_Framebuffer = m_Texture = m_Depth = 0;
}

void GlTarget::Ensure(int width, int height, bool depth) {
    // A changed depth choice also rebuilds: 640x360 without depth, asked for with it, starts over.
    if (width == m_Width && height == m_Height && m_Framebuffer && (m_Depth != 0) == depth) return;
    Release();
    m_Width = width;
    m_Height = height;
    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with this single level the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Blur taps past the border repeat the edge texel instead of wrapping to the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Texture, 0);
    if (depth) {
        glGenRenderbuffers(1, &m_Depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    // The viewport is not framebuffer state, so whoever binds another target next must set it
    // again.
    glViewport(0, 0, m_Width, m_Height);
}
