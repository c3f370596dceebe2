// SPDX-FileCopyrightText: 2026 The Ringloft developers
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

// Two bits of 64 for the decimal digits of `text`: texts with equal digits
// (decimalDigits) set the same bits, worked out without building them.
quint64 numberFilter(QStringView text)
{
    quint64 hash = 14695981039346656037ull;
    for (const QChar c : text) {
        if (c.isDigit())
            hash = (hash ^ c.unicode()) * 1099511628211ull;
    }
    return (quint64(1) << (hash & 63)) | (quint64(1) << ((hash >> 6) & 63));
}

bool isAscii(QStringView text)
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
    // Kept only when it differs from the family name: most names are plain
    // ASCII, and a copy of each was 3 MB of the 50,000-card benchmark book.
    if (const QStringView family = derived.record.familyNameView(); !isAscii(family)) {
        QString folded = sortKey(family.toString());
        if (folded != family)
            derived.sortKey = std::move(folded);
    }
    derived.numbers = 0;
    for (const LabeledValue &entry : derived.record.phoneNumbers()) {
        if (!entry.label.isNull())
            derived.numbers |= numberFilter(entry.value);
    }
}

void ContactsDataService::numbersOf(const ContactRecord &record, RecordNumbers &numbers)
{
    // The order of sortedDetailGroups(phoneNumbersByLabel(record)): labels
    // by display text, descending; numbers in store order within a label.
    // Worked out on the few numbers directly, without building the map.
    numbers.clear();
    const QList<LabeledValue> &phones = record.phoneNumbers();
    for (qsizetype i = 0; i < phones.size(); ++i) {
        if (!phones.at(i).label.isNull())
            numbers.append({ decimalDigits(phones.at(i).value), {}, qint32(i) });
    }
    if (numbers.size() < 2)
        return;
    for (RecordNumber &number : numbers)
        number.label = labelText(phones.at(number.phone));
    // A stable insertion sort: records hold a few numbers, and
    // std::stable_sort would allocate a buffer for each.
    for (auto next = numbers.begin(); next != numbers.end(); ++next) {
        for (auto at = next; at != numbers.begin() && (at - 1)->label < at->label; --at)
            std::iter_swap(at - 1, at);
    }
}

QString ContactsDataService::labelText(const LabeledValue &phone)
{
    QString label = ContactLabels::localizedStringForLabel(phone.label);
    return label.isEmpty() ? QStringLiteral("other") : label;
}

