#pragma once
// Renderer tests draw small frames into an offscreen framebuffer of the windowless GL context and
// check pixels at known places.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/math/space.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "engine/render/rgba_image.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {

class RenderFixture : public EngineFixture {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 90;

    void SetUp() override {
        std::string why;
        if (!OffscreenContext::makeCurrent(&why)) GTEST_SKIP() << why;
        engine().screen() = Screen{kWidth, kHeight};
    }

    Renderer& renderer() { return Renderer::of(engine()); }

    /// A camera at `position` looking at `target`, clearing to one flat sky colour.
    Camera& addCamera(glm::vec3 position = {0, 0, 0}, glm::vec3 target = {0, 0, 1},
                      glm::vec3 sky = {0.2f, 0.4f, 0.8f}) {
        GameObject& o = world().createObject("Camera");
        o.setTag("MainCamera");
        o.transform().setPosition(position);
        o.transform().lookAt(target);
        Camera& c = o.addComponent<Camera>();
        c.skyTop = c.skyHorizon = sky;
        return c;
    }

    MeshRenderer& addMesh(std::shared_ptr<Mesh> mesh, glm::vec3 position, Material material,
                          const char* name = "Mesh") {
        GameObject& o = world().createObject(name);
        o.transform().setPosition(position);
        return o.addComponent<MeshRenderer>(std::move(mesh), material);
    }

    /// Green distance fog from 10 to 50 units, through a level Environment.
    void addGreenFog() {
        EnvironmentSettings env;
        env.fog = true;
        env.fogColor = {0, 1, 0};
        env.fogStart = 10;
        env.fogEnd = 50;
        world().createObject("Level").addComponent<Environment>(env);
    }

    static Material unlit(glm::vec4 color) {
        Material m;
        m.baseColor = color;
        m.unlit = true;
        return m;
    }

    /// Draws the scene offscreen at the fixture's size; fails the test when nothing came back.
    RgbaImage shot() {
        auto image = renderer().renderOffscreen(engine(), kWidth, kHeight);
        if (!image) {
            ADD_FAILURE() << "offscreen render failed";
            return {};
        }
        return *image;
    }
};

/// Pixel channels within `tolerance` of an expected 0..1 colour.
inline ::testing::AssertionResult near(glm::u8vec4 pixel, glm::vec3 expected, int tolerance = 3) {
    glm::ivec3 want = glm::ivec3(expected * 255.0f + 0.5f);
    glm::ivec3 got(pixel.r, pixel.g, pixel.b);
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - want[i]) > tolerance)
            return ::testing::AssertionFailure() << "pixel (" << got.r << ", " << got.g << ", " << got.b
                                                 << ") is not near (" << want.r << ", " << want.g << ", "
                                                 << want.b << ")";
    return ::testing::AssertionSuccess();
}

/// Mean brightness of a pixel, 0..255.
inline float brightness(glm::u8vec4 p) { return (p.r + p.g + p.b) / 3.0f; }

}  // namespace rm::test
