// Opens a real window with a coloured quad and waits for a click on it. Driven by
// tests/e2e/window_click.sh under a private X server:
//   1. after a few presented frames it checks a windowed screenshot shows the quad,
//   2. prints "READY x y", the quad's centre in X screen coordinates,
//   3. prints "CLICK ..." once that click came through SDL into engine input as finger 0 at that
//      spot and the camera ray through it hits the quad,
//   4. prints "RESIZED w h" when the window is resized to 800x450 and engine.screen() follows,
//   5. exits 0 when Escape arrives as the back key.
// Exit 1 on timeout, 2 when the click came wrong, 3 when the quad is not drawn.
#include <SDL.h>
#include <stb_image.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/math/space.h"
#include "engine/platform/app_shell.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"

namespace {

using namespace rm;

const glm::vec3 kQuadCentre{1.5f, 0.5f, 6.0f};
const float kQuadHalf = 1.0f;

// Records the first finger that lands and whether the camera ray through it hits the quad.
class ClickProbe : public Component {
public:
    void update() override {
        Engine& e = engine();
        for (const Touch& t : e.input().touches()) {
            if (t.phase == TouchPhase::Began && !landed) {
                landed = true;
                id = t.id;
                position = t.position;
                Ray ray = Camera::main(world())->screenPointToRay(t.position, e.screen());
                float along = (kQuadCentre.z - ray.origin.z) / ray.direction.z;
                glm::vec3 p = ray.at(along);
                hitQuad = std::abs(p.x - kQuadCentre.x) <= kQuadHalf && std::abs(p.y - kQuadCentre.y) <= kQuadHalf;
            }
            if (t.phase == TouchPhase::Ended && landed && t.id == id) lifted = true;
        }
    }
    bool landed = false, lifted = false, hitQuad = false;
    int id = -1;
    glm::vec2 position{0};
};

bool isQuadColour(const unsigned char* p) { return p[0] > 240 && p[1] < 30 && p[2] > 240; }

}  // namespace

int main() {
    StderrSink sink;
    Log::instance().addSink(&sink);
    Engine engine(Engine::Options{.headless = false});
    AppShell shell(engine, ShellOptions{.width = 640, .height = 360, .vsync = false, .frameCap = 60});

    GameObject& cameraObject = engine.world().createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.addComponent<Camera>();
    GameObject& quad = engine.world().createObject("Quad");
    quad.transform().setPosition(kQuadCentre);
    quad.transform().setEulerAngles({-90, 0, 0});  // the plane's +Y turned towards the camera
    Material magenta;
    magenta.baseColor = {1, 0, 1, 1};
    magenta.unlit = true;
    quad.addComponent<MeshRenderer>(makePlane({2 * kQuadHalf, 2 * kQuadHalf}), magenta);
    ClickProbe& probe = quad.addComponent<ClickProbe>();

    auto started = std::chrono::steady_clock::now();
    glm::vec2 target{0};
    bool clicked = false, resized = false;
    for (int frame = 0;; ++frame) {
        shell.pumpEvents();
        engine.frame();
        shell.endFrame();
        if (engine.quitRequested()) return 1;

        if (frame == 5) {
            Camera* cam = Camera::main(engine.world());
            glm::vec3 s = cam->worldToScreenPoint(kQuadCentre, engine.screen());
            target = glm::vec2(std::round(s.x), std::round(s.y));

            std::string png = "/tmp/roadmorph-window-click-" + std::to_string(getpid()) + ".png";
            if (!shell.captureScreenshot(engine, png)) return 3;
            int w = 0, h = 0, n = 0;
            unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
            std::remove(png.c_str());
            if (!pixels) return 3;
            bool quadShown = isQuadColour(pixels + (static_cast<size_t>(target.y) * w + static_cast<size_t>(target.x)) * 4);
            bool cornerIsSky = !isQuadColour(pixels);
            stbi_image_free(pixels);
            if (!quadShown || !cornerIsSky) {
                std::fprintf(stderr, "windowed screenshot does not show the quad at (%g, %g)\n", target.x, target.y);
                return 3;
            }

            // Drawable pixels back to window points, then to the X screen.
            int wx = 0, wy = 0, ww = 0, wh = 0;
            SDL_GetWindowPosition(shell.window(), &wx, &wy);
            SDL_GetWindowSize(shell.window(), &ww, &wh);
            float sx = static_cast<float>(ww) / engine.screen().width, sy = static_cast<float>(wh) / engine.screen().height;
            std::printf("READY %d %d\n", wx + static_cast<int>(target.x * sx), wy + static_cast<int>(target.y * sy));
            std::fflush(stdout);
        }
        if (probe.landed && probe.lifted && !clicked) {
            clicked = true;
            std::printf("CLICK finger %d at %g %g, hit %d\n", probe.id, probe.position.x, probe.position.y,
                        probe.hitQuad ? 1 : 0);
            std::fflush(stdout);
            bool atTarget = glm::length(probe.position - target) <= 1.5f;
            if (probe.id != 0 || !atTarget || !probe.hitQuad) return 2;
        }
        if (clicked && !resized && engine.screen().width == 800 && engine.screen().height == 450) {
            resized = true;
            std::printf("RESIZED %d %d\n", engine.screen().width, engine.screen().height);
            std::fflush(stdout);
        }
        if (resized && engine.input().backKeyUp()) {
            std::printf("BACK\n");
            return 0;
        }
        if (std::chrono::steady_clock::now() - started > std::chrono::seconds(20)) {
            std::printf("TIMEOUT waiting for the %s\n", !clicked ? "click" : !resized ? "resize" : "back key");
            return 1;
        }
    }
}
