#pragma once

namespace engine {
// Declared here so headers can declare `static void Describe(engine::Fields<T>&)` without
// pulling in the whole content layer.
template <class T> class Fields;
} // namespace engine
