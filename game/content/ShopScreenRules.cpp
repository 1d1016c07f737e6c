/*
 * Goes through the scene files among the documents and checks every object that carries a
 * ShopCharacter component against the DataShopSkin asset it names. For each scene, the object tree
 * is first flattened into a map from slash-joined path to node, because the screen refers to its
 * tabs, and the tabs to their cards, by such paths. A ShopRun then follows those references from
 * screen to tab to card and reports each broken one as an error. The map holds pointers into the
 * loaded document, so both must outlive the run.
 */
#include "game/content/ShopScreenRules.h"

#include <map>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentReport.h"
#include "engine/content/SceneLoader.h"
#include "game/content/ContentDocs.h"
#include "game/content/ContentNode.h"
#include "game/data/DataShopSkin.h"

using namespace contentnode;
using engine::FaultLevel;

namespace {

constexpr int kActionButtons = 4;

struct Tab {
    const char* component;
    const char* cards;
    const char* cardComponent;
    const char* entries;
};
constexpr Tab kTabs[] = {{"TabHat", "listItemHats", "ItemHat", "listDataShopHats"},
                         {"TabContentSkin", "listItems", "ItemSkin", "listDataShopSkins"}};

// Walks the tree depth first, so child "B" of root "A" is stored as "A/B". emplace keeps the first
// node when two share a path, so later lookups resolve to the earlier one in document order.
void Index(const json& nodes, const std::string& prefix, std::map<std::string, const json*>& out) {
    if (!nodes.is_array())
        return;
    for (const json& node : nodes) {
        const std::string path = prefix.empty() ? NameOf(node) : prefix + "/" + NameOf(node);
        out.emplace(path, &node);
        if (const json* children = Children(node))
            Index(*children, path, out);
    }
}

// Null or a non-string value becomes empty text, so callers can pass the result of a lookup
// without testing it first.
std::string Text(const json* j) {
    return j && j->is_string() ? j->get<std::string>() : std::string();
}

// A missing member counts as an empty list, which lets the loops and count checks below run
// without a null test.
std::size_t Size(const json* j) {
    return j && j->is_array() ? j->size() : 0;
}

class ShopRun {
public:
    ShopRun(engine::ContentReport& report, std::string file, const std::map<std::string, const json*>& nodes)
        : report_(report), file_(std::move(file)), nodes_(nodes) {}

    void Fault(const std::string& path, const std::string& message) {
        report_.Add(FaultLevel::Error, file_, path, message);
    }
    // The component `type` on the object at `path`, or null with a fault.
    const json* Component(const std::string& path, const char* type, const std::string& where) {
        auto it = nodes_.find(path);
        const json* c = it == nodes_.end() ? nullptr : ComponentOf(*it->second, type);
        if (!c)
            Fault(where, "'" + path + "' has no " + type + " component");
        return c;
    }

    void CheckTab(const Tab& tab, const json& screen, int index, const std::string& screenPath,
                  const DataShopSkin& shop) {
        // A tab's position decides its kind: index 0 is compared with the hat entries, index 1
        // with the skin entries.
        const json* contents = Member(screen, "listContents");
        const std::string where = screenPath + ".listContents[" + std::to_string(index) + "]";
        if (Size(contents) <= static_cast<std::size_t>(index)) {
            Fault(where, "the shop needs its weapon tab first and its bullet tab second");
            return;
        }
        const std::string tabPath = Text(&(*contents)[static_cast<std::size_t>(index)]);
        const json* content = Component(tabPath, tab.component, where);
        if (!content)
            return;
        const json* cards = Member(*content, tab.cards);
        const auto& entries = index == 0 ? shop.listDataShopHats : shop.listDataShopSkins;
        // A wrong count doesn't end the check: with 4 cards for 5 entries, this adds one fault and
        // the loop still examines all 4 cards.
        if (Size(cards) != entries.size())
            Fault(tabPath + "." + tab.cards, std::to_string(Size(cards)) + " cards for the " +
                                                 std::to_string(entries.size()) + " entries of " +
                                                 tab.entries);
        for (std::size_t i = 0; i < Size(cards); ++i) {
            const std::string cardWhere = tabPath + "." + tab.cards + "[" + std::to_string(i) + "]";
            const json* card = Component(Text(&(*cards)[i]), tab.cardComponent, cardWhere);
            // Only the number of buttons is compared, not their order. A card whose component was
            // not found already has its fault from Component.
            if (card && Size(Member(*card, "listBtnBehavior")) != kActionButtons)
                Fault(cardWhere, "a card names the four action buttons (receive, use, in use, unlock text)");
        }
    }

private:
    engine::ContentReport& report_;
    std::string file_;
    const std::map<std::string, const json*>& nodes_;
};

} // namespace

void ShopScreenRules::Check(engine::AssetDatabase& db, ContentDocs& docs, engine::ContentReport& report) {
    const std::string_view suffix = engine::SceneLoader::kSceneSuffix;
    for (const std::string& file : docs.files()) {
        // The length test must come first: for a name shorter than the suffix the subtraction
        // would wrap around and compare would throw.
        if (file.size() < suffix.size() ||
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const json* doc = docs.Get(file);
        const json* roots = doc ? Member(*doc, "objects") : nullptr;
        if (!roots)
            continue;
        std::map<std::string, const json*> nodes;
        Index(*roots, "", nodes);
        ShopRun run(report, file, nodes);
        for (const auto& [path, node] : nodes) {
            const json* screen = ComponentOf(*node, "ShopCharacter");
            if (!screen)
                continue;
            const std::string shopId = Text(Member(*screen, "dataShopSkin"));
            const DataShopSkin* shop = shopId.empty() ? nullptr : db.Load<DataShopSkin>(shopId);
            // An empty id and a failed load end in the same fault, and the tabs are skipped since
            // there are no entries to compare them with.
            if (!shop) {
                run.Fault(path, "the shop screen's dataShopSkin does not name a DataShopSkin");
                continue;
            }
            for (int i = 0; i < 2; ++i)
                run.CheckTab(kTabs[i], *screen, i, path, *shop);
        }
    }
}
