#include "platform/drivers/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include "platform/core/Debug.h"

namespace {
/// Two characters of the game's own labels: a font without them would draw empty boxes.
bool CoversChinese(FcPattern* font) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
    return FcCharSetHasChar(chars, 0x6700) && FcCharSetHasChar(chars, 0x4F73);  // 最 佳
}

std::optional<FontFile> FileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    return FontFile{reinterpret_cast<const char*>(file), index};
}

FcPattern* PrepareQuery(FcConfig* config, const char* query) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query));
    if (!pattern) return nullptr;
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

/// The best match for the preferred family, kept only when it really has Chinese glyphs
/// (fontconfig returns its default font when the family is not installed).
std::optional<FontFile> MatchPreferred(FcConfig* config) {
    FcPattern* pattern = PrepareQuery(config, "WenQuanYi Micro Hei:lang=zh");
    if (!pattern) return std::nullopt;
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::optional<FontFile> found;
    if (match && CoversChinese(match)) found = FileOf(match);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

/// Any installed font with Chinese glyphs, best first in fontconfig's order for ":lang=zh".
std::optional<FontFile> MatchAnyChinese(FcConfig* config) {
    FcPattern* pattern = PrepareQuery(config, ":lang=zh");
    if (!pattern) return std::nullopt;
    FcResult result = FcResultNoMatch;
    std::optional<FontFile> found;
    if (FcFontSet* fonts = FcFontSort(config, pattern, FcTrue, nullptr, &result)) {
        for (int i = 0; i < fonts->nfont && !found; ++i)
            if (CoversChinese(fonts->fonts[i])) found = FileOf(fonts->fonts[i]);
        FcFontSetDestroy(fonts);
    }
    FcPatternDestroy(pattern);
    return found;
}
}  // namespace

std::optional<FontFile> FontLocator::FindChineseFont() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        Debug::LogError("FontLocator: fontconfig could not load its configuration; texts are not drawn");
        return std::nullopt;
    }
    std::optional<FontFile> found = MatchPreferred(config);
    if (!found) found = MatchAnyChinese(config);
    FcConfigDestroy(config);
    if (!found) Debug::LogError("FontLocator: no font with Chinese glyphs is installed; texts are not drawn");
    return found;
}
