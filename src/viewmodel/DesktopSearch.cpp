// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopSearch.h"

#include "Dialer.h"
#include "HomeWindowViewModel.h"
#include "calls/CallsManager.h"
#include "contacts/ContactSearch.h"
#include "store/FavoriteTelcoEntity.h"
#include "store/FavoritesDataService.h"

namespace {

const QString contactPrefix = QStringLiteral("contact:");
const QString linkPrefix = QStringLiteral("link:");
const QString numberPrefix = QStringLiteral("number:");

QString digitsOf(QStringView text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

// Whether the query is part of a phone number: two digits or more, with
// nothing but the characters numbers are written with.
bool isNumberQuery(QStringView query)
{
    qsizetype digits = 0;
    for (const QChar c : query) {
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (!QStringView(u"+-./() ").contains(c))
            return false;
    }
    return digits >= DesktopSearch::minimumQueryLength;
}

// The index of the first of `numbers` whose digits hold `digits`, or -1.
qsizetype numberHolding(const QList<LabeledValue> &numbers, QStringView digits)
{
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        // Most numbers do not hold the digits; the first one tells many
        // apart without collecting the number's digits.
        if (!numbers.at(i).value.contains(digits.front()))
            continue;
        if (digitsOf(numbers.at(i).value).contains(digits))
            return i;
    }
    return -1;
}

// The label text the contact card shows for a detail.
QString labelText(const LabeledValue &detail)
{
    QString label = ContactLabels::localizedStringForLabel(detail.label);
    return label.isEmpty() ? QStringLiteral("other") : label;
}

// A contact's result names the contact and the detail it calls: the index
// of a phone number, or -1 for the first e-mail address.
QString contactId(const Contact &contact, qsizetype number)
{
    return contactPrefix + QString::number(number) + u':' + contact.id();
}

QList<FavoriteTelcoEntity *> favoriteLinks(HomeWindowViewModel &vm)
{
    return vm.favoritesDataService() ? vm.favoritesDataService()->savedFavoriteTelcos()
                                     : QList<FavoriteTelcoEntity *>();
}

} // namespace

DesktopSearch::DesktopSearch(HomeWindowViewModel &vm)
    : m_vm(vm)
{
}

QStringList DesktopSearch::search(const QStringList &terms) const
{
    const QString query = terms.join(u' ').trimmed();
    QStringList found;
    if (query.size() < minimumQueryLength)
        return found;

    const ContactSearch::Index &contacts = m_vm.allContactsIndex();
    if (isNumberQuery(query)) {
        if (Dialer dialer; dialer.validateNumber(query))
            found.append(numberPrefix + query);
        const QString digits = digitsOf(query);
        qsizetype listed = 0;
        for (const Contact &contact : contacts.contacts()) {
            const qsizetype number = numberHolding(contact.contact().phoneNumbers(), digits);
            if (number < 0)
                continue;
            found.append(contactId(contact, number));
            if (++listed == maximumContacts)
                break;
        }
    } else {
        const ContactSearch::Index named = contacts.filter(query);
        for (const Contact &contact : named.contacts()) {
            const ContactRecord &record = contact.contact();
            if (record.phoneNumbers().isEmpty() && record.emailAddresses().isEmpty())
                continue;
            found.append(contactId(contact, record.phoneNumbers().isEmpty() ? -1 : 0));
            if (found.size() == maximumContacts)
                break;
        }
    }

    const QString needle = ContactSearch::searchKey(query);
    for (const FavoriteTelcoEntity *link : favoriteLinks(m_vm)) {
        if (ContactSearch::searchKey(link->wrappedTelcoName()).contains(needle)
            || ContactSearch::searchKey(link->telcoValue()).contains(needle))
            found.append(linkPrefix + link->telcoValue());
    }
    return found;
}

std::optional<DesktopSearch::Result> DesktopSearch::result(const QString &id) const
{
    if (id.startsWith(numberPrefix)) {
        const QString number = id.sliced(numberPrefix.size());
        return Result { id,     QStringLiteral("Call %1").arg(number),
                        number, QStringLiteral("call-start"),
                        {},     { CallTypes::telephone } };
    }
    if (id.startsWith(linkPrefix)) {
        const QString value = id.sliced(linkPrefix.size());
        for (const FavoriteTelcoEntity *link : favoriteLinks(m_vm)) {
            if (link->telcoValue() != value)
                continue;
            const CallTypes::Kind kind = CallsManager::recognizeTelcoType(value).kind();
            const bool meeting = kind != CallTypes::notRecognized;
            return Result {
                id,    link->wrappedTelcoName(),
                value, meeting ? QStringLiteral("camera-web") : QStringLiteral("call-start"),
                {},    { meeting ? kind : CallTypes::telephone }
            };
        }
        return std::nullopt;
    }
    const std::optional<ContactDetail> detail = contactDetail(id);
    if (!detail)
        return std::nullopt;
    const ContactRecord &record = detail->contact.contact();
    Result found { id,
                   detail->contact.title(),
                   detail->value.value,
                   QStringLiteral("avatar-default"),
                   record.thumbnailImageData(),
                   {} };
    if (detail->isNumber)
        found.kinds = { CallTypes::telephone, CallTypes::messages };
    if (!record.emailAddresses().isEmpty())
        found.kinds.append(CallTypes::mail);
    return found;
}

std::optional<DesktopSearch::ContactDetail> DesktopSearch::contactDetail(const QString &id) const
{
    if (!id.startsWith(contactPrefix))
        return std::nullopt;
    const qsizetype colon = id.indexOf(u':', contactPrefix.size());
    if (colon < 0)
        return std::nullopt;
    bool ok = false;
    const qsizetype number = QStringView(id)
                                 .sliced(contactPrefix.size(), colon - contactPrefix.size())
                                 .toLongLong(&ok);
    const QStringView identifier = QStringView(id).sliced(colon + 1);
    if (!ok)
        return std::nullopt;
    for (const Contact &contact : m_vm.allContactsIndex().contacts()) {
        const ContactRecord &record = contact.contact();
        if (record.identifier() != identifier)
            continue;
        if (number >= 0 && number < record.phoneNumbers().size())
            return ContactDetail { contact, record.phoneNumbers().at(number), true };
        if (number < 0 && !record.emailAddresses().isEmpty())
            return ContactDetail { contact, record.emailAddresses().front(), false };
        return std::nullopt;
    }
    return std::nullopt;
}

bool DesktopSearch::activate(const QString &id, std::optional<CallTypes::Kind> kind)
{
    const std::optional<Result> found = result(id);
    if (!found)
        return false;
    const CallTypes::Kind chosen = kind.value_or(found->kinds.front());
    if (!found->kinds.contains(chosen))
        return false;

    if (id.startsWith(numberPrefix)) {
        m_vm.setDialerDisplayText(found->description);
        m_vm.makeCallFromDialer();
        return true;
    }
    if (id.startsWith(linkPrefix)) {
        // As the favourites screen calls a link: through the clipboard.
        m_vm.copyValueToClipboard(found->description);
        m_vm.makeCallFromClipboard();
        return true;
    }
    // As the contact card does: the detail goes to the dial pad, and the
    // call is made from there with the detail's label. E-mail goes to the
    // first address when the result is a number.
    std::optional<ContactDetail> detail = contactDetail(id);
    if (!detail)
        return false;
    if (chosen == CallTypes::mail && detail->isNumber)
        detail->value = detail->contact.contact().emailAddresses().front();
    m_vm.setDialerDisplayText(detail->value.value);
    m_vm.sendFromContact(detail->contact, labelText(detail->value), chosen);
    return true;
}
