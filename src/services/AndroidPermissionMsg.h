// Asks the system for runtime permissions: StartCheckPermission asks once for each missing one;
// Get walks the list from where it last stopped and keeps asking again, every `time` seconds, for
// each permission the user has not granted. Nothing in this game fills the list or starts it.
#pragma once

#include <string>
#include <vector>

class AndroidPermissionMsg {
public:
    /// Permission names, in the order they are asked for (the game session's list).
    static std::vector<std::string>& permissionList();

    /// One request for every permission of the list not yet granted, in list order, no log.
    static void StartCheckPermission();
    /// Asks for `type` if it is missing (and again every `time` seconds until granted), then goes
    /// on with the list from the position reached by earlier calls.
    static void Get(const std::string& type, float time);

private:
    /// The session's list and the walk through it.
    struct Walk {
        std::vector<std::string> permissionList;
        bool hasPermission = false;
        /// The position in permissionList that Get has reached; it only grows.
        int index = 0;
    };
};
