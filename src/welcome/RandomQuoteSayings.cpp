// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomQuoteSayings.h"

#include "WelcomeLog.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace RandomQuoteSayings {

namespace {

QStringList load(Language language)
{
    QFile file(resourcePath(language));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcWelcome) << "the built-in sayings are missing:" << file.fileName();
        return {};
    }
    return parse(file.readAll());
}

} // namespace

QString resourcePath(Language language)
{
    return language == Language::english ? u":/sayings/sayings-en.txt"_s
                                         : u":/sayings/sayings-es.txt"_s;
}

QStringList parse(QByteArrayView utf8)
{
    QStringList sayings;
    const QStringList lines = QString::fromUtf8(utf8).split(u'\n');
    for (const QString &line : lines) {
        const QString saying = line.trimmed();
        if (!saying.isEmpty() && !saying.startsWith(u'#'))
            sayings.append(saying);
    }
    return sayings;
}

const QStringList &sayings(Language language)
{
    // Each list is read the first time it is asked for.
    if (language == Language::english) {
        static const QStringList english = load(Language::english);
        return english;
    }
    static const QStringList spanish = load(Language::spanish);
    return spanish;
}

QString pick(Language language, QRandomGenerator &random)
{
    const QStringList &list = sayings(language);
    if (list.isEmpty())
        return {};
    return list.at(qsizetype(random.bounded(quint32(list.size()))));
}

} // namespace RandomQuoteSayings
