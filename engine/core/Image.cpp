/*
 * Tracks which pixels changed between versions, so that a reader can refresh just those.
 * MarkChanged files each region in a ring under its new version, and ChangedSince joins the ones
 * made after the caller's version.
 */
#include "engine/core/Image.h"

#include <algorithm>

namespace Engine {
namespace {

/// The smallest rectangle holding both; an empty one holds nothing.
Image::Region Union(const Image::Region& a, const Image::Region& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

}  // namespace

void Image::MarkChanged(Region region) {
    ++_version;
    _changes[_version % RememberedChanges] = {_version, region};
}

Image::Region Image::ChangedSince(uint64_t version) const {
    if (version >= _version) return {};
    if (_version - version > RememberedChanges) return Whole();
    Region changed;
    for (uint64_t made = version + 1; made <= _version; ++made) {
        const Change& change = _changes[made % RememberedChanges];
        // Version 1 was never marked, so asking from 0 finds a slot with another version and gets
        // the whole image.
        if (change.version != made) return Whole();
        changed = Union(changed, change.region);
    }
    // Cuts the box to the image: x -2 with width 5 becomes x 0 with width 3 in an image 10 wide.
    const int x = std::clamp(changed.x, 0, _width);
    const int y = std::clamp(changed.y, 0, _height);
    return {x, y, std::clamp(changed.x + changed.width, x, _width) - x,
            std::clamp(changed.y + changed.height, y, _height) - y};
}

}  // namespace Engine
