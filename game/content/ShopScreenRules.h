#pragma once

namespace engine {
class AssetDatabase;
class ContentReport;
} // namespace engine
class ContentDocs;

// The shop screens of the scenes against their catalogue: tab i holds the kind's cards, one per
// catalogue entry (cards and entries pair by position), and every card names the four action
// buttons in their order.
class ShopScreenRules {
public:
    static void Check(engine::AssetDatabase& db, ContentDocs& docs, engine::ContentReport& report);
};
