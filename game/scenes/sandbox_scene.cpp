#include "game/scenes/sandbox_scene.h"

#include "engine/core/engine.h"

namespace rm {

namespace {
class Spinner : public Component {
public:
    float degreesPerSecond = 90;
    void update() override {
        transform().rotate({0, degreesPerSecond * engine().time().deltaTime, 0});
    }
};
}  // namespace

void buildSandboxScene(Engine& engine) {
    World& world = engine.world();
    GameObject& box = world.createObject("Box");
    box.transform().setPosition({0, 0.5f, 5});
    box.addComponent<Spinner>();
}

}  // namespace rm
