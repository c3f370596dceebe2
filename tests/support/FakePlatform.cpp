// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakePlatform.h"

#include "calls/CallsManager.h"

FakePlatform::FakePlatform()
{
    CallsManager &manager = CallsManager::shared();
    manager.setUrlOpener(urlOpener);
    manager.setClipboard(clipboard);
    manager.setChromiumBrowser(chromium);
    manager.setChromiumTabScanSource(chromiumTabs);
    manager.setDefaultBrowserTabScanSource(defaultBrowserTabs);
}

FakePlatform::~FakePlatform()
{
    CallsManager &manager = CallsManager::shared();
    manager.setUrlOpener(nullptr);
    manager.setClipboard(nullptr);
    manager.setChromiumBrowser(nullptr);
    manager.setChromiumTabScanSource(nullptr);
    manager.setDefaultBrowserTabScanSource(nullptr);
}
