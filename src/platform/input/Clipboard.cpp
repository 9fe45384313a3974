/*
 * Hands text to SDL's clipboard while its video subsystem is up, and keeps the last text set in a
 * process-wide copy. That copy answers reads when there is no video or the system clipboard has no
 * text.
 */
#include "platform/input/Clipboard.h"

#include <SDL2/SDL.h>

#include "platform/log/Log.h"

using QuillonStudio::Debug::Log;

namespace platform {

namespace {

std::string& Kept() {
    static std::string text;
    return text;
}

bool HasVideo() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

bool Clipboard::SetText(const std::string& text) {
    Kept() = text;
    if (!HasVideo())
        return false;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::W(std::string("Clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string Clipboard::GetText() {
    if (!HasVideo() || !SDL_HasClipboardText())
        return Kept();
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    // SDL allocated this buffer, so SDL_free releases it.
    SDL_free(text);
    return out;
}

}  // namespace platform
