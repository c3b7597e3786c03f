#pragma once

#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

/// The store-image tool: flies the main camera through fixed viewpoints around four track objects
/// and captures one screenshot per viewpoint into OutputFolder, one a second, as
/// "screenshot_<width>x<height>_<n>.png". The game's command line runs it (--capture-tour DIR) on
/// the first four pieces of the track; `Done` once every viewpoint has been taken.
class AutoScreenshot : public Engine::Component {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;

    struct Location {
        glm::quat Quaternion{1, 0, 0, 0};
        glm::vec3 Position{0.0f};
    };
    struct TrackLocation {
        Engine::Ref<Engine::GameObject> trackObject;
        std::vector<Location> positionsTrack;
    };

    std::vector<Engine::Ref<Engine::GameObject>> tracks;  // the four objects the viewpoints are relative to
    std::string OutputFolder;                             // where the captures go

    static void Fields(Engine::FieldList<AutoScreenshot> f) {
        f("tracks", &AutoScreenshot::tracks);
        f("OutputFolder", &AutoScreenshot::OutputFolder);
    }

    AutoScreenshot();

    void Start() override;
    Engine::Routine nextScreen(float waitTime);
    bool Done() const { return _done; }

    /// The next free name for a capture of that size in `folder` (made if missing): the count of
    /// "screenshot_<w>x<h>*.png" there numbers it.
    static std::filesystem::path GetUniqueFilename(const std::filesystem::path& folder, int width, int height,
                                                   bool screenshot);

private:
    Engine::Ref<Engine::Camera> mainCamera;
    std::vector<Location> positionsTrack1, positionsTrack2, positionsTrack3, positionsParts;
    std::vector<TrackLocation> trackLocations;
    bool _done = false;
};
