// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The main of every Qt Quick Test: one QML test file (QUICK_TEST_SOURCE_DIR,
// set by ringloft_add_qml_test) in the same isolated home as the C++ tests,
// with the engine set up as the application sets up its own.
#include "TestMain.h"
#include "app/RingloftApp.h"

#include <QQmlEngine>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(RingloftPlugin)
Q_IMPORT_QML_PLUGIN(RingloftTestPlugin)

class QmlTestSetup : public QObject
{
    Q_OBJECT

public:
    // Runs before the application object exists.
    QmlTestSetup() { RingloftTest::prepareIsolatedHome(); }

public Q_SLOTS:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Ringloft"));
        QCoreApplication::setApplicationName(QStringLiteral("Ringloft"));
    }

    void qmlEngineAvailable(QQmlEngine *engine) { RingloftApp::configureEngine(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(ringloft_qml, QmlTestSetup)

#include "QmlTestMain.moc"
