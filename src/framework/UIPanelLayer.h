// Which UI layer each panel hangs on: panel name -> layer number (0 the HUD, 1 the logo,
// 2 the pop-up panels, drawn in that order).
#pragma once

#include <map>
#include <string>

class UIPanelLayer {
public:
    static const std::map<std::string, int> uIPanelLayer;
};
