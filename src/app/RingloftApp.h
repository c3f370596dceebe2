// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

class QQmlEngine;

// The application: sets up the process and shows the main window.
namespace RingloftApp {

// Organization and application names, the desktop id and the Quick style.
void configureApplication();

// The windows' icon: the theme's, else ours from the resources. Looking it
// up and drawing it at each of its sizes takes longer than the main
// window's first frame should wait, so Ringloft sets it once that frame
// has shown; a window manager takes the change as it comes.
void setWindowIcon();

// What every engine showing Ringloft's QML needs: the module's import path
// and the "symbol" image provider.
void configureEngine(QQmlEngine &engine);

// The main window's QML file.
QUrl mainWindowUrl();

// The application icon in the resources, used when the icon theme does not
// have it (running from the build folder).
QString windowIconPath();

// Runs Ringloft, or, when it already runs in this session, raises its window
// and returns 0.
int run(int argc, char **argv);

} // namespace RingloftApp
