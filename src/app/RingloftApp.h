// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

// The application: sets up the process and shows the main window.
namespace RingloftApp {

// Organization and application names, the desktop id, the window icon and
// the Quick style.
void configureApplication();

// The main window's QML file.
QUrl mainWindowUrl();

// The application icon in the resources, used when the icon theme does not
// have it (running from the build folder).
QString windowIconPath();

// Runs Ringloft, or, when it already runs in this session, raises its window
// and returns 0.
int run(int argc, char **argv);

} // namespace RingloftApp
