// A UI image: a sprite (or a plain rectangle of the colour when none) on the canvas.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

class Image : public Graphic {
public:
    std::string sprite;
    void ReadFields(const FieldReader& f) override;
};
