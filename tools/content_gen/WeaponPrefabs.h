#pragma once

#include <string>
#include <vector>

#include "tools/content_gen/ContentGenerator.h"

// The guns, their bullets and effects, the head-shot label, the bomber's flight and the shop's
// display skins, all from primitives in the colours of the shop icons.
class WeaponPrefabs {
public:
    static constexpr int kWeaponSkins = 8;
    static constexpr int kBulletSkins = 8;

    // "Normal", "Cannon", "Bazooka", "Plasma", "B52" give prefabs/guns/<name>Gun and
    // prefabs/bullets/<name>Bullet.
    static std::string Gun(const std::string& name) { return "prefabs/guns/" + name + "Gun"; }
    static std::string Bullet(const std::string& name) { return "prefabs/bullets/" + name + "Bullet"; }
    static std::string Effect(const std::string& name) { return "prefabs/effects/" + name; }
    static std::string ShopWeapon(int i) { return "prefabs/shop/Weapon" + std::to_string(i); }
    static std::string ShopBullet(int i) { return "prefabs/shop/Bullet" + std::to_string(i); }

    // Appends the materials, the bomber's clip and controller, and every prefab.
    static void Write(std::vector<GeneratedFile>& files);
};
