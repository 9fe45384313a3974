#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"

// The game's achievements and the games-service sign-in. One per process,
// made by the start-up scene and kept across scene loads; a later duplicate
// destroys itself. Signs in once before its first frame and then starts the
// first cloud sync.
class AchievementManager : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(AchievementManager)
public:
    enum class AchievementID : int32_t {
        FirstHole = 0,
        FirstHazard = 1,
        FirstPar = 2,
        Par5 = 3,
        Par10 = 4,
        Par15 = 5,
        Par20 = 6,
        Par25 = 7,
        Par29 = 8,
        CowsBack = 9,
        SecretBasement = 10,
        ButtonHitBarrels = 11,
        BasketBall = 12,
        BreaksSpines = 13,
        COUNT = 14
    };

    static inline platform::Ref<AchievementManager> instance;
    // Achievements the service confirmed: this run's reports and, after
    // sign-in, the ones the account had unlocked already.
    std::vector<AchievementID> completedAchievements;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
    void Report(nlohmann::json& state) const override;

    void TryTrigerInHoleAchievements();
    void TryToTriggerAchievement(AchievementID id);
    void SendAchievement(AchievementID id);
    bool IsTaskCompleted(AchievementID id) const;
    void OpenAchievements();
    void ShowAchievements();
    // The service identifier of `id`; FirstHole's for anything not 1 to 13.
    static std::string AndroidConvertToId(AchievementID id);
    // The enumerator's name ("Par10"), empty for values outside the list.
    static std::string Name(AchievementID id);

    // The in-hole thresholds: the count of holes at or under par each needs.
    static constexpr int kParThresholds[] = {1, 6, 11, 16, 21, 26, 30};

private:
    void SignIn();
    void OnSignedIn(bool success);
    void AdoptUnlocked(const std::vector<std::string>& ids);
    void Confirm(AchievementID id);
    static void EndStartupSyncWithoutCloud();
    static int LevelsAtOrUnderPar();
    bool IsInstance() const { return instance.get() == this; }
};
