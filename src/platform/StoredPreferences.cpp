// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoredPreferences.h"

#include "PlatformLog.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>

#include <array>
#include <memory>
#include <sys/stat.h>

namespace {

struct FlagDeclaration
{
    QLatin1StringView key;
    bool defaultValue;
    void (StoredPreferences::*changed)();
};

// The one table of the stored flags: key, value while never written, signal.
const std::array<FlagDeclaration, StoredPreferences::flagCount> flagTable { {
    { QLatin1StringView("useChromeAsDefaultBrowser"), true,
      &StoredPreferences::useChromeAsDefaultBrowserChanged },
    { QLatin1StringView("copyNumberURLToClipBoard"), true,
      &StoredPreferences::copyNumberURLToClipBoardChanged },
    { QLatin1StringView("fixedQuoteOnStartup"), false,
      &StoredPreferences::fixedQuoteOnStartupChanged },
    { QLatin1StringView("updateWeatherInfoEveryHour"), true,
      &StoredPreferences::updateWeatherInfoEveryHourChanged },
    { QLatin1StringView("quickActionIsSetForPhoneCalls"), true,
      &StoredPreferences::quickActionIsSetForPhoneCallsChanged },
    { QLatin1StringView("quickActionIsSetForText"), true,
      &StoredPreferences::quickActionIsSetForTextChanged },
    { QLatin1StringView("quickActionIsSetForEmails"), true,
      &StoredPreferences::quickActionIsSetForEmailsChanged },
    { QLatin1StringView("quickActionIsSetForFacetimeCalls"), false,
      &StoredPreferences::quickActionIsSetForFacetimeCallsChanged },
    { QLatin1StringView("quickActionIsSetForFacetimeAudioCalls"), false,
      &StoredPreferences::quickActionIsSetForFacetimeAudioCallsChanged },
    { QLatin1StringView("quickActionIsSetForSkype"), false,
      &StoredPreferences::quickActionIsSetForSkypeChanged },
} };

const FlagDeclaration &declaration(StoredPreferences::Flag flag)
{
    return flagTable.at(size_t(flag));
}

// Relays a write through any holder to every holder of the process.
class PreferencesHub : public QObject
{
    Q_OBJECT
public:
    static PreferencesHub &instance()
    {
        static PreferencesHub hub;
        return hub;
    }
Q_SIGNALS:
    // moc writes the definition, with parameter names of its own.
    // NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
    void changed(StoredPreferences::Flag flag);
    void weatherLocationChanged();
};

// Null when the settings file exists but is not a regular file (a FIFO, a
// device, a socket, a folder): reading one could wait forever or never end, and
// writing would put a file in its place. Treated like an unreadable file:
// defaults, never written over.
std::unique_ptr<QSettings> openSettings()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Ringloft/Ringloft.conf");
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        qCWarning(lcPreferences) << "settings file" << path
                                 << "is not a regular file; using defaults";
        return nullptr;
    }
    auto settings
        = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                      QStringLiteral("Ringloft"), QStringLiteral("Ringloft"));
    if (settings->status() != QSettings::NoError)
        qCWarning(lcPreferences) << "settings file" << settings->fileName()
                                 << "cannot be read; using defaults";
    return settings;
}

// QSettings keeps its own boolean texts; a value the user edited by hand into
// something else counts as never written.
bool readFlag(const QSettings &settings, const FlagDeclaration &flag)
{
    const QVariant stored = settings.value(flag.key);
    if (!stored.isValid())
        return flag.defaultValue;
    const QString text = stored.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return flag.defaultValue;
}

} // namespace

QString StoredPreferences::key(Flag flag)
{
    return declaration(flag).key;
}

bool StoredPreferences::defaultValue(Flag flag)
{
    return declaration(flag).defaultValue;
}

StoredPreferences::StoredPreferences(QObject *parent)
    : QObject(parent)
{
    connect(&PreferencesHub::instance(), &PreferencesHub::changed, this,
            &StoredPreferences::emitChanged);
    connect(&PreferencesHub::instance(), &PreferencesHub::weatherLocationChanged, this,
            &StoredPreferences::weatherLocationChanged);
}

bool StoredPreferences::value(Flag flag) const
{
    const std::unique_ptr<QSettings> settings = openSettings();
    return settings ? readFlag(*settings, declaration(flag)) : declaration(flag).defaultValue;
}

void StoredPreferences::setValue(Flag flag, bool on)
{
    const std::unique_ptr<QSettings> settings = openSettings();
    if (!settings || settings->status() != QSettings::NoError) {
        // Writing now would replace the unreadable file with our one key and
        // lose whatever the user had there.
        qCWarning(lcPreferences) << "not writing" << key(flag)
                                 << "over an unreadable settings file";
        return;
    }
    const bool previous = readFlag(*settings, declaration(flag));
    settings->setValue(declaration(flag).key, on);
    settings->sync();
    if (settings->status() != QSettings::NoError)
        qCWarning(lcPreferences) << "could not write" << settings->fileName();
    if (previous != on)
        Q_EMIT PreferencesHub::instance().changed(flag);
}

namespace {

QVariant storedValue(const QString &key)
{
    const std::unique_ptr<QSettings> settings = openSettings();
    return settings ? settings->value(key) : QVariant();
}

} // namespace

QString StoredPreferences::browserExecutable() const
{
    return storedValue(browserExecutableKey).toString();
}

QStringList StoredPreferences::contactFolders() const
{
    return storedValue(contactFoldersKey).toStringList();
}

QUrl StoredPreferences::quoteServiceUrl() const
{
    const QUrl url(storedValue(quoteServiceUrlKey).toString(), QUrl::StrictMode);
    const bool web
        = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    return url.isValid() && web && !url.host().isEmpty() ? url : QUrl();
}

QString StoredPreferences::weatherLocation() const
{
    return openSettings()->value(weatherLocationKey).toString().trimmed();
}

void StoredPreferences::setWeatherLocation(const QString &location)
{
    const std::unique_ptr<QSettings> settings = openSettings();
    if (settings->status() != QSettings::NoError) {
        qCWarning(lcPreferences) << "not writing" << weatherLocationKey
                                 << "over an unreadable settings file";
        return;
    }
    const QString previous = settings->value(weatherLocationKey).toString().trimmed();
    const QString trimmed = location.trimmed();
    if (trimmed.isEmpty())
        settings->remove(weatherLocationKey);
    else
        settings->setValue(weatherLocationKey, trimmed);
    settings->sync();
    if (settings->status() != QSettings::NoError)
        qCWarning(lcPreferences) << "could not write" << settings->fileName();
    if (previous != trimmed)
        Q_EMIT PreferencesHub::instance().weatherLocationChanged();
}

void StoredPreferences::emitChanged(Flag flag)
{
    Q_EMIT flagChanged(flag);
    Q_EMIT(this->*declaration(flag).changed)();
}

#include "StoredPreferences.moc"
