#pragma once

#include <type_traits>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenData.h"
#include "engine/tween/TweenPlugin.h"

namespace engine::detail {

// How each tweenable type interpolates. Additive types run start + change * k (plus whole
// changes for incremental cycles); int rounds half-to-even; Quaternion slerps with k clamped.
template <class T> struct ValueTraits { static constexpr bool kSupported = false; };

template <class T> struct AdditiveTraits {
    static constexpr bool kSupported = true;
    static T Add(const T& a, const T& b) { return a + b; }
    static T Eval(const T& start, const T& end, float k, int cycles) {
        const T change = end - start;
        if (cycles == 0) {
            return start + change * k;
        }
        return start + change * static_cast<float>(cycles) + change * k;
    }
};

template <> struct ValueTraits<float> : AdditiveTraits<float> {};
template <> struct ValueTraits<Vector2> : AdditiveTraits<Vector2> {};
template <> struct ValueTraits<Vector3> : AdditiveTraits<Vector3> {};
template <> struct ValueTraits<Color> : AdditiveTraits<Color> {};

template <> struct ValueTraits<int> {
    static constexpr bool kSupported = true;
    static int Add(int a, int b) { return a + b; }
    static int Eval(int start, int end, float k, int cycles) {
        const float change = static_cast<float>(end) - static_cast<float>(start);
        const float base = static_cast<float>(start) + change * static_cast<float>(cycles);
        return Mathf::RoundToInt(base + change * k);
    }
};

template <> struct ValueTraits<Quaternion> {
    static constexpr bool kSupported = true;
    // Relative means "then rotate by": the offset applies in the start's frame.
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
    // Incremental cycles have no meaning for a slerp between two rotations.
    static Quaternion Eval(const Quaternion& start, const Quaternion& end, float k, int /*cycles*/) {
        return Quaternion::Slerp(start, end, k);
    }
};

// Tweens a whole value read and written through a getter/setter pair.
template <class T> class ValuePlugin final : public TweenPlugin {
public:
    using Traits = ValueTraits<T>;

    ValuePlugin(TweenGetter<T> getter, TweenSetter<T> setter, T endValue)
        : getter_(std::move(getter)), setter_(std::move(setter)), endSetting_(endValue) {}

    bool Startup(TweenData& t) override {
        const T current = getter_();
        const T given = t.isRelative ? Traits::Add(current, endSetting_) : endSetting_;
        start_ = t.isFrom ? given : current;
        end_ = t.isFrom ? current : given;
        return true;
    }

    void Apply(const TweenData& t, float time, float duration, int cycles) override {
        setter_(Traits::Eval(start_, end_, EaseAt(t, time, duration), cycles));
    }

private:
    TweenGetter<T> getter_;
    TweenSetter<T> setter_;
    T endSetting_;
    T start_{};
    T end_{};
};

// Alpha only: every write reads the current colour and replaces just `.a`, so other code may
// change the tint while the fade runs.
template <class C> class AlphaPlugin final : public TweenPlugin {
public:
    AlphaPlugin(TweenGetter<C> getter, TweenSetter<C> setter, float endAlpha)
        : getter_(std::move(getter)), setter_(std::move(setter)), endSetting_(endAlpha) {}

    bool Startup(TweenData& t) override {
        const float current = getter_().a;
        const float given = t.isRelative ? current + endSetting_ : endSetting_;
        start_ = t.isFrom ? given : current;
        end_ = t.isFrom ? current : given;
        return true;
    }

    void Apply(const TweenData& t, float time, float duration, int cycles) override {
        C value = getter_();
        value.a = ValueTraits<float>::Eval(start_, end_, EaseAt(t, time, duration), cycles);
        setter_(value);
    }

private:
    TweenGetter<C> getter_;
    TweenSetter<C> setter_;
    float endSetting_;
    float start_ = 0.0f;
    float end_ = 0.0f;
};

// One component of a vector; the other components are read live on every write.
template <class V> class AxisPlugin final : public TweenPlugin {
public:
    AxisPlugin(TweenGetter<V> getter, TweenSetter<V> setter, int axis, float endValue)
        : getter_(std::move(getter)), setter_(std::move(setter)), axis_(axis), endSetting_(endValue) {}

    bool Startup(TweenData& t) override {
        const float current = getter_()[axis_];
        const float given = t.isRelative ? current + endSetting_ : endSetting_;
        start_ = t.isFrom ? given : current;
        end_ = t.isFrom ? current : given;
        return true;
    }

    void Apply(const TweenData& t, float time, float duration, int cycles) override {
        V value = getter_();
        value[axis_] = ValueTraits<float>::Eval(start_, end_, EaseAt(t, time, duration), cycles);
        setter_(value);
    }

private:
    TweenGetter<V> getter_;
    TweenSetter<V> setter_;
    int axis_;
    float endSetting_;
    float start_ = 0.0f;
    float end_ = 0.0f;
};

} // namespace engine::detail
