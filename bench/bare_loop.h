#pragma once
// The floor of the rendering benchmarks: every mesh the main camera sees, drawn in a plain loop
// with one trivial shader, lit per vertex as the renderer's are, culled by bounding sphere as the
// renderer's are; no sky, shadows, HUD, transparency, sorting or batching.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"

namespace bench {

inline const char* kBareVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat3 uNormal;
uniform vec4 uColor;
out vec3 vColor;
void main() {
    vColor = uColor.rgb * (0.4 + 0.6 * max(normalize(uNormal * aNormal).y, 0.0));
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";
inline const char* kBareFragment = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

/// Draws the floor's frame.
class BareLoop {
public:
    /// Builds the floor's shader for a width × height target; needs a current GL context.
    BareLoop(int width, int height) : width_(width), height_(height) {
        std::string error;
        program_ = rm::buildProgram(kBareVertex, kBareFragment, "", error);
        if (!program_) {
            std::fprintf(stderr, "bare shader: %s\n", error.c_str());
            std::exit(1);
        }
        mvp_ = glGetUniformLocation(program_, "uMvp");
        normal_ = glGetUniformLocation(program_, "uNormal");
        color_ = glGetUniformLocation(program_, "uColor");
    }
    ~BareLoop() { glDeleteProgram(program_); }
    BareLoop(const BareLoop&) = delete;
    BareLoop& operator=(const BareLoop&) = delete;

    /// Draws what the main camera sees of the engine's meshes, as uploaded by the renderer (the
    /// renderer must have drawn the scene once).
    void draw(rm::Engine& engine) {
        rm::Camera* cam = rm::Camera::main(engine.world());
        if (!cam) return;
        const glm::mat4 viewProj = cam->projectionMatrix(float(width_) / height_) * cam->viewMatrix();
        engine.world().findObjectsOfType(renderers_);
        glViewport(0, 0, width_, height_);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glClearColor(0.5f, 0.7f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program_);
        rm::Frustum frustum(viewProj);
        for (rm::MeshRenderer* r : renderers_) {
            if (!r->isActiveAndEnabled() || !r->mesh || r->mesh->gpu().vao == 0) continue;
            glm::mat4 model = r->transform().localToWorld();
            const rm::Mesh::Bounds& b = r->mesh->bounds();
            float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                    glm::length(glm::vec3(model[2]))});
            if (!frustum.intersectsSphere(glm::vec3(model * glm::vec4(b.center, 1.0f)), b.radius * scale)) continue;
            glUniformMatrix4fv(mvp_, 1, GL_FALSE, glm::value_ptr(viewProj * model));
            glUniformMatrix3fv(normal_, 1, GL_FALSE, glm::value_ptr(glm::mat3(model)));
            glUniform4fv(color_, 1, glm::value_ptr(r->material.baseColor));
            glBindVertexArray(r->mesh->gpu().vao);
            glDrawElements(GL_TRIANGLES, r->mesh->gpu().indexCount, GL_UNSIGNED_INT, nullptr);
        }
        glBindVertexArray(0);
    }

private:
    int width_, height_;
    std::vector<rm::MeshRenderer*> renderers_;
    GLuint program_ = 0;
    GLint mvp_ = -1, normal_ = -1, color_ = -1;
};

/// Milliseconds a frame took to draw to completion: ours, then the floor's.
struct FrameAgainstFloor {
    double oursMs = 0;
    double floorMs = 0;
};

/// Draws the engine's frame with `renderer` into `target` (width × height), then the same view
/// with `bare`, each finished before the clock stops.
inline FrameAgainstFloor drawAgainstFloor(rm::Engine& engine, rm::Renderer& renderer, BareLoop& bare,
                                          rm::RenderTarget& target, int width, int height) {
    using Clock = std::chrono::steady_clock;
    auto t0 = Clock::now();
    target.bind();
    renderer.drawFrame(engine, width, height);
    glFinish();
    auto t1 = Clock::now();
    bare.draw(engine);
    glFinish();
    auto t2 = Clock::now();
    return {std::chrono::duration<double, std::milli>(t1 - t0).count(),
            std::chrono::duration<double, std::milli>(t2 - t1).count()};
}

}  // namespace bench
