/*
 * Converts the desktop settings to and from JSON text. Parsing works member by member over the
 * values already in the caller's struct, so a missing or refused member leaves what was there, and
 * a refused one also adds a note naming the value kept. A bad member does not make the parse fail.
 */
#include "engine/platform/DesktopSettings.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

void Flag(const json& doc, const char* name, bool& out, std::vector<std::string>& notes) {
    auto it = doc.find(name);
    if (it == doc.end())
        return;
    if (it->is_boolean())
        out = it->get<bool>();
    else
        notes.push_back(std::string(name) + " must be true or false; using " + (out ? "true" : "false"));
}

template <class T>
void Number(const json& doc, const char* name, T& out, T lo, T hi, std::vector<std::string>& notes) {
    auto it = doc.find(name);
    if (it == doc.end())
        return;
    if (it->is_number()) {
        const double v = it->get<double>();
        // The range is compared as double before the cast, because converting a double that does
        // not fit an int is undefined. For an int the cast drops the fraction: a frameCap of 59.9
        // is stored as 59, while 19.9 is refused as below 20.
        if (std::isfinite(v) && v >= static_cast<double>(lo) && v <= static_cast<double>(hi)) {
            out = static_cast<T>(v);
            return;
        }
    }
    // Nothing has been assigned on this path, so the note quotes the value that stays in effect.
    json def = out;
    notes.push_back(std::string(name) + " must be a number from " + json(lo).dump() + " to " +
                    json(hi).dump() + "; using " + def.dump());
}

} // namespace

bool ParseDesktopSettings(const std::string& text, DesktopSettings& out, std::vector<std::string>& notes) {
    // The false turns exceptions off; malformed text yields a discarded value, tested next.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return false;
    Flag(doc, "fullscreen", out.fullscreen, notes);
    Flag(doc, "vsync", out.vsync, notes);
    Number(doc, "frameCap", out.frameCap, DesktopSettings::kMinFrameCap, DesktopSettings::kMaxFrameCap,
           notes);
    Number(doc, "aimSensitivity", out.aimSensitivity, DesktopSettings::kMinAimSensitivity,
           DesktopSettings::kMaxAimSensitivity, notes);
    Flag(doc, "pauseOnFocusLoss", out.pauseOnFocusLoss, notes);
    return true;
}

std::string SerializeDesktopSettings(const DesktopSettings& s) {
    json doc = json::object();
    doc["fullscreen"] = s.fullscreen;
    doc["vsync"] = s.vsync;
    doc["frameCap"] = s.frameCap;
    // Two decimals: the slider's steps, and no float noise in a file people edit.
    doc["aimSensitivity"] = std::round(static_cast<double>(s.aimSensitivity) * 100.0) / 100.0;
    doc["pauseOnFocusLoss"] = s.pauseOnFocusLoss;
    return doc.dump(2) + "\n";
}

} // namespace engine
