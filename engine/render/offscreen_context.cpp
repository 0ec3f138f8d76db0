/*
 * Creates the windowless context once, trying EGL surfaceless and then SDL, and makes it current
 * on request. The outcome sits in one function-local State: a failure is remembered with its text,
 * while a success is given an id. Later calls to makeCurrent() skip creation and only bind the
 * context again. They also publish the id through setCurrentGlContext(), which is what Mesh
 * compares with before it deletes GL objects.
 */
#include "engine/render/offscreen_context.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl_context.h"

namespace rm {

namespace {

// The outcome of the single creation attempt. Which handles are set tells the route: makeCurrent()
// takes the EGL path when context is not EGL_NO_CONTEXT, otherwise the SDL one. id stays 0 unless
// a usable context was made.
struct State {
    bool tried = false;
    bool ok = false;
    std::string error;
    const char* kind = "";
    uint64_t id = 0;
    // EGL surfaceless
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    // SDL offscreen fallback
    SDL_Window* window = nullptr;
    SDL_GLContext sdlContext = nullptr;

    ~State() {
        // Process exit: meshes in other statics must not call into GL from here on. The context
        // itself is left to the process's end; terminating the display unloads the driver while
        // its allocations are still counted.
        if (id && currentGlContext() == id) setCurrentGlContext(0);
    }
};

// Built on first use. Statics finished before it are destroyed after it, so meshes held there run
// their destructors once ~State() has cleared the current id.
State& state() {
    static State s;
    return s;
}

// eglGetError() reports on the latest EGL call of the thread, so build this text before any
// cleanup such as eglTerminate().
std::string eglErrorText(const char* what) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s failed (EGL error 0x%x)", what, eglGetError());
    return buf;
}

// Fills `s` only once the context is current; each earlier failure sets `why` and undoes the steps
// before it, leaving `s` ready for the SDL attempt.
bool tryEglSurfaceless(State& s, std::string& why) {
    // Asking without a display yields the client extensions, or null where EGL cannot list them.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!clientExtensions ||
        std::string(clientExtensions).find("EGL_MESA_platform_surfaceless") == std::string::npos) {
        why = "EGL has no surfaceless platform";
        return false;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        why = "eglGetPlatformDisplayEXT is missing";
        return false;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        why = eglErrorText("eglInitialize");
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        why = eglErrorText("eglBindAPI");
        eglTerminate(display);
        return false;
    }
    // EGL_SURFACE_TYPE defaults to window support, which would rule out configs here; 0 asks for
    // no surface type at all.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display, configAttribs, &config, 1, &count);
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                     EGL_NONE};
    // Without a matching config, Mesa still makes a context under EGL_KHR_no_config_context.
    EGLContext context = eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR,
                                          EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        why = eglErrorText("eglCreateContext (GL ES 3.0)");
        eglTerminate(display);
        return false;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        why = eglErrorText("eglMakeCurrent without a surface");
        eglDestroyContext(display, context);
        eglTerminate(display);
        return false;
    }
    s.display = display;
    s.context = context;
    s.kind = "egl-surfaceless";
    return true;
}

// Fallback route. On failure it destroys the window and shuts the video subsystem down again,
// leaving both handles null.
bool trySdlOffscreen(State& s, std::string& why) {
    // Only when SDL video is not already running with another driver for a real window.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        why = "SDL video already runs with the '" + std::string(SDL_GetCurrentVideoDriver()) + "' driver";
        return false;
    }
    // SDL picks its driver while initialising video, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("SDL offscreen video: ") + SDL_GetError();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
        return false;
    }
    // These attributes must be set before the window and context are created to affect them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    s.window = SDL_CreateWindow("offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (s.window) s.sdlContext = SDL_GL_CreateContext(s.window);
    if (!s.sdlContext) {
        // Copied before the cleanup, whose SDL calls could replace the error text.
        why = std::string("SDL offscreen GL ES 3 context: ") + SDL_GetError();
        if (s.window) SDL_DestroyWindow(s.window);
        s.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
        return false;
    }
    s.kind = "sdl-offscreen";
    return true;
}

}  // namespace

bool OffscreenContext::makeCurrent(std::string* error) {
    State& s = state();
    if (!s.tried) {
        // Set before the attempt, so a failure is not tried again.
        s.tried = true;
        std::string eglWhy, sdlWhy;
        // SDL is tried only if EGL fails. Either route leaves its context current, which the epoxy
        // queries below depend on.
        s.ok = tryEglSurfaceless(s, eglWhy) || trySdlOffscreen(s, sdlWhy);
        // epoxy packs the version as 10 * major + minor, so ES 3.0 is 30 and ES 2.0 is 20.
        if (s.ok && (epoxy_is_desktop_gl() || epoxy_gl_version() < 30)) {
            // Our shaders are GLSL ES 3.00; anything older would reject them.
            s.ok = false;
            eglWhy = std::string("the context is not GL ES 3 but ") +
                     reinterpret_cast<const char*>(glGetString(GL_VERSION));
        }
        if (s.ok) {
            s.id = newGlContextId();
        } else {
            s.error = "no windowless GL ES 3 context: " + eglWhy + "; " + sdlWhy;
        }
    }
    if (!s.ok) {
        if (error) *error = s.error;
        return false;
    }
    // Binds on each call, since other code may have made another context current in between.
    bool current = s.context != EGL_NO_CONTEXT
                       ? eglMakeCurrent(s.display, EGL_NO_SURFACE, EGL_NO_SURFACE, s.context) == EGL_TRUE
                       : SDL_GL_MakeCurrent(s.window, s.sdlContext) == 0;
    if (!current) {
        if (error) *error = "cannot make the windowless GL context current";
        return false;
    }
    // Published only after the bind succeeded, so the recorded id matches the context GL calls
    // really go to.
    setCurrentGlContext(s.id);
    return true;
}

const char* OffscreenContext::kind() { return state().kind; }

}  // namespace rm
