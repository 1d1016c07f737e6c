#pragma once

#include <array>
#include <string_view>

// The bones every soft-toy character shares (monsters, hostages and pets). Paths are relative to
// the object that carries the Animator, so a prefab builds these children under its model root
// with exactly these names; the generated clips pose them by these paths.
struct SoftToyRig {
    static constexpr std::string_view kHips = "Hips";
    static constexpr std::string_view kSpine = "Hips/Spine";
    static constexpr std::string_view kNeck = "Hips/Spine/Neck";
    static constexpr std::string_view kHead = "Hips/Spine/Neck/Head";
    static constexpr std::string_view kLeftArm = "Hips/Spine/LeftArm";
    static constexpr std::string_view kLeftForeArm = "Hips/Spine/LeftArm/LeftForeArm";
    static constexpr std::string_view kRightArm = "Hips/Spine/RightArm";
    static constexpr std::string_view kRightForeArm = "Hips/Spine/RightArm/RightForeArm";
    static constexpr std::string_view kLeftUpLeg = "Hips/LeftUpLeg";
    static constexpr std::string_view kLeftLeg = "Hips/LeftUpLeg/LeftLeg";
    static constexpr std::string_view kRightUpLeg = "Hips/RightUpLeg";
    static constexpr std::string_view kRightLeg = "Hips/RightUpLeg/RightLeg";

    // Parents before children, so a rig can be built by walking the list.
    static constexpr std::array<std::string_view, 12> kBones = {
        kHips,     kSpine,        kNeck,      kHead,    kLeftArm,    kLeftForeArm,
        kRightArm, kRightForeArm, kLeftUpLeg, kLeftLeg, kRightUpLeg, kRightLeg};
};
