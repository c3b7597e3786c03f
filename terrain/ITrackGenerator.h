#pragma once

namespace Kestrane::Interfaces {

/// Something that builds track: the endless route builds its first pieces, a track piece settles
/// its wrong-way walls for the place it was put.
class ITrackGenerator {
public:
    virtual ~ITrackGenerator() = default;
    virtual void Generate() = 0;
};

}  // namespace Kestrane::Interfaces
