#pragma once

namespace engine {
class ComponentRegistry;
}

// The reminder manager's component.
void RegisterExtrasComponents(engine::ComponentRegistry& r);
