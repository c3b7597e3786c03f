#pragma once

namespace Engine {
class Transform;
}

namespace Kestrane::Extensions {

class TransformExtensions {
public:
    /// Destroys every direct child's object; the destruction takes effect at the end of the frame.
    static void Clear(Engine::Transform& transform);
};

}  // namespace Kestrane::Extensions
