// Rendering speed against its floors, all in one run:
//   - a busy level (about 300 objects, 20k triangles, blob shadows, a transparent water plane and a
//     HUD of 30 commands whose 10 label bitmaps change every frame) drawn offscreen at 1280x720
//     with llvmpipe on 2 threads, glFinish each frame: frames per second and p95 frame time of
//     the renderer's drawing (the simulation step is not counted), against a bare loop drawing
//     the same meshes with one trivial shader and no sky, shadows, HUD, blending or sorting,
//     culled by bounding sphere as ours is, its frames interleaved with ours; the load gauge
//     (bench/load_gauge.h) drawn after each pair turns the quiet machine's goals into figures that
//     hold on a busy one.
// The real game's first frame, in a window, is bench_game_window's.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bare_loop.h"
#include "bench/frame_times.h"
#include "bench/goals.h"
#include "bench/load_gauge.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/math/space.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/frustum.h"
#include "engine/render/hud_icons.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/primitives.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"

namespace {

using namespace rm;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Frames 0 to 29 run the whole loop but leave no samples; frames 30 to 329 are kept, so each
// median and p95 comes from 300 values.
constexpr int kWarmupFrames = 30;
constexpr int kMeasuredFrames = 300;

// Circles its start point, as enemies and traffic do.
class Orbiter : public Component {
public:
    // `radius` is in world units and `speed` is in radians per unit of deltaTime, since the angle
    // goes straight into cos and sin.
    Orbiter(float radius, float speed) : radius_(radius), speed_(speed) {}
    // The centre is read here, so the object must have its position before start runs; place()
    // sets it before the Orbiter is added.
    void start() override { centre_ = transform().position(); }
    void update() override {
        angle_ += speed_ * engine().time().deltaTime;
        // The offset is rebuilt from the fixed centre each time, so errors do not add up in the
        // position. At angle 0 the object sits `radius_` along +X from its start point, and its
        // height stays as placed.
        transform().setPosition(centre_ + glm::vec3(std::cos(angle_) * radius_, 0, std::sin(angle_) * radius_));
        // The path turns from +X towards +Z, a negative turn about +Y by the right-hand rule,
        // hence the minus sign; the angle goes in as degrees here, unlike in cos and sin above.
        transform().setRotation(yawRotation(glm::degrees(-angle_)));
    }

private:
    float radius_, speed_, angle_ = 0;
    glm::vec3 centre_{0};
};

// The renderer's HUD source keeps a reference to this object, so it must stay in place for as long
// as frames are drawn.
struct BusyLevel {
    // Counted by place() alone, so the sun, camera and environment are left out: 1 terrain + 1
    // water + 20 roads + 110 buildings + 60 trees + 25 cars + 45 eagles + 38 rocks and barrels =
    // 300.
    int objects = 0;
    int64_t triangles = 0;
    UiDrawList hud;
    // The same bitmaps that the HUD commands point to, so new pixels reach the draw list without
    // touching the commands.
    std::vector<std::shared_ptr<UiBitmap>> labels;
    // Indexed [face][label]. Both faces are painted in advance, which leaves only a copy to do per
    // frame.
    std::vector<std::vector<uint8_t>> labelFaces[2];
};

// Adds one prop and counts it. The reference returned lets callers set what the parameters do not
// cover, such as transparency, rotation, scale or an Orbiter.
MeshRenderer& place(World& world, BusyLevel& level, const std::shared_ptr<Mesh>& mesh, glm::vec3 pos,
                    glm::vec4 color, bool shadow = false) {
    GameObject& o = world.createObject("Prop");
    o.transform().setPosition(pos);
    Material m;
    m.baseColor = color;
    MeshRenderer& r = o.addComponent<MeshRenderer>(mesh, m);
    r.castsBlobShadow = shadow;
    ++level.objects;
    // Counted per object, not per mesh: the one box shared by 110 buildings adds its triangles 110
    // times.
    level.triangles += static_cast<int64_t>(mesh->triangleCount());
    return r;
}

// What a level of the game looks like to the renderer: terrain, water, roads, buildings, trees,
// vehicles and flying enemies, a sun, fog and a busy HUD.
void buildBusyLevel(Engine& engine, BusyLevel& level) {
    World& world = engine.world();
    // The fixed seed repeats the layout from run to run, so figures stay comparable. All random
    // values come from this one stream: adding, removing or moving a draw shifts everything placed
    // after it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> spread(-70.0f, 70.0f), unit(0.0f, 1.0f);

    EnvironmentSettings env;
    env.fog = true;
    env.fogStart = 80;
    env.fogEnd = 260;
    world.createObject("Level").addComponent<Environment>(env);
    GameObject& sun = world.createObject("Sun");
    sun.transform().setEulerAngles({50, 30, 0});
    sun.addComponent<Light>();

    GameObject& cam = world.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 45, -95});
    cam.transform().lookAt({0, 0, 5});
    cam.addComponent<Camera>().farClip = 400;

    std::vector<float> heights(41 * 41);
    // Row by row, z * 41 + x. Sine times cosine stays within -1 and 1, so heights lie between -1.3
    // and -0.1, below the water at 0.05 and the roads at 0.02.
    for (int z = 0; z < 41; ++z)
        for (int x = 0; x < 41; ++x) heights[z * 41 + x] = 0.6f * std::sin(x * 0.45f) * std::cos(z * 0.37f) - 0.7f;
    place(world, level, makeHeightField(41, 41, {4.5f, 4.5f}, heights), {0, 0, 0}, {0.35f, 0.6f, 0.3f, 1});

    MeshRenderer& water = place(world, level, makePlane({60, 40}, 8), {-40, 0.05f, 40}, {0.2f, 0.45f, 0.8f, 0.6f});
    // The 0.6 alpha in the colour is only part of it; place() leaves this flag alone, so it is set
    // here.
    water.material.transparent = true;

    // One mesh serves all 20 roads; they fan out from x = -60 unturned to x = 59.7 turned by 171
    // degrees.
    auto road = makeBox({8, 0.1f, 150});
    for (int i = 0; i < 20; ++i)
        place(world, level, road, {-60.0f + i * 6.3f, 0.02f, 0}, {0.25f, 0.25f, 0.28f, 1})
            .gameObject()
            .transform()
            .setEulerAngles({0, i * 9.0f, 0});

    auto building = makeBox({1, 1, 1});
    for (int i = 0; i < 110; ++i) {
        // Heights run from 4 to 22. The unit box is scaled per building and its centre raised by
        // half the height: h = 10 puts it at y = 5, with its foot on y = 0.
        float h = 4 + 18 * unit(rng);
        MeshRenderer& b = place(world, level, building, {spread(rng), h * 0.5f, spread(rng)},
                                {0.6f + 0.3f * unit(rng), 0.6f, 0.55f, 1});
        b.gameObject().transform().setLocalScale({3 + 4 * unit(rng), h, 3 + 4 * unit(rng)});
    }

    // Trunk and crown are merged so that a tree is one object with one mesh. The parts carry their
    // own colours, so the trees are placed with a white base colour.
    auto tree = mergeMeshes({{makeCylinder(0.25f, 2, 8), glm::translate(glm::mat4(1), {0, 1, 0}), {0.45f, 0.3f, 0.15f, 1}},
                             {makeCone(1.4f, 3.5f, 8), glm::translate(glm::mat4(1), {0, 3.5f, 0}), {0.15f, 0.5f, 0.2f, 1}}});
    for (int i = 0; i < 60; ++i) place(world, level, tree, {spread(rng), 0, spread(rng)}, glm::vec4(1), true);

    std::vector<MeshPart> carParts = {{makeBox({2, 0.8f, 4.2f}), glm::translate(glm::mat4(1), {0, 0.8f, 0}), {0.85f, 0.1f, 0.1f, 1}},
                                      {makeBox({1.7f, 0.7f, 2}), glm::translate(glm::mat4(1), {0, 1.5f, -0.3f}), {0.2f, 0.25f, 0.3f, 1}}};
    // Each wheel is first turned 90 degrees about Z, laying the upright cylinder along the X axis
    // as an axle, then moved to its corner; the matrix product applies the rotation first.
    for (glm::vec3 wheel : {glm::vec3(-1, 0.45f, 1.3f), glm::vec3(1, 0.45f, 1.3f), glm::vec3(-1, 0.45f, -1.3f), glm::vec3(1, 0.45f, -1.3f)})
        carParts.push_back({makeCylinder(0.45f, 0.35f, 10),
                            glm::rotate(glm::translate(glm::mat4(1), wheel), glm::radians(90.0f), {0, 0, 1}),
                            {0.1f, 0.1f, 0.1f, 1}});
    auto car = mergeMeshes(carParts);
    for (int i = 0; i < 25; ++i) {
        MeshRenderer& c = place(world, level, car, {spread(rng), 0, spread(rng)}, glm::vec4(1), true);
        c.gameObject().addComponent<Orbiter>(4 + 6 * unit(rng), 0.3f + unit(rng));
    }

    // The cone is turned 90 degrees about X so that its tip points along +Z, and moved to 0.7,
    // just past the body's radius of 0.6.
    auto eagle = mergeMeshes({{makeSphere(0.6f, 10, 6), glm::mat4(1), {0.45f, 0.3f, 0.2f, 1}},
                              {makeBox({3.2f, 0.1f, 0.8f}), glm::mat4(1), {0.35f, 0.22f, 0.15f, 1}},
                              {makeCone(0.2f, 0.6f, 8), glm::rotate(glm::translate(glm::mat4(1), {0, 0, 0.7f}), glm::radians(90.0f), {1, 0, 0}),
                               {0.9f, 0.8f, 0.2f, 1}}});
    for (int i = 0; i < 45; ++i) {
        MeshRenderer& e = place(world, level, eagle, {spread(rng), 3 + 5 * unit(rng), spread(rng)}, glm::vec4(1), true);
        e.gameObject().addComponent<Orbiter>(3 + 8 * unit(rng), 0.5f + unit(rng));
    }
    auto rock = makeSphere(1, 10, 6);
    auto barrel = makeCapsule(0.5f, 1.6f, 10, 3);
    for (int i = 0; i < 38; ++i)
        place(world, level, i % 2 ? rock : barrel, {spread(rng), 0.5f, spread(rng)}, {0.5f, 0.5f, 0.5f, 1}, true);

    // HUD: 10 labels (bitmaps replaced every frame), bars, buttons, a joystick, a minimap, icons.
    auto cmd = [](glm::vec2 at, glm::vec2 size, UiShape shape, glm::vec4 color) {
        // Sets only the four fields that all the commands share; bitmap, fill, corner radius and
        // icon are added by the caller afterwards.
        UiDrawCommand c;
        c.topLeft = at;
        c.size = size;
        c.shape = shape;
        c.color = color;
        return c;
    };
    for (int i = 0; i < 10; ++i) {
        auto bmp = std::make_shared<UiBitmap>();
        bmp->width = 192;
        bmp->height = 40;
        // Ids 100 to 109, one per label. The id stays the same for the whole run; changeLabels()
        // marks new pixels through the version instead.
        bmp->id = 100 + i;
        for (int face = 0; face < 2; ++face) {
            std::vector<uint8_t> px(static_cast<size_t>(bmp->width) * bmp->height * 4, 0);
            // Paints cells 9 pixels wide in bands 14 rows high, inside a clear margin. Adding
            // `face` flips the parity, so the two faces are inverses: at x = 4, y = 6 the sum is 0
            // on face 0 (clear) and 1 on face 1 (white).
            for (int y = 6; y < 34; ++y)
                for (int x = 4; x < 188; ++x)
                    if (((x / 9) + face + (y / 14)) % 2) {
                        uint8_t* p = &px[(static_cast<size_t>(y) * bmp->width + x) * 4];
                        p[0] = p[1] = p[2] = p[3] = 255;
                    }
            level.labelFaces[face].push_back(std::move(px));
        }
        bmp->rgba = level.labelFaces[0].back();
        level.labels.push_back(bmp);
        // Five labels to a row: label 7 is column 2, row 1, at (520, 70).
        UiDrawCommand label = cmd({20.0f + (i % 5) * 250.0f, 20.0f + (i / 5) * 50.0f}, {192, 40}, UiShape::Rectangle, glm::vec4(1));
        label.bitmap = bmp;
        level.hud.commands.push_back(label);
    }
    for (int i = 0; i < 4; ++i) {
        // The dark backing is pushed before its bar, which is inset by 2 pixels on each side; the
        // bars are filled to 0.3, 0.45, 0.6 and 0.75.
        level.hud.commands.push_back(cmd({20, 140.0f + i * 30}, {300, 20}, UiShape::RoundedRectangle, {0, 0, 0, 0.5f}));
        UiDrawCommand bar = cmd({22, 142.0f + i * 30}, {296, 16}, UiShape::RoundedRectangle, {0.9f, 0.2f, 0.2f, 1});
        bar.cornerRadius = 8;
        bar.fill = FillMethod::Horizontal;
        bar.fillAmount = 0.3f + 0.15f * i;
        level.hud.commands.push_back(bar);
    }
    level.hud.commands.push_back(cmd({60, 460}, {220, 220}, UiShape::Circle, {1, 1, 1, 0.25f}));
    // Shares its centre, (170, 570), with the larger circle before it.
    level.hud.commands.push_back(cmd({120, 520}, {100, 100}, UiShape::Circle, {1, 1, 1, 0.6f}));
    UiDrawCommand ring = cmd({1040, 40}, {200, 200}, UiShape::Ring, {0.2f, 0.9f, 0.3f, 0.8f});
    ring.ringThickness = 0.2f;
    ring.fill = FillMethod::Radial;
    ring.fillAmount = 0.7f;
    level.hud.commands.push_back(ring);
    for (int i = 0; i < 6; ++i) {
        UiDrawCommand button = cmd({900.0f + (i % 3) * 120, 480.0f + (i / 3) * 120}, {100, 100}, UiShape::Icon, {1, 1, 1, 0.9f});
        // Takes six consecutive ids starting at kIconPlay, so the order of the icon ids decides
        // what is drawn here.
        button.iconId = kIconPlay + i;
        level.hud.commands.push_back(button);
    }
    level.hud.commands.push_back(cmd({1140, 620}, {80, 60}, UiShape::Triangle, {1, 0.8f, 0.1f, 1}));
    UiDrawCommand pause = cmd({610, 20}, {60, 60}, UiShape::RoundedRectangle, {0, 0, 0, 0.5f});
    pause.cornerRadius = 12;
    level.hud.commands.push_back(pause);
    UiDrawCommand pauseIcon = cmd({620, 30}, {40, 40}, UiShape::Icon, glm::vec4(1));
    pauseIcon.iconId = kIconPause;
    level.hud.commands.push_back(pauseIcon);
    // Captures the level by reference and returns its list without a copy, so the source sees each
    // frame's label changes. The list holds 30 commands: 10 labels, 8 for bars, 2 circles, a ring,
    // 6 buttons, a triangle and 2 for pause.
    Renderer::of(engine).setHudSource([&level](Engine&) -> const UiDrawList& { return level.hud; });
}

