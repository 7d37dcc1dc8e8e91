/*
 * Fetches the account settings from the game session, so callers share one copy.
 */
#include "gameplay/AccountSettings.h"

#include "framework/GameSession.h"

AccountSettings& AccountSettings::Current() {
    return GameSession::Of<AccountSettings>();
}
