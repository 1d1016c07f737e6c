/*
 * Builds JSON text in a single string while a stack of frames tracks the open objects and arrays.
 * Values pass through BeforeValue, which checks their place and writes array commas; Key writes
 * the commas between object members. Calls out of place set misused_ rather than throw, and the
 * flag stays until Clear, so callers should check Ok before using the text. AppendNumber and
 * AppendString do the formatting and need no writer.
 */
#include "engine/platform/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Length of the well-formed UTF-8 sequence at `i`, or 0 if the bytes there are not one.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    // char may be signed, so bytes are compared as unsigned; otherwise 0xC2 could be negative and
    // match no range.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // Allowed range of the second byte, narrowed below for certain leads. ED A0 80 is refused
    // because A0 is above the 0x9F limit for ED, while E2 82 AC passes with length 3.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its later bytes are read.
    if (i + length > s.size()) {
        return 0;
    }
    if (byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

} // namespace

void JsonWriter::AppendNumber(std::string& out, double value) {
    // Must come first, as to_chars would write "inf" or "nan", which JSON does not allow.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char text[64];
    // Gives the shortest text that reads back as the same double, well within 64 characters, so
    // the error code is not consulted.
    const auto result = std::to_chars(text, text + sizeof text, value);
    const std::string_view digits(text, static_cast<std::size_t>(result.ptr - text));
    const std::size_t e = digits.find('e');
    if (e == std::string_view::npos) {
        out += digits;
        // Keeps whole numbers recognisable as floating point: 3 becomes "3.0". Values in exponent
        // form get no such suffix: 100000 comes out of to_chars as "1e+05" and is written as
        // "1e5".
        if (digits.find('.') == std::string_view::npos) {
            out += ".0";
        }
        return;
    }
    // to_chars writes "e-08" / "e+20"; records use "e-8" / "e20".
    out += digits.substr(0, e + 1);
    std::string_view exponent = digits.substr(e + 1);
    if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+')) {
        if (exponent.front() == '-') {
            out += '-';
        }
        exponent.remove_prefix(1);
    }
    // Stops at one digit so that the exponent can never become empty.
    while (exponent.size() > 1 && exponent.front() == '0') {
        exponent.remove_prefix(1);
    }
    out += exponent;
}

void JsonWriter::AppendString(std::string& out, std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < value.size();) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8Length(value, i);
            if (length == 0) {
                // Broken UTF-8 would make the whole text unreadable; keep the rest of it.
                out += "\xEF\xBF\xBD";
                // Skips only the offending byte, so what follows is examined afresh: C3 28 becomes
                // the replacement character and then "(".
                ++i;
            } else {
                out.append(value.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
}

// Must run before the text of each value, including an opening bracket. It records misuse but does
// not stop the caller from writing.
void JsonWriter::BeforeValue() {
    if (stack_.empty()) {
        if (started_) {
            misused_ = true; // a second top-level value
        }
        started_ = true;
        return;
    }
    Frame& top = stack_.back();
    if (top.object) {
        if (!top.afterKey) {
            misused_ = true; // object member without a key
        }
        // Uses up the key, so a second value without a new Key call counts as misuse. No comma is
        // written here because Key has already placed it.
        top.afterKey = false;
        top.empty = false;
        return;
    }
    // For [1,2] the first value finds the array empty and the second adds the comma.
    if (!top.empty) {
        out_ += ',';
    }
    top.empty = false;
}

JsonWriter& JsonWriter::BeginObject() {
    // The new object is a value of its parent, so the parent's frame is updated before the new one
    // is pushed.
    BeforeValue();
    out_ += '{';
    stack_.push_back(Frame{true, true, false});
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    stack_.push_back(Frame{false, true, false});
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    return Close(true, '}');
}

JsonWriter& JsonWriter::EndArray() {
    return Close(false, ']');
}

JsonWriter& JsonWriter::Close(bool object, char bracket) {
    // Refuses a bracket with nothing open, of the wrong kind, or after a key still waiting for its
    // value. Nothing is written and the frame stays open.
    if (stack_.empty() || stack_.back().object != object || stack_.back().afterKey) {
        misused_ = true;
        return *this;
    }
    stack_.pop_back();
    out_ += bracket;
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    // A key is valid only directly inside an object and not straight after another key. A refused
    // key writes nothing, so a value that follows it is still appended by its own call.
    if (stack_.empty() || !stack_.back().object || stack_.back().afterKey) {
        misused_ = true;
        return *this;
    }
    Frame& top = stack_.back();
    if (!top.empty) {
        out_ += ',';
    }
    top.empty = false;
    top.afterKey = true;
    AppendString(out_, name);
    out_ += ':';
    return *this;
}

JsonWriter& JsonWriter::Value(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Integer(long long value) {
    BeforeValue();
    // The longest 64-bit values take 20 characters, sign included, so the conversion always fits.
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out_.append(text, static_cast<std::size_t>(result.ptr - text));
    return *this;
}

JsonWriter& JsonWriter::Unsigned(unsigned long long value) {
    BeforeValue();
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out_.append(text, static_cast<std::size_t>(result.ptr - text));
    return *this;
}

JsonWriter& JsonWriter::Value(double value) {
    BeforeValue();
    // Floats arrive already widened, so 0.1f is written as 0.10000000149011612.
    AppendNumber(out_, value);
    return *this;
}

JsonWriter& JsonWriter::Value(std::string_view value) {
    BeforeValue();
    AppendString(out_, value);
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
    return *this;
}

// Resets the text, nesting and both flags together, so that one writer can be used for several
// records.
void JsonWriter::Clear() {
    out_.clear();
    stack_.clear();
    started_ = false;
    misused_ = false;
}

} // namespace engine
