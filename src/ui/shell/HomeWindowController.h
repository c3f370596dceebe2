// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/ScreenController.h"

// The menu commands of the home window that do more than set one flag of
// the view model.
class HomeWindowController : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ScreenController::ScreenController;

    // "Update weather info": a new location check (which brings a new
    // weather request), then the hourly refresh starts again.
    Q_INVOKABLE void updateWeatherInfo();
    // "Clear display": the dial pad is emptied and its number warning
    // removed in one change; the clipboard warning stays as it is.
    Q_INVOKABLE void clearDisplay();
    // "Quit app": ends the process at once with status 0; nothing still
    // scheduled (a browser tab scan, say) runs.
    Q_INVOKABLE void quitApp();
};
