// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>

// The application: sets up the process and shows the main window.
namespace RingloftApp {

// Organization and application names, the desktop id and the Quick style.
void configureApplication();

// The main window's QML file.
QUrl mainWindowUrl();

int run(int argc, char **argv);

} // namespace RingloftApp
