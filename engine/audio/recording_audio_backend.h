#pragma once
// A back end that plays nothing and writes down every play and stop, for tests and headless runs.
// The record keeps the latest calls only (between kRecordLimit / 2 and kRecordLimit of them), so
// hours of headless play stay small while a test still reads everything its own steps caused.
// A non-looping voice counts as playing for its clip's duration of the given clock's real time.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace rm {

struct Time;

/// One call the back end received.
struct AudioRecord {
    enum class Kind { Play, Stop };
    Kind kind;
    VoiceId voice;
    std::string clip;  ///< clip name
    float volume;      ///< as asked, before the master volume
    bool loop;
};

/// Silent back end that records every call.
class RecordingAudioBackend : public AudioBackend {
public:
    /// `clock` (may be null: voices then last until stopped) measures real time for clip ends.
    explicit RecordingAudioBackend(const Time* clock = nullptr) : clock_(clock) {}
    /// Most records kept; past it the older half is dropped.
    static constexpr size_t kRecordLimit = 4096;

    VoiceId play(const SoundClipPtr& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void setVolume(VoiceId voice, float volume) override;
    void setMasterVolume(float volume) override;
    float masterVolume() const override { return master_; }

    /// The latest plays and stops, in order (see kRecordLimit).
    const std::vector<AudioRecord>& records() const { return records_; }
    /// Names of the clips played so far, in order.
    std::vector<std::string> playedClips() const;
    /// Voices sounding now.
    size_t activeVoices() const;
    /// Current volume of a voice (0 when unknown).
    float voiceVolume(VoiceId voice) const;
    /// Forgets the records (voices keep playing).
    void clearRecords() { records_.clear(); }

private:
    struct Voice {
        SoundClipPtr clip;
        float volume;
        bool loop;
        double startedAt;
    };
    double now() const;
    void record(AudioRecord entry);
    const Time* clock_;
    std::vector<AudioRecord> records_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    float master_ = 1;
};

}  // namespace rm
