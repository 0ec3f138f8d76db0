#pragma once
// The one test fixture: a headless engine at a fixed 0.02 s dt, a temporary data directory, a
// captured log, and helpers to step frames or seconds. An error line the test did not declare
// with expectError fails it (error_watch.h).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/support/error_watch.h"

namespace rm::test {

/// Makes a fresh directory under /tmp and removes it (with its contents) when destroyed.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kDt = 0.02;

    EngineFixture();
    ~EngineFixture() override;
    /// Fails the test for each declared error line that never came.
    void TearDown() override { verifyExpectedErrors(); }

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    Input& input() { return engine_->input(); }
    CaptureSink& log() { return capture_; }
    const std::string& dataDir() const { return dataDir_.path(); }

    /// Declares error lines this test expects, by pattern, before it causes them (error_watch.h).
    void expectError(const std::string& pattern) { ::rm::test::expectError(pattern); }
    /// Runs `n` frames.
    void frames(int n) { engine_->runFrames(n); }
    /// Runs whole frames until `seconds` of real (fixed) time have passed.
    void seconds(double s) { frames(static_cast<int>(s / kDt + 0.5)); }
    /// Registers a scene built by `build` and loads it now.
    void loadScene(const std::string& name, SceneBuilder build);

    TempDir dataDir_;
    CaptureSink capture_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace rm::test
