#pragma once
// What a full-screen ad does to the game beneath it, as a phone does when another activity
// covers the app: game time stands still, sound pauses, and the back key is the ad's, not the
// game's. The ads SDK backends cover the game while their ad is up.

namespace engine::ads {

class GameCover {
public:
    /// Stops game time and pauses sound (once; covering again changes nothing).
    void Cover();
    /// Game time and sound go on as before the cover.
    void Uncover();
    bool Covered() const { return covered_; }

    /// Takes this frame's press of the back key from the game; true when there was one.
    static bool TakeBackKey();

private:
    bool covered_ = false;
    float timeScaleBefore_ = 1;
};

}  // namespace engine::ads
