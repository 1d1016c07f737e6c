#pragma once

#include "engine/content/EnumTable.h"
#include "game/data/GunTypeName.h"
#include "game/data/TypeEquipment.h"
#include "game/data/TypeNoti.h"

// Content names of the enumerations the data assets use. Every file that reads or writes one of
// these enumerations through the content layer includes this header, so all see the same table.
template <> struct engine::EnumNames<TypeEquipment> {
    static constexpr engine::EnumName<TypeEquipment> entries[] = {{"WEAPON", TypeEquipment::WEAPON},
                                                                  {"BULLET", TypeEquipment::BULLET}};
};

template <> struct engine::EnumNames<GunTypeName> {
    static constexpr engine::EnumName<GunTypeName> entries[] = {{"Normal", GunTypeName::Normal},
                                                                {"Cannon", GunTypeName::Cannon},
                                                                {"Bazooka", GunTypeName::Bazooka},
                                                                {"Plasma", GunTypeName::Plasma},
                                                                {"B52", GunTypeName::B52}};
};

template <> struct engine::EnumNames<TypeNoti> {
    static constexpr engine::EnumName<TypeNoti> entries[] = {
        {"None", TypeNoti::None}, {"Spin", TypeNoti::Spin}, {"Open_App", TypeNoti::Open_App}};
};
