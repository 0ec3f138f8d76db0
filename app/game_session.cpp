#include "app/game_session.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/frame_loop.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/haptics.h"
#include "engine/audio/deferred_audio_backend.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/app_shell.h"
#include "engine/platform/device_haptics.h"
#include "engine/render/program_cache.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_system.h"
#include "engine/script/ui_script.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/settings_service.h"
#include "game/scenes/scene_list.h"
#include "game/settings/settings_service.h"
#include "game/startup/ad_services.h"
#include "game/startup/autopilot.h"
#include "game/startup/game_script_values.h"
#include "game/startup/save_notice.h"

namespace rm {

namespace {

struct LogSetup {
    std::unique_ptr<LogSink> sink;
    FileSink* file = nullptr;  ///< the --log file, when one was given
    /// False (with a message on standard error) once the --log file has refused a line.
    bool healthy(const std::string& path) const {
        if (!file || file->error().empty()) return true;
        std::cerr << "roadmorph: cannot write log file " << path << ": " << file->error() << "\n";
        return false;
    }
    ~LogSetup() {
        if (sink) Log::instance().removeSink(sink.get());
    }
};

// Everything one run owns, on the heap: in the browser the frames outlive this function's call.
// Members go in the order they are made and are destroyed in reverse.
struct Session {
    explicit Session(const AppOptions& o) : options(o) {}
    LogSetup logSetup;
    const AppOptions options;
    std::unique_ptr<UiScriptRunner> script;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AppShell> shell;
    std::unique_ptr<Autopilot> autopilot;
    long long frame = 0;
    bool warmingUp = true;  ///< programs are still being built ahead of their first use
};

// Programs built ahead of use in a frame that drew nothing new (the scene's five count as five).
constexpr int kWarmUpStillFrame = 5;

// Commits what is still pending (a commit that failed on a full disk, say) before the process
// ends, waiting for another process's lock as a tool would; says so in an error line when it
// still cannot.
void saveBeforeExit(Engine& engine) {
    SettingsStore& store = engine.service<SettingsStore>();
    store.waitForLocks(true);
    if (store.flush()) return;
    const std::string why = store.waitingForLock() ? "it stayed locked by another process" : store.saveError();
    logError("settings: progress could not be saved to " + store.path() + " before the game ended (" + why +
             "); the latest changes are lost");
}

}  // namespace

int runGameSession(const AppOptions& appOptions) {
    auto session = std::make_shared<Session>(appOptions);
    Session& s = *session;
    const AppOptions& options = s.options;
    LogSetup& logSetup = s.logSetup;
    try {
        if (options.logPath.empty())
            logSetup.sink = std::make_unique<StderrSink>();
        else {
            auto file = std::make_unique<FileSink>(options.logPath);
            logSetup.file = file.get();
            logSetup.sink = std::move(file);
        }
    } catch (const std::exception& e) {
        std::cerr << "roadmorph: " << e.what() << "\n";
        return 1;
    }
    Log::instance().addSink(logSetup.sink.get());

    std::unique_ptr<SettingsStore> store;
    std::string dataDir;
    try {
        dataDir = resolveDataDir(options.dataDir);
        try {
            ensureDataDir(dataDir);
            ProgramCache::instance().setDirectory((std::filesystem::path(dataDir) / "shaders").string());
        } catch (const DataDirReadOnly& e) {
            logWarning(e.what());  // the game plays on with what it can read; the store says why it cannot save
        }
        store = SettingsStore::open(dataDir);
    } catch (const std::exception& e) {
        std::cerr << "roadmorph: cannot use the data directory: " << e.what() << "\n";
        return 1;
    }

    std::unique_ptr<UiScriptRunner>& script = s.script;
    addGameScriptValues();  // before any script is read, here or from the browser page
    if (!options.scriptPath.empty()) {
        std::error_code ec;
        if (std::filesystem::is_directory(options.scriptPath, ec)) {
            std::cerr << "roadmorph: cannot read script " << options.scriptPath << ": it is a directory\n";
            return 2;
        }
        std::ifstream in(options.scriptPath);
        if (!in) {
            std::cerr << "roadmorph: cannot read script " << options.scriptPath << "\n";
            return 2;
        }
        try {
            std::vector<ScriptCommand> commands = parseUiScript(in);
            if (in.bad()) {
                std::cerr << "roadmorph: cannot read script " << options.scriptPath << "\n";
                return 2;
            }
            script = std::make_unique<UiScriptRunner>(std::move(commands), std::cout);
        } catch (const ScriptError& e) {
            std::cerr << options.scriptPath << ": " << e.what() << "\n";
            return 2;
        }
    }

    Engine::Options engineOptions;
    engineOptions.headless = options.headless;
    engineOptions.fixedDt = options.fixedDt;
    s.engine = std::make_unique<Engine>(engineOptions);
    Engine& engine = *s.engine;
    provideSettings(engine, std::move(store));
    UiSystem::install(engine);
    PhysicsWorld::install(engine);
    // The sound device opens after the first frame is up (see below).
    DeferredAudioBackend* deferredAudio = nullptr;
    if (options.headless) {
        installRecordingAudio(engine);
        installRecordingHaptics(engine);
    } else {
        deferredAudio = &installDeferredMixerAudio(engine);
        installDeviceHaptics(engine);
    }

    ShellOptions shellOptions;
    shellOptions.headless = options.headless;
    shellOptions.width = options.width;
    shellOptions.height = options.height;
    shellOptions.fullscreen = options.fullscreen;
    shellOptions.screenshotPath = options.screenshotPath;
    std::unique_ptr<AppShell>& shell = s.shell;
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
    installSaveNotice(engine);
    std::unique_ptr<Autopilot>& autopilot = s.autopilot;
    if (options.autopilot)
        autopilot = std::make_unique<Autopilot>(
            std::cout, options.noviceAutopilot ? AutopilotSkill::novice(options.seed) : AutopilotSkill::expert());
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

    // The frame functions hold the session: nothing they use lives on this function's stack.
    auto step = [session, settings = &settings, deferredAudio]() -> std::optional<int> {
        Session& s = *session;
        const AppOptions& options = s.options;
        Engine& engine = *s.engine;
        if (engine.quitRequested()) return 0;
        if (options.frames && s.frame >= *options.frames) return 0;
        if (s.script) {
            try {
                s.script->beforeFrame(engine);
            } catch (const ScriptError& e) {
                std::cerr << options.scriptPath << ": " << e.what() << "\n";
                return 2;
            }
            if (s.script->finished()) return 0;
        }
        if (s.autopilot) {
            s.autopilot->beforeFrame(engine);
            if (s.autopilot->finished()) return 0;
        }
        s.shell->pumpEvents();
        engine.frame();
        s.shell->setFrameCap(settings->frameCap());
        s.shell->endFrame();
        // Once a first frame is up, the programs later scenes need are built ahead of use: a few
        // while the picture stands still, one while it moves.
        if (s.warmingUp) {
            Renderer& renderer = Renderer::of(engine);
            s.warmingUp = renderer.warmUpPrograms(renderer.frameUnchanged() ? kWarmUpStillFrame : 1);
        }
        if (deferredAudio && !deferredAudio->opened()) deferredAudio->open();
        ++s.frame;
        if (!s.logSetup.healthy(options.logPath)) return 1;
        return std::nullopt;
    };
    auto finish = [session](int status) {
        Session& s = *session;
        saveBeforeExit(*s.engine);
        if (status != 0) return status;
        if (s.autopilot) s.autopilot->stop(*s.engine);
        if (!s.shell->writeRequestedScreenshot(*s.engine)) {
            std::cerr << "roadmorph: screenshot " << s.options.screenshotPath << " was not written\n";
            return 1;
        }
        return s.logSetup.healthy(s.options.logPath) ? 0 : 1;
    };
    return runFrameLoop(engine, step, finish);
}

}  // namespace rm
