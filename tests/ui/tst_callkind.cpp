// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"
#include "ui/QmlTypes.h"

#include <QMetaEnum>

// The names QML gives the kinds of call.
class TestCallKind : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachKindHasItsCapitalisedKey();
};

// CallKind.Telephone is CallTypes::telephone, and so on for every kind: a
// kind added without its key, or a key given another kind's value, would
// launch the wrong call from QML.
void TestCallKind::eachKindHasItsCapitalisedKey()
{
    const QMetaEnum kinds = QMetaEnum::fromType<CallTypes::Kind>();
    const QMetaEnum keys = QMetaEnum::fromType<CallKind::Kind>();
    QCOMPARE(keys.keyCount(), kinds.keyCount());
    for (int i = 0; i < kinds.keyCount(); ++i) {
        QByteArray key(kinds.key(i));
        key[0] = char(QChar::toUpper(key.at(0)));
        bool found = false;
        QCOMPARE(keys.keyToValue(key.constData(), &found), kinds.value(i));
        QVERIFY2(found, key.constData());
    }
}

RINGLOFT_TEST_MAIN(TestCallKind)
#include "tst_callkind.moc"
