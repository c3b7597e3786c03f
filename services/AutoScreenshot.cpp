/*
 * Walks the main camera through a work list of viewpoints and asks the renderer for one capture at
 * each stop. The constructor fills the viewpoint lists, Start pairs them with the objects in
 * `tracks` and sets up the camera, and the nextScreen routine consumes the pairs from the front
 * until none is left. `tracks` and OutputFolder must therefore be set before Start runs.
 */
#include "services/AutoScreenshot.h"

#include <system_error>

#include "engine/core/EulerAngles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace {

// Location holds the rotation first, so the arguments change places here.
AutoScreenshot::Location At(glm::vec3 position, glm::vec3 euler) {
    return {Engine::QuaternionFromEuler(euler), position};
}

}  // namespace

AutoScreenshot::AutoScreenshot()
    : positionsTrack1{At({0, 2.5f, 6}, {12.5f, 180, -2}), At({0, 3, -14}, {12.5f, 180, 1}),
                      At({-20, 17, 52}, {33, 135, 1.5f}), At({15, 66, -6}, {90, 90, 0}),
                      At({5, 4.5f, -44}, {27, 90, 2})},
      positionsTrack2{At({14, 2, -4.5f}, {10.5f, 6, -4.5f}), At({26, 7, 12.5f}, {22, 48, 1}),
                      At({96.5f, 3.5f, 21.5f}, {22, 200, -1}), At({83, 7.5f, -43}, {22, 300, -1.3f}),
                      At({51, 76, -2}, {90, 90, 0})},
      positionsTrack3{At({94, 7.5f, 37.5f}, {16, 230, 0}), At({51.5f, 5, 24.5f}, {16, 228, 0}),
                      At({42, 86, 15}, {90, 90, 0})},
      positionsParts{At({45, 33.5f, -4}, {38, -90, 0}), At({-9, 66.5f, -4}, {90, -90, 0})} {}

void AutoScreenshot::Start() {
    const std::vector<Location>* lists[] = {&positionsTrack1, &positionsTrack2, &positionsTrack3,
                                            &positionsParts};
    // Pairs by index, so a shorter `tracks` leaves out the later lists: two objects give 10
    // viewpoints. The lists are copied, and the routine uses up only the copies.
    for (size_t index = 0; index < 4 && index < tracks.size(); ++index)
        trackLocations.push_back({tracks[index], *lists[index]});
    mainCamera = Engine::Ref<Engine::Camera>(Engine::Camera::Main(runtime()));
    if (Engine::Camera* camera = mainCamera.Get()) {
        camera->SetEnabled(true);
        camera->orthographic = false;  // the viewpoints frame the pieces in perspective
        camera->nearClipPlane = 0.3f;
        // The tour places the camera itself: whatever follows the vehicle stands aside.
        for (auto& component : camera->gameObject().Components())
            if (component.get() != camera) component->SetEnabled(false);
    }
    StartCoroutine(nextScreen(1.0f));
}

Engine::Routine AutoScreenshot::nextScreen(float waitTime) {
    while (true) {
        if (trackLocations.empty()) {
            co_await Engine::WaitForSeconds{waitTime};
            _done = true;
            co_return;
        }
        TrackLocation& entry = trackLocations.front();
        Engine::Camera* camera = mainCamera.Get();
        // A used-up list, a destroyed object or a lost camera drops the entry, so the tour still
        // ends, if with fewer captures.
        if (entry.positionsTrack.empty() || !entry.trackObject || !camera) {
            trackLocations.erase(trackLocations.begin());
        } else {
            // Copied, not referenced, because the erase below destroys the front element.
            const Location view = entry.positionsTrack.front();
            entry.positionsTrack.erase(entry.positionsTrack.begin());
            Engine::Transform& pose = camera->transform();
            Engine::Transform& track = entry.trackObject->transform();
            // Viewpoints are in the track object's space, so the camera becomes its child before
            // the local pose is set.
            pose.SetParent(&track);
            pose.SetPositionAndRotation(track.Position(), track.Rotation());
            pose.SetLocalPosition(view.Position);
            pose.SetLocalRotation(view.Quaternion);
            if (auto* renderer = runtime().FindSystem<Engine::RenderSystem>()) {
                renderer->CaptureScreenshot(
                    GetUniqueFilename(OutputFolder, camera->PixelWidth(), camera->PixelHeight(), true));
            }
        }
        // Dropping an entry costs a wait too: with all four objects present, 15 captures, 4 drops
        // and the closing wait make 20 waits.
        co_await Engine::WaitForSeconds{waitTime};
    }
}

std::filesystem::path AutoScreenshot::GetUniqueFilename(const std::filesystem::path& folder, int width,
                                                        int height, bool /*screenshot*/) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string prefix = "screenshot_" + std::to_string(width) + "x" + std::to_string(height);
    int count = 0;
    // On error the iterator starts at its end, so the count stays 0. With _0 and _1 already there
    // for a size, the next file gets _2.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && entry.path().extension() == ".png") ++count;
    }
    return folder / (prefix + "_" + std::to_string(count) + ".png");
}
