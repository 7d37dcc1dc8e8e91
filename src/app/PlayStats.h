// Figures of each game played, for balance runs (`--stats FILE`): how long it lasted, what it scored
// and when, how many balls were dropped and divided, and how long a ball too large for the gaps lay
// across each gap and across all of them at once. One JSON object a line, written when a game ends
// (and for the game under way when the run ends).
#pragma once

#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gameplay/BoardOutline.h"
#include "platform/core/Object.h"

class Engine;
class GameObject;

class PlayStats {
public:
    /// Opens the file; false (with the reason in error) when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    /// Looks at the frame just played.
    void AfterFrame(Engine& engine);
    /// Writes the game under way, if any, marked as not ended.
    void Finish();
    /// False once a write has failed.
    bool ok() const { return ok_; }

private:
    struct Game {
        double start = 0;
        double length = 0;
        int score = 0;
        std::vector<double> points;  ///< game seconds of each point
        int drops = 0;
        int divisions = 0;
        std::vector<double> gapPluggedSeconds;
        double allGapsPluggedSeconds = 0;
    };

    void Count(Game& game, double dt);
    void Write(const Game& game, bool ended);

    std::ofstream file_;
    bool ok_ = true;
    int games_ = 0;
    double time_ = 0;
    std::optional<Game> game_;
    BoardOutline outline_;
    Ref<GameObject> outlineOf_;  ///< the parked balls' holder of the board the outline is of
    Ref<GameObject> waiting_;    ///< the ball waiting at the end of the previous frame
    std::set<int> cells_;        ///< right cells (one a division) seen in the previous frame
};
