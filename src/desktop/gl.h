#pragma once

// The OpenGL 3.3 core functions, called directly: the system's GL library exports them all.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
