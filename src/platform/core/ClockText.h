// A moment of the wall clock as text (strftime's format), in local time or in UTC: the stamps in
// file names (a set-aside store, a saved replay) and in a replay's header.
#pragma once

#include <ctime>
#include <string>

std::string LocalClockText(std::time_t when, const char* format);
std::string UtcClockText(std::time_t when, const char* format);
