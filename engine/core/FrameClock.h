#pragma once

namespace engine {

// Game and real time of the frame loop, and the fixed-step schedule driven by scaled time.
class FrameClock {
public:
    void BeginFrame(double realDelta);
    // True while another fixed step fits into this frame's game time; advances fixedTime.
    bool NextFixedStep();
    void EndFrame() { ++frameCount_; }

    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : static_cast<float>(deltaTime_); }
    float unscaledDeltaTime() const {
        return inFixedStep_ ? fixedDeltaTime_ : static_cast<float>(unscaledDeltaTime_);
    }
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    double timeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    double realtimeSinceStartup() const { return unscaledTime_; }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    int frameCount() const { return frameCount_; }
    bool inFixedTimeStep() const { return inFixedStep_; }
    void EndFixedSteps() { inFixedStep_ = false; }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float step);
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float cap);

private:
    double time_ = 0, fixedTime_ = 0, unscaledTime_ = 0;
    double deltaTime_ = 0, unscaledDeltaTime_ = 0;
    float timeScale_ = 1, fixedDeltaTime_ = 0.02f, maximumDeltaTime_ = 1.0f / 3.0f;
    int frameCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace engine
