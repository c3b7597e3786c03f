#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Mesh.h"

namespace Engine {

/// Holds the mesh its object's MeshRenderer draws. Copies of a template share the mesh; code that
/// changes a mesh at run time (skid marks, a route's road) gives the object its own first.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;

    static void Fields(FieldList<MeshFilter> f) { f("sharedMesh", &MeshFilter::sharedMesh); }
};

}  // namespace Engine
