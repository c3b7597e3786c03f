#pragma once

#include "engine/platform/IAnalytics.h"
#include "engine/platform/JsonLinesFile.h"

#include <atomic>
#include <memory>
#include <string>

namespace Engine {

/// The analytics stand-in: each event and each set-up call becomes one JSON line in a file of the
/// persistent folder, e.g.
///   {"time":"2024-05-01T12:00:00.250Z","event":"WaypointReached","params":{"WaypointReached":12}}
///   {"time":"2024-05-01T12:00:00.251Z","setting":"userId","value":"4f0c..."}
/// While collection is disabled no events are written (set-up lines still are). Collection starts
/// enabled, as the SDKs' default is.
class LocalAnalytics : public IAnalytics {
public:
    explicit LocalAnalytics(const std::string& persistentFolder,
                            const std::string& fileName = "analytics.jsonl");
    ~LocalAnalytics() override;

    using IAnalytics::LogEvent;
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) noexcept override;

    void SetCollectionEnabled(bool enabled) noexcept override;
    void SetUserId(std::string_view userId) noexcept override;
    void SetUserProperty(std::string_view name, std::string_view value) noexcept override;
    void SetSessionTimeout(int64_t seconds) noexcept override;

    const std::filesystem::path& Path() const { return _file.Path(); }

private:
    template <class Value>
    void WriteSetting(std::string_view setting, const Value& value) noexcept;

    JsonLinesFile _file;
    // Set-up may arrive from a worker thread while the main thread logs events.
    std::atomic<bool> _enabled = true;
    // An event's line is put together in storage kept from event to event: a gate's line, written
    // during a run, allocates nothing.
    struct EventLine;
    std::unique_ptr<EventLine> _eventLine;
};

}  // namespace Engine
