// The web build's font: the page carries its own, WenQuanYi Micro Hei cut at build time to the
// characters of the game's texts, preloaded into the page's file system.
#pragma once

#include <optional>

#include "platform/render/FontFile.h"

class BundledFontLocator {
public:
    /// The page's font, or none (with an error line in the log) when the page carries none.
    static std::optional<FontFile> FindChineseFont();
};
