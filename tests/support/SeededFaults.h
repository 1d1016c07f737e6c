#pragma once

#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentReport.h"
#include "engine/ui/Sprite.h"
#include "game/content/ContentDocs.h"
#include "game/content/ContentRules.h"
#include "game/data/DataRegistration.h"
#include "tests/support/ShippedContent.h"

// One case of a content rule table: a copy of the content broken in one way, and a fragment of
// the "file: path: message" line the rules must report for it. Each table is instantiated as
// its own parameterised suite with the prefix "Seeded", one ctest entry per case.
struct SeededFault {
    std::string what; // also the case's name, in CamelCase
    std::function<void(ContentCopy&)> breakIt;
    std::string fault;
    std::string file; // the one file the case edits, when it edits one

    SeededFault(std::string what, std::function<void(ContentCopy&)> breakIt, std::string fault)
        : what(std::move(what)), breakIt(std::move(breakIt)), fault(std::move(fault)) {}
    // A case that changes one JSON file.
    SeededFault(std::string what, std::string file, std::function<void(nlohmann::json&)> edit,
                std::string fault)
        : what(std::move(what)), fault(std::move(fault)), file(file) {
        breakIt = [file, edit = std::move(edit)](ContentCopy& copy) { copy.Edit(file, edit); };
    }
};

inline void PrintTo(const SeededFault& s, std::ostream* os) {
    *os << s.what;
}

// "a gun type without a template" -> "AGunTypeWithoutATemplate".
struct SeededFaultName {
    std::string operator()(const testing::TestParamInfo<SeededFault>& info) const {
        std::string name;
        bool upper = true;
        for (char ch : info.param.what) {
            if (std::isalnum(static_cast<unsigned char>(ch))) {
                name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
                upper = false;
            } else {
                upper = true;
            }
        }
        return name;
    }
};

// Whether the report holds an error (not a warning) whose line contains `fragment`.
inline testing::AssertionResult ReportsSeededFault(const engine::ContentReport& report,
                                                   const std::string& fragment) {
    for (const engine::ContentFault& f : report.faults())
        if (f.level != engine::FaultLevel::Warning && f.ToString().find(fragment) != std::string::npos)
            return testing::AssertionSuccess();
    return testing::AssertionFailure() << "expected an error with: " << fragment << "\ngot:\n"
                                       << report.Summary();
}

// Every content rule the game has, over the folder, as the content check runs them.
inline engine::ContentReport RunContentRules(const std::filesystem::path& root) {
    engine::ComponentRegistry registry;
    RegisterDataComponents(registry);
    engine::AssetDatabase db(root, registry);
    db.SetFaultSink([](const engine::ContentFault&) {});
    engine::Sprite::RegisterKind(db);
    engine::ContentReport report;
    ContentRules::CheckFolder(db, report);
    return report;
}

// One family's rule set alone over the folder (a set checked from the parsed documents only).
template <class RuleSet> engine::ContentReport RunRuleSet(const std::filesystem::path& root) {
    engine::ContentReport report;
    engine::ContentReport unparsed;
    ContentDocs docs(root, unparsed);
    RuleSet::Check(docs, report);
    return report;
}
