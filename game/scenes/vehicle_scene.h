#pragma once
namespace rm {
class Engine;
/// Builds "Vehicle": the five cars on the turntable, arrows, the XP badge, the lock panel with
/// price and buy, select, back, watch-a-video and the not-enough-XP notice.
void buildVehicleScene(Engine& engine);
}  // namespace rm
