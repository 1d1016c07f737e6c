#pragma once

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

// Scene-relative object paths, "<scene name>/<root>/<child>...", as the automation driver and
// the field get/set speak them.
std::string ScenePathOf(const GameObject& object);
// The object at a scene path among the running engine's loaded scenes (and the persistent
// one); null when there is none.
GameObject* FindByScenePath(std::string_view path);

// Path of `object` below `root` ("." for the root itself; empty when it is not inside).
std::string RelativePathOf(const GameObject& object, const Transform& root);

} // namespace engine
