/*
 * Advances the win track by one step per call, with the entry index and step count kept in the
 * player's saved preferences.
 */
#include "game/data/EndGameRewardTrack.h"

#include "game/data/PlayerDataManager.h"

std::optional<RewardTrackStep> TakeRewardTrackStep(PlayerDataManager& data, const DataRewardEndGame& list) {
    if (list.Datas.empty())
        return std::nullopt;
    int index = data.GetCurrentIndexRewardEndGame();
    // A saved index can outlast a shortened list, so the repaired 0 is saved too.
    if (index < 0 || index >= static_cast<int>(list.Datas.size())) {
        index = 0;
        data.SetCurrentIndexRewardEndGame(0);
    }
    RewardTrackStep step;
    step.entry = list.Datas[static_cast<size_t>(index)];
    step.stepsBefore = data.GetProcessReceiveRewardEndGame();
    data.SetProcessReceiveRewardEndGame(step.stepsBefore + 1);
    // A stored 5 still draws as 6 steps here; the next call starts from 0 and draws 1.
    if (step.stepsBefore == 5) {
        step.offer = true;
        data.SetProcessReceiveRewardEndGame(0);
    }
    // An entry authored with no steps draws as full rather than dividing by zero.
    step.fraction = step.entry.NumberWin > 0
                        ? static_cast<float>(step.stepsBefore + 1) / static_cast<float>(step.entry.NumberWin)
                        : 1.0f;
    step.percent = static_cast<int>(step.fraction * 100.0f);
    return step;
}
