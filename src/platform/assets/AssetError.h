// The fault found in a template or scene file while it is read (wrong type, unknown field...).
#pragma once

#include <stdexcept>
#include <string>

class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& what) : std::runtime_error(what) {}
};
