// The game-over panel's component: shows the final score and the best score each time the panel
// opens; its restart button closes the panel and starts a new game on the same board.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class GameOverPanel : public Component {
public:
    Ref<Text> curGetScoreTxt;
    Ref<Text> bestScoreTxt;
    Ref<Button> restartBtn;

    void ReadFields(const FieldReader& f) override;
    void OnEnable() override;
    void Start() override;

private:
    void UpdateGetScoreTxt();
    void UpdateBestScoreTxt();
    void AddOnClickListenerEvents();
    /// Closes the panel, resets the game, plays the button sound.
    void Restart();
};
