// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// The user's preferences, kept with QSettings in
// $XDG_CONFIG_HOME/Ringloft/Ringloft.conf. Every read goes to the store and
// every write goes through at once, so any number of StoredPreferences
// objects (C++ or QML) agree; a write through one is signalled by all.
class StoredPreferences : public QObject
{
    Q_OBJECT

    Q_PROPERTY(bool useChromeAsDefaultBrowser READ useChromeAsDefaultBrowser WRITE
                   setUseChromeAsDefaultBrowser NOTIFY useChromeAsDefaultBrowserChanged FINAL)
    Q_PROPERTY(bool copyNumberURLToClipBoard READ copyNumberURLToClipBoard WRITE
                   setCopyNumberURLToClipBoard NOTIFY copyNumberURLToClipBoardChanged FINAL)
    Q_PROPERTY(bool fixedQuoteOnStartup READ fixedQuoteOnStartup WRITE setFixedQuoteOnStartup NOTIFY
                   fixedQuoteOnStartupChanged FINAL)
    Q_PROPERTY(bool updateWeatherInfoEveryHour READ updateWeatherInfoEveryHour WRITE
                   setUpdateWeatherInfoEveryHour NOTIFY updateWeatherInfoEveryHourChanged FINAL)
    Q_PROPERTY(
        bool quickActionIsSetForPhoneCalls READ quickActionIsSetForPhoneCalls WRITE
            setQuickActionIsSetForPhoneCalls NOTIFY quickActionIsSetForPhoneCallsChanged FINAL)
    Q_PROPERTY(bool quickActionIsSetForText READ quickActionIsSetForText WRITE
                   setQuickActionIsSetForText NOTIFY quickActionIsSetForTextChanged FINAL)
    Q_PROPERTY(bool quickActionIsSetForEmails READ quickActionIsSetForEmails WRITE
                   setQuickActionIsSetForEmails NOTIFY quickActionIsSetForEmailsChanged FINAL)
    Q_PROPERTY(bool quickActionIsSetForFacetimeCalls READ quickActionIsSetForFacetimeCalls WRITE
                   setQuickActionIsSetForFacetimeCalls NOTIFY
                       quickActionIsSetForFacetimeCallsChanged FINAL)
    Q_PROPERTY(bool quickActionIsSetForFacetimeAudioCalls READ quickActionIsSetForFacetimeAudioCalls
                   WRITE setQuickActionIsSetForFacetimeAudioCalls NOTIFY
                       quickActionIsSetForFacetimeAudioCallsChanged FINAL)
    Q_PROPERTY(bool quickActionIsSetForSkype READ quickActionIsSetForSkype WRITE
                   setQuickActionIsSetForSkype NOTIFY quickActionIsSetForSkypeChanged FINAL)
    Q_PROPERTY(QString weatherLocation READ weatherLocation WRITE setWeatherLocation NOTIFY
                   weatherLocationChanged FINAL)

public:
    // The flags, in the order of the settings window.
    enum class Flag {
        useChromeAsDefaultBrowser,
        copyNumberURLToClipBoard,
        fixedQuoteOnStartup,
        updateWeatherInfoEveryHour,
        quickActionIsSetForPhoneCalls,
        quickActionIsSetForText,
        quickActionIsSetForEmails,
        quickActionIsSetForFacetimeCalls,
        quickActionIsSetForFacetimeAudioCalls,
        quickActionIsSetForSkype,
    };
    Q_ENUM(Flag)

    static constexpr int flagCount = 10;
    static QString key(Flag flag);
    static bool defaultValue(Flag flag);

    // Settings of the Linux layer, not shown in the settings window.
    // A Chromium-family browser to use instead of the one found on PATH.
    static inline const QString browserExecutableKey = QStringLiteral("browserExecutable");
    // Further vCard folders (vdirsyncer or khard collections).
    static inline const QString contactFoldersKey = QStringLiteral("contactFolders");
    // A quote service of the user's own; without it the welcome screen shows
    // the built-in sayings.
    static inline const QString quoteServiceUrlKey = QStringLiteral("quoteServiceUrl");
    // The place the weather is for, when set: a place name or "lat,lon".
    // The location service is not asked then.
    static inline const QString weatherLocationKey = QStringLiteral("weatherLocation");

