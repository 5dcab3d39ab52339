#pragma once

#include <utility>

#include "desktop/gl.h"

namespace velorin {

/// An OpenGL object name (buffer, vertex array, shader, program) that
/// deletes its object when it goes; move-only. Zero is no object.
template <void (*Delete)(GLuint)>
class GlName {
public:
    GlName() = default;
    explicit GlName(GLuint name) : name_(name) {}
    GlName(GlName&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlName& operator=(GlName&& other) noexcept {
        if (this != &other) {
            reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    ~GlName() { reset(); }

    /// The name to bind.
    GLuint get() const { return name_; }

private:
    void reset() {
        if (name_ != 0) Delete(name_);
        name_ = 0;
    }

    GLuint name_ = 0;
};

namespace gl {
inline void deleteBuffer(GLuint name) { glDeleteBuffers(1, &name); }
inline void deleteVertexArray(GLuint name) { glDeleteVertexArrays(1, &name); }
inline void deleteShader(GLuint name) { glDeleteShader(name); }
inline void deleteProgram(GLuint name) { glDeleteProgram(name); }
inline void deleteTexture(GLuint name) { glDeleteTextures(1, &name); }
}  // namespace gl

using GlBuffer = GlName<gl::deleteBuffer>;
using GlVertexArray = GlName<gl::deleteVertexArray>;
using GlShader = GlName<gl::deleteShader>;
using GlProgram = GlName<gl::deleteProgram>;
using GlTexture = GlName<gl::deleteTexture>;

namespace gl {
// One new object name from a glGen* call.
template <class Name, class Generate>
Name generated(Generate generate) {
    GLuint name = 0;
    generate(1, &name);
    return Name(name);
}
}  // namespace gl

/// A new buffer object.
inline GlBuffer makeBuffer() { return gl::generated<GlBuffer>(glGenBuffers); }
/// A new texture object.
inline GlTexture makeTexture() { return gl::generated<GlTexture>(glGenTextures); }
/// A new vertex array object.
inline GlVertexArray makeVertexArray() { return gl::generated<GlVertexArray>(glGenVertexArrays); }

}  // namespace velorin
