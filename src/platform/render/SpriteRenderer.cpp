/*
 * Fills the renderer's public members from the data fields of the same names.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/assets/FieldReader.h"

void SpriteRenderer::ReadFields(const FieldReader& f) {
    f.Read("sprite", sprite);
    f.Read("color", color);
    f.Read("size", size);
    f.Read("sortingOrder", sortingOrder);
}
