// Where each panel's object template lives: panel name -> resource path under assets/.
#pragma once

#include <map>
#include <string>

class NxUIPanelPath {
public:
    static const std::map<std::string, std::string> panelPath;
};
