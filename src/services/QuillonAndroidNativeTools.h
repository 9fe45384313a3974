#pragma once

#include <string>

// The bridge to the store's rating dialog. The desktop game has no store: both
// forms open the game's own modal dialog (title, message, Rate, Not now).
class QuillonAndroidNativeTools {
public:
    // The simple dialog, with the texts of the current language
    // (RateUsTitle, RateUsMessage, RateUsRateButton, RateUsCancelButton).
    static void OpenRateUsDialog();
    static void OpenRateUsDialog(const std::string& title, const std::string& message, const std::string& rateLabel,
                                 const std::string& cancelLabel);
    // How often a dialog was opened in this run (run report).
    static int dialogsOpened();

private:
    static inline int opened_ = 0;
};
