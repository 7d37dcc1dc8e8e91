// Test support for replays: the game's program run to the end with its output collected, its
// dumps read back, and two dumps compared as a replay must match its recording: the same balls
// (id, name, parent, body) in the same places, the same score and best score.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "support/Program.h"

struct ProgramRun {
    int status = -1;
    std::string log;  ///< standard output and error
};

/// Runs the game with the arguments; its exit status and everything it printed.
inline ProgramRun RunGame(const std::vector<std::string>& arguments, const std::string& logFile) {
    ProgramRun run;
    const pid_t pid = StartProgram(arguments, logFile);
    if (pid < 0) return run;
    run.status = WaitForProgram(pid);
    std::stringstream text;
    text << std::ifstream(logFile).rdbuf();
    run.log = text.str();
    return run;
}

inline std::vector<Json> ReadDumpLines(const std::string& file) {
    std::vector<Json> dumps;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) dumps.push_back(Json::parse(line));
    return dumps;
}

/// The recorded run's dump and the replay's agree: frame, score, best score, and every ball by
/// id, name, parent and body, within `tolerance` of its place.
inline void ExpectSameGame(const Json& recorded, const Json& replayed, double tolerance, const std::string& where) {
    EXPECT_EQ(replayed["frame"], recorded["frame"]) << where;
    EXPECT_EQ(replayed["game"]["curGetScore"], recorded["game"]["curGetScore"]) << where;
    EXPECT_EQ(replayed["game"]["bestScore"], recorded["game"]["bestScore"]) << where;
    ASSERT_EQ(replayed["balls"].size(), recorded["balls"].size()) << where;
    for (size_t i = 0; i < recorded["balls"].size(); ++i) {
        const Json& a = recorded["balls"][i];
        const Json& b = replayed["balls"][i];
        const std::string ball = where + ": ball " + a["name"].get<std::string>() + " #" + a["id"].dump();
        EXPECT_EQ(b["id"], a["id"]) << ball;
        EXPECT_EQ(b["name"], a["name"]) << ball;
        EXPECT_EQ(b["parent"], a["parent"]) << ball;
        EXPECT_EQ(b["body"], a["body"]) << ball;
        for (int axis : {0, 1})
            EXPECT_NEAR(b["world"][axis].get<double>(), a["world"][axis].get<double>(), tolerance) << ball;
    }
}
