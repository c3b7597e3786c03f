/*
 * Turns layer names into a query mask through the project's layer table.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Layers.h"

namespace Engine {

uint32_t LayerMask::GetMask(const Layers& layers, std::initializer_list<std::string_view> names) {
    return layers.GetMask(names);
}

}  // namespace Engine
