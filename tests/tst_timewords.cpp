// SPDX-License-Identifier: GPL-3.0-or-later
// The time in Japanese words: the written form and the kana reading with the
// counters' sound changes, for every value the clock's setters can store.
#include "dialtime.h"
#include "testcore.h"
#include "timewords.h"

using namespace pv;

// Checks the time's Japanese words by table: each _data slot fills rows that QTest hands one at a
// time to the slot of the same name. The rows go through four functions: timeWords for the
// twelve-hour face, dayTimeWords for the time of day, kanaWritten for digits with hiragana
// counters, and kanaMinutes for the minutes alone. Rows share no state, so they can run in any
// order. Most rows cover sound changes and special cases such as half past, noon and zero; the
// rest feed values outside the face or the day, up to the limits of int.
class TestTimeWords : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    void words_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("withSeconds");
        QTest::addColumn<bool>("half");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("reading");

        // Streams one row. The values must come in the order and with the types of the columns
        // added above, since QTest matches them by position. The expected texts are UTF-8
        // literals, turned into QString here so that the table below stays readable.
        auto row = [](const char *name, int h, int m, int s, bool withSeconds, bool half, const char *written,
                      const char *reading) {
            QTest::newRow(name) << h << m << s << withSeconds << half << QString::fromUtf8(written)
                                << QString::fromUtf8(reading);
        };
        // Each minute counter after its last digit.
        row("1:01", 1, 1, 0, false, false, "1時1分", "いちじいっぷん");
        row("2:02", 2, 2, 0, false, false, "2時2分", "にじにふん");
        row("3:03", 3, 3, 0, false, false, "3時3分", "さんじさんぷん");
        // Hour and minute read the same digit differently: 4 is よ before じ but よん before ぷん. The
        // rows for 7 (しち, なな) and 9 (く, きゅう) hold the same split, so one digit table cannot serve
        // both counters.
        row("4:04", 4, 4, 0, false, false, "4時4分", "よじよんぷん");
        row("5:05", 5, 5, 0, false, false, "5時5分", "ごじごふん");
        row("6:06", 6, 6, 0, false, false, "6時6分", "ろくじろっぷん");
        row("7:07", 7, 7, 0, false, false, "7時7分", "しちじななふん");
        row("8:08", 8, 8, 0, false, false, "8時8分", "はちじはっぷん");
        row("9:09", 9, 9, 0, false, false, "9時9分", "くじきゅうふん");
        row("10:10", 10, 10, 0, false, false, "10時10分", "じゅうじじゅっぷん");
        // In 11 the last digit decides the change, いっぷん, and the ten before it stays じゅう. Only a
        // number ending on the ten itself shortens it, as じゅっぷん does for 10 and 40.
        row("11:11", 11, 11, 0, false, false, "11時11分", "じゅういちじじゅういっぷん");
        // Tens, and tens with a digit.
        row("3:40", 3, 40, 0, false, false, "3時40分", "さんじよんじゅっぷん");
        row("3:20", 3, 20, 0, false, false, "3時20分", "さんじにじゅっぷん");
        row("4:30", 4, 30, 0, false, false, "4時30分", "よじさんじゅっぷん");
        row("9:50", 9, 50, 0, false, false, "9時50分", "くじごじゅっぷん");
        row("7:16", 7, 16, 0, false, false, "7時16分", "しちじじゅうろっぷん");
        row("1:48", 1, 48, 0, false, false, "1時48分", "いちじよんじゅうはっぷん");
        row("2:59", 2, 59, 0, false, false, "2時59分", "にじごじゅうきゅうふん");
        row("6:33", 6, 33, 0, false, false, "6時33分", "ろくじさんじゅうさんぷん");
        // A face has no 0: hour 0 is twelve o'clock.
        row("0:00", 0, 0, 0, false, false, "12時", "じゅうにじ");
        row("0:25", 0, 25, 0, false, false, "12時25分", "じゅうにじにじゅうごふん");
        // Seconds only where the second hand shows, and not when zero.
        row("3:40:15 shown", 3, 40, 15, true, false, "3時40分15秒", "さんじよんじゅっぷんじゅうごびょう");
        row("3:40:15 hidden", 3, 40, 15, false, false, "3時40分", "さんじよんじゅっぷん");
        row("3:40:00 shown", 3, 40, 0, true, false, "3時40分", "さんじよんじゅっぷん");
        // Zero minutes are left out when nothing follows them, as in 3時, but written as 0分 (れいふん)
        // when seconds follow.
        row("3:00:07 shown", 3, 0, 7, true, false, "3時0分7秒", "さんじれいふんななびょう");
        row("8:01:40 shown", 8, 1, 40, true, false, "8時1分40秒", "はちじいっぷんよんじゅうびょう");
        // Half past only where asked for.
        row("4:30 half", 4, 30, 0, false, true, "4時半", "よじはん");
        // Shown seconds that are not zero rule out half past, even where it is asked for, because
        // 半 would leave no place for them.
        row("4:30:10 half, seconds", 4, 30, 10, true, true, "4時30分10秒", "よじさんじゅっぷんじゅうびょう");
        row("4:31 half", 4, 31, 0, false, true, "4時31分", "よじさんじゅういっぷん");
        // Stored values beyond the face read where the hands point.
        row("hour 12", 12, 5, 0, false, false, "12時5分", "じゅうにじごふん");
        row("hour -1", -1, 0, 0, false, false, "11時", "じゅういちじ");
        // Excess minutes carry into the hour: 75 is one hour and 15 minutes, so 2:75 reads 3:15.
        // Negative ones borrow from it, so 3:-10 reads 2:50.
        row("minute 75", 2, 75, 0, false, false, "3時15分", "さんじじゅうごふん");
        row("minute -10", 3, -10, 0, false, false, "2時50分", "にじごじゅっぷん");
        row("second 61", 3, 0, 61, true, false, "3時1分1秒", "さんじいっぷんいちびょう");
        // Seconds carry into the minutes before they are hidden: 90 seconds are one minute and 30
        // seconds, and the minute stays in the words.
        row("second 90, hidden", 3, 0, 90, false, false, "3時1分", "さんじいっぷん");
        // Worked from the seconds up: 2147483647 s leave 7 and carry 35791394 min. Added to
        // -2147483648 that gives -2111692254 min, which leaves 6 and carries -35194871 h. The hour
        // becomes 2112288776, which is 8 modulo 12. Both sums fit an int, but a total in seconds
        // would not.
        row("int extremes", std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
            std::numeric_limits<int>::max(), true, false, "8時6分7秒", "はちじろっぷんななびょう");
    }

    void words()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, second);
        QFETCH(bool, withSeconds);
        QFETCH(bool, half);
        QFETCH(QString, written);
        QFETCH(QString, reading);
        const TimeWords words = timeWords({hour, minute, second}, withSeconds, half);
        QCOMPARE(words.written, written);
        QCOMPARE(words.reading, reading);
    }

    // A time of the day: 午前 or 午後, 正午 where asked, words spaced.
    void dayWords_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("withSeconds");
        QTest::addColumn<bool>("noon");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("reading");

        // Same shape as the row helper of words_data, with the fifth value meaning that noon may
        // be named instead of half past.
        auto row = [](const char *name, int h, int m, int s, bool withSeconds, bool noon, const char *written,
                      const char *reading) {
            QTest::newRow(name) << h << m << s << withSeconds << noon << QString::fromUtf8(written)
                                << QString::fromUtf8(reading);
        };
        row("15:40", 15, 40, 0, false, false, "午後3時40分", "ごご さんじ よんじゅっぷん");
        row("9:00", 9, 0, 0, false, false, "午前9時", "ごぜん くじ");
        row("4:04", 4, 4, 0, false, false, "午前4時4分", "ごぜん よじ よんぷん");
        row("19:01", 19, 1, 0, false, false, "午後7時1分", "ごご しちじ いっぷん");
        // Asking for noon changes nothing one minute before it, nor before midnight in the next
        // row: only 12:00 itself becomes 正午.
        row("11:59", 11, 59, 0, false, true, "午前11時59分", "ごぜん じゅういちじ ごじゅうきゅうふん");
        row("23:59", 23, 59, 0, false, true, "午後11時59分", "ごご じゅういちじ ごじゅうきゅうふん");
        // Midnight and noon.
        row("0:00", 0, 0, 0, false, false, "午前0時", "ごぜん れいじ");
        row("0:00 noon asked", 0, 0, 0, false, true, "午前0時", "ごぜん れいじ");
        row("0:20", 0, 20, 0, false, false, "午前0時20分", "ごぜん れいじ にじゅっぷん");
        row("12:00 noon", 12, 0, 0, false, true, "正午", "しょうご");
        // Without the request for noon, 12:00 is zero o'clock in the afternoon. The day's words
        // count from 0 to 11 in each half, unlike the face's, where hour 0 reads 12.
        row("12:00", 12, 0, 0, false, false, "午後0時", "ごご れいじ");
        row("12:15 noon asked", 12, 15, 0, false, true, "午後0時15分", "ごご れいじ じゅうごふん");
        row("12:00:30 shown", 12, 0, 30, true, true, "午後0時0分30秒", "ごご れいじ れいふん さんじゅうびょう");
        // Noon is judged by what is shown: hidden seconds do not stop 正午, while the same 30
        // seconds shown in the row above do.
        row("12:00:30 hidden", 12, 0, 30, false, true, "正午", "しょうご");
        row("15:40:08 shown", 15, 40, 8, true, false, "午後3時40分8秒", "ごご さんじ よんじゅっぷん はちびょう");
        // Values beyond the day go round it.
        row("24:00", 24, 0, 0, false, true, "午前0時", "ごぜん れいじ");
        row("hour -1", -1, 0, 0, false, false, "午後11時", "ごご じゅういちじ");
        // The 70 minutes carry one hour, so 25:70 is 26:10, and 26 modulo 24 gives 2:10 in the
        // morning.
        row("25:70", 25, 70, 0, false, false, "午前2時10分", "ごぜん にじ じゅっぷん");
        row("minute -10", 0, -10, 0, false, false, "午後11時50分", "ごご じゅういちじ ごじゅっぷん");
        // The same carries as in the face's row of extremes; the hour 2112288776 is 8 modulo 24
        // too, hence the morning.
        row("int extremes", std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
            std::numeric_limits<int>::max(), true, false, "午前8時6分7秒", "ごぜん はちじ ろっぷん ななびょう");
    }

    void dayWords()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, second);
        QFETCH(bool, withSeconds);
        QFETCH(bool, noon);
        QFETCH(QString, written);
        QFETCH(QString, reading);
        const TimeWords words = dayTimeWords(hour, minute, second, withSeconds, noon);
        QCOMPARE(words.written, written);
        QCOMPARE(words.reading, reading);
    }

    // Digits with hiragana counters, whose ふん or ぷん follows the reading.
    void kana_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("withSeconds");
        QTest::addColumn<bool>("half");
        QTest::addColumn<QString>("written");

        auto row = [](const char *name, int h, int m, int s, bool withSeconds, bool half, const char *written) {
            QTest::newRow(name) << h << m << s << withSeconds << half << QString::fromUtf8(written);
        };
        row("3:00", 3, 0, 0, false, false, "3じ");
        row("3:40", 3, 40, 0, false, false, "3じ40ぷん");
        // The counter follows the last digit: 1, 3, 4, 6 and 8 take ぷん, and 2, 5, 7 and 9 take ふん.
        // Whole tens take ぷん, but a plain 0, read れい, takes ふん.
        row("3:01", 3, 1, 0, false, false, "3じ1ぷん");
        row("3:02", 3, 2, 0, false, false, "3じ2ふん");
        row("3:03", 3, 3, 0, false, false, "3じ3ぷん");
        row("3:04", 3, 4, 0, false, false, "3じ4ぷん");
        row("3:05", 3, 5, 0, false, false, "3じ5ふん");
        row("3:06", 3, 6, 0, false, false, "3じ6ぷん");
        row("3:07", 3, 7, 0, false, false, "3じ7ふん");
        row("3:08", 3, 8, 0, false, false, "3じ8ぷん");
        row("3:09", 3, 9, 0, false, false, "3じ9ふん");
        row("3:10", 3, 10, 0, false, false, "3じ10ぷん");
        row("3:15", 3, 15, 0, false, false, "3じ15ふん");
        row("3:55", 3, 55, 0, false, false, "3じ55ふん");
        row("8:30 half", 8, 30, 0, false, true, "8じはん");
        row("8:30 not half", 8, 30, 0, false, false, "8じ30ぷん");
        // As in the other written form, seconds that show turn はん back into 30ぷん.
        row("8:30:05 half, seconds", 8, 30, 5, true, true, "8じ30ぷん5びょう");
        row("3:40:15", 3, 40, 15, true, false, "3じ40ぷん15びょう");
        row("3:40:15 hidden", 3, 40, 15, false, false, "3じ40ぷん");
        row("3:00:07", 3, 0, 7, true, false, "3じ0ふん7びょう");
        row("0:00", 0, 0, 0, false, false, "12じ");
        row("0:20", 0, 20, 0, false, false, "12じ20ぷん");
        row("minute -10", 3, -10, 0, false, false, "2じ50ぷん");
        row("int extremes", std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
            std::numeric_limits<int>::max(), true, false, "8じ6ぷん7びょう");
    }

    void kana()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, second);
        QFETCH(bool, withSeconds);
        QFETCH(bool, half);
        QFETCH(QString, written);
        QCOMPARE(kanaWritten({hour, minute, second}, withSeconds, half), written);
    }

    void kanaMinutes_data()
    {
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("written");
        QTest::newRow("0") << 0 << QStringLiteral("0ふん");
        QTest::newRow("1") << 1 << QStringLiteral("1ぷん");
        QTest::newRow("5") << 5 << QStringLiteral("5ふん");
        QTest::newRow("40") << 40 << QStringLiteral("40ぷん");
        QTest::newRow("48") << 48 << QStringLiteral("48ぷん");
        QTest::newRow("59") << 59 << QStringLiteral("59ふん");
        // The minute alone has no hour to carry into, so it just wraps: 60 becomes 0, and -5
        // becomes 55.
        QTest::newRow("60") << 60 << QStringLiteral("0ふん");
        QTest::newRow("-5") << -5 << QStringLiteral("55ふん");
        // -2147483648 is 60 times -35791395 plus 52. The remainder must come out positive, where
        // the % of C++ would give -8.
        QTest::newRow("int min") << std::numeric_limits<int>::min() << QStringLiteral("52ふん");
    }

    void kanaMinutes()
    {
        QFETCH(int, minute);
        QFETCH(QString, written);
        QCOMPARE(pv::kanaMinutes(minute), written);
    }
};

// The class sits in a source file, so the meta-object code that moc writes for it has to be
// included below, after the class is complete.
PARVOLEN_ENGINE_TEST_MAIN(TestTimeWords)
#include "tst_timewords.moc"
