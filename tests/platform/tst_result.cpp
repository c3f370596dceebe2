// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"
#include "platform/Result.h"

#include <memory>
#include <variant>

namespace {

struct WithoutEquality
{
};

template<class R> constexpr bool comparable = requires(const R &r)
{
    r == r;
};

// Equality is offered only when both sides have it.
static_assert(comparable<Result<int, QString>>);
static_assert(!comparable<Result<WithoutEquality, QString>>);
static_assert(!comparable<Result<int, WithoutEquality>>);

} // namespace

class TestResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdsWhatItWasMadeFrom()
    {
        const Result<int, QString> success = 7;
        QVERIFY(success.isSuccess());
        QVERIFY(bool(success));
        QCOMPARE(success.value(), 7);
        QCOMPARE(success.valueOr(-1), 7);
        QVERIFY_THROWS_EXCEPTION(std::bad_variant_access, success.error());

        const Result<int, QString> failure = QStringLiteral("refused");
        QVERIFY(!failure.isSuccess());
        QVERIFY(!bool(failure));
        QCOMPARE(failure.error(), QStringLiteral("refused"));
        QCOMPARE(failure.valueOr(-1), -1);
        QVERIFY_THROWS_EXCEPTION(std::bad_variant_access, failure.value());
    }

    void comparesOutcomeAndContents()
    {
        using R = Result<int, QString>;
        const struct
        {
            const char *name;
            R a;
            R b;
            bool equal;
        } cases[] = {
            { "same value", 1, 1, true },
            { "other value", 1, 2, false },
            { "same error", QStringLiteral("x"), QStringLiteral("x"), true },
            { "other error", QStringLiteral("x"), QStringLiteral("y"), false },
            { "value and error", 0, QString(), false },
        };
        for (const auto &c : cases) {
            QVERIFY2((c.a == c.b) == c.equal, c.name);
            QVERIFY2((c.b == c.a) == c.equal, c.name);
            QVERIFY2((c.a != c.b) != c.equal, c.name);
        }
    }

    void movesItsValueOutOfATemporary()
    {
        Result<std::unique_ptr<int>, QString> owned = std::make_unique<int>(5);
        const std::unique_ptr<int> taken = std::move(owned).value();
        QVERIFY(taken);
        QCOMPARE(*taken, 5);
        // What the move left behind is the point here.
        // NOLINTNEXTLINE(bugprone-use-after-move)
        QVERIFY(owned.isSuccess());
        QVERIFY(!owned.value());
    }
};

RINGLOFT_TEST_MAIN(TestResult)
#include "tst_result.moc"
