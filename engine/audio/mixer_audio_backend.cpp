/*
 * Plays clips on SDL_mixer channels and limits the finished mix. play() takes a converted chunk
 * from the cache, starts it on a free channel and writes a new voice id into channelVoice_; the
 * other voice calls find the channel again by that id. The master volume is applied to each
 * channel's volume, before mixing, while the limiter works on the sum in the post-mix hook. If no
 * device opens, open_ stays false and plays return 0.
 */
#include "engine/audio/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/limiter.h"
#include "engine/core/log.h"
#include "engine/math/interpolation.h"

namespace rm {

namespace {
// Asks for 44100 Hz, signed 16-bit stereo and a buffer of 1024 frames, about 23 ms. The
// constructor reads back what was really opened.
bool openDevice() {
    return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
}
}  // namespace

MixerAudioBackend::MixerAudioBackend(int channels) {
    bool subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    open_ = subsystem && openDevice();
    if (!open_) {
        // No sound card (servers, CI, containers): the dummy driver mixes into nothing, so the
        // game runs the same code and keeps its timing.
        logWarning(std::string("No audio device (") + SDL_GetError() + "); using the dummy driver");
        // SDL picks its driver when the audio subsystem starts, so the subsystem has to go down
        // before the hint below can take effect.
        if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        open_ = subsystem && openDevice();
        dummy_ = true;
    }
    // Recorded even when the device failed to open, so the destructor balances a successful
    // SDL_InitSubSystem.
    ownsSubsystem_ = subsystem;
    if (!open_) {
        logError(std::string("Audio cannot be opened, the game stays silent: ") + SDL_GetError());
        return;
    }
    int rate = 0, count = 0;
    Uint16 format = 0;
    // Clips are converted to the queried format, and limit() reads the stream by it, so a device
    // that differs from the request still works.
    Mix_QuerySpec(&rate, &format, &count);
    deviceRate_ = rate;
    deviceFormat_ = format;
    deviceChannels_ = count;
    // The limiter and the device fields must be set before the hook is registered, because the
    // audio thread may call limit() straight away. The make-up gain is 1 / 0.25 = 4, which undoes
    // the headroom.
    limiter_ = std::make_unique<Limiter>(1 / kMixHeadroom, 0.89f, 0.2f, rate > 0 ? rate : 44100);
    Mix_SetPostMix(&MixerAudioBackend::limit, this);
    int allocated = Mix_AllocateChannels(channels > 0 ? channels : 1);
    // Sized by what the mixer really allocated, so that a channel number can index both arrays.
    channelVoice_.assign(static_cast<size_t>(allocated), 0);
    channelVolume_.assign(static_cast<size_t>(allocated), 0.0f);
}

MixerAudioBackend::~MixerAudioBackend() {
    if (open_) {
        // The hook goes first, so the audio thread no longer enters this object; then the channels
        // halt, so no chunk is being read when it is freed. Chunks are freed while the mixer is
        // still open.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (auto& entry : cache_) Mix_FreeChunk(entry.second.chunk);
        cache_.clear();
        Mix_CloseAudio();
    }
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::chunkFor(const SoundClipPtr& clip) {
    if (auto it = cache_.find(clip->id()); it != cache_.end()) return it->second.chunk;

    // Clips that no longer exist and no channel still plays are dropped before adding one.
    for (auto it = cache_.begin(); it != cache_.end();) {
        bool inUse = false;
        // A playing channel reads the samples owned by the cache entry, so the entry must outlive
        // its clip until the channel ends. Mix_GetChunk can still return the chunk after playback
        // has ended, hence the Mix_Playing test.
        for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
            inUse |= Mix_Playing(static_cast<int>(ch)) && Mix_GetChunk(static_cast<int>(ch)) == it->second.chunk;
        if (it->second.clip.expired() && !inUse) {
            Mix_FreeChunk(it->second.chunk);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }

    // Every voice is mixed with the master limiter's headroom, so that the sum stays clear of
    // full scale before the limiter sees it.
    std::vector<float> scaled(clip->frames());
    // sample() returns floats for both storage formats, so the conversion below has a single
    // source format: mono float.
    for (size_t i = 0; i < scaled.size(); ++i) scaled[i] = clip->sample(i) * kMixHeadroom;
    const void* src = scaled.data();
    size_t srcBytes = scaled.size() * sizeof(float);
    // An empty clip yields no chunk, and play() then refuses it with 0.
    if (srcBytes == 0) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->sampleRate(),
                          deviceFormat_, static_cast<Uint8>(deviceChannels_), deviceRate_) < 0) {
        logWarning("Sound '" + clip->name() + "' cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    Cached entry;
    entry.clip = clip;
    // SDL converts in place, so the buffer must hold the largest stage. One 4-byte mono float at
    // 22050 Hz becomes two stereo 16-bit frames, 8 bytes, at 44100 Hz.
    entry.pcm.resize(srcBytes * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(entry.pcm.data(), src, srcBytes);
    if (cvt.needed) {
        cvt.buf = entry.pcm.data();
        cvt.len = static_cast<int>(srcBytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            logWarning("Sound '" + clip->name() + "' cannot be converted: " + SDL_GetError());
            return nullptr;
        }
        // Cut to the converted size before the chunk is made, since the chunk takes its length
        // from this vector.
        entry.pcm.resize(static_cast<size_t>(cvt.len_cvt));
    } else {
        entry.pcm.resize(srcBytes);
    }
    // The chunk points into entry.pcm, which the cache keeps (vector storage does not move
    // when the entry itself is moved into the map).
    entry.chunk = Mix_QuickLoad_RAW(entry.pcm.data(), static_cast<Uint32>(entry.pcm.size()));
    if (!entry.chunk) return nullptr;
    Mix_Chunk* chunk = entry.chunk;
    cache_.emplace(clip->id(), std::move(entry));
    return chunk;
}

// The hook receives a byte count, so it is divided by the sample size, 2 or 4. Streams in other
// formats pass unchanged.
void MixerAudioBackend::limit(void* self, uint8_t* stream, int bytes) {
    auto& backend = *static_cast<MixerAudioBackend*>(self);
    if (bytes <= 0) return;
    const int channels = backend.deviceChannels_;
    if (backend.deviceFormat_ == AUDIO_S16SYS)
        backend.limiter_->process(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / 2, channels);
    else if (backend.deviceFormat_ == AUDIO_F32SYS)
        backend.limiter_->process(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / 4, channels);
}

VoiceId MixerAudioBackend::play(const SoundClipPtr& clip, float volume, bool loop) {
    if (!open_ || !clip) return 0;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    // The first -1 asks for any free channel; a loop count of -1 repeats forever and 0 plays once.
    // When all channels are busy the result is -1 and the play is refused.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || static_cast<size_t>(channel) >= channelVoice_.size()) return 0;
    VoiceId id = next_++;
    // Overwriting the slot also retires the finished voice that used this channel before, whose id
    // then matches nothing.
    channelVoice_[static_cast<size_t>(channel)] = id;
    channelVolume_[static_cast<size_t>(channel)] = volume;
    applyVolume(channel);
    return id;
}

// A voice that ended by itself leaves its id in the slot until the channel is reused, so the id
// must match and the channel must still be playing. Id 0 marks a stopped slot and is refused
// first.
int MixerAudioBackend::channelOf(VoiceId voice) const {
    if (!open_ || voice == 0) return -1;
    for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
        if (channelVoice_[ch] == voice && Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    return -1;
}

void MixerAudioBackend::applyVolume(int channel) {
    // The stored volume is kept as asked and clamped here. A volume of 0.5 under a master of 0.5
    // gives 0.25, which is 32 of the mixer's 128 steps.
    float v = clamp01(channelVolume_[static_cast<size_t>(channel)]) * master_;
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::stop(VoiceId voice) {
    int ch = channelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channelVoice_[static_cast<size_t>(ch)] = 0;
}

bool MixerAudioBackend::isPlaying(VoiceId voice) const { return channelOf(voice) >= 0; }

void MixerAudioBackend::setVolume(VoiceId voice, float volume) {
    int ch = channelOf(voice);
    if (ch < 0) return;
    channelVolume_[static_cast<size_t>(ch)] = volume;
    applyVolume(ch);
}

void MixerAudioBackend::setMasterVolume(float volume) {
    master_ = clamp01(volume);
    // Channel volumes are worked out again from the stored values, so lowering the master and
    // raising it later loses nothing.
    for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
        if (channelVoice_[ch] != 0) applyVolume(static_cast<int>(ch));
}

}  // namespace rm
