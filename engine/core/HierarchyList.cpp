#include "engine/core/HierarchyList.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

void SortByHierarchy(SceneManager& scenes, std::vector<Component*>& items) {
    if (items.size() < 2)
        return;
    std::vector<const Scene*> sceneOrder;
    scenes.ForEachScene([&](Scene& s) { sceneOrder.push_back(&s); });
    // Sibling places, listed once per parent met (roots under their scene), sorted by address
    // for lookup: one allocation a parent rather than one a child.
    using Places = std::vector<std::pair<const Transform*, int>>;
    std::unordered_map<const void*, Places> places;
    auto placeOf = [&](const Transform& t) {
        const void* owner = t.parent() ? static_cast<const void*>(t.parent())
                                       : static_cast<const void*>(t.gameObject().scene());
        auto [it, fresh] = places.try_emplace(owner);
        Places& list = it->second;
        if (fresh) {
            if (const Transform* p = t.parent()) {
                list.reserve(static_cast<size_t>(p->childCount()));
                for (int i = 0; i < p->childCount(); ++i)
                    list.emplace_back(p->GetChild(i), i);
            } else if (const Scene* s = t.gameObject().scene()) {
                int i = 0;
                for (GameObject* root : s->GetRootGameObjects())
                    list.emplace_back(&root->transform(), i++);
            }
            std::sort(list.begin(), list.end());
        }
        const auto found = std::lower_bound(list.begin(), list.end(), std::make_pair(&t, 0));
        return found != list.end() && found->first == &t ? found->second : 0;
    };
    // Each item's path from its scene down (scene place, then sibling places root first), all
    // in one buffer.
    std::vector<int> keys;
    std::vector<std::pair<size_t, size_t>> spans(items.size()); // first, count
    std::vector<int> up;
    for (size_t i = 0; i < items.size(); ++i) {
        up.clear();
        const Transform* t = &items[i]->transform();
        for (; t->parent(); t = t->parent())
            up.push_back(placeOf(*t));
        up.push_back(placeOf(*t));
        const auto at = std::find(sceneOrder.begin(), sceneOrder.end(), t->gameObject().scene());
        up.push_back(static_cast<int>(at - sceneOrder.begin()));
        spans[i] = {keys.size(), up.size() + 1};
        keys.insert(keys.end(), up.rbegin(), up.rend());
        // Last, the component's place on its object, so two on one object keep attach order
        // whichever was enabled first; kept below every sibling place so an object still sorts
        // before its children.
        const auto& own = items[i]->gameObject().components();
        const auto place = std::find(own.begin(), own.end(), items[i]) - own.begin();
        keys.push_back(static_cast<int>(place) - (1 << 30));
    }
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int* pa = keys.data() + spans[a].first;
        const int* pb = keys.data() + spans[b].first;
        return std::lexicographical_compare(pa, pa + spans[a].second, pb, pb + spans[b].second);
    });
    std::vector<Component*> sorted(items.size());
    for (size_t i = 0; i < order.size(); ++i)
        sorted[i] = items[order[i]];
    items.swap(sorted);
}

} // namespace engine
