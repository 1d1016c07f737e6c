/*
 * Keeps one process-wide pointer, null until Install; the caller keeps ownership, and installing
 * null clears it.
 */
#include "game/promo/PromotionServices.h"

namespace {
PromotionServices*& Slot() {
    static PromotionServices* installed = nullptr;
    return installed;
}
} // namespace

void PromotionServices::Install(PromotionServices* services) {
    Slot() = services;
}

PromotionServices* PromotionServices::Current() {
    return Slot();
}
