/*
 * Looks up the rating texts, counts the request and shows them in the overlay's dialog. The form
 * without arguments ends in the one with four, so each opening is counted once. The player's
 * choice is only logged.
 */
#include "services/QuillonAndroidNativeTools.h"

#include "localization/LocalizationManager.h"
#include "platform/log/Log.h"
#include "platform/services/ServiceOverlay.h"

using QuillonStudio::Debug::Log;

namespace {

std::string Localized(const std::string& key) {
    // Without a localization manager the key itself is shown, for example RateUsTitle.
    return LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(key) : key;
}

}  // namespace

void QuillonAndroidNativeTools::OpenRateUsDialog() {
    OpenRateUsDialog(Localized("RateUsTitle"), Localized("RateUsMessage"), Localized("RateUsRateButton"),
                     Localized("RateUsCancelButton"));
}

void QuillonAndroidNativeTools::OpenRateUsDialog(const std::string& title, const std::string& message,
                                                 const std::string& rateLabel, const std::string& cancelLabel) {
    ++opened_;
    platform::ServiceOverlay::ShowDialog(title, message, rateLabel, cancelLabel, [](bool rate) {
        Log::D(rate ? "rate dialog: rate" : "rate dialog: not now");
    });
}

int QuillonAndroidNativeTools::dialogsOpened() {
    return opened_;
}
