/*
 * Decides from the recorded score whether to open the rating dialog: 0 or -1 qualifies, 1 does
 * not.
 */
#include "services/RateUsRequest.h"

#include "platform/log/Log.h"
#include "progression/GamePrefManager.h"
#include "services/QuillonAndroidNativeTools.h"

using QuillonStudio::Debug::Log;

bool RateUsRequest::AskForRating() {
    bool opened = false;
    if (GamePrefManager::GetScoreForRateUs() <= 0) {
        Log::D("Requesting rate dialog!");
        if (GamePrefManager::AndroidRateUsNotShown()) {
            QuillonAndroidNativeTools::OpenRateUsDialog();
            // Recorded at once, so that a later call finds the dialog already shown and skips it.
            GamePrefManager::AndroidRateUsShown();
            opened = true;
        }
    }
    GamePrefManager::ClearScoreForRateUs();
    return opened;
}
