#pragma once
// The browser build's stand-in for the desktop GL loader: WebGL 2 is GL ES 3.0 with every entry
// point linked statically, so the loader's two queries are all that is left to answer.
#include <GLES3/gl3.h>

/// Always false in the browser: WebGL 2 is an ES context.
inline bool epoxy_is_desktop_gl() { return false; }

/// The context's version times ten, read from "OpenGL ES 3.0 (WebGL 2.0 ...)"; 0 when unreadable.
inline int epoxy_gl_version() {
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!v) return 0;
    for (const char* p = v; *p; ++p)
        if (*p >= '0' && *p <= '9' && p[1] == '.' && p[2] >= '0' && p[2] <= '9')
            return (*p - '0') * 10 + (p[2] - '0');
    return 0;
}
