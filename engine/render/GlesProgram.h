#pragma once

#include <string>

namespace engine {

// Compiles a vertex and a fragment stage and links them into a program, with the current
// ES 3 context. 0 on failure, with `error` naming the shader, the stage and the driver's log;
// nothing is left behind then.
unsigned LinkGlesProgram(const char* vertexSource, const char* fragmentSource, const std::string& name,
                         std::string* error);

} // namespace engine
