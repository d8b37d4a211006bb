// The application: the framework drives it through Create, Update and Render; Update runs one state step.
#pragma once

#include <cstdint>

#include "platform/platform.h"

class Tamberlinox : public App {
public:
    Tamberlinox& Init();

    void Create() override;
    void Update() override;
    void Render() override;

    // play_steps.cpp
    void SetupLevel(int32_t level);
    void SpawnPlayer();
    int32_t LevelForScore(int32_t score) const;

    int32_t state = 0;

private:
    // title_steps.cpp
    void StepInit();
    void StepTitle();
    void StepStart();
    void StepExit();

    // play_steps.cpp
    void StepLevelSetup();
    void StepPlaying();
    void StepDying();
    void StepGameOver();
};
