/*
 * Tests how a ball divides into two cells of the next kind. Most tests release a ball and divide
 * it through BallTestSeam, while the last one goes through the hub's ballDevide delegate. Results
 * are read back from the show and hide holders, the parked lists in GameData and the log of sounds
 * played. Cells left in play would be counted by the next division, so the loops park them at the
 * end of a round.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/BoardFixture.h"
#include "platform/physics/BoxCollider2D.h"

namespace {
class Division : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // The flag is reached through GameData without an instance, so it is set here rather than
        // relying on what an earlier test left in it.
        GameData::gameIsOver() = false;
    }
    /// A ball of the kind in play at a world position, divided there at once.
    GameObject* DivideAt(int kind, Vector3 at) {
        // The ball is released at the same point that is passed to the division, which makes that
        // point the centre from which the tests measure the cells' offsets.
        GameObject* ball = Released(kind, at);
        BallTestSeam::BallCell(*ball->GetComponent<Ball>(), ball->name(), at);
        return ball;
    }
    // The first match wins; nullptr means that no ball in the list carries the tag.
    static GameObject* Tagged(const std::vector<GameObject*>& balls, const std::string& tag) {
        for (GameObject* b : balls)
            if (b->tag() == tag) return b;
        return nullptr;
    }
    // Counts parked objects as well as those in play, unlike ActiveIn on the show holder, so a
    // rise in this number reveals a clone. The name must match in full: "Ball_4(Clone)" does not
    // count as "Ball_4".
    int ObjectsNamed(const std::string& name) const {
        int n = 0;
        for (GameObject* o : engine.AllObjects()) n += o->name() == name ? 1 : 0;
        return n;
    }
};
}  // namespace

TEST_F(Division, ABallSplitsIntoARightAndALeftCellOfTheNextKindAroundItsSpot) {
    // The kind is that of the ball divided; the other values are expected of its cells, one kind
    // higher. Dividing kind 3 must give two Ball_4 with scale 0.7, mass 12.5 and radius 0.62.
    struct Case {
        int kind;
        float cellScale, cellMass, cellRadius;
    };
    const Vector3 spot{1, 2, 0};
    for (const Case c : {Case{3, 0.7f, 12.5f, 0.62f}, Case{5, 0.3f, 13.5f, 0.8f}, Case{1, 0.7f, 10.5f, 1.08f}}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << "Ball_" << c.kind << ", seed " << seed);
            // The offsets are random within a range, so the checks below test bounds and not exact
            // positions. Fixed seeds keep a failure repeatable.
            Random::InitState(seed);
            // Reading the sounds also empties the log, so the later check sees only what this
            // division played.
            SoundsPlayed();
            GameObject* ball = DivideAt(c.kind, spot);

            EXPECT_TRUE(Parked(ball));
            EXPECT_EQ(ball->tag(), "Ball");
            ASSERT_FALSE(GameData::allHideBalls()[ball->name()].empty());
            // The ball just parked goes to the back of its name's list, which fits reuse starting
            // with the oldest.
            EXPECT_EQ(GameData::allHideBalls()[ball->name()].back(), ball);

            const std::vector<GameObject*> cells = ActiveIn(ShowHolder(), BallKind::NameOf(c.kind + 1));
            ASSERT_EQ(cells.size(), 2u);
            for (const char* tag : {"CellBallR", "CellBallL"}) {
                SCOPED_TRACE(tag);
                GameObject* cell = Tagged(cells, tag);
                ASSERT_NE(cell, nullptr);
                // The left cell mirrors the right one on both axes. Multiplying by side lets one
                // pair of bounds serve both: a left offset of (-0.9, -0.7) becomes (0.9, 0.7). The
                // 1e-5 absorbs float rounding from adding and subtracting the spot.
                const float side = std::string(tag) == "CellBallR" ? 1.0f : -1.0f;
                const Vector3 off = cell->transform().position() - spot;
                EXPECT_GE(off.x * side, 0.8f - 1e-5f);
                EXPECT_LE(off.x * side, 1.0f + 1e-5f);
                EXPECT_GE(off.y * side, 0.6f - 1e-5f);
                EXPECT_LE(off.y * side, 0.8f + 1e-5f);
                EXPECT_EQ(cell->transform().localScale(), (Vector3{c.cellScale, c.cellScale, 1}));
                EXPECT_EQ(cell->GetComponent<Rigidbody2D>()->mass(), c.cellMass);
                EXPECT_TRUE(IsDynamic(cell));
                EXPECT_FLOAT_EQ(cell->GetComponent<CircleCollider2D>()->radius(), c.cellRadius);
                EXPECT_NE(cell->GetComponent<ScaleAnim>(), nullptr);
                EXPECT_NE(cell->GetComponent<BallClickEvents>(), nullptr);
            }
            const std::vector<GameObject*> effects = ActiveIn(ShowHolder(), "divideEff");
            ASSERT_EQ(effects.size(), 1u);
            EXPECT_EQ(effects[0]->transform().position(), spot);
            EXPECT_EQ(effects[0]->transform().localScale(), (Vector3{1.5f, 1.5f, 1})) << "the template's";
            EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"divide"});
            EXPECT_EQ(GameData::curGetScore(), 0);
            EXPECT_EQ(hub.Count("score 1"), 0) << "a division adds no score";

            // Without parking, the next seed would find four cells and two effects. It also means
            // that later seeds run on reused cells, whose tag, scale and mass must come out right
            // again.
            for (GameObject* cell : cells) BallKind::ParkBall(cell, HideHolder());
            BallKind::ParkBall(effects[0], HideHolder());
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(Division, ACellThatWouldStartInsideAWallOrTheFloorIsTurnedBackTheSameDistances) {
    // The test board's floor has its top at y -4.5. A wall block with its inner face at x 2.2 and a
    // slot 0.4 wide are added. Signs are those of the cell's offset from the spot (x, y); 0 means
    // the cell starts on the spot.
    struct Case {
        const char* where;
        Vector3 spot;
        Vector2 right, left;
    };
    // The position is the block's centre and the size its full extent. The wall's inner face is
    // therefore 3.2 - 1 = 2.2, and the slot runs from -3.7 + 1 = -2.7 to -1.3 - 1 = -2.3.
    auto block = [](const char* name, Vector2 at, Vector2 size) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider2D>()->SetSize(size);
    };
    block("Wall", {3.2f, 0}, {2, 20});
    block("SlotLeft", {-3.7f, 2}, {2, 6});
    block("SlotRight", {-1.3f, 2}, {2, 6});
    engine.Tick(kFrame);
    // On the floor, the left cell would drop from -4.0 to between -4.6 and -4.8, below the top at
    // -4.5, so its y turns upward. At the wall, the right cell would reach x 2.5 to 2.7, past 2.2,
    // so its x turns back. In the slot, 0.8 to 1.0 either way from -2.5 ends inside a block, so
    // neither direction is left.
    const Case cases[] = {
        {"in the open", {1, 2, 0}, {1, 1}, {-1, -1}},
        {"on the floor", {0, -4.0f, 0}, {1, 1}, {-1, 1}},
        {"against the wall", {1.7f, 1, 0}, {-1, 1}, {-1, -1}},
        {"in the corner", {1.7f, -4.0f, 0}, {-1, 1}, {-1, 1}},
        {"in a slot", {-2.5f, 2, 0}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << c.where << ", seed " << seed);
            Random::InitState(seed);
            DivideAt(3, c.spot);
            const std::vector<GameObject*> cells = ActiveIn(ShowHolder(), "Ball_4");
            ASSERT_EQ(cells.size(), 2u);
            for (const char* tag : {"CellBallR", "CellBallL"}) {
                SCOPED_TRACE(tag);
                const Vector2 sign = std::string(tag) == "CellBallR" ? c.right : c.left;
                const Vector3 off = Tagged(cells, tag)->transform().position() - c.spot;
                // A zero x sign stands for both axes, and the match is exact because no random
                // distance is applied.
                if (sign.x == 0) {
                    EXPECT_EQ(off, Vector3::zero());
                    continue;
                }
                EXPECT_GE(off.x * sign.x, 0.8f - 1e-5f);
                EXPECT_LE(off.x * sign.x, 1.0f + 1e-5f);
                EXPECT_GE(off.y * sign.y, 0.6f - 1e-5f);
                EXPECT_LE(off.y * sign.y, 0.8f + 1e-5f);
            }
            for (GameObject* cell : cells) BallKind::ParkBall(cell, HideHolder());
        }
    }
}

TEST_F(Division, ParkedCellsAreReusedOldestFirstBeforeAnyClone) {
    // Two kind-4 balls parked, the first one first: they become the right and the left cell.
    GameObject* first = Released(4, {-2, 0, 0});
    GameObject* second = Released(4, {2, 0, 0});
    BallKind::ParkBall(first, HideHolder());
    BallKind::ParkBall(second, HideHolder());
    // Both balls exist and are parked before the division, so the same count afterwards shows that
    // neither cell was cloned.
    ASSERT_EQ(ObjectsNamed("Ball_4"), 2);
    DivideAt(3, {0, 1, 0});
    EXPECT_TRUE(InPlay(first));
    EXPECT_TRUE(InPlay(second));
    EXPECT_EQ(first->tag(), "CellBallR");
    EXPECT_EQ(second->tag(), "CellBallL");
    EXPECT_EQ(first->transform().parent(), ShowHolder());
    EXPECT_EQ(ObjectsNamed("Ball_4"), 2) << "no clone";
    EXPECT_TRUE(GameData::allHideBalls()["Ball_4"].empty());

    // One parked kind-4 ball: it is the right cell and the left one is cloned.
    BallKind::ParkBall(second, HideHolder());
    DivideAt(3, {0, 1, 0});
    EXPECT_EQ(second->tag(), "CellBallR");
    // The three are the first ball, still in play from the division above, the second ball taken
    // back from the parked list, and one clone.
    EXPECT_EQ(ActiveIn(ShowHolder(), "Ball_4").size(), 3u);
    EXPECT_EQ(ObjectsNamed("Ball_4"), 3);
    EXPECT_EQ(ObjectsNamed("Ball_4(Clone)"), 0) << "a clone is named after its template";
}

TEST_F(Division, ANameWithoutAKindDividesNothing) {
    GameObject* ball = Released(3, {0, 1, 0});
    SoundsPlayed();
    // The name passed in decides the outcome, not the ball's own: this is a real Ball_3, yet it
    // stays in play. A child count of 1 is that ball alone, with neither cells nor an effect
    // beside it.
    BallTestSeam::BallCell(*ball->GetComponent<Ball>(), "Ball_x", {0, 1, 0});
    EXPECT_TRUE(InPlay(ball));
    EXPECT_EQ(ShowHolder()->transform().childCount(), 1);
    EXPECT_TRUE(SoundsPlayed().empty());
}

TEST_F(Division, TheBoardsHubHandlerDividesWithoutParkingWhileTheBoardLives) {
    GameObject* board = Named("Board");
    board->AddComponent<WordSceneScript>();
    engine.Tick(kFrame);  // its first frame registers the handlers (and deals a ball)
    SoundsPlayed();
    // Placed at the point given to the hub, so the test can show that a ball lying there is left
    // in play.
    GameObject* ball = Released(2, {1, 2, 0});

    NxDelegateMgr::Instance().ballDevide.Invoke("Ball_2", Vector3{1, 2, 0});
    EXPECT_TRUE(InPlay(ball)) << "the hub's division parks nothing";
    const std::vector<GameObject*> cells = ActiveIn(ShowHolder(), "Ball_3");
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_NE(Tagged(cells, "CellBallR"), nullptr);
    EXPECT_NE(Tagged(cells, "CellBallL"), nullptr);
    for (GameObject* cell : cells) {
        EXPECT_EQ(cell->transform().localScale(), (Vector3{0.6f, 0.6f, 1}));
        // Taking the absolute value covers both cells, at 0.8 to 1.0 to the right or left of x 1.
        EXPECT_NEAR(std::fabs(cell->transform().position().x - 1), 0.9f, 0.1f + 1e-5f);
    }
    const std::vector<GameObject*> effects = ActiveIn(ShowHolder(), "divideEff");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->transform().localPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"divide"});

    Destroy(board->GetComponent<WordSceneScript>());
    NxDelegateMgr::Instance().ballDevide.Invoke("Ball_2", Vector3{1, 2, 0});
    // The two cells are those of the first call, still in play; a handler that outlived its
    // controller would have made it four.
    EXPECT_EQ(ActiveIn(ShowHolder(), "Ball_3").size(), 2u) << "removed with the board controller";
}
