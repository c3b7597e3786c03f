// Writes every clip made from the sound recipes as a WAV file, to listen to them while tuning:
//     kestrane_clips assets/audio /tmp/clips
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Synthesizer.h"

namespace {

// Writes the lowest byte first whatever the byte order of the machine: 44100 (0xAC44) in four
// bytes becomes 44 AC 00 00.
void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int index = 0; index < bytes; ++index) out.put(static_cast<char>((value >> (8 * index)) & 0xFF));
}

/// 16-bit mono PCM.
bool WriteWav(const Engine::AudioClip& clip, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    const auto dataBytes = static_cast<uint32_t>(clip.SampleCount() * 2);
    out << "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the format chunk
    // and 8 for the data header make 36, plus the samples.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    PutLittleEndian(out, 16, 4);                                         // format chunk size
    PutLittleEndian(out, 1, 2);                                          // PCM
    PutLittleEndian(out, 1, 2);                                          // mono
    PutLittleEndian(out, static_cast<uint32_t>(clip.frequency), 4);      // frames per second
    PutLittleEndian(out, static_cast<uint32_t>(clip.frequency) * 2, 4);  // bytes per second
    PutLittleEndian(out, 2, 2);                                          // bytes per frame
    PutLittleEndian(out, 16, 2);                                         // bits per sample
    out << "data";
    PutLittleEndian(out, dataBytes, 4);
    for (float sample : clip.Samples()) {
        const float clamped = std::fmax(-1.0f, std::fmin(1.0f, sample));
        // Full scale is 32767 both ways, so -1 becomes -32767. Going through int16_t gives the
        // two's complement pattern 0x8001, written as 01 80.
        PutLittleEndian(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))), 2);
    }
    // Stream errors stick, so this also reports a file that could not be opened.
    return static_cast<bool>(out);
}

}  // namespace

// Exits with 2 for wrong arguments, 1 for a failure and 0 once at least one clip is written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RECIPE_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path output = argv[2];
    std::error_code error;
    // A folder that already exists is no error, so the tool can be run again over its earlier
    // output.
    std::filesystem::create_directories(output, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", output.c_str(), error.message().c_str());
        return 1;
    }
    Engine::AudioClipLibrary library;
    Engine::Synthesizer::LoadFolder(library, argv[1]);
    int written = 0;
    for (const auto& name : library.Names()) {
        const auto clip = library.Get(name);
        const std::filesystem::path file = output / (name + ".wav");
        // The first file that fails ends the run; those written before it stay.
        if (!WriteWav(*clip, file)) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("%s  %.2f s\n", file.c_str(), clip->length());
        ++written;
    }
    // A recipe folder that yields no clips counts as a failure.
    return written > 0 ? 0 : 1;
}
