/*
 * Defines the behaviour base class's virtual destructor out of line.
 */
#include "engine/anim/StateMachineBehaviour.h"

namespace engine {

StateMachineBehaviour::~StateMachineBehaviour() = default;

} // namespace engine
