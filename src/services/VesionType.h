// The update type that the version file's Version names after its "_" ("1.0.2_Must"). The suffix is
// cut off before the version is used, so both types behave the same.
#pragma once

enum class VesionType { Normal = 0, Must = 1 };
