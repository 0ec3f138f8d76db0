/*
 * Checks that an address is plain http or https, then hands it to the installed opener or, when
 * there is none, to SDL. The opener is shared by the whole process.
 */
#include "engine/platform/open_url.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include <cctype>

#include "engine/core/log.h"

namespace rm {

namespace {

// A function-local static is built on first use, so it is ready even during static initialisation.
UrlOpener& opener() {
    static UrlOpener o;
    return o;
}

}  // namespace

// Only `s` is lowered, so a prefix with capitals cannot match them.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() ||
            std::tolower(static_cast<unsigned char>(s[i])) != static_cast<unsigned char>(prefix[i]))
            return false;
    return true;
}

bool isWebUrl(const std::string& url) {
    size_t rest = 0;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (url.size() <= rest || url[rest] == '/') return false;  // no host
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

bool openUrl(const std::string& url) {
    if (!isWebUrl(url)) {
        std::string shown = url.size() > 80 ? url.substr(0, 80) + "..." : url;
        // Control characters, such as line breaks, would garble the log line.
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < ' ') c = '?';
        logWarning("Refused to open '" + shown + "': only http and https addresses are opened");
        return false;
    }
    if (opener()) return opener()(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        logWarning("Could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void setUrlOpener(UrlOpener o) { opener() = std::move(o); }

}  // namespace rm
