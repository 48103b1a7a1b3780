/*
 * Registers the image's fields under their text names; the fill method names stand in the order of
 * the FillMethod enumerators, so a new one belongs in both lists.
 */
#include "engine/ui/image.h"

#include "engine/scene/type_builder.h"

namespace rb {

void Image::registerType(Registry& r) {
    TypeBuilder<Image>(r, "Image")
        .field("color", &Image::color)
        .field("sprite", &Image::sprite)
        .enumField("fillMethod", &Image::fillMethod, {"none", "radial", "horizontal", "vertical"})
        .field("fillAmount", &Image::fillAmount)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillOrigin", &Image::fillOrigin)
        .field("raycastTarget", &Image::raycastTarget);
}

}  // namespace rb