    explicit StoredPreferences(QObject *parent = nullptr);

    bool value(Flag flag) const;
    void setValue(Flag flag, bool on);

    QString browserExecutable() const;
    QStringList contactFolders() const;
    // Empty unless set to an http or https address.
    QUrl quoteServiceUrl() const;
    // As stored, spaces around it removed; empty when unset.
    QString weatherLocation() const;
    // Stores the text as given (trimmed); an empty one removes the key.
    void setWeatherLocation(const QString &location);

    bool useChromeAsDefaultBrowser() const { return value(Flag::useChromeAsDefaultBrowser); }
    bool copyNumberURLToClipBoard() const { return value(Flag::copyNumberURLToClipBoard); }
    bool fixedQuoteOnStartup() const { return value(Flag::fixedQuoteOnStartup); }
    bool updateWeatherInfoEveryHour() const { return value(Flag::updateWeatherInfoEveryHour); }
    bool quickActionIsSetForPhoneCalls() const
    {
        return value(Flag::quickActionIsSetForPhoneCalls);
    }
    bool quickActionIsSetForText() const { return value(Flag::quickActionIsSetForText); }
    bool quickActionIsSetForEmails() const { return value(Flag::quickActionIsSetForEmails); }
    bool quickActionIsSetForFacetimeCalls() const
    {
        return value(Flag::quickActionIsSetForFacetimeCalls);
    }
    bool quickActionIsSetForFacetimeAudioCalls() const
    {
        return value(Flag::quickActionIsSetForFacetimeAudioCalls);
    }
    bool quickActionIsSetForSkype() const { return value(Flag::quickActionIsSetForSkype); }

    void setUseChromeAsDefaultBrowser(bool on) { setValue(Flag::useChromeAsDefaultBrowser, on); }
    void setCopyNumberURLToClipBoard(bool on) { setValue(Flag::copyNumberURLToClipBoard, on); }
    void setFixedQuoteOnStartup(bool on) { setValue(Flag::fixedQuoteOnStartup, on); }
    void setUpdateWeatherInfoEveryHour(bool on) { setValue(Flag::updateWeatherInfoEveryHour, on); }
    void setQuickActionIsSetForPhoneCalls(bool on)
    {
        setValue(Flag::quickActionIsSetForPhoneCalls, on);
    }
    void setQuickActionIsSetForText(bool on) { setValue(Flag::quickActionIsSetForText, on); }
    void setQuickActionIsSetForEmails(bool on) { setValue(Flag::quickActionIsSetForEmails, on); }
    void setQuickActionIsSetForFacetimeCalls(bool on)
    {
        setValue(Flag::quickActionIsSetForFacetimeCalls, on);
    }
    void setQuickActionIsSetForFacetimeAudioCalls(bool on)
    {
        setValue(Flag::quickActionIsSetForFacetimeAudioCalls, on);
    }
    void setQuickActionIsSetForSkype(bool on) { setValue(Flag::quickActionIsSetForSkype, on); }

Q_SIGNALS:
    // Emitted by every holder whenever any holder changes a flag.
    void flagChanged(StoredPreferences::Flag flag);

    void useChromeAsDefaultBrowserChanged();
    void copyNumberURLToClipBoardChanged();
    void fixedQuoteOnStartupChanged();
    void updateWeatherInfoEveryHourChanged();
    void quickActionIsSetForPhoneCallsChanged();
    void quickActionIsSetForTextChanged();
    void quickActionIsSetForEmailsChanged();
    void quickActionIsSetForFacetimeCallsChanged();
    void quickActionIsSetForFacetimeAudioCallsChanged();
    void quickActionIsSetForSkypeChanged();
    // Emitted by every holder whenever any holder changes it.
    void weatherLocationChanged();

private:
    void emitChanged(Flag flag);
};
