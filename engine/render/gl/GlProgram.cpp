/*
 * Compiles a vertex and a fragment stage from shared source text, links them and hands back an
 * owning object, or null after logging the reason. Build puts the preamble and defines in front of
 * both bodies, so the two stages always see the same variant. Shader and program names are
 * released on each failure path.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/core/Log.h"

#include <epoxy/gl.h>

#include <string>

namespace {

// Returns 0 on failure, which GL never uses for a real shader. On success the caller must delete
// the result.
unsigned Compile(GLenum stage, const std::string& source, std::string_view name) {
    unsigned shader = glCreateShader(stage);
    const char* text = source.c_str();
    // A null length array makes GL read up to the terminating zero, which c_str() guarantees.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Longer logs are cut to fit, still zero-terminated.
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("Shader ") + std::string(name) +
                   (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + " does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::string GlProgram::Preamble(bool embedded) {
    return embedded ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                      "precision highp sampler2DShadow;\n"
                    : "#version 330 core\n";
}

std::unique_ptr<GlProgram> GlProgram::Build(std::string_view name, bool embedded, std::string_view defines,
                                            std::string_view vertexBody, std::string_view fragmentBody) {
    // The version line has to come first in GLSL, so defines follow it. They must end in a
    // newline, because the body is joined on directly.
    const std::string head = Preamble(embedded) + std::string(defines);
    unsigned vs = Compile(GL_VERTEX_SHADER, head + std::string(vertexBody), name);
    unsigned fs = Compile(GL_FRAGMENT_SHADER, head + std::string(fragmentBody), name);
    // Checked only after both stages were compiled, so one attempt logs the errors of both. The
    // stage that did succeed is freed here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return nullptr;
    }
    unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Detached, the stages are freed now: the driver keeps what it needs in the linked program, and an
    // attached stage would hold its compiled form as long as the program lives.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error(std::string("Shader ") + std::string(name) + " does not link: " + log);
        glDeleteProgram(program);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() {
    // Needs the GL context still current, so programs must be destroyed before the window.
    glDeleteProgram(m_Id);
}

int GlProgram::Uniform(const char* name) const {
    // Asks the driver on each call; look locations up once after building and keep them, as they
    // stay fixed until a relink.
    return glGetUniformLocation(m_Id, name);
}
