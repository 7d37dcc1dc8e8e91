// A font file on disk that texts are drawn with, as a font driver finds it.
#pragma once

#include <string>

struct FontFile {
    std::string path;
    /// The face inside a collection file (.ttc); 0 for a plain font file.
    int faceIndex = 0;
};
