#pragma once
// The game's sounds, synthesised at 22050 Hz: deterministic (seeded noise), peaks below 0.9,
// made once per process and shared. Loopable clips start and end on the same phase.
#include "engine/audio/sound_clip.h"

namespace rm {

/// A short UI click (about 30 ms).
SoundClipPtr synthClick();
/// A gun shot: noise crack over a low thump (about 0.3 s).
SoundClipPtr synthShot();
/// A cannon shot: deeper, longer boom (about 0.8 s).
SoundClipPtr synthHeavyShot();
/// A metal crash with debris (about 1.2 s).
SoundClipPtr synthCrash();
/// A rising major arpeggio for a won level (about 1.3 s).
SoundClipPtr synthJingleWin();
/// A falling minor phrase for a lost level (about 1.4 s).
SoundClipPtr synthJingleFail();
/// A bird-of-prey screech: a falling, wavering whistle with breath (about 0.9 s).
SoundClipPtr synthCall();
/// A typewriter tick for text that types itself (about 20 ms).
SoundClipPtr synthTypingTick();
/// A four-second loop of bass, chords and hats at 120 beats a minute, seamless when looped.
SoundClipPtr synthMusicLoop();
/// Something falling into water (about 0.8 s).
SoundClipPtr synthSplash();
/// A one-second engine drone, seamless when looped.
SoundClipPtr synthEngineHum();
/// A short bright tick that confirms a shot landed (about 90 ms).
SoundClipPtr synthHitMarker();
/// A falling two-beep warning for low health (about 0.4 s).
SoundClipPtr synthLowHealth();

}  // namespace rm
