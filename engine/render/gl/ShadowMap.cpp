#include "engine/render/gl/ShadowMap.h"

#include <epoxy/gl.h>

#include <cmath>

namespace {
// Depth range in front of and behind the covered sphere, so tall casters outside it still cast, m.
constexpr float CasterReach = 60.0f;
// Pulled towards the light in texture depth units so lit surfaces do not shadow themselves.
constexpr float DepthBias = 0.0015f;
} // namespace

ShadowMap::~ShadowMap() {
    if (m_Framebuffer) glDeleteFramebuffers(1, &m_Framebuffer);
    if (m_Texture) glDeleteTextures(1, &m_Texture);
}

void ShadowMap::Ensure(int resolution, bool soft) {
    if (resolution == m_Resolution && m_Texture) {
        if (soft != m_Soft) SetFilter(soft);
        return;
    }
    if (m_Framebuffer) glDeleteFramebuffers(1, &m_Framebuffer);
    if (m_Texture) glDeleteTextures(1, &m_Texture);
    m_Resolution = resolution;
    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    // Sixteen bits resolve the map's depth range to millimetres, at half the memory and read cost of 24.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    SetFilter(soft);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_Texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_Dirty = {0, 0, resolution, resolution}; // a new texture holds anything
}

void ShadowMap::SetFilter(bool soft) {
    m_Soft = soft;
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    const GLint filter = soft ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void ShadowMap::Begin(const PixelRect& drawn) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glViewport(0, 0, m_Resolution, m_Resolution);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Last frame's casters and this frame's are cleared apart, or as one block where that is no larger;
    // a block over much of the map is cleared whole, which the driver does fastest.
    PixelRect both = m_Dirty;
    both.Add(drawn);
    if (2 * both.area() >= static_cast<long long>(m_Resolution) * m_Resolution) {
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
    } else {
        const bool apart = m_Dirty.area() + drawn.area() < both.area();
        const PixelRect blocks[2] = {apart ? m_Dirty : both, apart ? drawn : PixelRect{}};
        for (const PixelRect& r : blocks)
            if (!r.empty()) {
                glScissor(r.x, r.y, r.width, r.height);
                glClear(GL_DEPTH_BUFFER_BIT);
            }
    }
    m_Dirty = drawn;
    if (!drawn.empty()) glScissor(drawn.x, drawn.y, drawn.width, drawn.height);
}

Matrix4x4 ShadowMap::LightViewProjection(const Vector3& lightDirection, const Vector3& center, float radius,
                                         int resolution) {
    const Quaternion toLight = Quaternion::Inverse(Quaternion::LookRotation(lightDirection));
    // Snap the centre to whole texels in the light's plane.
    Vector3 c = toLight * center;
    const float texel = 2.0f * radius / static_cast<float>(resolution);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    const Matrix4x4 view = Matrix4x4::Translate(-c) * Matrix4x4::Rotate(toLight);
    const float depth = radius + CasterReach;
    Matrix4x4 ortho;
    ortho.m[0][0] = 1.0f / radius;
    ortho.m[1][1] = 1.0f / radius;
    ortho.m[2][2] = 1.0f / depth;
    return ortho * view;
}

Matrix4x4 ShadowMap::TextureMatrix(const Matrix4x4& lightViewProjection) {
    Matrix4x4 bias = Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
    bias.m[3][0] = 0.5f;
    bias.m[3][1] = 0.5f;
    bias.m[3][2] = 0.5f - DepthBias;
    return bias * lightViewProjection;
}
