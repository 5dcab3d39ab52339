#pragma once

#include <string_view>

#include "desktop/gl_name.h"
#include "platform/common/result.h"

namespace velorin {

/// A linked OpenGL program of one vertex and one fragment shader.
class ShaderProgram {
public:
    /// Compiles and links the two sources; the error carries the driver's log.
    static Result<ShaderProgram> build(std::string_view name, const char* vertexSource,
                                       const char* fragmentSource);

    /// Makes it the program in use.
    void use() const { glUseProgram(program_.get()); }
    /// The location of a uniform, -1 when the driver optimised it away.
    GLint uniform(const char* name) const { return glGetUniformLocation(program_.get(), name); }

private:
    explicit ShaderProgram(GlProgram program) : program_(std::move(program)) {}

    GlProgram program_;
};

}  // namespace velorin
