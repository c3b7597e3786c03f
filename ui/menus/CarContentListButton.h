#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace Kestrane::UI {

/// The chooser's confirm button: a vehicle chosen in the list that is not the one in use takes
/// its place on the start point; then the chooser closes as its close button would.
class CarContentListButton : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> ContentList;  // holds the CarContentList

    static void Fields(Engine::FieldList<CarContentListButton> f) {
        f("ContentList", &CarContentListButton::ContentList);
    }

    void OnClick();
};

}  // namespace Kestrane::UI
