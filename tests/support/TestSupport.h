// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DiagnosticsCapture.h"
#include "FakePlatform.h"
#include "viewmodel/HomeWindowViewModel.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

// What QML tests need from outside QML (import RingloftTest): the stored
// preferences as the store holds them, and the fake desktop.
class LoopbackHttpServer;

class TestSupport : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TestSupport(QObject *parent = nullptr);
    ~TestSupport() override;

    // Empties the preferences store: the next StoredPreferences reads the
    // defaults.
    Q_INVOKABLE void clearPreferences();
    // The value stored under `key`, undefined when none is.
    Q_INVOKABLE QVariant storedValue(const QString &key) const;

    // Where a test saves a picture of a screen for review: the build's
    // review folder (RINGLOFT_REVIEW_DIR), or the test's home when unset.
    Q_INVOKABLE QString reviewFile(const QString &name) const;

    // Puts the fake desktop in place (until the test ends) and forgets what
    // it opened so far.
    Q_INVOKABLE void useFakePlatform();
    // The URLs the fake desktop was asked to open.
    Q_INVOKABLE QStringList openedUrls() const;

    // The clipboard of the fake desktop.
    Q_INVOKABLE QString clipboardText() const;
    Q_INVOKABLE void setClipboardText(const QString &text);
    // How many times anything was written to it.
    Q_INVOKABLE int clipboardWrites() const;
    // Whether the fake desktop accepts the URLs it is asked to open.
    Q_INVOKABLE void setUrlHandOverSucceeds(bool succeeds);
    // The schemes the fake desktop has an application for.
    Q_INVOKABLE void setHandledSchemes(const QStringList &schemes);
    // The web addresses the fake browser was asked to open.
    Q_INVOKABLE QStringList browserOpenedUrls() const;
    // Makes the fake browser refuse every address with `failure`; empty
    // lets it open them again.
    Q_INVOKABLE void setBrowserFailure(const QString &failure);

    // Writes a one-card vCard file into the test's address book; an empty
    // `phone` writes no number.
    Q_INVOKABLE void writeContact(const QString &uid, const QString &familyName,
                                  const QString &givenName, const QString &organization,
                                  const QString &phone);

    // Installs an application in the test's applications folder, opening
    // links of the `schemes` given ("tel", "sms", ...). `icon` may be empty.
    Q_INVOKABLE void installApplication(const QString &desktopId, const QString &name,
                                        const QString &icon, const QStringList &schemes);

    // A view model over the real services in the test's home: a fresh
    // SQLite file, the test's address book and a loopback server. Puts the
    // fake desktop in place first. The welcome timer never fires unless
    // asked (welcomeTimerMs > 0). One at a time: creating one destroys the
    // last.
    //
    // Without `withWeather` the desktop cannot locate the user and the
    // server answers every web request with 404. With it, a position source
    // gives a fix in Madrid, and the server answers the quote, the weather
    // (the Madrid fixture of the welcome tests) and the place name "Madrid",
    // at the view model's present moment: Saturday 1 June 2024 at 14:30
    // (the fixture's day, after its last update at 14:00).
    //
    // Without `withQuoteService` the view model names no quote service, as
    // when the settings name none, and shows a built-in saying.
    Q_INVOKABLE HomeWindowViewModel *
    createViewModel(int welcomeTimerMs = 0, bool withWeather = false, bool withQuoteService = true);
    // A fresh home as a new user has it: no weather key anywhere, a desktop
    // that cannot locate the user, and `weatherLocation` set. The server
    // stands in for Open-Meteo (the Madrid forecast of the welcome tests)
    // and for the place search (Madrid, España); no quote service is named,
    // so a built-in saying shows. The present moment is the one of
    // createViewModel(..., true).
    Q_INVOKABLE HomeWindowViewModel *createViewModelWithoutKey(const QString &weatherLocation);
    // The paths (without query) of the requests the server got.
    Q_INVOKABLE QStringList serverRequestPaths() const;

    // The quote the server answers with weather.
    Q_INVOKABLE static QString quoteText();
    // The built-in sayings shown for a language identifier.
    Q_INVOKABLE static QStringList builtInSayings(const QString &languageLocale);
    // The view model's present moment with weather.
    Q_INVOKABLE static QDateTime fixedNow();
    Q_INVOKABLE void destroyViewModel();
    // How many location checks the view model's location service has made.
    Q_INVOKABLE int locationChecks() const;
    Q_INVOKABLE bool isWeatherTimerRunning() const;

    // Keeps the diagnostic lines printed from now on, for diagnostics().
    Q_INVOKABLE void captureDiagnostics();
    Q_INVOKABLE QStringList diagnostics() const;

private:
    void releaseViewModel();

    std::unique_ptr<DiagnosticsCapture> m_diagnostics;
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<LoopbackHttpServer> m_server;
    std::unique_ptr<HomeWindowViewModel> m_viewModel;
    int m_databases = 0;
    std::shared_ptr<int> m_locationChecks = std::make_shared<int>(0);
};
