#include "engine/render/gl/FrameFence.h"

#include <cstdint>

namespace {
// A wait is given up after this long and tried again, ns: the driver flushes in between.
constexpr std::uint64_t WaitSliceNs = 100'000'000;
} // namespace

FrameFence::~FrameFence() {
    if (m_Previous) glDeleteSync(m_Previous);
}

void FrameFence::FrameSubmitted() {
    if (m_Previous) {
        GLenum state = GL_TIMEOUT_EXPIRED;
        while (state == GL_TIMEOUT_EXPIRED)
            state = glClientWaitSync(m_Previous, GL_SYNC_FLUSH_COMMANDS_BIT, WaitSliceNs);
        glDeleteSync(m_Previous);
    }
    m_Previous = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}
