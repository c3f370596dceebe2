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
    // At its exact size: grown by appends the lists kept spare room, part
    // of the 4.8 MB heaptrack put on derive at the 50,000-card peak.
    const QList<LabeledValue> &phones = record.phoneNumbers();
    derived.numbers.reserve(
        std::count_if(phones.cbegin(), phones.cend(),
                      [](const LabeledValue &entry) { return !entry.label.isNull(); }));
    for (const LabeledValue &entry : phones) {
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
    // Those of the last load are used where they lie in the cache, not
    // copied: copying them (and their records' reference counts) cost more
    // than a tenth of a 10,000-card reload. The pointers stay valid until the
    // cache changes, at the end.
    const quint64 load = ++cache.loads;
    const qsizetype previousCount = cache.byRecord.size();
    QList<Derived *> derived(records.size(), nullptr); // in store order
    QList<qsizetype> previousOrder(cache.listSize, -1); // list position -> store index
    QList<qsizetype> changed;
    // The list of the last load can be merged into only when the records
    // that did not change kept their order in the store (they do unless
    // containers were renamed), and each record is listed once.
    bool storeOrderHeld = previousCount > 0;
    qsizetype lastStoreIndex = -1;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const auto same = cache.byRecord.find(records.at(i).sharedDataKey());
        if (same == cache.byRecord.end()) {
            changed.append(i);
            continue;
        }
        if (same->load == load) {
            storeOrderHeld = false;
            changed.append(i);
            continue;
        }
        if (same->storeIndex < lastStoreIndex)
            storeOrderHeld = false;
        lastStoreIndex = same->storeIndex;
        previousOrder[same->listIndex] = i;
        same->storeIndex = i;
        same->load = load;
        derived[i] = &*same;
    }
    QList<Derived> fresh;
    fresh.reserve(changed.size()); // no reallocation: `derived` points into it
    for (const qsizetype i : std::as_const(changed)) {
        fresh.append({ records.at(i), {}, {}, i, -1, load });
        derived[i] = &fresh.last();
    }
    const auto work = [](Derived &one) { derive(one); };
    if (fresh.size() > 64)
        QtConcurrent::blockingMap(fresh, work);
    else
        std::for_each(fresh.begin(), fresh.end(), work);

    // The list order: by sort key, records with equal keys in store order.
    const auto before = [&](qsizetype a, qsizetype b) {
        const int order = QString::compare(derived.at(a)->sortKey, derived.at(b)->sortKey);
        return order < 0 || (order == 0 && a < b);
    };
    QList<qsizetype> order;
    order.reserve(records.size());
    if (storeOrderHeld) {
        // The unchanged records are still in list order as the last load
        // left them: only the changed ones are sorted and merged in, k log n
        // comparisons instead of n log n (the full sort was 3 ms of a
        // 10,000-card reload).
        previousOrder.removeAll(-1);
        std::sort(changed.begin(), changed.end(), before);
        auto from = previousOrder.cbegin();
        for (const qsizetype one : std::as_const(changed)) {
            const auto to = std::upper_bound(from, previousOrder.cend(), one, before);
            order.append(from, to);
            order.append(one);
            from = to;
        }
        order.append(from, previousOrder.cend());
    } else {
        order.resize(records.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), before);
    }

    Snapshot snapshot;
    snapshot.contacts.reserve(records.size());
    qsizetype numberCount = 0;
    for (qsizetype i = 0; i < order.size(); ++i) {
        Derived &one = *derived.at(order.at(i));
        one.listIndex = i;
        snapshot.contacts.append(Contact(one.record));
        numberCount += one.numbers.size();
    }

    const bool removed = records.size() - changed.size() < previousCount;
    if (storeOrderHeld) {
        // Only the numbers of records that came or went can change owner:
        // the index of the last load is patched with their owners now, the
        // first in list order (a null label where nobody has it any more).
        // Building the whole index again cost another 3 ms of a reload.
        auto affect = [&](const Derived &one) {
            for (const auto &number : one.numbers)
                snapshot.numbers.insert(number.first, NumberOwner {});
        };
        std::for_each(fresh.cbegin(), fresh.cend(), affect);
        if (removed) {
            for (const Derived &one : std::as_const(cache.byRecord)) {
                if (one.load != load)
                    affect(one);
            }
        }
        qsizetype open = snapshot.numbers.size();
        for (qsizetype i = 0; open > 0 && i < order.size(); ++i) {
            const Derived &one = *derived.at(order.at(i));
            for (const auto &number : one.numbers) {
                const auto owner = snapshot.numbers.find(number.first);
                if (owner != snapshot.numbers.end() && owner->label.isNull()) {
                    *owner = { one.record, number.second };
                    --open;
                }
            }
        }
        snapshot.patch = true;
    } else {
        // The answers of contactForNumber, in the order it would look:
        // contacts in list order, labels in display order, numbers in store
        // order. Walked backwards, so that the first owner of a number is the
        // last to be written: one hash look-up per number instead of two.
        snapshot.numbers.reserve(numberCount);
        for (qsizetype i = order.size() - 1; i >= 0; --i) {
            const Derived &one = *derived.at(order.at(i));
            for (auto number = one.numbers.crbegin(); number != one.numbers.crend(); ++number)
                snapshot.numbers.insert(number->first, NumberOwner { one.record, number->second });
        }
    }

    if (removed)
        cache.byRecord.removeIf([load](const auto &entry) { return entry.value().load != load; });
    for (Derived &one : fresh)
        cache.byRecord.insert(one.record.sharedDataKey(), std::move(one));
    cache.listSize = order.size();
    return snapshot;
}

void ContactsDataService::publish(Snapshot snapshot)
{
    if (snapshot.patch) {
        for (auto entry = snapshot.numbers.cbegin(); entry != snapshot.numbers.cend(); ++entry) {
            if (entry->label.isNull())
                m_numberOwners.remove(entry.key());
            else
                m_numberOwners.insert(entry.key(), *entry);
        }
    } else {
        m_numberOwners = std::move(snapshot.numbers);
    }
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
    return { Contact(owner->record), owner->label, number };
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
    // Counted first so that the digits are held at their exact size: the
    // index keeps them for every number, and room for the spaces and signs
    // of "+34 600 100 200" was a third of each string.
    QString digits;
    digits.reserve(std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }));
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
    }
    return digits;
}
