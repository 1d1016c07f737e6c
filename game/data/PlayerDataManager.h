/*
 * Declares the typed access to the player's saved values, along with the shared data assets and an
 * event for balance changes. Named accessors cover the known values, while the public Get and Set
 * overloads take any declared key and choose the conversion from the key's type. Plain keys are
 * handled in the source file; family keys, whose names are completed by extra arguments, go
 * through the templates below. Both routes end in the private read and write helpers, which talk
 * to the preference store.
 */
#pragma once

#include "engine/content/FieldsFwd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/data/DataLevel.h"
#include "game/data/GunTypeName.h"
#include "game/data/SharedDataAssets.h"
#include "game/data/TypeEquipment.h"
#include "game/data/TypeItem.h"
#include "game/data/keys/SavedKey.h"

namespace engine {
// A forward declaration is enough because the class only returns a reference to it.
class Prefs;
}

// Typed front of the preference store: one read and one write per saved value, with the
// defaults the game starts from (declared once, in game/data/keys). Only the progression
// record is cached.
class PlayerDataManager : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PlayerDataManager>& f);
    // Raised by the wallet after a balance changed.
    engine::Event<TypeItem> actionUITop;

    // Shared data assets, assigned in content.
    engine::AssetRef<::DataTexture> DataTexture;
    // The leading :: is required: the member has the same name as its type, and inside the class
    // the plain name would mean the member.
    engine::AssetRef<::DataRewardEndGame> DataRewardEndGame;
    engine::AssetRef<::DataBrokenAnim> DataBrokenAnim;
    engine::AssetRef<::DataEmojiType> DataEmojiType;
    engine::AssetRef<::DataGunItemReward> DataGunItemReward;
    engine::AssetRef<::DataTypeEnemyIcon> DataTypeEnemyIcon;

    // Monster counts for generated levels, drawn without repeats until empty.
    std::vector<int32_t> ListRandomAmountEnemy{3, 4, 5, 6};

    // Progression
    DataLevel& GetDataLevel();
    // Call this after editing the record from GetDataLevel, since edits alone are not saved.
    // Passing that same reference back is fine.
    void SetDataLevel(const DataLevel& record);
    int GetMaxLevelReached();
    // Keeps the larger of the stored and given levels, so it cannot lower progress.
    void SetMaxLevelReached(int level);
    bool GetNextLevel();
    void SetNextLevel(bool value);
    int GetTime();
    void SetTime(int seconds);
    int GetRealTime();
    void SetRealTime(int seconds);
    bool GetHasHalloweenTheme();
    void SetHasHalloweenTheme(bool value);
    int GetProcessHalloweenTheme();
    void SetProcessHalloweenTheme(int value);
    bool GetTutHand();
    void SetTutHand(bool value);

    // Win reward and destroy gun
    int GetCoinOffSet();
    void SetCoinOffSet(int value);
    int GetDestroyGunRewardCount();
    void SetDestroyGunRewardCount(int value);
    int GetRandomIndex();
    void SetRandomIndex(int value);
    GunTypeName GetCurrentGun();
    // Saved as the enumerator's number, so renumbering GunTypeName would change the meaning of
    // existing saves.
    void SetCurrentGun(GunTypeName gun);
    int GetDestroyBulletAmount();
    void SetDestroyBulletAmount(int value);
    int GetCacheDestroyBulletAmount();
    void SetCacheDestroyBulletAmount(int value);
    bool GetHasDestroyButtonShow();
    void SetHasDestroyButtonShow(bool value);

    // Settings
    bool GetMusicSetting();
    void SetMusicSetting(bool value);
    bool GetSoundSetting();
    void SetSoundSetting(bool value);
    bool GetVibrationSetting();
    void SetVibrationSetting(bool value);

    // Wallet, upgrades and timed rewards
    int GetGold();
    // Replaces the balance without raising actionUITop.
    void SetGold(int value);
    int GetKey();
    void SetKey(int value);
    int GetDamageUpLevel();
    void SetDamageUpLevel(int value);
    int GetDamageCoin();
    void SetDamageCoin(int value);
    int GetProfitRewardLevel();
    void SetProfitRewardLevel(int value);
    int GetProfitRewardCoin();
    void SetProfitRewardCoin(int value);
    int GetGoldOffline();
    void SetGoldOffline(int value);
    int GetGoldOnline();
    void SetGoldOnline(int value);
    int GetOnlineRewardCount();
    void SetOnlineRewardCount(int value);
    int GetOnlineRewardCoin();
    void SetOnlineRewardCoin(int value);
    float GetFillValue();
    void SetFillValue(float value);
    int GetLoopFill();
    void SetLoopFill(int value);
    std::string GetTimeLoginOpenGift();
    void SetTimeLoginOpenGift(const std::string& time);
    std::string GetLastTimeTakeReward();
    void SetLastTimeTakeReward(const std::string& time);
    int GetNumberTakeIdleReward();
    void SetNumberTakeIdleReward(int value);

    // End-of-level rewards
    int GetCurrentIndexRewardEndGame();
    void SetCurrentIndexRewardEndGame(int value);
    int GetProcessReceiveRewardEndGame();
    // Counts steps taken on the reward track; TakeRewardTrackStep returns it to 0 after an offer.
    void SetProcessReceiveRewardEndGame(int value);

    // Shop items, per kind and per item id
    int GetIdItem(TypeEquipment type);
    void SetIdItem(TypeEquipment type, int id);
    int GetCacheItem(TypeEquipment type);
    void SetCacheItem(TypeEquipment type, int id);
    bool GetUnlockItem(TypeEquipment type, int id);
    // Sets the flag to true; there is no counterpart that clears it.
    void SetUnlockItem(TypeEquipment type, int id);
    bool GetHasReward(TypeEquipment type, int id);
    void SetHasReward(TypeEquipment type, int id);
    bool GetNotiShop();
    void SetNotiShop(bool value);
    bool GetNotiTabShop(TypeEquipment type);
    void SetNotiTabShop(bool value, TypeEquipment type);

    // Any declared key. Family keys take the parts that complete their name after the value:
    // Get(keys::kItemUnlocked, kind, id), Set(keys::kItemUnlocked, true, kind, id).
    int Get(const keys::IntKey<>& key) const;
    void Set(const keys::IntKey<>& key, int value);
    float Get(const keys::FloatKey<>& key) const;
    void Set(const keys::FloatKey<>& key, float value);
    std::string Get(const keys::TextKey<>& key) const;
    void Set(const keys::TextKey<>& key, std::string_view value);
    bool Get(const keys::FlagKey<>& key) const;
    void Set(const keys::FlagKey<>& key, bool value);

    // The shape S is deduced from the key and decides how the parts are joined to its name. A
    // plain IntKey<> without parts still picks the non-template overload above, because a
    // non-template wins between equal matches, and so keeps its clamping.
    template <keys::KeyShape S, class... Parts>
    int Get(const keys::IntKey<S>& key, const Parts&... parts) const {
        // Returns the stored number or the default as it is; min and max are not applied here.
        return ReadInt(keys::Spelling<S>::Of(key.name, parts...), key.def);
    }
    template <keys::KeyShape S, class... Parts>
    void Set(const keys::IntKey<S>& key, int value, const Parts&... parts) {
        // The name must be built from the same parts in the same order as in Get, or the value
        // lands under another key.
        WriteInt(keys::Spelling<S>::Of(key.name, parts...), value);
    }
    template <keys::KeyShape S, class... Parts>
    float Get(const keys::FloatKey<S>& key, const Parts&... parts) const {
        return ReadFloat(keys::Spelling<S>::Of(key.name, parts...), key.def);
    }
    template <keys::KeyShape S, class... Parts>
    void Set(const keys::FloatKey<S>& key, float value, const Parts&... parts) {
        WriteFloat(keys::Spelling<S>::Of(key.name, parts...), value);
    }
    template <keys::KeyShape S, class... Parts>
    bool Get(const keys::FlagKey<S>& key, const Parts&... parts) const {
        // The default is an integer too and passes through the same read rule as a stored value.
        return keys::ReadFlag(key.read, ReadInt(keys::Spelling<S>::Of(key.name, parts...), key.def));
    }
    template <keys::KeyShape S, class... Parts>
    void Set(const keys::FlagKey<S>& key, bool value, const Parts&... parts) {
        // Parts follow the value, so in Set(key, true, kind, id) the flag is never taken for part
        // of the name.
        WriteInt(keys::Spelling<S>::Of(key.name, parts...), keys::StoreFlag(value));
    }

    // Writes that only make sense together reach the file together or not at all.
    void Together(const std::function<void()>& writes);

private:
    // Const because no member changes, though the returned store is writable; that lets the const
    // Get overloads share it with the setters.
    engine::Prefs& Store() const;
    int ReadInt(std::string_view key, int def) const;
    void WriteInt(std::string_view key, int value);
    float ReadFloat(std::string_view key, float def) const;
    void WriteFloat(std::string_view key, float value);

    // Null until the first GetDataLevel or SetDataLevel. After that the object is assigned into,
    // never replaced, so references to it stay valid as long as this manager lives.
    std::unique_ptr<DataLevel> dataLevel_;
};
