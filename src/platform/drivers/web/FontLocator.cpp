// The web build's answer to FontLocator (drivers/sdl/FontLocator.h): the page carries its own
// font, WenQuanYi Micro Hei cut at build time to the characters of the game's texts, preloaded
// into the page's file system.
#include "platform/drivers/sdl/FontLocator.h"

#include <sys/stat.h>

#include "platform/core/Debug.h"

namespace {
constexpr const char* kBundledFont = "/fonts/game-font.ttf";
}

std::optional<FontFile> FontLocator::FindChineseFont() {
    struct stat info {};
    if (stat(kBundledFont, &info) != 0) {
        Debug::LogError(std::string("FontLocator: the page carries no font at ") + kBundledFont +
                        "; texts are not drawn");
        return std::nullopt;
    }
    return FontFile{kBundledFont, 0};
}
