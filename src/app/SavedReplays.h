// Where the window keeps the replays a player saves with F9, and how one is written: whole or not
// at all (into a temporary file beside it, flushed to the disk, then renamed into place), so that
// a full disk or a crash never leaves half a replay behind.
#pragma once

#include <ctime>
#include <string>

namespace SavedReplays {
/// `$XDG_STATE_HOME/mitosis/replays` (XDG default `~/.local/state`); empty without a home.
std::string Folder();
/// Writes `text` to a new file "mitosis-replay-YYYYMMDD-HHMMSS.txt" (local time `when`, with "-2",
/// "-3"... when taken) in `folder`, made if missing. The file's path, or empty with the reason in
/// `error`.
std::string Save(const std::string& folder, const std::string& text, std::time_t when, std::string& error);
}  // namespace SavedReplays
