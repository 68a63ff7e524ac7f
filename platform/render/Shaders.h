// The renderer's shader programs, written in the part of GLSL that 3.30 core and ES 3.00 share;
// the version line (and ES's precision line) is put in front for the context at hand, then any
// #define lines a variant of a program is built with.
#pragma once

#include <string>

namespace engine::shaders {

enum class Dialect { Core330, Es300 };

std::string withVersion(Dialect dialect, const char* body, const char* defines = "");

extern const char* const litVertex;
extern const char* const litFragment;
extern const char* const depthVertex;
extern const char* const depthFragment;
extern const char* const spriteVertex;
extern const char* const spriteFragment;
extern const char* const stretchVertex;
extern const char* const stretchFragment;
extern const char* const screenVertex;
extern const char* const screenFragment;

} // namespace engine::shaders
