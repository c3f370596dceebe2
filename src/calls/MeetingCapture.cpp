// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a new meeting's address among the browser's tabs.
#include "CallsManager.h"

void CallsManager::runAppleScriptDelayed(Completion completion)
{
    // The tab scan is not wired yet: the meeting opens, nothing is reported.
    Q_UNUSED(completion);
}
