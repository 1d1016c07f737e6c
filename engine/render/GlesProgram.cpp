/*
 * Turns a pair of GLSL sources into a linked program, or into 0 and a message. Each stage is
 * compiled on its own, and the first failure ends the work, so a broken vertex stage is reported
 * before the fragment source is tried. Whichever step fails deletes the GL objects made so far.
 */
#include "engine/render/GlesProgram.h"

#include <GLES3/gl3.h>

namespace engine {

namespace {

GLuint CompileStage(GLenum type, const char* source, const std::string& name, std::string* error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok)
        return s;
    // Zero-filled, so an empty driver log still yields a valid string; a longer one is cut to fit.
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
    if (error)
        *error = "shader '" + name + "' (" + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 ") failed to compile: " + log;
    glDeleteShader(s);
    return 0;
}

} // namespace

unsigned LinkGlesProgram(const char* vertexSource, const char* fragmentSource, const std::string& name,
                         std::string* error) {
    const GLuint v = CompileStage(GL_VERTEX_SHADER, vertexSource, name, error);
    if (!v)
        return 0;
    const GLuint f = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, name, error);
    if (!f) {
        // The vertex stage has already compiled by now and would leak.
        glDeleteShader(v);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    // The program keeps what it needs; the stages go now either way.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok)
        return program;
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
    if (error)
        *error = "shader '" + name + "' failed to link: " + log;
    glDeleteProgram(program);
    return 0;
}

} // namespace engine
