#include "engine/core/engine.h"
#include "game/scenes/scene_list.h"

int main() {
    rm::Engine engine;
    rm::registerScenes(engine.scenes());
    engine.loadSceneNow(0);
    engine.runFrames(10);
    return 0;
}
