/*
 * Turns a run's input and frame times into script lines, kept in memory and, if asked, streamed to
 * a file. Input waits in a pending list while frame times gather in runs of equal text. BeforeTick
 * then stamps the waiting steps with the frame's end, writing the gathered frame times ahead of
 * them. Flush must be called at the end for the last frame times to reach the file.
 */
#include "app/ReplayRecorder.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "app/Script.h"
#include "platform/core/Printable.h"

namespace {

/// The most frame times one `frames` line lists before a new line starts.
constexpr int64_t kFramesPerLine = 60;

/// A screen coordinate exactly: the float's own value as the shortest decimal that reads back.
std::string Coordinate(float value) { return ReplayRecorder::ExactDecimal(static_cast<double>(value)); }

}  // namespace

ReplayRecorder::ReplayRecorder(const std::vector<std::string>& header) {
    for (const std::string& line : header) text_ += line + "\n";
}

bool ReplayRecorder::StreamTo(const std::string& path, std::string& error) {
    stream_.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!stream_) {
        error = "mitosis: --record: cannot write '" + Printable(path) + "'";
        return false;
    }
    streamPath_ = path;
    streaming_ = true;
    // Writes what has been gathered so far, header included, so the file matches the text in
    // memory even when streaming starts late.
    stream_ << text_;
    stream_.flush();
    return true;
}

std::string ReplayRecorder::ExactDecimal(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string ReplayRecorder::FormatTime(double seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    std::string shown = text;
    // "2.500000" becomes "2.5", and "3.000000" becomes "3." and then "3". The point stops the
    // zeros of "10" from being eaten.
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.') shown.pop_back();
    return shown;
}

void ReplayRecorder::Emit(const std::string& line) {
    text_ += line;
    text_ += '\n';
    // The text in memory has already grown, so a failed file stops only the streaming, and the
    // error is said once.
    if (!streaming_ || failed_) return;
    errno = 0;
    stream_ << line << '\n';
    stream_.flush();
    if (stream_) return;
    failed_ = true;
    std::cerr << "mitosis: --record: cannot write '" << Printable(streamPath_) << "'"
              << (errno != 0 ? std::string(": ") + std::strerror(errno) : "") << '\n';
}

void ReplayRecorder::Input(const InputState::Event& event) {
    using Kind = InputState::Event::Kind;
    switch (event.kind) {
        case Kind::Down:
            Step("down " + Coordinate(event.screen.x) + " " + Coordinate(event.screen.y));
            return;
        case Kind::Move: {
            // Of moves in a row only the last is seen: each sets where the pointer is.
            std::string step = "move " + Coordinate(event.screen.x) + " " + Coordinate(event.screen.y);
            if (pendingMove_)
                pending_.back() = std::move(step);
            else
                pending_.push_back(std::move(step));
            pendingMove_ = true;
            return;
        }
        case Kind::Up:
            Step("up");
            return;
        case Kind::Cancel:
            Step("cancel");
            return;
        case Kind::Key:
            // A key without a script name leaves no step.
            if (const char* name = ScriptKeyName(event.key)) Step(std::string("key ") + name);
            return;
    }
}

void ReplayRecorder::Step(const std::string& verbAndArguments) {
    pending_.push_back(verbAndArguments);
    // Ends a row of moves, so that a move after a press is added as its own step and does not
    // overwrite the press.
    pendingMove_ = false;
}

void ReplayRecorder::StepInThisFrame(const std::string& verbAndArguments) {
    // Frame times gathered so far belong before this step, so they are written first.
    FlushFrameTimes();
    Emit(FormatTime(end_) + " " + verbAndArguments);
}

void ReplayRecorder::FrameTime(const std::string& text, double start) {
    if (runs_.empty()) framesStart_ = start;
    // Times are compared as text: "0.016", "0.016", "0.02" become the runs 0.016*2 and 0.02.
    if (!runs_.empty() && runs_.back().text == text)
        ++runs_.back().count;
    else
        runs_.push_back({text, 1});
    ++runFrames_;
}

void ReplayRecorder::BeforeTick(double frameEnd) {
    end_ = frameEnd;
    if (!pending_.empty()) {
        FlushFrameTimes();
        const std::string time = FormatTime(frameEnd);
        for (const std::string& step : pending_) Emit(time + " " + step);
        pending_.clear();
        pendingMove_ = false;
    } else if (runFrames_ >= kFramesPerLine) {
        // Without input, a line is closed once it covers 60 frame times, however few runs those
        // make.
        FlushFrameTimes();
    }
}

std::string ReplayRecorder::FrameTimesLine() const {
    std::string line = FormatTime(framesStart_) + " frames";
    for (const Run& run : runs_) {
        line += " " + run.text;
        if (run.count > 1) line += "*" + std::to_string(run.count);
    }
    return line;
}

void ReplayRecorder::FlushFrameTimes() {
    if (runs_.empty()) return;
    Emit(FrameTimesLine());
    runs_.clear();
    runFrames_ = 0;
}

void ReplayRecorder::Flush() { FlushFrameTimes(); }

// Adds the unfinished frame times to a copy, so it can be called in mid-run without splitting the
// line being gathered.
std::string ReplayRecorder::Text() const {
    if (runs_.empty()) return text_;
    return text_ + FrameTimesLine() + "\n";
}
