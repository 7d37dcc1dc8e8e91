/*
 * Copies the scores from GameData into the labels on every enable, but hooks up the restart button
 * in Start, so reopening the panel does not add a second listener. An empty label or button
 * reference is skipped.
 */
#include "screens/GameOverPanel.h"

#include <string>

#include "gameplay/GameCatalogues.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "platform/assets/FieldReader.h"

void GameOverPanel::ReadFields(const FieldReader& f) {
    f.Read("curGetScoreTxt", curGetScoreTxt);
    f.Read("bestScoreTxt", bestScoreTxt);
    f.Read("restartBtn", restartBtn);
}

void GameOverPanel::OnEnable() {
    UpdateGetScoreTxt();
    UpdateBestScoreTxt();
}

void GameOverPanel::Start() { AddOnClickListenerEvents(); }

void GameOverPanel::UpdateGetScoreTxt() {
    if (Text* label = curGetScoreTxt.Get()) label->text = "得分:" + std::to_string(GameData::curGetScore());
}

void GameOverPanel::UpdateBestScoreTxt() {
    if (Text* label = bestScoreTxt.Get()) label->text = "最佳:" + std::to_string(GameData::bestScore());
}

void GameOverPanel::AddOnClickListenerEvents() {
    // The listener captures a bare this, so the component must live as long as the button can be
    // clicked.
    if (Button* button = restartBtn.Get()) button->AddListener([this] { Restart(); });
}

void GameOverPanel::Restart() {
    MyTool::CloseUIPanel(GameObjNameManager::gameOverPanel);
    GameData::ResetGameData();
    MyTool::PlaySoundEffect("button");
}
