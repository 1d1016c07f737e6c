/*
 * Holds the codec code that needs no template: numbers, groups of floats, colours and rotations.
 * ReadFloats is the common base for arrays and named members; ReadColor adds hex text on top of
 * it, and the Color32 codec converts through ReadColor. The quaternion codec also uses ReadFloats,
 * once for Euler angles and once for raw components. Failures return false with the reason left in
 * the ReadContext.
 */
#include "engine/content/FieldCodec.h"

#include <charconv>
#include <cstdlib>

namespace engine {
namespace detail {

// Goes through decimal text on purpose. Widening 0.1f straight to double would give
// 0.10000000149011612, while its shortest text "0.1" parses to the double that prints as 0.1.
json FloatJson(float value) {
    if (!std::isfinite(value))
        return nullptr; // JSON has no infinities; content never needs them
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return static_cast<double>(value);
    *end = '\0';
    // to_chars writes no terminator, and strtod needs the one stored just above.
    return std::strtod(buffer, nullptr);
}

bool ReadDouble(const json& j, double& out, ReadContext& ctx) {
    if (!j.is_number())
        return ctx.Fail(std::string("expected a number, got ") + ContentJson::Describe(j));
    out = j.get<double>();
    return true;
}

bool ReadInteger(const json& j, std::int64_t& out, ReadContext& ctx) {
    // Unsigned comes first because the JSON library counts unsigned numbers as integers too, and
    // one above the signed maximum would wrap to a negative value in the branch below.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (!std::in_range<std::int64_t>(v))
            return ctx.Fail(std::to_string(v) + " is out of range for this field");
        out = static_cast<std::int64_t>(v);
        return true;
    }
    if (j.is_number_integer()) {
        out = j.get<std::int64_t>();
        return true;
    }
    if (j.is_number_float()) {
        // Tools that write every number as a float still mean an integer by 3.0.
        const double d = j.get<double>();
        // The bound lies just under 2^63 (about 9.22e18), so the cast cannot overflow. 3.0 passes
        // as 3; 3.5 fails because trunc changes it.
        if (std::trunc(d) == d && std::abs(d) < 9.0e18) {
            out = static_cast<std::int64_t>(d);
            return true;
        }
        return ctx.Fail("expected an integer, got " + j.dump());
    }
    return ctx.Fail(std::string("expected an integer, got ") + ContentJson::Describe(j));
}

// May have overwritten some of `values` by the time it returns false, so callers pass a local
// array and copy it out only on success.
bool ReadFloats(const json& j, float* values, const char* const* names, int count, ReadContext& ctx) {
    auto describeShape = [&] {
        std::string shape = "[";
        for (int i = 0; i < count; ++i)
            shape += std::string(i ? ", " : "") + names[i];
        return shape + "]";
    };
    if (j.is_array()) {
        if (static_cast<int>(j.size()) != count)
            return ctx.Fail("expected " + std::to_string(count) + " numbers " + describeShape() + ", got " +
                            std::to_string(j.size()));
        for (int i = 0; i < count; ++i) {
            if (!j[i].is_number())
                return ctx.Fail("expected numbers " + describeShape() + ", element " + std::to_string(i) +
                                " is " + ContentJson::Describe(j[i]));
            values[i] = static_cast<float>(j[i].get<double>());
        }
        return true;
    }
    if (j.is_object()) {
        // An empty object is valid and changes nothing. A member outside `names` fails, so a
        // misspelt one is not silently dropped.
        for (auto it = j.begin(); it != j.end(); ++it) {
            int index = -1;
            for (int i = 0; i < count; ++i)
                if (it.key() == names[i])
                    index = i;
            if (index < 0)
                return ctx.Fail("unexpected member '" + it.key() + "' (expected " + describeShape() + ")");
            if (!it.value().is_number())
                return ctx.Fail("member '" + it.key() + "' is " + ContentJson::Describe(it.value()) +
                                ", expected a number");
            values[index] = static_cast<float>(it.value().get<double>());
        }
        return true;
    }
    return ctx.Fail("expected " + describeShape() + ", got " + ContentJson::Describe(j));
}

// A value that is not finite becomes null in the array, as FloatJson decides.
json WriteFloats(const float* values, int count) {
    json out = json::array();
    for (int i = 0; i < count; ++i)
        out.push_back(FloatJson(values[i]));
    return out;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA" into bytes; alpha 255 when left out.
bool ParseHex(const std::string& text, std::uint8_t (&rgba)[4]) {
    // The two allowed lengths leave an even number of digits after '#', which keeps text[i + 1]
    // below inside the string.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    rgba[3] = 255;
    // "#FF8000" fills 255, 128, 0 and keeps the alpha of 255 set above; two more digits would
    // replace that alpha.
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        rgba[channel] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return true;
}
} // namespace

bool ReadColor(const json& j, Color& out, ReadContext& ctx) {
    if (j.is_string()) {
        std::uint8_t rgba[4];
        if (!ParseHex(j.get<std::string>(), rgba))
            return ctx.Fail("'" + j.get<std::string>() + "' is not a colour (#RRGGBB or #RRGGBBAA)");
        out = {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
        return true;
    }
    static constexpr const char* names[] = {"r", "g", "b", "a"};
    // Starting from the current colour lets an object such as {"a": 0.5} change alpha alone.
    float v[4] = {out.r, out.g, out.b, out.a};
    if (j.is_array() && j.size() == 3) {
        // Three numbers mean an opaque colour: alpha becomes 1 whatever the field held before.
        v[3] = 1.0f;
        if (!ReadFloats(j, v, names, 3, ctx))
            return false;
    } else if (!ReadFloats(j, v, names, 4, ctx)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

} // namespace detail

bool FieldCodec<Quaternion>::Read(const nlohmann::json& j, Quaternion& out, ReadContext& ctx) {
    // The array length alone tells the forms apart: three numbers are Euler degrees, while four
    // numbers or an object go on to the quaternion branch.
    if (j.is_array() && j.size() == 3) {
        static constexpr const char* names[] = {"x", "y", "z"};
        float e[3] = {0, 0, 0};
        if (!detail::ReadFloats(j, e, names, 3, ctx))
            return false;
        out = Quaternion::Euler(e[0], e[1], e[2]);
        return true;
    }
    static constexpr const char* names[] = {"x", "y", "z", "w"};
    // Members left out of an object keep the components of the current rotation.
    float q[4] = {out.x, out.y, out.z, out.w};
    if (!detail::ReadFloats(j, q, names, 4, ctx)) {
        ctx.error += " (a rotation is Euler degrees [x, y, z] or a quaternion {x, y, z, w})";
        return false;
    }
    const Quaternion value(q[0], q[1], q[2], q[3]);
    // The dot product is the squared length, so this refuses lengths under about 1e-6, for which
    // normalizing has no meaningful direction to keep.
    if (!value.IsFinite() || Quaternion::Dot(value, value) < 1e-12f)
        return ctx.Fail("the quaternion has no length");
    // Content need not be of unit length: {0, 0, 0, 2} is stored as {0, 0, 0, 1}.
    out = Quaternion::Normalize(value);
    return true;
}

nlohmann::json FieldCodec<Quaternion>::Write(const Quaternion& q, WriteContext&) {
    const Vector3 e = q.eulerAngles();
    const float f[3] = {e.x, e.y, e.z};
    return detail::WriteFloats(f, 3);
}

bool FieldCodec<Color32>::Read(const nlohmann::json& j, Color32& out, ReadContext& ctx) {
    // Works on a float copy of the current colour, so members left out keep their value here too.
    Color c = out;
    if (!detail::ReadColor(j, c, ctx))
        return false;
    out = Color32(c);
    return true;
}

nlohmann::json FieldCodec<Color32>::Write(const Color32& c, WriteContext&) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string s = "#";
    // Each byte gives its high four bits, then its low four: 200 is written as "C8". Alpha is
    // written even when it is 255.
    for (std::uint8_t b : {c.r, c.g, c.b, c.a}) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

} // namespace engine
