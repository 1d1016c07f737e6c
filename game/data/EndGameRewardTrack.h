#pragma once

#include <optional>

#include "game/data/DataRewardEndGame.h"

class PlayerDataManager;

// One step of the win track toward the current reward entry.
struct RewardTrackStep {
    RewardEndGame entry;
    int stepsBefore = 0; // the stored count this step moved on from
    bool offer = false;  // the step from 5 to 6: the reward popup opens
    float fraction = 0;  // what the track draws: (stepsBefore + 1) / NumberWin
    int percent = 0;
};

// Takes a step: wraps the index, counts the step (or starts over after an offer) and says what
// to draw. None when the list is empty.
std::optional<RewardTrackStep> TakeRewardTrackStep(PlayerDataManager& data, const DataRewardEndGame& list);
