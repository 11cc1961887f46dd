// What a category window reaches beyond itself, handed over by whoever opens it.
#pragma once

namespace velq::windows {

class Navigator {
public:
    virtual ~Navigator() = default;

    // Shows the main menu again and hides the window that asked, which destroys it once the
    // current event is over; hidden, it takes no further command meanwhile. The caller touches
    // nothing of its own after this returns.
    virtual void returnToMainMenu() = 0;
    // Shows the help window modally; returns when it has been closed.
    virtual void showHelp() = 0;
};

} // namespace velq::windows
