#pragma once

// When the game asks for a rating: the story splash runs this as it is set up
// for the next hole.
class RateUsRequest {
public:
    // A last hole at or under par (or the rate-us hole itself) opens the
    // dialog, once per installation; the recorded value is always cleared.
    // True when the dialog was opened.
    static bool AskForRating();
};
