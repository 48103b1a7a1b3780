/*
 * Registers the layout values under their text names; the size is not among them, since sizeIn
 * derives it from the parent's size.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/type_builder.h"

namespace rb {

void RectTransform::registerType(Registry& r) {
    TypeBuilder<RectTransform>(r, "RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("anchoredPosition", &RectTransform::anchoredPosition);
}

}  // namespace rb
