// The application's own version string, from the build.
#pragma once

const char* AppVersion();
