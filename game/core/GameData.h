#pragma once
// Everything the player has earned or chosen, as one plain tree. Member names are
// the member names of the stored JSON document, and the declaration order is the
// order they are written in; renaming or reordering a member changes the save file.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/core/DateTime.h"

namespace ovorun {

enum class PushNotificationType : int32_t { NONE = 0, REMIND_COMEBACK = 1, TOTAL = 2 };

struct Vector3Data {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    bool operator==(const Vector3Data&) const = default;
};

struct GameData {
    struct UserData {
        int Money = 0;
        int Level = 1;
        int World = 0;
        std::string Name = "Player";
        std::vector<int> EggOpened;
        Vector3Data BestScore;
        std::vector<int> HatOwned;
        int hatInUse = -1;
        std::vector<int> WingOwned;
        std::vector<int> PetOwned;
        int petInUse = -1;
        int wingInUse = -1;
        int numberOfKey = 0;
        int OpenGiftTimeInSession = 0;
        bool firstTimePlay = true;
        float PlayTimeForGift = 0.0f;
        float PlayTimeForWheel = 14440.0f;
        int coinRewardInShop = 1500;
        int wheelTime = 0;
        int unlockProgress = 0;
        int currentItemBonus = -1;
        int SessionPlayed = 0;
        DateTime LastTimeLogOut = DateTime::Now();
        bool Rated = false;
        int watchAdsToUnlockPet = 0;
        float playTimeInSession = 0.0f;
        float upgradeTimeInSession = 0.0f;
        int bonusGiftTimeInSession = 0;
        int touchMoreWheelTimeInSession = 0;
        int goToShopTimeInSession = 0;
        int watchAdsShopInSession = 0;
        int chestRoomAdsInSession = 0;
        int goToViewEggTime = 0;
        bool isUsingShieldFirstTime = true;
        bool isUsingMagnetFirstTime = true;

        bool operator==(const UserData&) const = default;
    };

    struct SettingData {
        float MusicVolume = 0.5f;
        float SoundVolume = 0.7f;
        bool Haptic = true;
        int HighPerformance = 1;
        bool EnablePN = false;
        bool RequestedPN = false;
        std::map<PushNotificationType, int> AndroidPNIndexes;

        bool operator==(const SettingData&) const = default;
    };

    UserData User;
    SettingData Setting;

    bool operator==(const GameData&) const = default;
};

}  // namespace ovorun
