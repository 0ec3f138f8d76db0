#include "engine/platform/web_page.h"

#include <dirent.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <string>

namespace rm::web {

namespace {

std::function<void(bool)>& absenceHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

// Names, sizes and change times of the files in the data directory.
std::string directorySignature() {
    std::string signature;
    DIR* dir = opendir(kPersistentDir);
    if (!dir) return signature;
    while (dirent* entry = readdir(dir)) {
        std::string path = std::string(kPersistentDir) + "/" + entry->d_name;
        struct stat st {};
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        signature += path + ':' + std::to_string(st.st_size) + ':' + std::to_string(st.st_mtim.tv_sec) + '.' +
                     std::to_string(st.st_mtim.tv_nsec) + ';';
    }
    closedir(dir);
    return signature;
}

}  // namespace

void persistData() {
    // The page serialises the writes: one runs at a time, the latest change always follows.
    EM_ASM({ if (Module.roadmorphPersist) Module.roadmorphPersist(); });
}

void persistDataIfChanged() {
    static std::string last = directorySignature();
    std::string now = directorySignature();
    if (now == last) return;
    last = std::move(now);
    persistData();
}

void onAbsence(std::function<void(bool away)> handler) { absenceHandler() = std::move(handler); }

void reportExit(int status) {
    EM_ASM({ if (Module.roadmorphExited) Module.roadmorphExited($0); }, status);
}

}  // namespace rm::web

extern "C" {

/// Called by the page when the player leaves (1) or comes back (0).
EMSCRIPTEN_KEEPALIVE void roadmorph_absent(int away) {
    if (auto& handler = rm::web::absenceHandler()) handler(away != 0);
}

}
