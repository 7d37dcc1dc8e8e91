// A UI text label drawn with the game's CJK font: string, colour with alpha, size, alignment.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 32;  // canvas units
    TextAlignment alignment = TextAlignment::Center;

    Text() { raycastTarget = false; }
    void ReadFields(const FieldReader& f) override;
};
