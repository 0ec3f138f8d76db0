#pragma once
// A back end that rumbles nothing and writes down what reached it, for tests and headless runs.
// The record keeps the latest rumbles only (between kRecordLimit / 2 and kRecordLimit of them).
#include <cstddef>
#include <vector>

#include "engine/input/haptics.h"

namespace rm {

/// One rumble the back end was asked to start.
struct RumbleRecord {
    float strength;
    double seconds;
    bool operator==(const RumbleRecord&) const = default;
};

/// Silent back end that records every rumble and stop.
class RecordingHaptics : public Haptics {
public:
    /// Most records kept; past it the older half is dropped.
    static constexpr size_t kRecordLimit = 1024;

    /// The latest rumbles started, in order (see kRecordLimit).
    const std::vector<RumbleRecord>& rumbles() const { return rumbles_; }
    /// How many times a rumble was stopped.
    int stops() const { return stops_; }
    /// Forgets the records.
    void clear();

protected:
    void start(float strength, double seconds) override;
    void stop() override { ++stops_; }

private:
    std::vector<RumbleRecord> rumbles_;
    int stops_ = 0;
};

}  // namespace rm
