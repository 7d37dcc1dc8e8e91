// Finds the font file the renderer draws the game's texts with: one that covers Chinese, found
// through fontconfig, WenQuanYi Micro Hei first when it is installed.
#pragma once

#include <optional>

#include "platform/render/FontFile.h"

class FontLocator {
public:
    /// A font that has Chinese glyphs, or none (with an error line in the log) when fontconfig
    /// knows of no such font.
    static std::optional<FontFile> FindChineseFont();
};
