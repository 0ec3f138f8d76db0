#pragma once
// Opening a web address in the system's browser. Only http and https addresses are passed on.
#include <functional>
#include <string>

namespace rm {

/// Opens an http:// or https:// address; anything else is refused with a warning. Returns
/// whether the address was handed to the system.
bool openUrl(const std::string& url);
/// True for a well-formed http or https address (no spaces or control characters); the scheme
/// is matched without regard to case, as every address check of the game does.
bool isWebUrl(const std::string& url);
/// True when `url` starts with `prefix` (lower case), ignoring the case of `url`.
bool startsWithNoCase(const std::string& url, const char* prefix);

/// What actually opens an accepted address (SDL_OpenURL by default); returns success.
using UrlOpener = std::function<bool(const std::string&)>;
/// Replaces the opener (tests); nullptr restores SDL_OpenURL.
void setUrlOpener(UrlOpener opener);

}  // namespace rm
