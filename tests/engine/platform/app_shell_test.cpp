// The shell without a window: screen size, no-op pumping, screenshot errors.
#include <gtest/gtest.h>

#include "engine/platform/app_shell.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

using PlatformShell = EngineFixture;

// A headless AppShell is built over the fixture's engine and driven through one frame in the order
// pumpEvents(), frame(), endFrame(). The shell writes its size into the engine's screen and
// registers the renderer as a service, while window() stays null. Capturing reports failure by
// returning false and logging one error.
TEST_F(PlatformShell, HeadlessShellSetsTheScreenAndInstallsTheRenderer) {
    AppShell shell(engine(), ShellOptions{.headless = true, .width = 800, .height = 480});
    EXPECT_EQ(engine().screen().width, 800);
    EXPECT_EQ(engine().screen().height, 480);
    EXPECT_EQ(shell.window(), nullptr);
    EXPECT_EQ(&Renderer::of(engine()), engine().findService<Renderer>());
    shell.pumpEvents();
    engine().frame();
    shell.endFrame();
    // With no request pending there is nothing to fail, so the result is true.
    EXPECT_TRUE(shell.writeRequestedScreenshot(engine()));  // none asked for
    quitApp(engine());
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(PlatformShell, ScreenshotFailuresAreOneErrorLine) {
    expectError("^Cannot write .*no/such/dir/shot.png");
    expectError("not taken: the screen is 0x0");
    AppShell shell(engine(), ShellOptions{.headless = true});
    EXPECT_FALSE(shell.captureScreenshot(engine(), dataDir() + "/no/such/dir/shot.png"));
    // Zeroed only after the first capture, so that one fails on its path and the next on the
    // screen size.
    engine().screen() = Screen{0, 0};
    EXPECT_FALSE(shell.captureScreenshot(engine(), dataDir() + "/shot.png"));
    EXPECT_EQ(log().count(LogLevel::Error), 2u);
    EXPECT_TRUE(log().contains(LogLevel::Error, "no/such/dir/shot.png"));
}

TEST(PlatformKind, IsDesktopOnThisBuild) { EXPECT_EQ(platformKind(), PlatformKind::Desktop); }

}  // namespace
}  // namespace rm::test
