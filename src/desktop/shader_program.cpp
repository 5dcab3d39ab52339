/*
 * Turns a pair of GLSL sources into a linked program, or into an error that names the shader and
 * carries the driver's log. Both stages are compiled before any program object is made, and the
 * first failure ends the build.
 */
#include "desktop/shader_program.h"

#include <string>
#include <vector>

namespace velorin {

namespace {

// One body serves shaders and programs, whose query functions differ only in name; the pair given
// must belong to the same kind of object.
template <auto GetParameter, auto GetLog>
std::string logOf(GLuint name) {
    GLint length = 0;
    GetParameter(name, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero. With no log it is 0, and the single zeroed
    // character still makes a valid empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    GetLog(name, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

Result<GlShader> compile(std::string_view name, GLenum stage, const char* source) {
    GlShader shader(glCreateShader(stage));
    glShaderSource(shader.get(), 1, &source, nullptr);
    glCompileShader(shader.get());
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
        return Error{"the " + std::string(name) +
                     (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                     " shader does not compile: " +
                     logOf<glGetShaderiv, glGetShaderInfoLog>(shader.get())};
    return shader;
}

}  // namespace

Result<ShaderProgram> ShaderProgram::build(std::string_view name, const char* vertexSource,
                                           const char* fragmentSource) {
    Result<GlShader> vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
    if (!vertex) return vertex.error();
    Result<GlShader> fragment = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!fragment) return fragment.error();
    GlProgram program(glCreateProgram());
    glAttachShader(program.get(), vertex->get());
    glAttachShader(program.get(), fragment->get());
    glLinkProgram(program.get());
    GLint linked = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
        return Error{"the " + std::string(name) + " shaders do not link: " +
                     logOf<glGetProgramiv, glGetProgramInfoLog>(program.get())};
    // A linked program holds its own executable, so drawing no longer needs the two shader
    // objects.
    return ShaderProgram(std::move(program));
}

}  // namespace velorin
