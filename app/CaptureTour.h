#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace Engine {
class Runtime;
}
class AutoScreenshot;

namespace Kestrane::App {

/// The --capture-tour mode: once the route has built its track, an AutoScreenshot flies the main
/// camera over its first four pieces (the last again on a shorter track) and captures into the
/// folder; the game ends when it is done.
class CaptureTour {
public:
    explicit CaptureTour(std::string folder) : _folder(std::move(folder)) {}

    /// Called once a frame; false once every capture is taken.
    bool Frame(Engine::Runtime& runtime);

private:
    std::string _folder;
    Engine::Ref<AutoScreenshot> _tour;
    bool _started = false;
};

}  // namespace Kestrane::App
