/*
 * Checks that a board's outline is read once and then kept. The same keeper is reached from the
 * show holder and from a deeper object, a floor moved after the first read leaves the outline as
 * it was, and a reloaded scene gets a fresh reading.
 */
#include "gameplay/BoardFixture.h"
#include "gameplay/BoardOutlineKeeper.h"

using BoardOutlineKept = BoardTest;

TEST_F(BoardOutlineKept, IsReadOnceForTheBoardAndABoardLoadedAgainReadsItsOwn) {
    EXPECT_EQ(BoardOutlineKeeper::Of(nullptr), nullptr);
    EXPECT_EQ(BoardOutlineKeeper::Of(Named("Main Camera")), nullptr) << "the camera is on no board";
    EXPECT_TRUE(BoardOutlineKeeper::OutlineOf(Named("Main Camera")).empty());

    BoardOutlineKeeper* board = BoardOutlineKeeper::Of(ShowHolder());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(BoardOutlineKeeper::Of(Named("LeftPoint")), board) << "found from any depth of the board";
    EXPECT_TRUE(board->Outline().InSolid({0, -5}));

    // The board's parts stay where they are in play; one moved after the first read is not seen.
    Named("Floor")->transform().SetPosition({0, -20, 0});
    EXPECT_TRUE(board->Outline().InSolid({0, -5}));
    EXPECT_FALSE(board->Outline().InSolid({0, -20}));

    ASSERT_TRUE(engine.scenes().LoadScene("TestBoard"));
    Run(2);
    // This time the floor moves before the first Outline() call, so the new board's reading has it
    // at y -20.
    Named("Floor")->transform().SetPosition({0, -20, 0});
    const BoardOutline& again = BoardOutlineKeeper::Of(ShowHolder())->Outline();
    EXPECT_TRUE(again.InSolid({0, -20}));
    EXPECT_FALSE(again.InSolid({0, -5}));
}
