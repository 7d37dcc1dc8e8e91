/*
 * Checks that the font file exists in the page's file system before handing out its path, so a
 * missing font shows up as a log line.
 */
#include "platform/drivers/web/BundledFontLocator.h"

#include <sys/stat.h>

#include "platform/core/Debug.h"

namespace {
constexpr const char* kBundledFont = "/fonts/game-font.ttf";
}

std::optional<FontFile> BundledFontLocator::FindChineseFont() {
    struct stat info {};
    if (stat(kBundledFont, &info) != 0) {
        Debug::LogError(std::string("FontLocator: the page carries no font at ") + kBundledFont +
                        "; texts are not drawn");
        return std::nullopt;
    }
    return FontFile{kBundledFont, 0};
}
