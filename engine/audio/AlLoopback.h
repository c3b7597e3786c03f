#pragma once

#include <AL/alc.h>

/// The loopback extension's entry points and values (ALC_SOFT_loopback), declared here because not
/// every OpenAL ships its extension header (the browser's, on Web Audio, has neither the header nor
/// the extension). They are looked up by name at run time, so a library without them is no error.
namespace Engine::AlLoopback {

using OpenDeviceFunction = ALCdevice* (*)(const ALCchar* deviceName);
using RenderSamplesFunction = void (*)(ALCdevice* device, ALCvoid* buffer, ALCsizei samples);

constexpr ALCint FormatChannels = 0x1990;
constexpr ALCint FormatType = 0x1991;
constexpr ALCint Stereo = 0x1501;
constexpr ALCint Float = 0x1406;

}  // namespace Engine::AlLoopback
