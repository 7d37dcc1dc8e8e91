/*
 * Recolours the icon on pointer down and up, if there is one. EventSystem sends the up call for a
 * cancelled press too, and for a release away from the button.
 */
#include "screens/ButtonClickEvents.h"

#include "platform/assets/FieldReader.h"
#include "platform/core/Debug.h"

void ButtonClickEvents::ReadFields(const FieldReader& f) {
    f.Read("btnIcon", btnIcon);
    f.Read("downColor", downColor);
    f.Read("upColor", upColor);
}

void ButtonClickEvents::OnPointerDown() {
    if (Image* icon = btnIcon.Get()) icon->color = downColor;
    Debug::Log("按下");
}

void ButtonClickEvents::OnPointerUp() {
    if (Image* icon = btnIcon.Get()) icon->color = upColor;
    Debug::Log("抬起");
}
