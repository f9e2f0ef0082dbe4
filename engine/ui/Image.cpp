/*
 * Keeps the stored fill fraction within 0..1 by clamping on write.
 */
#include "engine/ui/Image.h"

namespace engine {

void Image::SetFillAmount(float value) {
    fillAmount_ = Mathf::Clamp01(value);
}

}  // namespace engine
