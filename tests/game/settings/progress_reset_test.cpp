// A progress reset is one change on disk: a kill at any commit leaves all of it or none.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/settings_store.h"
#include "game/level/progress_keys.h"
#include "game/settings/player_settings.h"
#include "game/settings/progress_reset.h"
#include "game/settings/settings_service.h"
#include "tests/engine/storage/fault_vfs.h"
#include "tests/support/game_fixture.h"

namespace rm::test {
namespace {

using ProgressReset = GameFixture;

TEST_F(ProgressReset, AKillDuringTheResetLeavesAllOfItOrNone) {
    // The child is killed as it begins the commit after the first `durable` ones; kept keys and
    // the guide's flag (a setting) go with the progress keys.
    PlayerSettingsService& settings = PlayerSettingsService::install(engine());
    for (int durable : {0, 1, 2, 5}) {
        SCOPED_TRACE("killed after " + std::to_string(durable) + " commits");
        for (const std::string& k : progressKeys()) setKeyValue(k, 7);
        setKeyValue(settingKeys::GuideShown, 1);
        setKeyValue(keys::TermsShown, 1);
        settings.reload();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            killAfterSyncs(durable);
            resetProgress(engine());
            raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        auto disk = SettingsStore::open(dataDir());
        const int first = disk->getInt(progressKeys().front(), 0);
        EXPECT_TRUE(first == 0 || first == 7) << first;
        for (const std::string& k : progressKeys()) EXPECT_EQ(disk->getInt(k, 0), first) << k;
        EXPECT_EQ(disk->getInt(settingKeys::GuideShown, 0), first == 0 ? 0 : 1);
        EXPECT_EQ(disk->getInt(keys::TermsShown, 0), 1);
        if (durable > 0) {
            EXPECT_EQ(first, 0) << "the whole reset is the first commit";
        }
    }
}

}  // namespace
}  // namespace rm::test
