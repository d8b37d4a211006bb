// A linked GL program kept between runs in the user's cache folder, as the driver's own binary. Loading it
// takes half a millisecond; compiling GLSL takes about 10 ms the first time in a process, while the driver's
// compiler builds its library of built-in functions, and that would be on the way to the first frame.
// The file is only a copy: anything wrong with it (another driver, other shader sources, a damaged or
// foreign file, no cache folder at all) and the program is compiled from its sources as if it were not there.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace program_cache {

// The file a program of this name is kept in; "" when there is no cache folder to keep it in.
std::string FileFor(const std::string& name);
// A linked program from the file, or 0 when it holds none that this driver accepts for these sources.
GLuint Load(const std::string& file, const std::string& sources);
// To be called before linking a program that is to be saved.
void AllowSaving(GLuint program);
// Keeps the linked program's binary for the next run; a failure only means the next run compiles again.
void Save(const std::string& file, const std::string& sources, GLuint program);

}  // namespace program_cache