// The labels' text changes every frame, as a timer and a score do.
void changeLabels(BusyLevel& level, int64_t frame) {
    for (size_t i = 0; i < level.labels.size(); ++i) {
        UiBitmap& b = *level.labels[i];
        // Even frames show face 0 and odd frames face 1, so consecutive frames always differ.
        // `frame` must not be negative, as -1 % 2 is -1 and would index before the array.
        b.rgba = level.labelFaces[frame % 2][i];
        // Id and size never change, so the version is what tells one frame's pixels from the last.
        ++b.version;
    }
}

void renderFigures(bench::Goals& goals) {
    std::string why;
    if (!OffscreenContext::makeCurrent(&why)) {
        // Recorded as a miss, so a machine without a context fails the run rather than passing
        // with no goals checked.
        goals.notMeasured("rendering", why);
        return;
    }
    std::printf("GL: %s on %s (%s), LP_NUM_THREADS=%s\n", glGetString(GL_VERSION), glGetString(GL_RENDERER),
                OffscreenContext::kind(), std::getenv("LP_NUM_THREADS"));
    Engine engine(Engine::Options{.headless = true, .fixedDt = 1.0 / 60});
    // The HUD's coordinates are written for this size.
    engine.screen() = Screen{kWidth, kHeight};
    BusyLevel level;
    buildBusyLevel(engine, level);
    Renderer& renderer = Renderer::of(engine);
    RenderTarget target(kWidth, kHeight);
    // Bound before the first draw; the gauge also draws into whatever target is bound.
    target.bind();
    renderer.drawFrame(engine, kWidth, kHeight);  // uploads the meshes the bare loop borrows
    bench::BareLoop bare(kWidth, kHeight);
    bench::LoadGauge gauge(kWidth, kHeight);

    // Frames of the two alternate, so a busy machine slows both alike.
    std::vector<double> oursMs, bareMs;
    RenderStats stats;
    for (int f = 0; f < kMeasuredFrames + kWarmupFrames; ++f) {
        // The simulation step and the UI's new label pixels are not the renderer's time.
        changeLabels(level, f);
        engine.frame();
        const bench::FrameAgainstFloor t = bench::drawAgainstFloor(engine, renderer, bare, target, kWidth, kHeight);
        if (f >= kWarmupFrames) {
            oursMs.push_back(t.oursMs);
            bareMs.push_back(t.floorMs);
            // Sampled only on measured frames, so the gauge's median covers the same stretch of
            // time as the figures it adjusts. It leaves depth test, blending, scissor and culling
            // off and its own program in use, so later draws must set the state they need.
            gauge.sample();
        }
        // Overwritten on every pass; the counts printed below are those of the last frame.
        stats = renderer.stats();
    }
    bench::FrameFigures ours = bench::summarise(oursMs), floor = bench::summarise(bareMs);

    std::printf("\nbusy level at %dx%d: %d objects, %lld triangles in the scene\n", kWidth, kHeight, level.objects,
                static_cast<long long>(level.triangles));
    std::printf("  last frame: %d meshes drawn, %d culled, %lld triangles, %d blob shadows, %d HUD commands, "
                "%d bitmap uploads, %d draw calls\n",
                stats.meshesDrawn, stats.meshesCulled, static_cast<long long>(stats.triangles), stats.blobShadows,
                stats.hudCommands, stats.textureUploads, stats.drawCalls);
    std::printf("bare loop: %.1f fps, median %.2f ms, p95 %.2f ms (%lld triangles in the scene)\n", floor.fps, floor.medianMs,
                floor.p95Ms, static_cast<long long>(level.triangles));
    std::printf("load gauge: median %.2f ms, least %.2f ms (quiet: %.2f ms)\n", gauge.medianMs(), gauge.leastMs(),
                bench::LoadGauge::kQuietMs);
    // The goal is a rate, so the gauge's times are turned into rates too. With a gauge median of 9
    // ms against 4.5 quiet the load is 2, and 35 fps counts as 70, which meets 60.
    goals.atLeastQuiet("renderer, busy level at 1280x720, 2 threads, against the gauge", ours.fps, 60, "fps",
                       1000 / gauge.medianMs(), 1000 / bench::LoadGauge::kQuietMs);
    // Here the load divides: at a gauge median of 9 ms, a p95 of 30 ms counts as 15 and meets
    // 16.7. A gauge quicker than its quiet time leaves the figure as it is.
    goals.atMostQuiet("  its p95 frame time, against the gauge", ours.p95Ms, 16.7, "ms", gauge.medianMs(),
                      bench::LoadGauge::kQuietMs);
    // Needs no load adjustment, since both loops ran interleaved: 12 ms against 10 is a ratio of
    // 1.2 and passes.
    goals.ratioAtMost("  its p95 frame time against the bare loop's", ours.p95Ms, floor.p95Ms, 1.25, "ms");
    // 0.8 is 1 / 1.25, the same margin as above expressed as a rate.
    goals.ratioAtLeast("  its frame rate against the bare loop", ours.fps, floor.fps, 0.8, "fps");
}

}  // namespace

int main() {
    // llvmpipe reads this when the first context is made; the figures are for two threads.
    setenv("LP_NUM_THREADS", "2", 1);
    StderrSink sink;
    Log::instance().addSink(&sink);
    bench::Goals goals;
    renderFigures(goals);
    // Engine and renderer are gone by now, so what they logged while shutting down still reached
    // the sink; it must be removed before it goes out of scope.
    Log::instance().removeSink(&sink);
    return goals.exitCode();
}
