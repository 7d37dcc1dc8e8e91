/*
 * Takes the variable only when it starts with a slash; unset, empty and relative values fall back
 * to HOME.
 */
#include "app/XdgFolder.h"

#include <cstdlib>
#include <filesystem>

std::string XdgFolder(const char* variable, const char* belowHome) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) return {};
    return (std::filesystem::path(home) / belowHome).string();
}
