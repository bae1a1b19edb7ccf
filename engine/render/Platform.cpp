#include "engine/render/Platform.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace Platform {

void Quit() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

bool OpenUrl(const std::string& url) {
    // Only web pages: an address from the settings must not start a local program or open a file.
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        Log::Error("Not a web address: \"" + url + "\"");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("Could not open ") + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace Platform
