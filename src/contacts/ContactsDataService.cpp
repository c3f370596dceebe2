// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactsDataService.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <numeric>

namespace {

// Runs `work` on the service in the main thread, unless the service is gone
// by then. Results that arrive on the main thread are applied at once, so
// they keep their order with those that travel there.
template<typename Work> void onMainThread(const QPointer<ContactsDataService> &service, Work work)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() == app->thread()) {
        if (service)
            work(*service);
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [service, work = std::move(work)]() mutable {
            if (service)
                work(*service);
        },
        Qt::QueuedConnection);
}

bool isAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

ContactsDataService::ContactsDataService(QObject *parent)
    : QObject(parent)
    , m_contactStore(ContactStoreManager::shared())
{
    // One load at a time, in the order asked for.
    m_loader.setMaxThreadCount(1);
    loadContacts();
    connect(&m_contactStore, &ContactStoreManager::contactStoreDidChange, this,
            &ContactsDataService::addressBookDidChange);
}

ContactsDataService::~ContactsDataService()
{
    m_loader.clear();
    m_loader.waitForDone();
}

void ContactsDataService::loadContacts()
{
    const auto status = m_contactStore.authorizationStatus();
    if (status == ContactStore::AuthorizationStatus::authorized) {
        reload();
        return;
    }
    const QPointer<ContactsDataService> self(this);
    m_contactStore.requestAccess([self](const ContactStoreManager::AccessResult &answer) {
        if (!answer.isSuccess()) {
            onMainThread(self, [](ContactsDataService &service) {
                service.setPermissionError(ContactStoreManagerError::permissionError());
            });
            return;
        }
        // Whatever the answer: when access was refused the read fails and
        // says so.
        onMainThread(self, [](ContactsDataService &service) { service.reload(); });
    });
}

void ContactsDataService::addressBookDidChange()
{
    reload();
}

void ContactsDataService::reload()
{
    const QPointer<ContactsDataService> self(this);
    ContactStoreManager *store = &m_contactStore;
    m_loader.start([self, store, derived = m_derived] {
        store->fetchAllContacts(
            std::nullopt, [self, derived](const ContactStoreManager::FetchResult &result) {
                if (!result.isSuccess()) {
                    onMainThread(self, [error = result.error()](ContactsDataService &service) {
                        service.setPermissionError(error);
                    });
                    return;
                }
                onMainThread(self,
                             [snapshot = makeSnapshot(result.value(), *derived)](
                                 ContactsDataService &service) mutable {
                                 service.publish(std::move(snapshot));
                             });
            });
    });
}

void ContactsDataService::derive(Derived &derived)
{
    const ContactRecord &record = derived.record;
    derived.sortKey = sortKey(record.familyName());
    // The order of sortedDetailGroups(phoneNumbersByLabel(record)): labels
    // by display text, descending; numbers in store order within a label.
    // Worked out on the few numbers directly, without building the map.
    for (const LabeledValue &entry : record.phoneNumbers()) {
        if (entry.label.isNull())
            continue;
        QString label = ContactLabels::localizedStringForLabel(entry.label);
        if (label.isEmpty())
            label = QStringLiteral("other");
        derived.numbers.append({ decimalDigits(entry.value), std::move(label) });
    }
    std::stable_sort(derived.numbers.begin(), derived.numbers.end(),
                     [](const auto &a, const auto &b) { return a.second > b.second; });
}

ContactsDataService::Snapshot ContactsDataService::makeSnapshot(const QList<ContactRecord> &records,
                                                                DerivedCache &cache)
{
    // The derived values of each record: from the last load when the record
    // is the very one read then, otherwise worked out again (in parallel:
    // the text folding of the sort keys is most of the cost of a first load).
    QList<Derived> derived;
    derived.reserve(records.size());
    QList<qsizetype> changed;
    for (const ContactRecord &record : records) {
        const auto same = cache.constFind(record.sharedDataKey());
        if (same != cache.cend()) {
            derived.append(*same);
        } else {
            changed.append(derived.size());
            derived.append({ record, {}, {} });
        }
    }
    Derived *const slots = derived.data();
    const auto work = [slots](qsizetype i) { derive(slots[i]); };
    if (changed.size() > 64)
        QtConcurrent::blockingMap(changed, work);
    else
        std::for_each(changed.cbegin(), changed.cend(), work);

    QList<qsizetype> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return derived.at(a).sortKey < derived.at(b).sortKey;
    });

    Snapshot snapshot;
    snapshot.contacts.reserve(records.size());
    qsizetype numberCount = 0;
    for (const qsizetype index : std::as_const(order)) {
        snapshot.contacts.append(Contact(records.at(index)));
        numberCount += derived.at(index).numbers.size();
    }
    // The answers of contactForNumber, in the order it would look: contacts
    // in list order, labels in display order, numbers in store order.
    // Walked backwards, so that the first owner of a number is the last to
    // be written: one hash look-up per number instead of two.
    snapshot.numbers.reserve(numberCount);
    for (qsizetype i = order.size() - 1; i >= 0; --i) {
        const auto &numbers = derived.at(order.at(i)).numbers;
        for (auto number = numbers.crbegin(); number != numbers.crend(); ++number)
            snapshot.numbers.insert(number->first, NumberOwner { i, number->second });
    }

    cache.clear();
    cache.reserve(records.size());
    for (Derived &one : derived)
        cache.insert(one.record.sharedDataKey(), std::move(one));
    return snapshot;
}

void ContactsDataService::publish(Snapshot snapshot)
{
    m_numberOwners = std::move(snapshot.numbers);
    m_allContacts = std::move(snapshot.contacts);
    Q_EMIT allContactsChanged();
}

void ContactsDataService::setPermissionError(const ContactStoreManagerError &error)
{
    m_permissionError = error;
    Q_EMIT permissionErrorChanged();
}

ContactNumberMatch ContactsDataService::contactForNumber(const QString &number) const
{
    if (number.isEmpty())
        return {};
    const auto owner = m_numberOwners.constFind(decimalDigits(number));
    if (owner == m_numberOwners.cend())
        return {};
    return { m_allContacts.at(owner->contact), owner->label, number };
}

QString ContactsDataService::sortKey(const QString &familyName)
{
    if (isAscii(familyName))
        return familyName;
    const QString decomposed = familyName.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const auto category = c.category();
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining
            && category != QChar::Mark_Enclosing)
            folded += c;
    }
    return folded.normalized(QString::NormalizationForm_C);
}

QString ContactsDataService::decimalDigits(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
    }
    return digits;
}
