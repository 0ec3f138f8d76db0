/*
 * Keeps a table of voices and a log of plays and stops, without making sound. Whether a voice
 * still sounds is worked out on demand from its start time, its clip's length and the clock, so
 * nothing has to be updated between calls. Ended voices stay in the table until the next play()
 * with a clip, or a stop() on them.
 */
#include "engine/audio/recording_audio_backend.h"

#include <iterator>

#include "engine/core/time.h"
#include "engine/math/interpolation.h"

namespace rm {

double RecordingAudioBackend::now() const { return clock_ ? clock_->realtime : 0.0; }

VoiceId RecordingAudioBackend::play(const SoundClipPtr& clip, float volume, bool loop) {
    if (!clip) return 0;
    // Voices that ended on their own are dropped here, so long headless runs stay small.
    for (auto it = voices_.begin(); it != voices_.end();) it = isPlaying(it->first) ? std::next(it) : voices_.erase(it);
    VoiceId id = next_++;
    voices_[id] = Voice{clip, volume, loop, now()};
    record({AudioRecord::Kind::Play, id, clip->name(), volume, loop});
    return id;
}

void RecordingAudioBackend::record(AudioRecord entry) {
    // Halving rather than dropping one at a time keeps the cost of a call constant on average.
    if (records_.size() >= kRecordLimit)
        records_.erase(records_.begin(), records_.begin() + static_cast<long>(kRecordLimit / 2));
    // With 4096 records present, the oldest 2048 go first and 2049 remain after this push.
    records_.push_back(std::move(entry));
}

void RecordingAudioBackend::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Stopping a voice that already ran out logs nothing: a 0.5 s one-shot stopped after 0.6 s
    // leaves only its Play record.
    if (isPlaying(voice))
        record({AudioRecord::Kind::Stop, voice, it->second.clip->name(), it->second.volume, it->second.loop});
    voices_.erase(it);
}

bool RecordingAudioBackend::isPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    // The end is exclusive: a 0.5 s clip started at 10.0 no longer plays at 10.5.
    return v.loop || !clock_ || now() - v.startedAt < v.clip->duration();
}

void RecordingAudioBackend::setVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void RecordingAudioBackend::setMasterVolume(float volume) { master_ = clamp01(volume); }

// Read from the log, so it reaches back only as far as the log does and is empty after
// clearRecords().
std::vector<std::string> RecordingAudioBackend::playedClips() const {
    std::vector<std::string> names;
    for (const AudioRecord& r : records_)
        if (r.kind == AudioRecord::Kind::Play) names.push_back(r.clip);
    return names;
}

size_t RecordingAudioBackend::activeVoices() const {
    size_t n = 0;
    // Each entry is tested because the table's size would also count voices that have ended.
    for (const auto& entry : voices_) n += isPlaying(entry.first);
    return n;
}

float RecordingAudioBackend::voiceVolume(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

}  // namespace rm
