#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// The grey-scale effect's settings: while this component is enabled on an active object, the
/// cameras whose GrayscaleRenderer looks at that object mix their image toward grey by `blend`.
/// Put it on the object whose showing should grey the picture (the death overlay does).
class Grayscale : public Engine::Component {
public:
    float blend = 0.5f;  // Grayscale effect intensity: 0 colour, 1 grey

    static void Fields(Engine::FieldList<Grayscale> f) { f("blend", &Grayscale::blend); }
};
