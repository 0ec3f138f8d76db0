// One camera's pass: clear, cull, sort, opaque surfaces in instanced groups, the sky and blob
// shadows, then transparent surfaces far to near.
#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer_parts.h"

namespace rm {

namespace {

// Layers outside 0 to 31 have no bit in the mask, so they are drawn under every mask. The range
// test has to come before the shift, because shifting a 32-bit value by a negative count or by 32
// and more is undefined.
bool onLayerMask(uint32_t mask, int layer) { return layer < 0 || layer > 31 || ((mask >> layer) & 1u); }

bool transparent(const Renderer::Scene::Draw& d) { return d.item->renderer->material.transparent; }

// Draws that may share one instanced draw call: same program, mesh and face culling, both opaque.
bool sameGroup(const Renderer::Scene::Draw& a, const Renderer::Scene::Draw& b) {
    // Requiring both to be opaque leaves each transparent surface in a draw call of its own, so
    // the far-to-near order survives. Colours need not match, since they travel in each instance's
    // record.
    return !transparent(a) && !transparent(b) && a.program == b.program && a.item->mesh == b.item->mesh &&
           a.item->renderer->material.doubleSided == b.item->renderer->material.doubleSided;
}

MeshInstance instanceOf(const Renderer::Scene::Item& item) {
    MeshInstance m;
    const Material& material = item.renderer->material;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
    // model scaled by (2, 1, 1) gets the normal matrix diag(0.5, 1, 1).
    glm::mat3 normal = glm::inverseTranspose(glm::mat3(item.model));
    std::memcpy(m.model, glm::value_ptr(item.model), sizeof m.model);
    std::memcpy(m.normal, glm::value_ptr(normal), sizeof m.normal);
    std::memcpy(m.baseColor, glm::value_ptr(material.baseColor), sizeof m.baseColor);
    std::memcpy(m.emissive, glm::value_ptr(material.emissive), sizeof m.emissive);
    return m;
}

void clearFor(const Camera& camera) {
    glDisable(GL_BLEND);
    // glClear obeys the depth mask, so depth writes must be on here or the depth clear would do
    // nothing.
    glDepthMask(GL_TRUE);
    switch (camera.clear) {
        case CameraClear::Sky:
            // The gradient itself goes in after the opaque surfaces (see drawSky).
            glClearColor(camera.skyHorizon.r, camera.skyHorizon.g, camera.skyHorizon.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::SolidColor:
            glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
    }
}

}  // namespace

// Works in two sorts. The first makes runs of draws that can share a call, each near to far; the
// second moves whole runs by their nearest member. With one program, mesh A at depths 20 and 30
// and mesh B at 10 and 40 may first come out as A20 A30 B10 B40; the runs then get group depths 20
// and 10, and the result is B10 B40 A20 A30.
void Renderer::cullAndSort(const Camera& camera, Scene& s, const glm::mat4& viewProj) {
    // Opaque by (shader, mesh) so groups share a draw call, and near to far (groups by their
    // nearest member, then within each group) so hidden pixels fail the depth test before
    // shading; transparent far to near.
    glm::vec3 eye = camera.transform().position();
    glm::vec3 forward = camera.transform().forward();
    Frustum frustum(viewProj);
    auto& draws = s.draws;
    draws.clear();
    for (const Scene::Item& item : s.items) {
        if (!onLayerMask(camera.cullingMask, item.layer)) continue;
        if (!frustum.intersectsSphere(item.center, item.radius)) {
            // Counts frustum rejects only; objects dropped by the layer mask are not included.
            ++stats_.meshesCulled;
            continue;
        }
        const Material& m = item.renderer->material;
        // Unlit wins over double-sided: an unlit two-sided material uses the plain unlit program,
        // and only its face culling differs.
        const MeshProgram* program = m.unlit ? &gpu_->unlit : m.doubleSided ? &gpu_->litTwoSided : &gpu_->lit;
        // Distance along the view axis, not from the eye point, taken at the centre of the
        // bounding sphere. The group depth starts as the draw's own depth and is replaced below
        // for all but the first of a run.
        float depth = glm::dot(item.center - eye, forward);
        draws.push_back({&item, program, depth, depth});
    }
    std::sort(draws.begin(), draws.end(), [&](const Scene::Draw& a, const Scene::Draw& b) {
        bool ta = transparent(a), tb = transparent(b);
        // When exactly one of the two is transparent, a goes first if b is that one, which puts
        // all opaque draws ahead.
        if (ta != tb) return tb;
        if (ta) return a.depth > b.depth;
        if (a.program != b.program) return a.program < b.program;
        if (a.item->mesh != b.item->mesh) return a.item->mesh < b.item->mesh;
        bool da = a.item->renderer->material.doubleSided, db = b.item->renderer->material.doubleSided;
        if (da != db) return db;
        return a.depth < b.depth;
    });
    // Each draw copies from a predecessor that is already updated, so the depth of a run's first
    // and nearest member passes down the whole run.
    for (size_t i = 1; i < draws.size(); ++i)
        if (sameGroup(draws[i], draws[i - 1])) draws[i].groupDepth = draws[i - 1].groupDepth;
    // Must be stable: transparent draws compare as equal here and keep their far-to-near order,
    // and members of a run keep near to far. Two runs with the same program and group depth also
    // stay unmixed, so the draw loop can still find each as one block.
    std::stable_sort(draws.begin(), draws.end(), [&](const Scene::Draw& a, const Scene::Draw& b) {
        bool ta = transparent(a), tb = transparent(b);
        if (ta != tb) return tb;
        if (ta) return false;
        if (a.program != b.program) return a.program < b.program;
        return a.groupDepth < b.groupDepth;
    });
}

void Renderer::drawSky(const Camera& camera, const glm::mat4& projection) {
    if (camera.clear != CameraClear::Sky) return;
    // Going through a 3x3 matrix drops the camera's translation, so the dome stays centred on the
    // eye wherever the camera moves.
    glm::mat4 rotationOnly = projection * glm::mat4(glm::mat3(camera.viewMatrix()));
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // Lets sky fragments pass at a depth equal to the cleared value, which GL_LESS would reject.
    // The usual test is put back after the draw because drawCamera sets it only once, before its
    // loop.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(gpu_->sky);
    glUniformMatrix4fv(gpu_->skyViewProj, 1, GL_FALSE, glm::value_ptr(rotationOnly));
    glUniform3fv(gpu_->skyTop, 1, glm::value_ptr(camera.skyTop));
    glUniform3fv(gpu_->skyHorizon, 1, glm::value_ptr(camera.skyHorizon));
    glBindVertexArray(gpu_->skyVao);
    glDrawElements(GL_TRIANGLES, gpu_->skyIndices, GL_UNSIGNED_SHORT, nullptr);
    glDepthFunc(GL_LESS);
    ++stats_.drawCalls;
}

void Renderer::drawShadows(const Scene& s, const glm::mat4& viewProj) {
    if (s.shadows.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, gpu_->shadowVbo);
    size_t bytes = s.shadows.size() * sizeof(ShadowVertex);
    // Reserving twice the need means a slowly rising shadow count does not reallocate each time;
    // smaller loads reuse the storage.
    if (bytes > gpu_->shadowCapacity) {
        gpu_->shadowCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu_->shadowCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), s.shadows.data());
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // A negative offset pulls the discs slightly towards the viewer in depth, so they do not
    // flicker against ground lying in the same plane. It is switched off after the draw so that
    // transparent surfaces are not shifted too.
    glPolygonOffset(-1.0f, -4.0f);
    glUseProgram(gpu_->shadow);
    glUniformMatrix4fv(gpu_->shadowViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glBindVertexArray(gpu_->shadowVao);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s.shadows.size()));
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats_.drawCalls;
    // Six vertices, two triangles, count as one shadow: 18 vertices add 3.
    stats_.blobShadows += static_cast<int>(s.shadows.size() / 6);
}

