// SPDX-License-Identifier: GPL-3.0-or-later
// The roundings of the paint pass against their definitions: Round is
// nearbyint (ties to even) saturated to 32 bits, RoundHalfAway is trunc(x +
// 0.5) (trunc(x - 0.5) below zero) saturated the same way, NaN giving 0.
// Their fast paths must agree on every value; the cases cover ties, the
// neighbours of ties, the 32- and 64-bit limits, the infinities, NaN and
// values spread over every exponent.
#include "rounding.h"
#include "testcore.h"

#include <cmath>
#include <limits>
#include <random>

namespace {

using pv::Real;

qint32 saturate(Real whole)
{
    if (std::isnan(whole))
        return 0;
    if (whole < Real(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    if (whole > Real(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return qint32(whole);
}

qint32 referenceRound(Real x)
{
    return saturate(std::nearbyint(x));
}

qint32 referenceRoundHalfAway(Real x)
{
    return saturate(x >= 0 ? std::trunc(x + 0.5L) : std::trunc(x - 0.5L));
}

// The first value that rounds differently from the definition, if any.
QString firstMismatch(const QList<Real> &values)
{
    for (const Real x : values) {
        if (pv::Round(x) != referenceRound(x))
            return QStringLiteral("Round(%1) = %2, not %3")
                .arg(double(x), 0, 'g', 21)
                .arg(pv::Round(x))
                .arg(referenceRound(x));
        if (pv::RoundHalfAway(x) != referenceRoundHalfAway(x))
            return QStringLiteral("RoundHalfAway(%1) = %2, not %3")
                .arg(double(x), 0, 'g', 21)
                .arg(pv::RoundHalfAway(x))
                .arg(referenceRoundHalfAway(x));
    }
    return {};
}

// x and its nearest neighbours either side, both signs.
void addAround(QList<Real> &values, Real x)
{
    for (const Real v : {x, -x}) {
        values << v << std::nextafter(v, std::numeric_limits<Real>::infinity())
               << std::nextafter(v, -std::numeric_limits<Real>::infinity());
    }
}

} // namespace

class TestRounding : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    void knownValues_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("even");
        QTest::addColumn<int>("away");
        QTest::newRow("12.5") << 12.5 << 12 << 13;
        QTest::newRow("13.5") << 13.5 << 14 << 14;
        QTest::newRow("2.5") << 2.5 << 2 << 3;
        QTest::newRow("237.5") << 237.5 << 238 << 238;
        QTest::newRow("-2.5") << -2.5 << -2 << -3;
        QTest::newRow("-0.5") << -0.5 << 0 << -1;
        QTest::newRow("-0.4") << -0.4 << 0 << 0;
        QTest::newRow("0.49") << 0.49 << 0 << 0;
        QTest::newRow("7.49") << 7.49 << 7 << 7;
        QTest::newRow("-0.0") << -0.0 << 0 << 0;
        QTest::newRow("2^31") << 2147483648.0 << 2147483647 << 2147483647;
        QTest::newRow("-2^31 - 1") << -2147483649.0 << -2147483647 - 1 << -2147483647 - 1;
        QTest::newRow("1e30") << 1e30 << 2147483647 << 2147483647;
        QTest::newRow("1e300") << 1e300 << 2147483647 << 2147483647;
        QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << -2147483647 - 1 << -2147483647 - 1;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0 << 0;
    }

    void knownValues()
    {
        QFETCH(double, x);
        QFETCH(int, even);
        QFETCH(int, away);
        QCOMPARE(pv::Round(x), even);
        QCOMPARE(pv::RoundHalfAway(x), away);
    }

    void tiesAndTheirNeighbours()
    {
        QList<Real> values;
        for (int k = -70000; k <= 70000; ++k) {
            addAround(values, Real(k) + 0.5L);
            addAround(values, Real(k));
            addAround(values, Real(k) + 0.25L);
        }
        QCOMPARE(firstMismatch(values), QString());
    }

    void limits()
    {
        QList<Real> values;
        for (const Real base : {0x1p31L, 0x1p31L - 1, 0x1p32L, 0x1p52L, 0x1p53L, 0x1p62L, 0x1p63L, 0x1p64L, 0x1p100L})
            for (const Real offset : {-1.5L, -1.0L, -0.5L, -0.25L, 0.0L, 0.25L, 0.5L, 1.0L, 1.5L})
                addAround(values, base + offset);
        for (int e = -16445; e <= 16383; e += 7)
            addAround(values, std::ldexp(1.0L, e));
        values << std::numeric_limits<Real>::infinity() << -std::numeric_limits<Real>::infinity()
               << std::numeric_limits<Real>::quiet_NaN() << -std::numeric_limits<Real>::quiet_NaN()
               << std::numeric_limits<Real>::denorm_min() << std::numeric_limits<Real>::max()
               << std::numeric_limits<Real>::lowest() << 0.0L << -0.0L;
        QCOMPARE(firstMismatch(values), QString());
    }

    // Random mantissas over the exponents where whole numbers and fractions
    // meet, and over the whole range.
    void randomValues()
    {
        std::mt19937_64 random(20261215);
        std::uniform_int_distribution<int> nearExponent(-4, 66);
        std::uniform_int_distribution<int> anyExponent(-16000, 16000);
        std::uniform_real_distribution<double> mantissa(0.5, 1.0);
        QList<Real> values;
        for (int i = 0; i < 1000000; ++i) {
            const Real m = Real(mantissa(random)) + Real(random() % 2048) * 0x1p-64L;
            const int e = i % 8 == 0 ? anyExponent(random) : nearExponent(random);
            values << (random() % 2 ? 1 : -1) * std::ldexp(m, e);
        }
        QCOMPARE(firstMismatch(values), QString());
    }
};

PARVOLEN_ENGINE_TEST_MAIN(TestRounding)
#include "tst_rounding.moc"
