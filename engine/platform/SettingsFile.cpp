/*
 * Loads and saves the desktop settings, falling back to defaults when the file is absent or can't
 * be used. Load moves a bad file aside and explains it in the notes; LoadOrReset builds on Load
 * and Save.
 */
#include "engine/platform/SettingsFile.h"

#include "engine/platform/AtomicFile.h"

namespace engine {

SettingsFile::LoadResult SettingsFile::Load() const {
    LoadResult result;
    std::string error;
    auto text = ReadSmallFile(path_, kMaxBytes, &error);
    if (!text && error.empty())
        return result; // no file yet: the defaults
    // Parsed separately, so a failed parse leaves the defaults in the result.
    DesktopSettings parsed;
    if (text && ParseDesktopSettings(*text, parsed, result.notes)) {
        result.settings = parsed;
        return result;
    }
    result.damaged = true;
    // Drops notes from the failed parse, as none of its values are used.
    result.notes.clear();
    std::string asideError;
    result.setAside = SetFileAside(path_, &asideError);
    result.notes.push_back(
        path_.string() + " is not a settings file" + (error.empty() ? "" : " (" + error + ")") +
        (result.setAside.empty() ? "; " + asideError : "; kept as " + result.setAside.filename().string()) +
        "; using the defaults");
    return result;
}

SettingsFile::LoadResult SettingsFile::LoadOrReset(bool reset) const {
    LoadResult result = Load();
    if (!reset)
        return result;
    // Load has already run, so a damaged file is set aside before defaults are written.
    result.settings = DesktopSettings{};
    std::string error;
    if (Save(result.settings, &error))
        result.notes.push_back("settings reset to the defaults");
    else
        result.notes.push_back("cannot reset the settings: " + error);
    return result;
}

bool SettingsFile::Save(const DesktopSettings& settings, std::string* error) const {
    return WriteFileAtomically(path_, SerializeDesktopSettings(settings), error);
}

} // namespace engine
