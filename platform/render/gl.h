#pragma once
// OpenGL 3.3 core declarations. Mesa's libGL exports every entry point, so
// the prototypes are used directly instead of a function loader.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
