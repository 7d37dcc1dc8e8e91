// Start-up figures for --timing: when the board's first frame is done (and, in a window, shown),
// counted from the start of main() and as CPU time since the process began (which includes the
// dynamic loader's work before main), with the wall-clock moment, so that whoever launched the
// process can tell the whole start-up.
#pragma once

class StartupTiming {
public:
    /// Called first thing in main().
    static void MarkMain();
    /// After each frame: the first time the board is up, prints one line on standard error.
    void AfterFrame(bool boardUp);

private:
    bool printed_ = false;
};
