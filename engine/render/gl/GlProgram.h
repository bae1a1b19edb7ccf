#pragma once
// One linked GLSL program built from a shared body with a preamble chosen for the context: "#version 330
// core" on desktop, "#version 300 es" with precisions on phones; defines pick the variant.
#include <memory>
#include <string>
#include <string_view>

class GlProgram {
public:
    // Null (with the compiler's log as an error) when a stage fails to compile or link.
    static std::unique_ptr<GlProgram> Build(std::string_view name, bool embedded, std::string_view defines,
                                            std::string_view vertexBody, std::string_view fragmentBody);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    static std::string Preamble(bool embedded);

    unsigned id() const { return m_Id; }
    // -1 when the program has no such (active) uniform.
    int Uniform(const char* name) const;

private:
    explicit GlProgram(unsigned id) : m_Id(id) {}
    unsigned m_Id = 0;
};
