// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RingloftApp.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(RingloftPlugin)

int main(int argc, char **argv)
{
    return RingloftApp::run(argc, argv);
}
