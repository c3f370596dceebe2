// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// What the tests of the list screens need beyond TestSupport (import
// RingloftTest): history entries of any date, cards with e-mail addresses
// and photos, a contact store that refuses access, the dark appearance, and
// the store read again from its file.
class ListScreensTestSupport : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    ~ListScreensTestSupport() override;

    // Stores one history entry made at `date` (the caller reloads).
    Q_INVOKABLE void addRecentCall(const QString &value, const QString &callType,
                                   const QString &contactID, const QString &tag,
                                   const QDateTime &date);
    // Writes a one-card vCard file with `lines` (without BEGIN, VERSION,
    // UID and END) into the test's address book.
    Q_INVOKABLE void writeCard(const QString &uid, const QStringList &lines);
    // The same with a PNG photo of `size` pixels, a plain red square.
    Q_INVOKABLE void writeCardWithPhoto(const QString &uid, const QString &givenName,
                                        const QString &familyName, int size = 64);
    // Empties the test's address book.
    Q_INVOKABLE void removeAllCards();
    // A contact store whose containers cannot be listed; until
    // useDesktopContactStore().
    Q_INVOKABLE void useDeniedContactStore();
    Q_INVOKABLE void useDesktopContactStore();
    // The application palette: dark or the default one.
    Q_INVOKABLE void setDarkAppearance(bool dark);
    // The names of the stored telcos in their order, read from the current
    // database file by a fresh store. Destroy the view model first: its
    // objects go with the store.
    Q_INVOKABLE QStringList telcoNamesAfterReopening();

private:
    bool m_storeReplaced = false;
};
