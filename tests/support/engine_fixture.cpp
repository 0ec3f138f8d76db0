/*
 * Builds and tears down what a test runs on: a temporary directory, a log capture and a headless
 * engine stepped by a fixed dt.
 */
#include "tests/support/engine_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace rm::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "roadmorph-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

EngineFixture::EngineFixture() {
    Log::instance().addSink(&capture_);
    Engine::Options options;
    options.headless = true;
    options.fixedDt = kDt;
    engine_ = std::make_unique<Engine>(options);
}

EngineFixture::~EngineFixture() {
    // The engine goes first so that any closing lines are still captured.
    engine_.reset();
    Log::instance().removeSink(&capture_);
}

void EngineFixture::loadScene(const std::string& name, SceneBuilder build) {
    engine_->scenes().registerScene(name, std::move(build));
    engine_->loadSceneNow(name);
}

}  // namespace rm::test
