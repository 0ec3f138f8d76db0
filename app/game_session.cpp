#include "app/game_session.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/audio/deferred_audio_backend.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/app_shell.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_system.h"
#include "engine/script/ui_script.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/settings_store.h"
#include "game/scenes/scene_list.h"
#include "game/settings/settings_service.h"
#include "game/startup/ad_services.h"
#include "game/startup/autopilot.h"

namespace rm {

namespace {

struct LogSetup {
    std::unique_ptr<LogSink> sink;
    ~LogSetup() {
        if (sink) Log::instance().removeSink(sink.get());
    }
};

}  // namespace

int runGameSession(const AppOptions& options) {
    LogSetup logSetup;
    try {
        if (options.logPath.empty())
            logSetup.sink = std::make_unique<StderrSink>();
        else
            logSetup.sink = std::make_unique<FileSink>(options.logPath);
    } catch (const std::exception& e) {
        std::cerr << "roadmorph: " << e.what() << "\n";
        return 1;
    }
    Log::instance().addSink(logSetup.sink.get());

    std::unique_ptr<SettingsStore> store;
    std::string dataDir;
    try {
        dataDir = resolveDataDir(options.dataDir);
        ensureDataDir(dataDir);
        store = SettingsStore::open(dataDir);
    } catch (const std::exception& e) {
        std::cerr << "roadmorph: cannot use the data directory: " << e.what() << "\n";
        return 1;
    }

    std::unique_ptr<UiScriptRunner> script;
    if (!options.scriptPath.empty()) {
        std::ifstream in(options.scriptPath);
        if (!in) {
            std::cerr << "roadmorph: cannot read script " << options.scriptPath << "\n";
            return 2;
        }
        try {
            script = std::make_unique<UiScriptRunner>(parseUiScript(in), std::cout);
        } catch (const ScriptError& e) {
            std::cerr << options.scriptPath << ": " << e.what() << "\n";
            return 2;
        }
    }

    Engine::Options engineOptions;
    engineOptions.headless = options.headless;
    engineOptions.fixedDt = options.fixedDt;
    Engine engine(engineOptions);
    engine.provide<SettingsStore>(std::move(store));
    UiSystem::install(engine);
    PhysicsWorld::install(engine);
    // The sound device opens after the first frame is up (see below).
    DeferredAudioBackend* deferredAudio = nullptr;
    if (options.headless)
        installRecordingAudio(engine);
    else
        deferredAudio = &installDeferredMixerAudio(engine);

    ShellOptions shellOptions;
    shellOptions.headless = options.headless;
    shellOptions.width = options.width;
    shellOptions.height = options.height;
    shellOptions.fullscreen = options.fullscreen;
    shellOptions.screenshotPath = options.screenshotPath;
    std::unique_ptr<AppShell> shell;
    try {
        shell = std::make_unique<AppShell>(engine, shellOptions);
    } catch (const std::exception& e) {
        std::cerr << "roadmorph: " << e.what() << "\n";
        return 1;
    }
    Renderer::of(engine).setHudSource([](Engine& e) -> const UiDrawList& {
        UiSystem& ui = UiSystem::of(e);
        ui.build(e);
        return ui.drawList();
    });

    installAdServices(engine);
    UiFocus::install(engine);
    PlayerSettingsService& settings = PlayerSettingsService::install(engine);
    registerScenes(engine.scenes());
    std::unique_ptr<Autopilot> autopilot;
    if (options.autopilot) autopilot = std::make_unique<Autopilot>(std::cout);
    try {
        if (options.scene.empty() && autopilot)
            engine.loadSceneNow("Game_Play");  // the attract mode plays the current level
        else if (options.scene.empty())
            engine.loadSceneNow(0);
        else
            engine.loadSceneNow(options.scene);
    } catch (const std::exception& e) {
        std::cerr << "roadmorph: " << e.what() << "\n";
        return 2;
    }

    long long frame = 0;
    while (!engine.quitRequested()) {
        if (options.frames && frame >= *options.frames) break;
        if (script) {
            try {
                script->beforeFrame(engine);
            } catch (const ScriptError& e) {
                std::cerr << options.scriptPath << ": " << e.what() << "\n";
                return 2;
            }
            if (script->finished()) break;
        }
        if (autopilot) {
            autopilot->beforeFrame(engine);
            if (autopilot->finished()) break;
        }
        shell->pumpEvents();
        engine.frame();
        shell->setFrameCap(settings.settings().frameCap);
        shell->endFrame();
        if (deferredAudio && !deferredAudio->opened()) deferredAudio->open();
        ++frame;
    }
    if (autopilot) autopilot->stop(engine);
    if (!shell->writeRequestedScreenshot(engine)) return 1;
    return 0;
}

}  // namespace rm
