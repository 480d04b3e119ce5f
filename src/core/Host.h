#pragma once

#include "core/Timer.h"

#include <string>
#include <string_view>

namespace zorbik {

// The four timers the rules start, stop and retune.
enum class GameTimerId { Timer4, Timer5, Timer6, Timer8 };

// What the rules need from whoever runs them: the main window in the game, a virtual
// clock in the tests. Once an endGame box has closed the game is over for good: from then
// on endGame and showMessage return at once without a box, so a handler that resumes
// after a nested box cannot open another.
class Host {
public:
    virtual ~Host() = default;
    // Starts the strip of that name on the pet picture (names match without case).
    virtual void video(std::string_view name) = 0;
    // Shows the outcome and ends the program once the box is closed.
    virtual void endGame(const std::string& text) = 0;
    // A plain OK box; returns when the player has closed it.
    virtual void showMessage(const std::string& text) = 0;
    // Uniform in 0..bound-1.
    virtual int random(int bound) = 0;
    virtual Timer& timer(GameTimerId id) = 0;
};

} // namespace zorbik
