#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
namespace UI {
class Text;
}
}  // namespace Engine

/// Saves a screenshot of the game where the player keeps pictures (the pictures folder's
/// "Kestrane" folder), named by date and time, and shows the file's path on screen for a moment.
/// One manager lives for the whole process: it is kept across scene loads, and a second one goes.
class ScreenshotManager : public Engine::Component {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static constexpr float NoteSeconds = 3.0f;  // real seconds the note stays up

    Engine::Ref<Engine::GameObject> Note;  // a Text shown with the saved file's path, held inactive

    static void Fields(Engine::FieldList<ScreenshotManager> f) { f("Note", &ScreenshotManager::Note); }

    static ScreenshotManager* Instance();

    void Awake() override;
    void OnDestroy() override;
    /// Starts DoSaveScreenshot().
    void SaveScreenshot();
    /// After this frame is drawn: the file, then the note with its path (or why there is none).
    Engine::Routine DoSaveScreenshot();

    /// "Kestrane-2026-12-25-14-05-07.png" in `folder` for that local time; "-2", "-3", ... when
    /// the name is taken.
    static std::filesystem::path ScreenshotPath(const std::filesystem::path& folder, std::time_t when);

private:
    Engine::Routine ShowNote(std::string line);
};
