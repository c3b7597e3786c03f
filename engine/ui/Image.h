#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace Engine::UI {

enum class ImageType { Simple, Filled };
/// Which way a filled image grows from its origin.
enum class FillMethod { Horizontal, Vertical };

/// A rectangle of colour, or of a sprite (an Engine::Image from the canvas system's sprites, by
/// name) tinted by the colour; no sprite draws solid colour. A Filled image shows only
/// `fillAmount` (0..1) of itself from `fillOrigin` (0: left or bottom, 1: right or top): gauges.
class Image : public Graphic {
public:
    std::string sprite;                       // "" = solid colour
    ImageType imageType = ImageType::Simple;  // ("type" names the component in data)
    FillMethod fillMethod = FillMethod::Horizontal;
    int32_t fillOrigin = 0;
    float fillAmount = 1;

    static void Fields(FieldList<Image> f) {
        Graphic::Fields(f);
        f("sprite", &Image::sprite);
        f("imageType", &Image::imageType);
        f("fillMethod", &Image::fillMethod);
        f("fillOrigin", &Image::fillOrigin);
        f("fillAmount", &Image::fillAmount);
    }
};

}  // namespace Engine::UI
