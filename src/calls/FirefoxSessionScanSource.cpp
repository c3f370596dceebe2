// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirefoxSessionScanSource.h"

#include "CallsLog.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QtEndian>

#include <lz4.h>

namespace FirefoxSession {

std::optional<QByteArray> decodeMozLz4(const QByteArray &data, qsizetype maximumSize)
{
    static constexpr char magic[] = "mozLz40"; // with its NUL: 8 bytes
    constexpr qsizetype headerSize = 12;
    if (data.size() < headerSize || !data.startsWith(QByteArrayView(magic, sizeof magic)))
        return std::nullopt;
    const quint32 size = qFromLittleEndian<quint32>(data.constData() + 8);
    if (size > quint64(maximumSize) || size > quint32(LZ4_MAX_INPUT_SIZE))
        return std::nullopt;
    QByteArray decoded(qsizetype(size), Qt::Uninitialized);
    const int produced = LZ4_decompress_safe(data.constData() + headerSize, decoded.data(),
                                             int(data.size() - headerSize), int(size));
    if (produced < 0 || quint32(produced) != size)
        return std::nullopt;
    return decoded;
}

ScanAnswer readSession(const QByteArray &json)
{
    const QJsonArray windows
        = QJsonDocument::fromJson(json).object().value(QStringLiteral("windows")).toArray();
    QList<BrowserWindow> result;
    for (const QJsonValue windowValue : windows) {
        BrowserWindow window;
        // The session does not keep the windows' identifiers across saves;
        // their place in Firefox's order stands in for them.
        window.name = QStringLiteral("Window ID: ") + QString::number(result.size() + 1);
        for (const QJsonValue tabValue :
             windowValue.toObject().value(QStringLiteral("tabs")).toArray()) {
            const QJsonObject tab = tabValue.toObject();
            const QJsonArray entries = tab.value(QStringLiteral("entries")).toArray();
            if (entries.isEmpty())
                continue;
            // "index" counts from 1; a missing or wrong one means the last.
            qsizetype index = tab.value(QStringLiteral("index")).toInteger(entries.size());
            if (index < 1 || index > entries.size())
                index = entries.size();
            const QJsonObject entry = entries.at(index - 1).toObject();
            window.tabs.append({ entry.value(QStringLiteral("title")).toString(),
                                 entry.value(QStringLiteral("url")).toString() });
        }
        result.append(std::move(window));
    }
    return ScanAnswer::fromWindows(result);
}

} // namespace FirefoxSession

namespace {

// A minimal reader of profiles.ini and installs.ini: groups in file order.
struct IniGroup
{
    QString name;
    QHash<QString, QString> values;
};

QList<IniGroup> readIni(const QString &path)
{
    QFile file(path);
    if (file.size() > 1024 * 1024 || !file.open(QIODevice::ReadOnly))
        return {};
    QList<IniGroup> groups;
    for (const QByteArray &rawLine : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            groups.append({ line.mid(1, line.size() - 2), {} });
        } else if (!groups.isEmpty() && line.contains(u'=') && !line.startsWith(u'#')
                   && !line.startsWith(u';')) {
            const qsizetype equals = line.indexOf(u'=');
            groups.last().values.insert(line.left(equals).trimmed(),
                                        line.mid(equals + 1).trimmed());
        }
    }
    return groups;
}

QString resolve(const QString &root, const QString &path, bool relative)
{
    if (path.isEmpty())
        return {};
    return relative || QDir::isRelativePath(path) ? QDir(root).filePath(path) : path;
}

// The profile Firefox opens by default: the one the installation names
// (installs.ini, or an [Install...] group of profiles.ini), else the one
// marked Default=1, else the only one.
QString defaultProfile(const QString &root)
{
    for (const IniGroup &group : readIni(root + QStringLiteral("/installs.ini"))) {
        QString path = resolve(root, group.values.value(QStringLiteral("Default")), true);
        if (!path.isEmpty())
            return path;
    }
    const QList<IniGroup> profiles = readIni(root + QStringLiteral("/profiles.ini"));
    for (const IniGroup &group : profiles) {
        if (group.name.startsWith(QLatin1String("Install"))) {
            QString path = resolve(root, group.values.value(QStringLiteral("Default")), true);
            if (!path.isEmpty())
                return path;
        }
    }
    QStringList candidates;
    for (const IniGroup &group : profiles) {
        if (!group.name.startsWith(QLatin1String("Profile")))
            continue;
        QString path
            = resolve(root, group.values.value(QStringLiteral("Path")),
                      group.values.value(QStringLiteral("IsRelative")) == QLatin1String("1"));
        if (path.isEmpty())
            continue;
        if (group.values.value(QStringLiteral("Default")) == QLatin1String("1"))
            return path;
        candidates.append(path);
    }
    return candidates.size() == 1 ? candidates.first() : QString();
}

} // namespace

QStringList FirefoxSessionScanSource::defaultProfileRoots()
{
    const QString home = QDir::homePath();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return { home + QStringLiteral("/.mozilla/firefox"),
             config + QStringLiteral("/mozilla/firefox"),
             home + QStringLiteral("/snap/firefox/common/.mozilla/firefox"),
             home + QStringLiteral("/.var/app/org.mozilla.firefox/.mozilla/firefox") };
}

FirefoxSessionScanSource::FirefoxSessionScanSource(QStringList profileRoots)
    : m_profileRoots(std::move(profileRoots))
{
}

QString FirefoxSessionScanSource::sessionFile() const
{
    for (const QString &root : m_profileRoots) {
        const QString profile = defaultProfile(root);
        if (!profile.isEmpty())
            return profile + QStringLiteral("/sessionstore-backups/recovery.jsonlz4");
    }
    return {};
}

ScanAnswer FirefoxSessionScanSource::scan()
{
    const QString path = sessionFile();
    if (path.isEmpty()) {
        qCDebug(lcMeetingCapture) << "no Firefox profile found";
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcMeetingCapture) << "cannot read" << path;
        return {};
    }
    if (file.size() > FirefoxSession::maximumFileSize) {
        qCWarning(lcMeetingCapture) << "Firefox session too large:" << path << file.size();
        return {};
    }
    const std::optional<QByteArray> json
        = FirefoxSession::decodeMozLz4(file.read(FirefoxSession::maximumFileSize));
    if (!json) {
        qCWarning(lcMeetingCapture) << "not a readable Firefox session:" << path;
        return {};
    }
    return FirefoxSession::readSession(*json);
}