void Renderer::drawCamera(Camera& camera, Scene& s, int width, int height) {
    glm::ivec4 rect = camera.pixelRect(Screen{width, height});
    glViewport(rect.x, rect.y, rect.z, rect.w);
    // Clears must stay inside the viewport (and the renderer's clip); a full-screen camera of an
    // unclipped frame leaves the scissor off, because drivers clear whole targets far faster than
    // rectangles.
    bool partial = rect.x > 0 || rect.y > 0 || rect.z < width || rect.w < height;
    if (partial || clip_) {
        glm::ivec4 scissor = rect;
        if (clip_) {
            glm::ivec2 lo = glm::max(glm::ivec2(rect), glm::ivec2(*clip_));
            glm::ivec2 hi = glm::min(glm::ivec2(rect) + glm::ivec2(rect.z, rect.w),
                                     glm::ivec2(*clip_) + glm::ivec2(clip_->z, clip_->w));
            // If the rect and the clip do not overlap, hi - lo goes negative, and glScissor
            // rejects negative sizes. A rect ending at 100 with a clip starting at 150 gives -50,
            // raised to 0, so nothing is painted.
            scissor = glm::ivec4(lo, glm::max(hi - lo, glm::ivec2(0)));
        }
        glScissor(scissor.x, scissor.y, scissor.z, scissor.w);
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glm::mat4 projection = camera.projectionMatrix(static_cast<float>(rect.z) / rect.w);
    glm::mat4 viewProj = projection * camera.viewMatrix();
    clearFor(camera);
    cullAndSort(camera, s, viewProj);

    // Every draw's instance record, in draw order, in one buffer upload.
    auto& draws = s.draws;
    s.instances.clear();
    // Record i belongs to draw i, which lets the loop below turn a run's first index straight into
    // a byte offset. The list must not be reordered after this.
    for (const Scene::Draw& d : draws) s.instances.push_back(instanceOf(*d.item));
    glBindBuffer(GL_ARRAY_BUFFER, gpu_->instanceVbo);
    size_t bytes = s.instances.size() * sizeof(MeshInstance);
    if (bytes > gpu_->instanceCapacity) {
        gpu_->instanceCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu_->instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), s.instances.data());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    const MeshProgram* bound = nullptr;
    // -1 matches neither wanted value, so the first draw sets the state whatever was left from
    // before.
    int cullState = -1;
    int blendState = -1;
    bool skyAndShadowsDrawn = false;
    // Between the opaque and the transparent surfaces.
    auto drawSkyAndShadows = [&] {
        skyAndShadowsDrawn = true;
        drawSky(camera, projection);
        drawShadows(s, viewProj);
        // Both changed program, vertex array, buffers and state behind the loop's back.
        glBindBuffer(GL_ARRAY_BUFFER, gpu_->instanceVbo);
        bound = nullptr;
        cullState = -1;
        blendState = -1;
    };

    // Each round takes the run from first up to end and issues one instanced call. The first draw
    // of the run speaks for program, mesh and culling, which sameGroup has shown to be equal.
    for (size_t first = 0; first < draws.size();) {
        size_t end = first + 1;
        while (end < draws.size() && sameGroup(draws[end], draws[first])) ++end;
        const Scene::Draw& d = draws[first];
        const Material& m = d.item->renderer->material;
        if (m.transparent && !skyAndShadowsDrawn) drawSkyAndShadows();
        int wantBlend = m.transparent ? 1 : 0;
        if (wantBlend != blendState) {
            blendState = wantBlend;
            if (wantBlend) {
                glEnable(GL_BLEND);
                // Colour blends; the frame's alpha stays as it was.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
                // Transparent surfaces are still hidden by opaque ones but write no depth
                // themselves, so they cannot block one another.
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        int wantCull = m.doubleSided ? 0 : 1;
        if (wantCull != cullState) {
            if (wantCull)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
            cullState = wantCull;
        }
        // Uniform values stay with their program, so each program needs this camera's matrix and
        // the scene's light and fog when it becomes the bound one.
        if (d.program != bound) {
            bound = d.program;
            glUseProgram(bound->id);
            glUniformMatrix4fv(bound->viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniform3fv(bound->lightDir, 1, glm::value_ptr(s.lightDir));
            glUniform3fv(bound->lightColor, 1, glm::value_ptr(s.lightColor));
            glUniform3fv(bound->ambient, 1, glm::value_ptr(s.env.ambient));
            glUniform3f(bound->fog, s.env.fogStart, s.env.fogEnd, s.env.fog ? 1.0f : 0.0f);
            glUniform3fv(bound->fogColor, 1, glm::value_ptr(s.env.fogColor));
        }
        const Mesh::Gpu& mesh = d.item->mesh->gpu();
        glBindVertexArray(mesh.vao);
        // The draw call counts instances from 0, so the run's place in the buffer goes in through
        // the attribute pointers: a run starting at draw 3 begins three records in. The pointers
        // refer to the buffer bound to GL_ARRAY_BUFFER, hence instanceVbo must be bound at this
        // point.
        pointInstanceAttributes(first * sizeof(MeshInstance));
        auto count = static_cast<GLsizei>(end - first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++stats_.drawCalls;
        ++stats_.meshDraws;
        stats_.meshesDrawn += count;
        stats_.triangles += static_cast<int64_t>(mesh.indexCount / 3) * count;
        first = end;
    }
    // Reached when the camera has no transparent draw, including when nothing at all passed the
    // culling.
    if (!skyAndShadowsDrawn) drawSkyAndShadows();
    // Shadows and transparent surfaces leave blending on and depth writes off, so both are reset
    // for whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    applyClip();
}

}  // namespace rm
