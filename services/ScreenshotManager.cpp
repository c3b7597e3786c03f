/*
 * Captures the screen to a time-stamped file and tells the player how it went. SaveScreenshot
 * starts a routine that finds a folder and a free name, hands the path to the renderer, waits, and
 * checks the disk for the file. Each outcome, good or bad, ends in ShowNote, which logs the line
 * and shows it if there is a note object. Current() holds the one live manager, claimed in Awake
 * and released in OnDestroy.
 */
#include "services/ScreenshotManager.h"

#include <ctime>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"

namespace {

/// The live manager; a Ref reads as null once it is destroyed.
Engine::Ref<ScreenshotManager>& Current() {
    static Engine::Ref<ScreenshotManager> current;
    return current;
}

/// Seconds the game waits for the renderer to have written the file.
constexpr float WriteWait = 0.25f;

}  // namespace

ScreenshotManager* ScreenshotManager::Instance() {
    return Current().Get();
}

void ScreenshotManager::Awake() {
    if (ScreenshotManager* other = Instance(); other && other != this) {
        runtime().Destroy(&gameObject());
        return;
    }
    Current() = Engine::Ref<ScreenshotManager>(this);
    runtime().DontDestroyOnLoad(&gameObject());
}

void ScreenshotManager::OnDestroy() {
    // A duplicate turned away in Awake is destroyed too, and it must not clear the live manager's
    // entry.
    if (Instance() == this) Current().Reset();
}

void ScreenshotManager::SaveScreenshot() {
    StartCoroutine(DoSaveScreenshot());
}

std::filesystem::path ScreenshotManager::ScreenshotPath(const std::filesystem::path& folder,
                                                        std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    // A four-digit year gives 19 characters and the closing null, so 20 of the 32 bytes are used.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
    std::filesystem::path path = folder / ("Kestrane-" + std::string(stamp) + ".png");
    // If the plain name and "-2" are both taken, the loop tries 2, then 3, and returns the "-3"
    // name.
    for (int copy = 2; std::filesystem::exists(path); ++copy)
        path = folder / ("Kestrane-" + std::string(stamp) + "-" + std::to_string(copy) + ".png");
    return path;
}

Engine::Routine ScreenshotManager::DoSaveScreenshot() {
    const std::filesystem::path folder = Engine::DataFolders::PicturesFolder();
    auto* renderer = runtime().FindSystem<Engine::RenderSystem>();
    std::error_code error;
    if (folder.empty() || !renderer) {
        StartCoroutine(ShowNote("No screenshot: no pictures folder or no screen"));
        co_return;
    }
    std::filesystem::create_directories(folder, error);
    if (error) {
        Engine::Log::Warning("cannot make " + folder.string() + ": " + error.message());
        StartCoroutine(ShowNote("No screenshot: cannot make " + folder.string()));
        co_return;
    }
    const std::filesystem::path path = ScreenshotPath(folder, std::time(nullptr));
    renderer->CaptureScreenshot(path);
    // The wait comes before the existence check because the file is not expected to be there as
    // soon as the capture is requested.
    co_await Engine::WaitForSecondsRealtime{WriteWait};
    StartCoroutine(ShowNote(std::filesystem::exists(path) ? "Screenshot saved to " + path.string()
                                                          : "No screenshot: nothing was drawn"));
}

// The text is taken by value so that the routine's frame owns it, as callers pass temporaries.
Engine::Routine ScreenshotManager::ShowNote(std::string line) {
    Engine::Log::Info(line);
    Engine::GameObject* note = Note.Get();
    if (!note) co_return;
    if (auto* text = note->GetComponent<Engine::UI::Text>()) text->text = line;
    note->SetActive(true);
    co_await Engine::WaitForSecondsRealtime{NoteSeconds};
    // Read through the Ref again, because the note may have been destroyed during the wait and the
    // `note` pointer would then dangle.
    if (Note) Note->SetActive(false);
}
