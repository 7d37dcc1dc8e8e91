// MyTool: sound effects by name and the music track switch.
#include "framework/NxBgMuSicManager.h"
#include "framework/NxSoundMgr.h"
#include "gameplay/MyTool.h"

void MyTool::PlaySoundEffect(const std::string& soundName) { NxSoundMgr::Instance().PlaySoundEffect(soundName); }

void MyTool::SwitchBgMusic(int audioIndex) {
    if (NxBgMuSicManager* music = NxBgMuSicManager::GetBgMusicPlayManagerInstance()) music->SwitchBgMusic(audioIndex);
}
