// MyTool: sound effects by name and the music track switch.
#include "framework/NxBgMuSicManager.h"
#include "framework/NxSoundMgr.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"

void MyTool::PlaySoundEffect(const std::string& soundName) {
    // Every sound effect that starts closes the collision-sound gate.
    if (NxSoundMgr::Instance().PlaySoundEffect(soundName)) GameData::canIsPlayEffAudio() = false;
}

void MyTool::SwitchBgMusic(int audioIndex) {
    if (NxBgMuSicManager* music = NxBgMuSicManager::GetBgMusicPlayManagerInstance()) music->SwitchBgMusic(audioIndex);
}