ContactsDataService::Snapshot ContactsDataService::makeSnapshot(const QList<ContactRecord> &records,
                                                                DerivedCache &cache)
{
    // The derived values of each record: from the last load when the record
    // is the very one read then, otherwise worked out again (in parallel:
    // the text folding of the sort keys is most of the cost of a first load).
    // Those of the last load are used where they lie in the cache, not
    // copied: copying them (and their records' reference counts) cost more
    // than a tenth of a 10,000-card reload. New records get their entries in
    // the cache straight away (built in a list of their own and moved in at
    // the end, that list and the cache were both alive at the peak of a
    // first load, 4 MB at 50,000 cards); the cache's entries stay where
    // they are as it grows.
    const quint32 load = ++cache.loads;
    const qsizetype previousCount = cache.byRecord.size();
    QList<qsizetype> previousOrder(cache.listSize, -1); // list position -> store index
    QList<Derived *> derived(records.size(), nullptr); // in store order
    QList<qsizetype> changed;
    // The list of the last load can be merged into only when the records
    // that did not change kept their order in the store (they do unless
    // containers were renamed), and each record is listed once.
    bool storeOrderHeld = previousCount > 0;
    qsizetype lastStoreIndex = -1;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const auto found = cache.byRecord.find(records.at(i).sharedDataKey());
        if (found == cache.byRecord.end()) {
            changed.append(i);
            continue;
        }
        Derived &same = found->second;
        derived[i] = &same;
        if (same.load == load) {
            storeOrderHeld = false;
            continue;
        }
        if (same.storeIndex < lastStoreIndex)
            storeOrderHeld = false;
        lastStoreIndex = same.storeIndex;
        previousOrder[same.listIndex] = i;
        same.storeIndex = qint32(i);
        same.load = load;
    }
    // A record listed twice shares one entry.
    cache.byRecord.reserve(size_t(previousCount + changed.size()));
    QList<Derived *> fresh;
    fresh.reserve(changed.size());
    for (const qsizetype i : std::as_const(changed)) {
        const auto [entry, added] = cache.byRecord.try_emplace(
            records.at(i).sharedDataKey(), Derived { records.at(i), {}, 0, qint32(i), -1, load });
        derived[i] = &entry->second;
        if (added)
            fresh.append(&entry->second);
    }
    const auto work = [](Derived *one) { derive(*one); };
    if (fresh.size() > 64)
        QtConcurrent::blockingMap(fresh, work);
    else
        std::for_each(fresh.begin(), fresh.end(), work);

    // The list order: by sort key, records with equal keys in store order.
    const auto keyOf = [&](qsizetype i) {
        const Derived &one = *derived.at(i);
        return one.sortKey.isNull() ? one.record.familyNameView() : QStringView(one.sortKey);
    };
    const auto before = [&](qsizetype a, qsizetype b) {
        const int order = keyOf(a).compare(keyOf(b));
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
    previousOrder = {};

    Snapshot snapshot;
    snapshot.contacts.reserve(records.size());
    qsizetype numberCount = 0;
    for (qsizetype i = 0; i < order.size(); ++i) {
        Derived &one = *derived.at(order.at(i));
        one.listIndex = qint32(i);
        snapshot.contacts.append(Contact(one.record));
        numberCount += one.record.phoneNumbers().size();
    }

    // The numbers of a record are worked out again whenever they are needed
    // rather than kept with it: kept, they were 5 MB of the 50,000-card book.
    RecordNumbers numbers;
    const bool removed = records.size() - changed.size() < previousCount;
    if (storeOrderHeld) {
        // Only the numbers of records that came or went can change owner:
        // the index of the last load is patched with their owners now, the
        // first in list order (no owner where nobody has it any more).
        // Building the whole index again cost another 3 ms of a reload.
        auto affect = [&](const ContactRecord &record) {
            numbersOf(record, numbers);
            for (const auto &number : std::as_const(numbers))
                snapshot.numbers.insert(number.digits, NumberOwner {});
        };
        for (const Derived *one : std::as_const(fresh))
            affect(one->record);
        if (removed) {
            for (const auto &[key, one] : cache.byRecord) {
                if (one.load != load)
                    affect(one.record);
            }
        }
        // The records that may hold an open number are told apart by their
        // numbers' filter, without reading the records themselves: reading
        // the numbers of every record walked past made the walk 3 ms of a
        // 10,000-card reload. Only those that pass are worked out in full,
        // for the labels in display order. Many open numbers (a whole
        // address book gone) fill the filter, and every record is read.
        qsizetype open = snapshot.numbers.size();
        QVarLengthArray<quint64, 16> openFilters;
        if (open <= 64) {
            for (auto number = snapshot.numbers.cbegin(); number != snapshot.numbers.cend();
                 ++number)
                openFilters.append(numberFilter(number.key()));
        }
        for (qsizetype i = 0; open > 0 && i < order.size(); ++i) {
            const Derived &one = *derived.at(order.at(i));
            const bool holdsOpen = openFilters.isEmpty()
                || std::any_of(openFilters.cbegin(), openFilters.cend(),
                               [&](quint64 filter) { return (one.numbers & filter) == filter; });
            if (!holdsOpen)
                continue;
            const ContactRecord &record = one.record;
            numbersOf(record, numbers);
            for (const auto &number : std::as_const(numbers)) {
                const auto owner = snapshot.numbers.find(number.digits);
                if (owner != snapshot.numbers.end() && owner->phone < 0) {
                    *owner = { record, number.phone };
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
            const ContactRecord &record = derived.at(order.at(i))->record;
            numbersOf(record, numbers);
            for (auto number = numbers.crbegin(); number != numbers.crend(); ++number)
                snapshot.numbers.insert(number->digits, NumberOwner { record, number->phone });
        }
    }

    if (removed)
        std::erase_if(cache.byRecord,
                      [load](const auto &entry) { return entry.second.load != load; });
    cache.listSize = order.size();
    return snapshot;
}

void ContactsDataService::publish(Snapshot snapshot)
{
    if (snapshot.patch) {
        for (auto entry = snapshot.numbers.cbegin(); entry != snapshot.numbers.cend(); ++entry) {
            if (entry->phone < 0)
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
    return { Contact(owner->record), labelText(owner->record.phoneNumbers().at(owner->phone)),
             number };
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
    QString digits(std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }),
                   Qt::Uninitialized);
    std::copy_if(text.cbegin(), text.cend(), digits.data(), [](QChar c) { return c.isDigit(); });
    return digits;
}
