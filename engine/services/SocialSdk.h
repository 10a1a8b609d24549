#pragma once

#include <functional>

namespace Engine {

// The social network's SDK, which the game starts and tells of every app
// activation so that the network can attribute installs.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    [[nodiscard]] virtual bool IsInitialized() const = 0;
    // Starts the SDK; the callback learns on the main thread whether it worked.
    virtual void Init(std::function<void(bool succeeded)> onDone) = 0;
    // Reports that the app was activated.
    virtual void ActivateApp() = 0;
};

// The desktop SDK: there is no network to tell, so it only logs.
class LoggingSocialSdk final : public SocialSdk {
public:
    [[nodiscard]] bool IsInitialized() const override { return initialized; }
    void Init(std::function<void(bool succeeded)> onDone) override;
    void ActivateApp() override;

private:
    bool initialized = false;
};

// The SDK for tests: starts initialised or not, succeeds or fails its
// initialisation as told, and counts the calls it received.
class ScriptedSocialSdk final : public SocialSdk {
public:
    ScriptedSocialSdk(bool initializedAtStart, bool initSucceeds)
        : initialized(initializedAtStart), succeeds(initSucceeds) {}

    [[nodiscard]] bool IsInitialized() const override { return initialized; }
    void Init(std::function<void(bool succeeded)> onDone) override {
        ++initCalls;
        initialized = succeeds;
        if (onDone) onDone(succeeds);
    }
    void ActivateApp() override { ++activateCalls; }

    [[nodiscard]] int InitCalls() const noexcept { return initCalls; }
    [[nodiscard]] int ActivateCalls() const noexcept { return activateCalls; }

private:
    bool initialized;
    bool succeeds;
    int initCalls = 0;
    int activateCalls = 0;
};

} // namespace Engine
