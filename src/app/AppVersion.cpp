/*
 * Hands out MITOSIS_VERSION as compiled into this one file, so callers need no definition of it.
 */
#include "app/AppVersion.h"

const char* AppVersion() { return MITOSIS_VERSION; }
