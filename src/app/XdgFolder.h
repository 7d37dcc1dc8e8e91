// The player's base folders by the XDG rules: the variable's value when it is an absolute path
// (a relative one is to be ignored), else the default below the home folder.
#pragma once

#include <string>

/// `$variable`, else `$HOME/belowHome`; empty when neither is there.
std::string XdgFolder(const char* variable, const char* belowHome);
