// SPDX-License-Identifier: GPL-3.0-or-later
// Amounts of time in Japanese words: hours and minutes or minutes alone, the
// counters' sound changes of 分 and 時間 on any last word, seconds where said.
#include "testcore.h"
#include "timewords.h"

using namespace pv;

class TestDurationWords : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    void words_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<DurationForm>("form");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("reading");

        auto row = [](const char *name, int m, DurationForm form, int s, const char *written, const char *reading) {
            QTest::newRow(name) << m << form << s << QString::fromUtf8(written) << QString::fromUtf8(reading);
        };
        constexpr DurationForm HM = DurationForm::HoursAndMinutes;
        constexpr DurationForm M = DurationForm::Minutes;
        // Under an hour: the minute counter after each kind of last word.
        row("0", 0, HM, 0, "0分", "れいふん");
        row("1", 1, HM, 0, "1分", "いっぷん");
        row("2", 2, HM, 0, "2分", "にふん");
        row("3", 3, HM, 0, "3分", "さんぷん");
        row("4", 4, HM, 0, "4分", "よんぷん");
        row("6", 6, HM, 0, "6分", "ろっぷん");
        row("7", 7, HM, 0, "7分", "ななふん");
        row("8", 8, HM, 0, "8分", "はっぷん");
        row("9", 9, HM, 0, "9分", "きゅうふん");
        row("10", 10, HM, 0, "10分", "じゅっぷん");
        row("30", 30, HM, 0, "30分", "さんじゅっぷん");
        row("45", 45, HM, 0, "45分", "よんじゅうごふん");
        row("59", 59, HM, 0, "59分", "ごじゅうきゅうふん");
        // Whole hours and hours with minutes; the hour counter's changes.
        row("60", 60, HM, 0, "1時間", "いちじかん");
        row("80", 80, HM, 0, "1時間20分", "いちじかん にじゅっぷん");
        row("61", 61, HM, 0, "1時間1分", "いちじかん いっぷん");
        row("120", 120, HM, 0, "2時間", "にじかん");
        row("225", 225, HM, 0, "3時間45分", "さんじかん よんじゅうごふん");
        row("240", 240, HM, 0, "4時間", "よじかん");
        row("420", 420, HM, 0, "7時間", "しちじかん");
        row("540", 540, HM, 0, "9時間", "くじかん");
        row("600", 600, HM, 0, "10時間", "じゅうじかん");
        row("720", 720, HM, 0, "12時間", "じゅうにじかん");
        row("840", 840, HM, 0, "14時間", "じゅうよじかん");
        row("1170", 1170, HM, 0, "19時間30分", "じゅうくじかん さんじゅっぷん");
        row("1440", 1440, HM, 0, "24時間", "にじゅうよじかん");
        // Minutes alone, past a hundred: ひゃっぷん, さんびゃく, ろっぴゃく, せん, まん.
        row("80 as minutes", 80, M, 0, "80分", "はちじゅっぷん");
        row("30 as minutes", 30, M, 0, "30分", "さんじゅっぷん");
        row("0 as minutes", 0, M, 0, "0分", "れいふん");
        row("100", 100, M, 0, "100分", "ひゃっぷん");
        row("225 as minutes", 225, M, 0, "225分", "にひゃくにじゅうごふん");
        row("300", 300, M, 0, "300分", "さんびゃっぷん");
        row("601", 601, M, 0, "601分", "ろっぴゃくいっぷん");
        row("800", 800, M, 0, "800分", "はっぴゃっぷん");
        row("1000", 1000, M, 0, "1000分", "せんぷん");
        row("1440 as minutes", 1440, M, 0, "1440分", "せんよんひゃくよんじゅっぷん");
        row("3000", 3000, M, 0, "3000分", "さんぜんぷん");
        row("8006", 8006, M, 0, "8006分", "はっせんろっぷん");
        row("10000", 10000, M, 0, "10000分", "いちまんぷん");
        // Seconds, when there are any; no 0分 before them.
        row("1:30", 1, HM, 30, "1分30秒", "いっぷん さんじゅうびょう");
        row("0:30", 0, HM, 30, "30秒", "さんじゅうびょう");
        row("0:30 as minutes", 0, M, 30, "30秒", "さんじゅうびょう");
        row("61:05", 61, HM, 5, "1時間1分5秒", "いちじかん いっぷん ごびょう");
        row("60:10", 60, HM, 10, "1時間10秒", "いちじかん じゅうびょう");
        row("80:01 as minutes", 80, M, 1, "80分1秒", "はちじゅっぷん いちびょう");
        // What cannot be an amount reads as nothing, never as a negative.
        row("-5", -5, HM, 0, "0分", "れいふん");
        row("int min", std::numeric_limits<int>::min(), M, 0, "0分", "れいふん");
        row("seconds 75", 2, HM, 75, "2分", "にふん");
        row("seconds -3", 2, HM, -3, "2分", "にふん");
        row("int max", std::numeric_limits<int>::max(), HM, 0, "35791394時間7分",
            "さんぜんごひゃくななじゅうきゅうまんせんさんびゃくきゅうじゅうよじかん ななふん");
    }

    void words()
    {
        QFETCH(int, minutes);
        QFETCH(DurationForm, form);
        QFETCH(int, seconds);
        QFETCH(QString, written);
        QFETCH(QString, reading);
        const TimeWords words = durationWords(minutes, form, seconds);
        QCOMPARE(words.written, written);
        QCOMPARE(words.reading, reading);
    }
};

PARVOLEN_ENGINE_TEST_MAIN(TestDurationWords)
#include "tst_durationwords.moc"
