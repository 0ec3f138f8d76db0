#pragma once
// The device's own rumble, chosen at build time. Desktop (device_haptics_native.cpp): every game
// controller the shell has open (SdlInputBridge opens them as they are plugged in), through SDL's
// rumble, both motors at the asked strength; without a controller, or on one without motors, a
// rumble does nothing. Browser (device_haptics_web.cpp): the page's vibration, where the browser
// has one; it knows no strength, so only the length of a rumble carries over. Main thread only.

namespace rm {

class Engine;
class Haptics;

/// Installs the device's haptics (replacing any back end).
Haptics& installDeviceHaptics(Engine& engine);

}  // namespace rm
