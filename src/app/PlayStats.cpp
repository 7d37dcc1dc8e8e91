/*
 * Watches the game from outside, once a frame, and infers events from what changed since the
 * previous frame. A waiting ball that has become dynamic is a drop, and a right cell with an
 * unseen id is a division. A game opens on the first frame that is not game over and is written as
 * one line when game over shows, or by Finish if the run stops first. The waiting ball and the set
 * of cells must therefore be updated only after they have been compared.
 */
#include "app/PlayStats.h"

#include "gameplay/BallKind.h"
#include "gameplay/BoardOutlineKeeper.h"
#include "gameplay/GameCatalogues.h"
#include "gameplay/GameData.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Printable.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

/// The largest kind the gaps let through; a ball of a smaller number is too large for them.
constexpr int kSmallestPassingKind = 5;

bool IsBodyType(const GameObject& ball, RigidbodyType2D type) {
    const Rigidbody2D* body = ball.GetComponent<Rigidbody2D>();
    return body && body->bodyType() == type;
}

}  // namespace

bool PlayStats::Open(const std::string& path, std::string& error) {
    file_.open(path, std::ios::out | std::ios::trunc);
    if (file_) return true;
    error = "mitosis: --stats: cannot write '" + Printable(path) + "'";
    return false;
}

void PlayStats::AfterFrame(Engine& engine) {
    const double dt = engine.time() - time_;
    time_ = engine.time();
    GameObject* hide = GameObject::Find("HideBallHolder");
    if (outlineOf_ != hide || (!hide && !outline_.empty())) {
        outline_ = BoardOutlineKeeper::OutlineOf(hide);
        outlineOf_ = hide;
    }
    // Runs before the game-over test, so the frame that ends a game still counts towards it.
    if (game_) Count(*game_, dt);
    if (GameData::gameIsOver()) {
        if (game_) Write(*game_, /*ended=*/true);
        game_.reset();
    } else if (!game_) {
        game_ = Game{};
        game_->start = time_;
        // One total for each gap, which is why the outline is refreshed before a game is opened.
        game_->gapPluggedSeconds.assign(outline_.gaps().size(), 0);
    }
    GameObject* current = GameData::curBall().Get();
    waiting_ = current && current->activeInHierarchy() && IsBodyType(*current, RigidbodyType2D::Static)
                   ? current
                   : nullptr;
}

void PlayStats::Count(Game& game, double dt) {
    game.length = time_ - game.start;
    // Adds one entry for each point: a score going from 3 to 5 at 12.4 s records 12.4 twice.
    for (; game.score < GameData::curGetScore(); ++game.score) game.points.push_back(game.length);
    game.score = GameData::curGetScore();  // a reset in the same frame starts again from 0

    // The ball that waited is in play now: it was dropped.
    if (const GameObject* was = waiting_.Get();
        was && was->activeInHierarchy() && IsBodyType(*was, RigidbodyType2D::Dynamic))
        ++game.drops;

    std::set<int> cells;
    std::vector<bool> plugged(outline_.gaps().size(), false);
    for (const Ref<GameObject>& ref : GameData::allBalls()) {
        const GameObject* ball = ref.Get();
        if (!ball || !ball->activeInHierarchy() || !IsBodyType(*ball, RigidbodyType2D::Dynamic)) continue;
        if (ball->tag() == ObjTagManager::cellBallTagR) {
            cells.insert(ball->GetInstanceID());
            if (!cells_.contains(ball->GetInstanceID())) ++game.divisions;
        }
        const std::optional<int> kind = BallKind::FromName(ball->name());
        const CircleCollider2D* circle = ball->GetComponent<CircleCollider2D>();
        // Kinds 5 and up fit through a gap, so only kinds below 5 can plug one.
        if (!kind || *kind >= kSmallestPassingKind || !circle) continue;
        for (size_t g = 0; g < plugged.size(); ++g)
            plugged[g] = plugged[g] ||
                         outline_.gaps()[g].CoveredBy(ball->transform().position().xy(), circle->WorldRadius());
    }
    cells_.swap(cells);
    // Starts as false on a board without gaps; otherwise all of its none would count as plugged.
    bool all = !plugged.empty();
    for (size_t g = 0; g < plugged.size(); ++g) {
        if (plugged[g]) game.gapPluggedSeconds[g] += dt;
        all = all && plugged[g];
    }
    if (all) game.allGapsPluggedSeconds += dt;
}

// Clearing the game makes a second call write nothing.
void PlayStats::Finish() {
    if (game_) Write(*game_, /*ended=*/false);
    game_.reset();
}

void PlayStats::Write(const Game& game, bool ended) {
    if (!ok_) return;
    OrderedJson line;
    line["game"] = ++games_;
    line["ended"] = ended;
    line["start"] = game.start;
    line["length"] = game.length;
    line["score"] = game.score;
    line["points"] = game.points;
    line["drops"] = game.drops;
    line["divisions"] = game.divisions;
    line["gap_plugged_seconds"] = game.gapPluggedSeconds;
    line["all_gaps_plugged_seconds"] = game.allGapsPluggedSeconds;
    file_ << line.dump() << '\n';
    // Flushing at each line brings a write error to light here, where ok_ is taken from the
    // stream, and hands finished games over even if the run is cut short.
    file_.flush();
    ok_ = static_cast<bool>(file_);
}
