// SPDX-License-Identifier: GPL-3.0-or-later
// Worksheets: the times a sheet plans, the PDF's pages and the text on them
// (read back from what QPdfWriter writes), the renderer's --sheet, and the
// dialog behind the context menu.
#include "elapsedband.h"
#include "formparvolen.h"
#include "options.h"
#include "propertytext.h"
#include "testsupport.h"
#include "timewords.h"
#include "worksheet.h"
#include "worksheetdialog.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>

#include <algorithm>

using namespace pv;

namespace {

// ---- reading back what QPdfWriter writes --------------------------------------

QByteArray inflate(const QByteArray &data)
{
    // qUncompress wants the zlib stream after a 4-byte big-endian size; it
    // grows its buffer when the size is too small.
    QByteArray framed(4, '\0');
    // Only a hint for the first allocation. For 1000 bytes of data it is 9024, stored as the bytes
    // 00 00 23 40. The cast keeps the sum in the 32 bits that the header has room for.
    const quint32 guess = quint32(data.size()) * 8 + 1024;
    // Writes the highest byte first: the shifts are 24, 16, 8 and 0.
    for (int i = 0; i < 4; ++i)
        framed[i] = char(guess >> (24 - 8 * i));
    // qUncompress returns an empty array for data it cannot read, so a damaged stream shows up as
    // a page without texts.
    return qUncompress(framed + data);
}

/// Text objects and squares of one page, in drawing order.
struct PdfPage
{
    // The first three lists run in parallel: entry i of each belongs to the same text object, and
    // PdfReader appends to all three together. An index found in texts may be used in the other
    // two only while none of them has been cut.
    QStringList texts;
    QList<qreal> textSizes; ///< the Tf size of each text
    QList<qsizetype> textAfterRect; ///< index into squares of the last square before each text, or -1
    QList<qreal> squares; ///< sides of "0 0 S S re" rectangles
};

// Reads just enough of a PDF for these tests, by pattern and not by a full parser. The constructor
// cuts the file into numbered objects; pages() then follows the references from the page tree to
// each page, its fonts and its content stream. It relies on the plain layout QPdfWriter gives its
// objects.
class PdfReader
{
public:
    explicit PdfReader(const QByteArray &pdf)
    {
        // The dot must match line breaks, since an object's body runs over many lines. The lazy
        // match stops at the first endobj, so neighbouring objects do not merge.
        static const QRegularExpression object(QStringLiteral("(\\d+) 0 obj\\n(.*?)\\nendobj"),
                                               QRegularExpression::DotMatchesEverythingOption);
        // Latin-1 maps each byte to one character and back, so compressed streams pass through the
        // regular expression and toLatin1() unchanged. UTF-8 decoding would spoil them.
        const QString text = QString::fromLatin1(pdf);
        for (auto it = object.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            m_objects.insert(match.captured(1).toInt(), match.captured(2).toLatin1());
        }
    }

    // Counts page objects on its own, without the page tree, so that tests can compare it with
    // what pages() finds.
    qsizetype pageObjectCount() const
    {
        qsizetype n = 0;
        // The lookahead keeps /Pages, the tree's own node, out of the count. hasNext() adds 0 or
        // 1, so an object counts once however often the pattern occurs in it.
        for (const QByteArray &body : m_objects)
            n += QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))
                     .globalMatch(QString::fromLatin1(body))
                     .hasNext();
        return n;
    }

    /// The pages in the order of the page tree.
    QList<PdfPage> pages() const
    {
        // The hash has no order of its own, so the order comes from the Kids array. Each reference
        // there is read as a page, which holds for a tree with a single level.
        QList<PdfPage> pages;
        for (const QByteArray &body : m_objects) {
            if (!body.contains("/Type /Pages"))
                continue;
            const QByteArray kids = between(body, "/Kids", "]");
            static const QRegularExpression ref(QStringLiteral("(\\d+) 0 R"));
            for (auto it = ref.globalMatch(QString::fromLatin1(kids)); it.hasNext();)
                pages.append(page(m_objects.value(it.next().captured(1).toInt())));
        }
        return pages;
    }

private:
    // Gives the bytes after `from` and before the next `to`, without either mark, or nothing when
    // `from` does not occur.
    static QByteArray between(const QByteArray &body, const QByteArray &from, const QByteArray &to)
    {
        const qsizetype start = body.indexOf(from);
        if (start < 0)
            return {};
        const qsizetype end = body.indexOf(to, start + from.size());
        return body.mid(start + from.size(), end - start - from.size());
    }

    // Finds the object number in an entry such as "/Contents 12 0 R", which gives 12. The key is
    // escaped because it is put into a pattern. A missing entry gives -1, which no object has, so
    // the lookup that follows yields an empty body instead of failing.
    int reference(const QByteArray &body, const QByteArray &key) const
    {
        const QRegularExpression re(QRegularExpression::escape(QString::fromLatin1(key))
                                    + QStringLiteral(" (\\d+) 0 R"));
        const auto match = re.match(QString::fromLatin1(body));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }

    QByteArray stream(int id) const
    {
        // The data starts 7 bytes after the keyword, past "stream" and its line break. The end is
        // searched from the back, because the bytes in between are arbitrary and could hold the
        // word themselves.
        const QByteArray body = m_objects.value(id);
        const qsizetype start = body.indexOf("stream\n");
        const qsizetype end = body.lastIndexOf("endstream");
        if (start < 0 || end < 0)
            return {};
        QByteArray data = body.mid(start + 7, end - start - 7);
        // The line break before endstream belongs to the file's layout and not to the data.
        if (data.endsWith('\n'))
            data.chop(1);
        // Only the dictionary before the stream says whether it is compressed. Searching the whole
        // body could find the filter's name in the data by chance.
        return body.left(start).contains("/FlateDecode") ? inflate(data) : data;
    }

    // Glyph code to text, from a font's ToUnicode map.
    QHash<uint, QString> toUnicode(int fontId) const
    {
        QHash<uint, QString> map;
        // References are followed in steps: font object, its ToUnicode entry, that stream. A font
        // without the map gives an empty hash, and its glyphs then add nothing to a text.
        const QByteArray stored = stream(reference(m_objects.value(fontId), "/ToUnicode"));
        // Skips the header with the code space range. Its line "<0000> <FFFF>" has the same form
        // as a mapping of one code to a text and would otherwise be read as one.
        const QString cmap = QString::fromLatin1(stored.mid(stored.indexOf("endcodespacerange")));
        const auto hex = [](const QString &h) { return h.toUInt(nullptr, 16); };
        // Four hex digits make one UTF-16 unit, so "00410042" gives "AB". A character outside the
        // basic plane comes as eight digits and becomes a surrogate pair.
        const auto unicode = [&](const QString &h) {
            QString s;
            for (qsizetype i = 0; i + 4 <= h.size(); i += 4)
                s += QChar(char16_t(hex(h.mid(i, 4))));
            return s;
        };
        // One mapping a line: "<first> <last> [<text> ...]", "<first> <last>
        // <text>" (consecutive codes and characters) or "<code> <text>".
        static const QRegularExpression line(
            QStringLiteral("^<(\\w+)> (?:<(\\w+)> (?:\\[([^\\]]*)\\]|<(\\w+)>)|<(\\w+)>)$"),
            QRegularExpression::MultilineOption);
        static const QRegularExpression item(QStringLiteral("<(\\w+)>"));
        for (auto it = line.globalMatch(cmap); it.hasNext();) {
            const auto m = it.next();
            uint code = hex(m.captured(1));
            // Which group is filled tells the three forms apart: group 5 for a single code, group
            // 4 for a run of codes, and otherwise the bracketed list in group 3.
            if (!m.captured(5).isEmpty()) {
                map.insert(code, unicode(m.captured(5)));
            } else if (!m.captured(4).isEmpty()) {
                // For "<0003> <0005> <0041>" the base is 0x41, so code 3 becomes A, 4 becomes B
                // and 5 becomes C.
                const uint base = hex(m.captured(4));
                for (uint c = code; c <= hex(m.captured(2)); ++c)
                    map.insert(c, QString(QChar(char16_t(base + c - code))));
            } else {
                // A list gives each code its own text, counting up from the first: "<0010> <0011>
                // [<3042> <3044>]" maps 0x10 to あ and 0x11 to い.
                for (auto items = item.globalMatch(m.captured(3)); items.hasNext();)
                    map.insert(code++, unicode(items.next().captured(1)));
            }
        }
        return map;
    }

    // Turns one page object into texts and squares. It first loads the glyph maps of the fonts the
    // page names, then walks its content stream token by token, keeping the current font and
    // collecting glyphs until the text object ends.
    PdfPage page(const QByteArray &body) const
    {
        const QByteArray resources = m_objects.value(reference(body, "/Resources"));
        // Keyed by the name the content stream uses, such as F7. The names belong to this page's
        // resources, so the maps are built per page.
        QHash<QString, QHash<uint, QString>> fonts;
        static const QRegularExpression fontRef(QStringLiteral("/(F\\d+) (\\d+) 0 R"));
        for (auto it = fontRef.globalMatch(QString::fromLatin1(between(resources, "/Font <<", ">>"))); it.hasNext();) {
            const auto m = it.next();
            fonts.insert(m.captured(1), toUnicode(m.captured(2).toInt()));
        }

        PdfPage page;
        const QString content = QString::fromLatin1(stream(reference(body, "/Contents")));
        // Groups 1 and 2 hold a font's name and size, group 3 the hex glyph codes of a Tj, and
        // groups 4 and 5 the sides of a rectangle at the origin. Other operators, such as
        // positions and colours, are passed over, so the reader knows the order of the texts but
        // not their places.
        static const QRegularExpression token(
            QStringLiteral("/(F\\d+) ([\\d.]+) Tf|\\bBT\\b|\\bET\\b|<([0-9A-Fa-f]*)> Tj|\\bBDC\\b|\\bEMC\\b|"
                           "\\b0 0 ([\\d.]+) ([\\d.]+) re\\b"));
        // The font and its size live outside the text object, as they do in a PDF: they stay in
        // force until the next Tf.
        QHash<uint, QString> font;
        qreal size = 0;
        QString current;
        bool inText = false;
        bool duplicate = false; // Qt repeats a fake bold text inside an ActualText span
        for (auto it = token.globalMatch(content); it.hasNext();) {
            const auto m = it.next();
            const QString t = m.captured(0);
            if (!m.captured(1).isEmpty()) {
                font = fonts.value(m.captured(1));
                size = m.captured(2).toDouble();
            } else if (t == QLatin1String("BT")) {
                inText = true;
                // One text object gives one entry in texts, even when several Tj operators write
                // it.
                current.clear();
            } else if (t == QLatin1String("ET")) {
                inText = false;
                // These three appends must stay together, for they keep the parallel lists of
                // PdfPage in step. The size is the one in force at ET.
                page.texts.append(current);
                page.textSizes.append(size);
                // The index of the newest square, so -1 before the first one. It ties a text to
                // the face whose square was drawn last before it.
                page.textAfterRect.append(page.squares.size() - 1);
            } else if (t == QLatin1String("BDC")) {
                duplicate = true;
            } else if (t == QLatin1String("EMC")) {
                duplicate = false;
            } else if (!m.captured(4).isEmpty()) {
                // Compares the sides as written, so only squares are kept. Other rectangles at the
                // origin would put a wrong side in front of a face's numerals.
                if (m.captured(4) == m.captured(5))
                    page.squares.append(m.captured(4).toDouble());
            } else if (inText && !duplicate) {
                // Each glyph is a two-byte code, so four hex digits. A code the font's map lacks
                // adds an empty string and leaves the rest of the text intact.
                const QString codes = m.captured(3);
                for (qsizetype i = 0; i + 4 <= codes.size(); i += 4)
                    current += font.value(codes.mid(i, 4).toUInt(nullptr, 16));
            }
        }
        return page;
    }

    // Object number to the raw bytes between "obj" and "endobj".
    QHash<int, QByteArray> m_objects;
};

/// The texts of a page that match `pattern`, whitespace removed.
// The page below its header: the texts after the name line's last field,
// or all of them on a page without one.
PdfPage bodyOf(const PdfPage &page)
{
    // Only texts is shortened. The sizes and square indexes keep the whole page's length, so they
    // no longer match the texts of the result and must not be looked up by its indexes.
    PdfPage body = page;
    const qsizetype fields = page.texts.indexOf(QStringLiteral("ひづけ"));
    if (fields >= 0)
        body.texts = page.texts.mid(fields + 1);
    return body;
}

// Whitespace is removed before the match, so a pattern is written without it. The results keep the
// drawing order, which lets callers compare them with a planned list directly.
QStringList matching(const PdfPage &page, const QString &pattern)
{
    // The group keeps both anchors around the whole pattern. Without it, "じ|時" would accept any
    // text that starts with じ or ends with 時.
    const QRegularExpression re(QStringLiteral("^(?:%1)$").arg(pattern));
    static const QRegularExpression space(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    QStringList out;
    // Taken by value because the whitespace is removed in place and the page must stay as it was.
    for (QString text : page.texts) {
        text.remove(space);
        if (re.match(text).hasMatch())
            out << text;
    }
    return out;
}

/// All the texts of a page run together, whitespace removed: a caption that
/// mixes kana and kanji is written as one text object a script.
QString joined(const PdfPage &page)
{
    // With Unicode properties \s also covers the ideographic space that Japanese text uses.
    static const QRegularExpression space(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return page.texts.join(QString()).remove(space);
}

/// `parts` occur in `text` in this order, none overlapping the next.
bool inOrder(const QString &text, const QStringList &parts)
{
    // The search resumes behind each part found: in "abab" the parts "ab", "ab" are found at 0 and
    // 2, and a third would fail. Other text may stand between the parts, so callers need to list
    // only what matters to them.
    qsizetype from = 0;
    for (const QString &part : parts) {
        from = text.indexOf(part, from);
        if (from < 0)
            return false;
        from += part.size();
    }
    return true;
}

// The minutes are optional because a full hour is written as 12時 alone. The group captures
// nothing, so the pattern can be joined to others without shifting their groups.
const QString timePattern = QStringLiteral("\\d{1,2}時(?:\\d{1,2}分)?");

// The expected captions come from the worksheet code's own formatter; parseTimes() pins that
// format down with literal texts.
QStringList timeTexts(const QList<DialTime> &times)
{
    QStringList out;
    for (const DialTime &time : times)
        out << sheetTimeText(time);
    return out;
}

// `first` is the number of the first time, counted from 1 as on the sheet: 3:40 with first 7 gives
// "(7)3時40分". On a second page of six the count goes on and does not start again.
QStringList numbered(const QList<DialTime> &times, int first)
{
    QStringList out;
    for (qsizetype i = 0; i < times.size(); ++i)
        out << QStringLiteral("(%1)%2").arg(first + i).arg(sheetTimeText(times[i]));
    return out;
}

// A failed write is only logged here. The caller then reads a PDF without pages and fails in its
// own comparison, with the reason in the warning.
QByteArray sheetPdf(const WorksheetSpec &spec, const Face &source)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!writeWorksheet(spec, source, buffer, &error))
        qWarning("writeWorksheet: %s", qPrintable(error));
    return buffer.data();
}

// Two writes of the same sheet may fall into different seconds. Only the date is cut out, so any
// other difference in the bytes still shows.
QByteArray withoutDate(QByteArray pdf)
{
    static const QRegularExpression date(QStringLiteral("/CreationDate \\([^)]*\\)"));
    return QString::fromLatin1(pdf).remove(date).toLatin1();
}

// Minutes between neighbouring times of a level. Second has no place on a sheet and gives 0, so it
// must not reach callers that divide by the result or take a remainder.
int stepOf(TimeStep level)
{
    switch (level) {
    case TimeStep::Hour: return 60;
    case TimeStep::Half: return 30;
    case TimeStep::Quarter: return 15;
    case TimeStep::Five: return 5;
    case TimeStep::Minute: return 1;
    case TimeStep::Second: break;
    }
    return 0;
}

using Run = pv::test::RenderRun;

Run render(const QStringList &args)
{
    return pv::test::runRenderer(args);
}

QByteArray readAll(const QString &fileName)
{
    // A file that cannot be opened reads as empty, so a sheet that was not written gives a PDF
    // without pages and not an error here.
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Makes the enums known to QMetaType, so that they can be column types for addColumn and QFETCH.
// The macro specialises a template and therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(pv::TimeStep)
Q_DECLARE_METATYPE(pv::SheetExercise)
Q_DECLARE_METATYPE(pv::HourCrossing)
Q_DECLARE_METATYPE(pv::SheetWords)

class TestWorksheet : public pv::test::Suite
{
    Q_OBJECT

    /// The window's clock: the reading aids a sheet copies.
    FormParvolen *m_window = nullptr;
    /// The window's clock as a worksheet takes it.
    Face source() const { return m_window->WClock1()->snapshot(); }

private Q_SLOTS:
    // One window serves all the tests, because they only read its clock through source(). The
    // pointer is null until this slot has run, and the window needs the application object, which
    // exists by then.
    void initTestCase() { m_window = new FormParvolen; }
    void cleanupTestCase() { delete m_window; }

    // ---- planning ------------------------------------------------------------

    void levelsKeepToTheirTimes_data()
    {
        QTest::addColumn<TimeStep>("level");
        QTest::newRow("hour") << TimeStep::Hour;
        QTest::newRow("half") << TimeStep::Half;
        QTest::newRow("quarter") << TimeStep::Quarter;
        QTest::newRow("five") << TimeStep::Five;
        QTest::newRow("minute") << TimeStep::Minute;
    }

    // Every time is of the level's kind, and a sheet uses each of them once
    // before it repeats any.
    void levelsKeepToTheirTimes()
    {
        QFETCH(TimeStep, level);
        const int step = stepOf(level);
        // All the times a level has: 12 for hours, 24 for halves, 48 for quarters, 144 for fives
        // and 720 for minutes.
        const qsizetype kinds = 12 * (60 / step);
        // 0 and 4294967295 are the two ends of the seed's 32 bits.
        for (quint32 seed : {0u, 1u, 77u, 4294967295u}) {
            WorksheetSpec spec;
            spec.level = level;
            spec.seed = seed;
            // 12 faces on 20 pages make 240 times, the most a sheet takes. That is more than all
            // the times of the coarser levels, so those have to repeat, while the minute level
            // must not.
            spec.facesPerPage = 12;
            spec.pages = 20;
            const QList<DialTime> times = planSheetTimes(spec);
            QCOMPARE(times.size(), 240);
            QSet<int> seen;
            for (qsizetype i = 0; i < times.size(); ++i) {
                const DialTime &t = times[i];
                // The hour runs from 1 to 12 as on the face and not from 0.
                QVERIFY2(t.hour >= 1 && t.hour <= 12 && t.minute >= 0 && t.minute < 60 && t.minute % step == 0,
                         qPrintable(QStringLiteral("%1:%2").arg(t.hour).arg(t.minute)));
                // Only the first round is checked for repeats. After `kinds` times each one has
                // been used, and a repeat is right.
                if (i < kinds)
                    QVERIFY2(!seen.contains(t.hour * 60 + t.minute), "a time repeats before all were used");
                seen.insert(t.hour * 60 + t.minute);
            }
            // This turns the check around: 12, 24, 48 and 144 kinds must all have come up, and for
            // minutes all 240 times must differ.
            QCOMPARE(seen.size(), qMin<qsizetype>(kinds, 240));
        }
    }

    void sameSeedSameSheet()
    {
        WorksheetSpec spec;
        spec.level = TimeStep::Five;
        spec.seed = 2024;
        spec.answerKey = true;
        const QList<DialTime> first = planSheetTimes(spec);
        // The default is one page of six faces, and the answer key adds no times to the plan: its
        // page shows the same six.
        QCOMPARE(first.size(), 6);
        QCOMPARE(planSheetTimes(spec), first);
        QCOMPARE(withoutDate(sheetPdf(spec, source())), withoutDate(sheetPdf(spec, source())));

        // Other seeds give other sheets.
        QSet<QStringList> sheets;
        // Two seeds may plan the same sheet by chance, so the test asks only that the eight do not
        // all agree.
        for (quint32 seed = 0; seed < 8; ++seed) {
            spec.seed = seed;
            sheets.insert(timeTexts(planSheetTimes(spec)));
        }
        QVERIFY(sheets.size() > 1);
    }

    void listedTimesAsGiven()
    {
        WorksheetSpec spec;
        // The list keeps its order and its repeated 3:40. The seed and the four pages set below
        // must have no effect, since listed times decide the sheet alone.
        spec.times = {{3, 40}, {12, 0}, {3, 40}};
        spec.seed = 9;
        spec.pages = 4;
        QCOMPARE(planSheetTimes(spec), spec.times);
    }

    void parseTimes_data()
    {
        // A row gives either the times expected or, when that is empty, a refusal. The entry to be
        // named may be empty as well, when the list as a whole is at fault and not one entry.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // empty: refused
        QTest::addColumn<QString>("badEntry"); // the entry named when refused
        QTest::newRow("commas") << "3:40,12:00,1:05"
                                << "3時40分 12時 1時5分"
                                << "";
        QTest::newRow("spaces and Japanese commas") << " 9:30、 10:15，11:59  6:00 "
                                                    << "9時30分 10時15分 11時59分 6時"
                                                    << "";
        QTest::newRow("two-digit hour") << "07:05"
                                        << "7時5分"
                                        << "";
        QTest::newRow("full-width colon") << "3：40"
                                          << "3時40分"
                                          << "";
        // Full-width digits and colons come from Japanese input methods and count like the plain
        // ones.
        QTest::newRow("full-width digits") << "３:４０、１２：００"
                                           << "3時40分 12時"
                                           << "";
        QTest::newRow("hour 13") << "13:00"
                                 << ""
                                 << "13:00";
        QTest::newRow("hour 0") << "0:30"
                                << ""
                                << "0:30";
        QTest::newRow("minute 60") << "3:60"
                                   << ""
                                   << "3:60";
        // The refused entry comes back in full-width form, as it was typed, and not in the
        // normalised form it was checked in.
        QTest::newRow("full-width, minute 60") << "３：００、３：６０"
                                               << ""
                                               << "３：６０";
        QTest::newRow("one minute digit") << "3:4"
                                          << ""
                                          << "3:4";
        QTest::newRow("seconds") << "3:04:05"
                                 << ""
                                 << "3:04:05";
        QTest::newRow("word") << "noon"
                              << ""
                              << "noon";
        QTest::newRow("one bad among good") << "3:40,x,4:00"
                                            << ""
                                            << "x";
        QTest::newRow("nothing") << " , "
                                 << ""
                                 << "";
        // 241 entries, one more than the 240 times that 12 faces on 20 pages hold.
        QTest::newRow("too many") << QStringList(241, QStringLiteral("1:00")).join(',') << ""
                                  << "";
    }

    void parseTimes()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(QString, badEntry);
        QString error;
        QString bad;
        const auto times = parseSheetTimes(text, &error, &bad);
        // An empty expectation means refusal, and the slot returns before it would open a result
        // that is not there.
        if (expected.isEmpty()) {
            QVERIFY(!times);
            QVERIFY(!error.isEmpty());
            // The wrong entry is named as it was typed.
            QCOMPARE(bad, badEntry);
            return;
        }
        QVERIFY2(times, qPrintable(error));
        QCOMPARE(timeTexts(*times).join(' '), expected);
    }

    void badSpecWritesNothing_data()
    {
        // Each row breaks one limit: the faces are 6 or 12, the pages 1 to 20, and a listed hour 1
        // to 12.
        QTest::addColumn<int>("faces");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("hour"); // of a listed time; -1: random faces
        QTest::newRow("8 faces") << 8 << 1 << -1;
        QTest::newRow("no pages") << 6 << 0 << -1;
        QTest::newRow("too many pages") << 12 << 21 << -1;
        QTest::newRow("hour 13 listed") << 6 << 1 << 13;
        QTest::newRow("hour 0 listed") << 6 << 1 << 0;
    }

    void badSpecWritesNothing()
    {
        QFETCH(int, faces);
        QFETCH(int, pages);
        QFETCH(int, hour);
        WorksheetSpec spec;
        spec.facesPerPage = faces;
        spec.pages = pages;
        // The first time is good, so a check of only the first entry would miss the bad one behind
        // it.
        if (hour >= 0)
            spec.times = {{3, 0}, {hour, 0}};
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QString error;
        QVERIFY(!writeWorksheet(spec, source(), buffer, &error));
        QVERIFY(!error.isEmpty());
        // The device must still be empty, so the whole spec has to be checked before the PDF
        // writer starts; its header alone would leave bytes here.
        QVERIFY(buffer.data().isEmpty());
    }

    // ---- the PDF ------------------------------------------------------------

    void pages_data()
    {
        // The expected pages are the times divided by the faces, rounded up, and doubled by a key.
        // For 25 times at 12 a page that is 3 pages, or 6 with the key.
        QTest::addColumn<int>("faces");
        QTest::addColumn<int>("listed"); // 0: one random page
        QTest::addColumn<bool>("key");
        QTest::addColumn<SheetExercise>("exercise");
        QTest::addColumn<int>("expectedPages");
        QTest::newRow("6, no key") << 6 << 0 << false << SheetExercise::Read << 1;
        QTest::newRow("6, key") << 6 << 0 << true << SheetExercise::Read << 2;
        QTest::newRow("12, key") << 12 << 0 << true << SheetExercise::Draw << 2;
        QTest::newRow("7 listed, 6 a page") << 6 << 7 << false << SheetExercise::Draw << 2;
        QTest::newRow("7 listed, 6 a page, key") << 6 << 7 << true << SheetExercise::Read << 4;
        QTest::newRow("13 listed, 12 a page, key") << 12 << 13 << true << SheetExercise::Draw << 4;
        QTest::newRow("12 listed, 12 a page") << 12 << 12 << false << SheetExercise::Read << 1;
        QTest::newRow("25 listed, 12 a page, key") << 12 << 25 << true << SheetExercise::Read << 6;
    }

    // The page count, and that each page's text names the faces it shows:
    // the draw exercise writes the times under its faces, the read exercise
    // an answer line; the keys list the same times in the same order.
    void pages()
    {
        QFETCH(int, faces);
        QFETCH(int, listed);
        QFETCH(bool, key);
        QFETCH(SheetExercise, exercise);
        QFETCH(int, expectedPages);

        WorksheetSpec spec;
        spec.facesPerPage = faces;
        spec.answerKey = key;
        spec.exercise = exercise;
        spec.level = TimeStep::Minute;
        spec.seed = 5;
        // Spreads the listed times over the face: 1:00, 6:07, 11:14 and so on. Steps of 5 visit
        // all twelve hours before one returns, so neighbouring faces differ and a swapped pair
        // would show.
        for (int i = 0; i < listed; ++i)
            spec.times.append({1 + (i * 5) % 12, (i * 7) % 60});
        const QList<DialTime> times = planSheetTimes(spec);
        QCOMPARE(sheetPageCount(spec, times.size()), expectedPages);

        const PdfReader pdf(sheetPdf(spec, source()));
        // The pages are counted twice, as objects in the file and through the page tree, so a page
        // left out of the tree is found too.
        QCOMPARE(pdf.pageObjectCount(), qsizetype(expectedPages));
        const QList<PdfPage> pages = pdf.pages();
        QCOMPARE(pages.size(), expectedPages);

        // The key repeats the pages one for one and follows behind all the question pages.
        const int facePages = key ? expectedPages / 2 : expectedPages;
        for (int page = 0; page < expectedPages; ++page) {
            const bool keyPage = page >= facePages;
            // Index of the page's first time. With 7 times, 6 a page and a key, page 3 is the
            // second key page: (3 - 2) * 6 = 6, so it shows the seventh time alone, and mid()
            // takes the one that is left.
            const int first = (keyPage ? page - facePages : page) * faces;
            const QList<DialTime> shown = times.mid(first, faces);
            const PdfPage &text = pages[page];
            // The key to the read exercise writes number and time as one text, without faces or
            // frames, so the checks of face pages below do not apply to it.
            if (keyPage && exercise == SheetExercise::Read) {
                QCOMPARE(matching(text, QStringLiteral("\\(\\d+\\)") + timePattern), numbered(shown, first + 1));
                QVERIFY(text.texts.first().startsWith(QStringLiteral("こたえ")));
                continue;
            }
            QStringList numbers;
            for (qsizetype i = 0; i < shown.size(); ++i)
                numbers << QStringLiteral("(%1)").arg(first + 1 + i);
            // Here the numbers are texts of their own, so the pattern without a time finds exactly
            // them.
            QCOMPARE(matching(text, QStringLiteral("\\(\\d+\\)")), numbers);
            if (exercise == SheetExercise::Draw) {
                // Holds for the key to the draw exercise too, which repeats the captions under its
                // faces.
                QCOMPARE(matching(text, timePattern), timeTexts(shown));
            } else {
                // An answer frame under each face: 「□時 □分」.
                QCOMPARE(matching(bodyOf(text), QStringLiteral("時")).size(), shown.size());
                QCOMPARE(matching(bodyOf(text), QStringLiteral("分")).size(), shown.size());
                // A time written out on a read page would give the answer away.
                QVERIFY(matching(text, timePattern).isEmpty());
            }
            QCOMPARE(text.texts.first().startsWith(QStringLiteral("こたえ")), keyPage);
            QCOMPARE(text.texts.contains(QStringLiteral("なまえ")), !keyPage);
        }
    }

    // Faces are drawn with the source clock's reading aids: a source that
    // hides its board gives faces without numerals.
    void facesCopyTheSourceClock()
    {
        WorksheetSpec spec;
        spec.times = {{3, 40}};
        // Plain numbers on the page come from the faces only: the question numbers have
        // parentheses and the answer frames have no digits. 12 stands for the hour numerals and 55
        // for the minute ones.
        const QStringList numerals
            = matching(PdfReader(sheetPdf(spec, source())).pages().value(0), QStringLiteral("\\d+"));
        QVERIFY2(numerals.contains(QStringLiteral("12")) && numerals.contains(QStringLiteral("55")),
                 qPrintable(numerals.join(' ')));

        // source() returns a Face by value, so the board is hidden on this copy and the shared
        // window keeps its own.
        Face bare = source();
        bare.model.setTypeShowBoard(sbHide);
        QVERIFY(matching(PdfReader(sheetPdf(spec, bare)).pages().value(0), QStringLiteral("\\d+")).isEmpty());
    }

    void numeralsKeepTheirSizeAgainstTheDial_data()
    {
        QTest::addColumn<int>("faces");
        QTest::newRow("6") << 6;
        QTest::newRow("12") << 12;
    }

    // The face is a square the clock fills; its hour numerals stand about a
    // tenth of its side high, as in the window (41 points, 54.7 pixels, on
    // 536), whatever the device's resolution.
    void numeralsKeepTheirSizeAgainstTheDial()
    {
        QFETCH(int, faces);
        WorksheetSpec spec;
        spec.facesPerPage = faces;
        spec.times = {{3, 40}};
        const PdfPage page = PdfReader(sheetPdf(spec, source())).pages().value(0);
        // The largest numerals drawn after the first face's square: the hours.
        const qsizetype twelve = page.texts.indexOf(QStringLiteral("12"));
        // indexOf() gives -1 when there is no such text, and that would index the lists below out
        // of range. The square is checked for the same reason.
        QVERIFY(twelve >= 0);
        const qsizetype square = page.textAfterRect[twelve];
        QVERIFY(square >= 0);
        qreal hourSize = 0;
        // Walks the texts drawn after the same square, that is, on the same face. Minute numerals
        // may be among them, and the largest size picks out the hours.
        for (qsizetype i = twelve; i < page.texts.size() && page.textAfterRect[i] == square; ++i)
            hourSize = qMax(hourSize, page.textSizes[i]);
        // Both lengths are in the page's drawing units, so the resolution cancels out. The
        // window's own ratio is 54.7 / 536, about 0.102, in the middle of the range allowed.
        const qreal ratio = hourSize / page.squares[square];
        QVERIFY2(ratio > 0.095 && ratio < 0.11, qPrintable(QString::number(ratio)));
    }

    void writesAFileOnlyWhole()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
        WorksheetSpec spec;
        QString error;
        QVERIFY2(writeWorksheet(spec, source(), file, &error), qPrintable(error));
        QCOMPARE(PdfReader(readAll(file)).pageObjectCount(), 1);

        // 7 faces are refused. The file name is the same as before, so this shows that a refusal
        // leaves an earlier sheet untouched.
        spec.facesPerPage = 7;
        QVERIFY(!writeWorksheet(spec, source(), file, &error));
        QCOMPARE(PdfReader(readAll(file)).pageObjectCount(), 1); // the old file stays
        // The spec is good here and only the directory is missing, so the message has to come from
        // opening the file and must name it.
        QVERIFY(!writeWorksheet(WorksheetSpec(), source(), dir.filePath(QStringLiteral("no/such/dir.pdf")), &error));
        QVERIFY2(error.contains(QStringLiteral("no/such/dir.pdf")), qPrintable(error));

        // The buffer was not opened, so the writer has to report a device it cannot write to.
        QBuffer closed;
        QVERIFY(!writeWorksheet(WorksheetSpec(), source(), closed, &error));
        QVERIFY(closed.data().isEmpty());
    }

    // ---- the time exercises ------------------------------------------------------

    void intervalEnds_data()
    {
        // An interval crosses the hour only if it goes past the mark; ending on it does not count.
        // So 8:30 + 30 = 9:00 does not cross and 8:30 + 31 = 9:01 does. The ends wrap on the
        // twelve-hour face: 11:30 + 120 minutes is 1:30.
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("crosses");
        QTest::newRow("8:50 + 30") << 8 << 50 << 30 << "9時20分" << true;
        QTest::newRow("8:00 + 60 ends on the hour") << 8 << 0 << 60 << "9時" << false;
        QTest::newRow("8:30 + 30 ends on the hour") << 8 << 30 << 30 << "9時" << false;
        QTest::newRow("8:30 + 31") << 8 << 30 << 31 << "9時1分" << true;
        QTest::newRow("11:30 + 120 past twelve") << 11 << 30 << 120 << "1時30分" << true;
        QTest::newRow("12:40 + 20") << 12 << 40 << 20 << "1時" << false;
        QTest::newRow("12:00 + 300") << 12 << 0 << 300 << "5時" << true;
        QTest::newRow("within the hour") << 3 << 10 << 45 << "3時55分" << false;
    }
    void intervalEnds()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, minutes);
        QFETCH(QString, end);
        QFETCH(bool, crosses);
        // The braces give the start time and the length in minutes; the end is worked out from
        // them and not stored.
        const SheetInterval item{{hour, minute}, minutes};
        QCOMPARE(sheetTimeText(item.end()), end);
        QCOMPARE(item.crossesHour(), crosses);
    }

    void intervalsKeepToTheirLevel_data()
    {
        QTest::addColumn<TimeStep>("level");
        QTest::addColumn<HourCrossing>("crossing");
        // The longest amount depends on the level: hours go up to 300 minutes, while fives and
        // minutes stay under one hour.
        QTest::addColumn<int>("most"); // longest amount in minutes
        QTest::newRow("hours") << TimeStep::Hour << HourCrossing::Any << 300;
        QTest::newRow("halves across") << TimeStep::Half << HourCrossing::Across << 180;
        QTest::newRow("quarters within") << TimeStep::Quarter << HourCrossing::Within << 120;
        QTest::newRow("fives across") << TimeStep::Five << HourCrossing::Across << 55;
        QTest::newRow("fives within") << TimeStep::Five << HourCrossing::Within << 55;
        QTest::newRow("minutes") << TimeStep::Minute << HourCrossing::Any << 59;
    }
    void intervalsKeepToTheirLevel()
    {
        QFETCH(TimeStep, level);
        QFETCH(HourCrossing, crossing);
        QFETCH(int, most);
        WorksheetSpec spec;
        spec.exercise = SheetExercise::Elapsed;
        spec.level = level;
        spec.crossing = crossing;
        spec.facesPerPage = 12;
        spec.pages = 4;
        spec.seed = 17;
        // An empty message means the spec is good.
        QVERIFY(checkWorksheetSpec(spec).isEmpty());
        const QList<SheetInterval> items = planSheetIntervals(spec);
        // 12 faces on 4 pages are 48, and an item takes two of them, its start and its end.
        QCOMPARE(items.size(), 24); // two faces an item
        const int step = stepOf(level);
        QSet<QString> seen;
        for (const SheetInterval &item : items) {
            QVERIFY(item.start.minute % step == 0);
            QVERIFY(item.minutes % step == 0);
            QVERIFY(item.minutes >= step && item.minutes <= most);
            // Any sets no rule, so there is nothing to check for it. The other two must hold for
            // all the items.
            if (crossing != HourCrossing::Any)
                QCOMPARE(item.crossesHour(), crossing == HourCrossing::Across);
            // Start and amount together make an item; the same start with another amount is a
            // different question.
            seen.insert(sheetTimeText(item.start) + QString::number(item.minutes));
        }
        QCOMPARE(seen.size(), items.size()); // every pool here has more than 24 items
        QCOMPARE(planSheetIntervals(spec), items);
        spec.seed = 18;
        QVERIFY(planSheetIntervals(spec) != items);
    }

    // The time exercises' pages read back: はじめ and おわり under each
    // pair, the amount to find or the amount given; the keys the same pairs
    // with the amounts (in minutes too from an hour on) or the ends' times.
    void intervalSheets_data()
    {
        // The blank column is used by the elapsed exercise only, so the rows of the other leave it
        // empty.
        QTest::addColumn<SheetExercise>("exercise");
        QTest::addColumn<TimeStep>("level");
        QTest::addColumn<int>("faces");
        QTest::addColumn<QString>("blank"); // the boxes' labels after おわり, the minutes' as %m
        QTest::newRow("elapsed, fives") << SheetExercise::Elapsed << TimeStep::Five << 6 << "おわり%m";
        QTest::newRow("elapsed, quarters, 12") << SheetExercise::Elapsed << TimeStep::Quarter << 12 << "おわり時間%m";
        QTest::newRow("elapsed, hours") << SheetExercise::Elapsed << TimeStep::Hour << 6 << "おわりじかん";
        QTest::newRow("after, halves") << SheetExercise::After << TimeStep::Half << 6 << QString();
        QTest::newRow("after, minutes, 12") << SheetExercise::After << TimeStep::Minute << 12 << QString();
    }
    void intervalSheets()
    {
        QFETCH(SheetExercise, exercise);
        QFETCH(TimeStep, level);
        QFETCH(int, faces);
        QFETCH(QString, blank);
        WorksheetSpec spec;
        spec.exercise = exercise;
        spec.level = level;
        spec.facesPerPage = faces;
        spec.answerKey = true;
        spec.seed = 9;
        const QList<SheetInterval> items = planSheetIntervals(spec);
        QCOMPARE(items.size(), faces / 2);
        QCOMPARE(sheetPageCount(spec, items.size()), 2);
        const QList<PdfPage> pages = PdfReader(sheetPdf(spec, source())).pages();
        QCOMPARE(pages.size(), 2);

        // Asked of the sheet itself, because the rows leave the words to the level: some levels
        // write hiragana and others kanji.
        const bool kana = sheetUsesKana(spec);
        QStringList numbers;
        QStringList amounts;
        QStringList amountsAndEnds;
        QStringList answers;
        QStringList blanks;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const SheetInterval &item = items[i];
            numbers << QStringLiteral("(%1)").arg(i + 1);
            // The pieces are built without spaces, since they are looked up in joined() text. With
            // 30 minutes in hiragana the amount reads 30ぷんあと.
            amounts << sheetAmountText(item.minutes, kana) + QStringLiteral("あと");
            // On the half level a half hour is written in words, so the end's text has to be asked
            // for with the same choice.
            amountsAndEnds << amounts.last() + sheetTimeText(item.end(), kana, level == TimeStep::Half);
            // From an hour on the key adds the whole in minutes: 75 minutes in kanji read
            // 1時間15分（75分）.
            const QString inMinutes = kana ? QString::number(item.minutes) + kanaMinuteCounter(item.minutes)
                                           : QStringLiteral("%1分").arg(item.minutes);
            answers << numbers.last() << QStringLiteral("はじめ")
                    << QStringLiteral("おわり")
                    + (item.minutes >= 60
                           ? QStringLiteral("%1（%2）").arg(sheetAmountText(item.minutes, kana), inMinutes)
                           : sheetAmountText(item.minutes, kana));
            // The box for the minutes takes the part beyond full hours, so its counter follows the
            // remainder: 80 minutes are labelled for 20. In hiragana the label thus varies from
            // item to item.
            blanks << QString(blank).replace(QStringLiteral("%m"),
                                             kana ? kanaMinuteCounter(item.minutes % 60) : QStringLiteral("分"));
        }
        const PdfPage &sheet = pages[0];
        const QString sheetText = joined(sheet);
        QCOMPARE(matching(sheet, QStringLiteral("\\(\\d+\\)")), numbers);
        QCOMPARE(sheetText.count(QStringLiteral("はじめ")), items.size());
        QVERIFY(sheet.texts.contains(QStringLiteral("なまえ")));
        const PdfPage &key = pages[1];
        const QString keyText = joined(key);
        QVERIFY(keyText.startsWith(QStringLiteral("こたえ")));
        if (exercise == SheetExercise::Elapsed) {
            QVERIFY(sheetText.contains(QStringLiteral("たちましたか")));
            // The numbers of はじめ and おわり alone would not show a label in the wrong place; the
            // search in order finds each item's boxes after those of the item before.
            QVERIFY2(inOrder(sheetText, blanks), qPrintable(sheetText));
            QCOMPARE(sheetText.count(QStringLiteral("おわり")), items.size());
            QCOMPARE(sheetText.count(QStringLiteral("あと")), 0);
            QVERIFY2(inOrder(keyText, answers), qPrintable(keyText));
        } else {
            QVERIFY2(inOrder(sheetText, amounts), qPrintable(sheetText));
            // The time of an end is what the child has to draw, so only the key may write it.
            QVERIFY(matching(sheet, timePattern).isEmpty()); // no time of an end written
            QCOMPARE(sheetText.count(QStringLiteral("あと")), items.size());
            QVERIFY2(inOrder(keyText, amountsAndEnds), qPrintable(keyText));
        }
    }

    // --words holds on every exercise, on its pages and its key, read back
    // by pdftotext: a sheet in hiragana writes no counter in kanji, a sheet
    // in kanji none in hiragana, whatever its level; the level's own words
    // keep to one script as well.
    void wordsOnEveryExercise_data()
    {
        QTest::addColumn<SheetExercise>("exercise");
        QTest::addColumn<TimeStep>("level");
        QTest::addColumn<SheetWords>("words");
        // The rows are all combinations of exercise, level and choice of words. The levels come
        // from SheetLevels, so a level added there is tested without a change here.
        const std::pair<SheetExercise, const char *> exercises[]{{SheetExercise::Read, "read"},
                                                                 {SheetExercise::Draw, "draw"},
                                                                 {SheetExercise::Elapsed, "elapsed"},
                                                                 {SheetExercise::After, "after"}};
        const std::pair<SheetWords, const char *> choices[]{
            {SheetWords::Kana, "kana"}, {SheetWords::Kanji, "kanji"}, {SheetWords::ForLevel, "for the level"}};
        for (const auto &[exercise, name] : exercises)
            for (const SheetLevelInfo &level : SheetLevels)
                for (const auto &[words, wordsName] : choices)
                    QTest::addRow("%s, %s, %s", name, qPrintable(stepId(level.step)), wordsName)
                        << exercise << level.step << words;
    }
    void wordsOnEveryExercise()
    {
        QFETCH(SheetExercise, exercise);
        QFETCH(TimeStep, level);
        QFETCH(SheetWords, words);
        // Without the tool the row is skipped and not failed, so the suite still runs on a machine
        // that lacks it.
        if (!pv::test::havePdfToText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        WorksheetSpec spec;
        spec.exercise = exercise;
        spec.level = level;
        spec.words = words;
        spec.answerKey = true;
        spec.seed = 11;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
        QString error;
        QVERIFY2(writeWorksheet(spec, source(), file, &error), qPrintable(error));
        const QList<pv::test::PdfPage> pages = pv::test::readPdfWords(file);
        // One page of six faces and its key.
        QCOMPARE(pages.size(), 2);
        const bool kana = sheetUsesKana(spec);
        // A choice of script must win over the level's own; only ForLevel leaves the answer open.
        if (words != SheetWords::ForLevel)
            QCOMPARE(kana, words == SheetWords::Kana);
        static const QRegularExpression kanji(QStringLiteral("[時分半何]"));
        // The short counters count only after a digit, because じ also stands in はじめ, which sheets
        // in both scripts may write.
        static const QRegularExpression hiragana(QStringLiteral("\\d(じ|ふん|ぷん)|じかん|なんじ|なんぷん|はん"));
        // All the words are run together first, since pdftotext may give a number and its counter
        // as separate words.
        QString all;
        for (const pv::test::PdfPage &page : pages)
            for (const pv::test::PdfWord &word : page.words)
                all += word.text;
        // The pattern chosen is that of the other script, so one stray counter on either page
        // fails the row.
        QVERIFY2(!all.contains(kana ? kanji : hiragana), qPrintable(all));
        // The words a sheet in that script has where it writes any.
        if (exercise != SheetExercise::Draw || level != TimeStep::Hour)
            QVERIFY2(all.contains(kana ? hiragana : kanji), qPrintable(all));
    }

    // The counter after minutes follows the number's reading, as the face's
    // own kana words have it, and amounts are written with it.
    void kanaCounters()
    {
        // Sets the two functions against each other for all the minutes of an hour, so that the
        // labels of the boxes and the written times cannot drift apart.
        for (int m = 0; m < 60; ++m) {
            const QString written = kanaMinutes(m);
            QVERIFY2(written.endsWith(kanaMinuteCounter(m)), qPrintable(written));
        }
        // Full hours drop the minutes, as 60 does with 1じかん, but an amount of 0 still writes 0ふん
        // and not an empty text.
        const std::pair<int, const char *> amounts[]{{5, "5ふん"},          {10, "10ぷん"},        {20, "20ぷん"},
                                                     {30, "30ぷん"},        {45, "45ふん"},        {60, "1じかん"},
                                                     {80, "1じかん20ぷん"}, {125, "2じかん5ふん"}, {0, "0ふん"}};
        for (const auto &[minutes, text] : amounts)
            QCOMPARE(sheetAmountText(minutes, true), QString::fromUtf8(text));
        // The counter takes numbers beyond 59 as they are and does not wrap them, because the key
        // also writes long amounts in minutes.
        QCOMPARE(kanaMinuteCounter(80), QStringLiteral("ぷん")); // はちじゅっぷん
        QCOMPARE(kanaMinuteCounter(100), QStringLiteral("ぷん")); // ひゃっぷん
        QCOMPARE(kanaMinuteCounter(105), QStringLiteral("ふん")); // ひゃくごふん
        QCOMPARE(sheetAmountText(80, false), QStringLiteral("1時間20分"));
    }

    // No time shows twice on a page of a time exercise: no start, no end,
    // neither as the other, on any level with times enough.
    void noTimeTwiceOnAPage_data()
    {
        QTest::addColumn<TimeStep>("level");
        QTest::addColumn<int>("faces");
        QTest::addColumn<HourCrossing>("crossing");
        // Twelve faces on the hour level are the tight case: 6 items have 12 times, so all twelve
        // hours must appear once each.
        for (const SheetLevelInfo &level : SheetLevels)
            for (const int faces : {6, 12}) {
                QTest::addRow("%s, %d", qPrintable(stepId(level.step)), faces)
                    << level.step << faces << HourCrossing::Any;
                QTest::addRow("%s, %d, across", qPrintable(stepId(level.step)), faces)
                    << level.step << faces << HourCrossing::Across;
            }
    }
    void noTimeTwiceOnAPage()
    {
        QFETCH(TimeStep, level);
        QFETCH(int, faces);
        QFETCH(HourCrossing, crossing);
        for (const quint32 seed : {1u, 2u, 45u, 2026u}) {
            WorksheetSpec spec;
            spec.exercise = SheetExercise::After;
            spec.level = level;
            spec.facesPerPage = faces;
            spec.crossing = crossing;
            spec.pages = 5;
            spec.seed = seed;
            const QList<SheetInterval> items = planSheetIntervals(spec);
            // 3 or 6 items a page, on 5 pages.
            QCOMPARE(items.size(), faces / 2 * 5);
            for (qsizetype page = 0; page < 5; ++page) {
                QSet<int> seen;
                // One page's items: with 6 faces page 1 starts at item 3. The set is new for each
                // page, so a time may return on the next one.
                for (const SheetInterval &item : items.mid(page * faces / 2, faces / 2))
                    for (const DialTime &t : {item.start, item.end()}) {
                        // The place on the dial, with 12 counted as 0: 12:30 is 30 and 1:05 is 65.
                        // Starts and ends go into the same set, so an end that equals another
                        // item's start is found as well.
                        const int at = (t.hour % 12) * 60 + t.minute;
                        QVERIFY2(!seen.contains(at),
                                 qPrintable(QStringLiteral("seed %1, page %2: %3:%4 twice")
                                                .arg(seed)
                                                .arg(page + 1)
                                                .arg(t.hour)
                                                .arg(t.minute, 2, 10, QLatin1Char('0'))));
                        seen.insert(at);
                    }
            }
        }
    }

    // Twelve faces of a time exercise stand in two columns of three pairs,
    // each face as wide as a quarter of the page allows: read back from
    // where pdftotext finds the numbers and the hour numerals.
    void twelveFacesInTwoColumnsOfPairs_data()
    {
        QTest::addColumn<SheetExercise>("exercise");
        QTest::newRow("elapsed") << SheetExercise::Elapsed;
        QTest::newRow("after") << SheetExercise::After;
    }
    void twelveFacesInTwoColumnsOfPairs()
    {
        QFETCH(SheetExercise, exercise);
        if (!pv::test::havePdfToText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        WorksheetSpec spec;
        spec.exercise = exercise;
        spec.level = TimeStep::Five;
        spec.facesPerPage = 12;
        spec.seed = 6;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
        QString error;
        QVERIFY2(writeWorksheet(spec, source(), file, &error), qPrintable(error));
        const QList<pv::test::PdfPage> pages = pv::test::readPdfWords(file);
        QCOMPARE(pages.size(), 1);
        QList<QPointF> numbers;
        QList<QRectF> twelves; // each face's 12, at the top of its dial
        QList<QRectF> sixes;
        for (const pv::test::PdfWord &word : pages[0].words) {
            // Waits for the next number due, so numbers[i] is the place of question i + 1. It
            // needs the words to come in the order of the questions; a number that came too early
            // would be passed over and the count below would fail.
            if (word.text == QStringLiteral("(%1)").arg(numbers.size() + 1))
                numbers << word.box.topLeft();
            // The height, in points, tells the large hour numerals from small ones with the same
            // digits.
            if (word.text == QStringLiteral("12") && word.box.height() > 8)
                twelves << word.box;
            if (word.text == QStringLiteral("6") && word.box.height() > 8)
                sixes << word.box;
        }
        QCOMPARE(numbers.size(), 6);
        QSet<int> columns;
        QSet<int> rows;
        // Places are rounded to whole points, so that tiny differences do not make extra columns
        // or rows.
        for (const QPointF &n : numbers) {
            columns.insert(qRound(n.x()));
            rows.insert(qRound(n.y()));
        }
        QCOMPARE(columns.size(), 2);
        QCOMPARE(rows.size(), 3);
        // Pairs side by side: (1) and (2) in one row, left and right.
        QCOMPARE(qRound(numbers[0].y()), qRound(numbers[1].y()));
        // The second pair begins at about the middle of the page. The 30 points allow for the
        // margin between a number and its face.
        QVERIFY(numbers[1].x() > pages[0].size.width() / 2 - 30);
        // Twelve faces with their hour numerals; from the top of the 12 to
        // the foot of the 6 more than 27 mm (on a face about 38 mm across;
        // one pair a row gave faces of 25 mm).
        QCOMPARE(twelves.size(), 12);
        QCOMPARE(sixes.size(), 12);
        // PDF lengths are points, 72 to the inch, so 27 mm are about 76.5 points.
        const double mmPerPoint = 25.4 / 72;
        QVERIFY2((sixes[0].bottom() - twelves[0].top()) * mmPerPoint > 27,
                 qPrintable(QString::number((sixes[0].bottom() - twelves[0].top()) * mmPerPoint)));
    }

    // In print the assist numerals are dark on a light ground, every one of
    // them, where the face would write half of them white on grey: read back
    // as pdftoppm draws the page, at the boxes pdftotext finds them in.
    void assistNumeralsDarkInPrint()
    {
        if (!pv::test::havePdfToText() || !pv::test::havePdfToPpm())
            QSKIP("pdftoppm and pdftotext (poppler-utils) are not installed");
        // Changes a copy of the clock. The minute numerals are switched off so that two sets of 1
        // to 12 are left, the hours and the assist ring, which their size tells apart.
        Face clock = source();
        clock.model.setTypeDividedColor(dcYes);
        clock.model.setTypeBoardCharacterHourAssist(bchaShow);
        clock.model.setTypeBoardCharacterMinute(bcmNone);
        WorksheetSpec spec;
        spec.times = {{3, 40}};
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
        QString error;
        QVERIFY2(writeWorksheet(spec, clock, file, &error), qPrintable(error));
        const QList<pv::test::PdfPage> pages = pv::test::readPdfWords(file);
        QCOMPARE(pages.size(), 1);
        constexpr int dpi = 200;
        const QImage image = pv::test::readPdfPageImage(file, 1, dpi);
        QVERIFY(!image.isNull());
        // The smaller numerals 1 to 12 are the assist ring's.
        double hourHeight = 0;
        // The tallest 12 is the hour's, whatever order the words come in.
        for (const pv::test::PdfWord &word : pages[0].words)
            if (word.text == QStringLiteral("12"))
                hourHeight = std::max(hourHeight, word.box.height());
        int assist = 0;
        for (const pv::test::PdfWord &word : pages[0].words) {
            bool number = false;
            const int n = word.text.toInt(&number);
            // toInt() refuses a label such as (1). Of the numbers left, those over 0.8 of the
            // hour's height are the hour numerals themselves.
            if (!number || n < 1 || n > 12 || word.box.height() > hourHeight * 0.8)
                continue;
            ++assist;
            // From points to pixels: at 200 dpi a length of 72 points becomes 200 pixels. The box
            // is in the page's coordinates and the image shows the same page.
            const QRect box(qRound(word.box.left() * dpi / 72), qRound(word.box.top() * dpi / 72),
                            qRound(word.box.width() * dpi / 72), qRound(word.box.height() * dpi / 72));
            int darkest = 255;
            // The darkest pixel in the box stands for the ink, since most of a box is ground.
            // White digits on grey would leave no pixel near black, and grey runs from 0, black,
            // to 255.
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    darkest = std::min(darkest, qGray(image.pixel(x, y)));
            QVERIFY2(darkest < 80, qPrintable(QStringLiteral("%1: darkest %2").arg(word.text).arg(darkest)));
        }
        // Guards the loop above: had the filter found no numerals, none would have been checked.
        QCOMPARE(assist, 12);
    }

    void intervalsTakeNoListedTimes()
    {
        WorksheetSpec spec;
        spec.exercise = SheetExercise::After;
        // A listed time has no amount with it, so it cannot make an item. The refusal comes before
        // the first byte is written.
        spec.times = {{3, 0}};
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QString error;
        QVERIFY(!writeWorksheet(spec, source(), buffer, &error));
        QCOMPARE(error, QStringLiteral("listed times are for the read and draw exercises"));
        QVERIFY(buffer.data().isEmpty());
    }

    void renderIntervalSheet()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("elapsed.pdf"));
        // The whole way through the program's options. Standard error has to stay empty, so a
        // warning fails the test as well.
        const Run run = render({"--sheet", "--exercise", "elapsed", "--level", "five", "--crossing", "across", "--key",
                                "--seed", "4", "-o", file});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        // The same plan made in this process. Only the options that decide the items are repeated;
        // the key is left out, because it adds a page and no items.
        WorksheetSpec spec;
        spec.exercise = SheetExercise::Elapsed;
        spec.level = TimeStep::Five;
        spec.crossing = HourCrossing::Across;
        spec.seed = 4;
        QStringList answers;
        int n = 0;
        // Five-minute sheets write hiragana, hence the `true`. はじめ stands between the two parts of
        // each answer on the page, and inOrder() allows for it.
        for (const SheetInterval &item : planSheetIntervals(spec))
            answers << QStringLiteral("(%1)").arg(++n)
                    << QStringLiteral("おわり") + sheetAmountText(item.minutes, true);
        const QList<PdfPage> pages = PdfReader(readAll(file)).pages();
        QCOMPARE(pages.size(), 2);
        QVERIFY(inOrder(joined(pages[1]), answers));
    }

    // The keys' end faces show the interval as the window's time mode draws
    // it, under the numerals and hands; the question pages and the start
    // faces show no band. Read back as pdftoppm draws the pages: the band's
    // colours lie on the key's end faces alone, on every one, and more of
    // them the longer the interval. The start faces are the question's.
    void keysShowTheBand_data()
    {
        QTest::addColumn<SheetExercise>("exercise");
        QTest::addColumn<TimeStep>("level");
        QTest::addColumn<int>("faces");
        QTest::newRow("elapsed, fives") << SheetExercise::Elapsed << TimeStep::Five << 6;
        QTest::newRow("after, quarters: hours and minutes") << SheetExercise::After << TimeStep::Quarter << 6;
        QTest::newRow("elapsed, halves, 12") << SheetExercise::Elapsed << TimeStep::Half << 12;
    }
    void keysShowTheBand()
    {
        QFETCH(SheetExercise, exercise);
        QFETCH(TimeStep, level);
        QFETCH(int, faces);
        if (!pv::test::havePdfToPpm() || !pv::test::havePdfToText())
            QSKIP("pdftoppm and pdftotext (poppler-utils) are not installed");
        WorksheetSpec spec;
        spec.exercise = exercise;
        spec.level = level;
        spec.facesPerPage = faces;
        spec.answerKey = true;
        spec.seed = 5;
        const QList<SheetInterval> items = planSheetIntervals(spec);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
        QString error;
        QVERIFY2(writeWorksheet(spec, source(), file, &error), qPrintable(error));

        constexpr int dpi = 100;
        const QImage question = pv::test::readPdfPageImage(file, 1, dpi);
        const QImage key = pv::test::readPdfPageImage(file, 2, dpi);
        QVERIFY(!question.isNull());
        QCOMPARE(key.size(), question.size());
        // Takes the colours from the default ElapsedLook, so a change of the band's colours needs
        // no change here.
        const QColor fills[] = {resolveColor(ElapsedLook{}.minuteFill), resolveColor(ElapsedLook{}.hourFill)};
        // Each channel may be off by 6 of 255, which leaves room for rounding when the page is
        // drawn. Pixels blended at an edge mostly fall outside and are not needed.
        const auto isBand = [&](QRgb c) {
            return std::any_of(std::begin(fills), std::end(fills), [c](const QColor &fill) {
                return std::abs(qRed(c) - fill.red()) <= 6 && std::abs(qGreen(c) - fill.green()) <= 6
                    && std::abs(qBlue(c) - fill.blue()) <= 6;
            });
        };

        // Each item's pair of faces runs from its number right and down to
        // the next number: one pair a row, or two on twelve faces.
        const QList<pv::test::PdfPage> words = pv::test::readPdfWords(file);
        QCOMPARE(words.size(), 2);
        QList<QPoint> numbers;
        // Expects the numbers in the order of the questions, as their places are used by index
        // below.
        for (const pv::test::PdfWord &word : words[1].words)
            if (word.text == QStringLiteral("(%1)").arg(numbers.size() + 1))
                numbers << QPoint(qRound(word.box.left() * dpi / 72), qRound(word.box.top() * dpi / 72));
        QCOMPARE(numbers.size(), items.size());
        // The page's margin of 12 mm is 47 pixels at 100 dpi. What is left between the margins
        // holds four faces across on a sheet of twelve, else two.
        const int margin = qRound(12 / 25.4 * dpi);
        const int cellWidth = (key.width() - 2 * margin) / (faces == 12 ? 4 : 2);
        // Gives the item whose number stands nearest above and to the left: the lowest row that
        // begins at or above y, and within it the rightmost number at or before x. The 2 pixels
        // forgive rounding. Left of the margin or above the first row the result is -1.
        const auto itemAt = [&](int x, int y) {
            qsizetype found = -1;
            for (qsizetype i = 0; i < numbers.size(); ++i)
                if (numbers[i].y() <= y + 2 && numbers[i].x() <= x + 2
                    && (found < 0 || numbers[i].y() > numbers[found].y()
                        || (numbers[i].y() == numbers[found].y() && numbers[i].x() > numbers[found].x())))
                    found = i;
            return found;
        };

        int onQuestion = 0;
        int onStarts = 0;
        int startsChanged = 0;
        // Band pixels on the end face of each item.
        QList<int> perItem(items.size(), 0);
        for (int y = 0; y < key.height(); ++y) {
            // Reading a line as QRgb needs an image of 32 bits a pixel. Both pointers run over the
            // same width, which the comparison of the sizes above has made sure of.
            const auto *q = reinterpret_cast<const QRgb *>(question.constScanLine(y));
            const auto *k = reinterpret_cast<const QRgb *>(key.constScanLine(y));
            for (int x = 0; x < key.width(); ++x) {
                onQuestion += isBand(q[x]);
                const qsizetype item = itemAt(x, y);
                if (item < 0)
                    continue;
                // The start face fills one cell from the number on; what lies right of it up to
                // the next pair is the end face.
                if (x < numbers[item].x() + cellWidth) {
                    onStarts += isBand(k[x]);
                    // Compares the pages pixel by pixel, so the start faces of the key must equal
                    // those of the question in all respects and not only lack a band.
                    startsChanged += q[x] != k[x];
                } else if (isBand(k[x])) {
                    ++perItem[item];
                }
            }
        }
        QCOMPARE(onQuestion, 0);
        QCOMPARE(onStarts, 0);
        QCOMPARE(startsChanged, 0);
        for (qsizetype i = 0; i < items.size(); ++i) {
            // The sums above could hide one face without a band behind another with a large one,
            // so each item is checked.
            QVERIFY2(perItem[i] > 0, qPrintable(QStringLiteral("no band on the end face of (%1)").arg(i + 1)));
            // A quarter of an hour more is a quarter turn more of the ring.
            for (qsizetype j = 0; j < items.size(); ++j)
                if (items[i].minutes >= items[j].minutes + 15)
                    QVERIFY2(perItem[i] > perItem[j],
                             qPrintable(QStringLiteral("(%1) %2分: %3 pixels, (%4) %5分: %6 pixels")
                                            .arg(i + 1)
                                            .arg(items[i].minutes)
                                            .arg(perItem[i])
                                            .arg(j + 1)
                                            .arg(items[j].minutes)
                                            .arg(perItem[j])));
        }
    }

    // Every question number is whole and clear of the faces at every
    // layout: read back by pdftotext, each "(n)" is a word of its own and
    // its box meets no numeral of a face.
    void labelsWhole_data()
    {
        QTest::addColumn<int>("faces");
        QTest::addColumn<SheetExercise>("exercise");
        QTest::addColumn<bool>("key");
        QTest::newRow("6, read") << 6 << SheetExercise::Read << false;
        QTest::newRow("6, draw, key") << 6 << SheetExercise::Draw << true;
        QTest::newRow("12, read") << 12 << SheetExercise::Read << false;
        QTest::newRow("12, draw, key") << 12 << SheetExercise::Draw << true;
    }

    void labelsWhole()
    {
        QFETCH(int, faces);
        QFETCH(SheetExercise, exercise);
        QFETCH(bool, key);
        if (!pv::test::havePdfToText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        WorksheetSpec spec;
        spec.facesPerPage = faces;
        spec.exercise = exercise;
        spec.answerKey = key;
        // Twelve times, 1:00, 2:05, 3:10 up to 12:55, fill two pages of six or one of twelve, so
        // no face place is left empty.
        for (int i = 0; i < 12; ++i)
            spec.times.append({1 + i, (i * 5) % 60});
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
        QString error;
        QVERIFY2(writeWorksheet(spec, source(), file, &error), qPrintable(error));
        const QList<pv::test::PdfPage> pages = pv::test::readPdfWords(file);
        const int facePages = 12 / faces;
        QCOMPARE(pages.size(), key ? 2 * facePages : facePages);
        // The two patterns exclude each other: only a question number has parentheses. A number
        // cut in two by a face would match neither whole and be missing from the list below.
        static const QRegularExpression label(QStringLiteral("^\\((\\d+)\\)$"));
        static const QRegularExpression numeral(QStringLiteral("^\\d+$"));
        for (int page = 0; page < facePages; ++page) {
            QStringList labels;
            QList<QRectF> labelBoxes;
            QList<QRectF> numerals;
            for (const auto &word : pages[page].words) {
                if (label.match(word.text).hasMatch()) {
                    labels << word.text;
                    labelBoxes << word.box;
                } else if (numeral.match(word.text).hasMatch()) {
                    numerals << word.box;
                }
            }
            QStringList expected;
            // The numbers run on across pages: with 6 faces the second page has (7) to (12).
            for (int n = page * faces + 1; n <= (page + 1) * faces; ++n)
                expected << QStringLiteral("(%1)").arg(n);
            // pdftotext reads the grid in its own order.
            QStringList sorted = labels;
            // Compares the numbers without their parentheses. Sorted as text, (10) would come
            // before (2). Only the copy is sorted, because labels[i] has to stay beside
            // labelBoxes[i].
            std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
                return a.mid(1).chopped(1).toInt() < b.mid(1).chopped(1).toInt();
            });
            QCOMPARE(sorted, expected);
            // At least half of the twelve hour numerals a face has, so more than 36 on six faces.
            // With too few boxes the test below would pass without having compared anything.
            QVERIFY(numerals.size() > 12 * faces / 2); // the faces' numerals were read too
            for (qsizetype i = 0; i < labelBoxes.size(); ++i) {
                // A label pushed over the edge of the paper meets no numeral either, so its place
                // on the page is checked too.
                QVERIFY(QRectF(QPointF(), pages[page].size).contains(labelBoxes[i]));
                for (const QRectF &n : numerals)
                    QVERIFY2(!labelBoxes[i].intersects(n), qPrintable(labels[i]));
            }
        }
    }

    // What a child writes in, and the words under the faces, by level and
    // by the choice of words.
    void answerFrames_data()
    {
        // The rows pin down each level's own script, hiragana for hour, half and five and kanji
        // for quarter and minute, and then three choices that override it.
        QTest::addColumn<TimeStep>("level");
        QTest::addColumn<SheetWords>("words");
        QTest::addColumn<QString>("hour"); // the hour box's counter
        QTest::addColumn<QString>("minute"); // the minute box's: %k ふん or ぷん as the minutes read; none empty
        QTest::addColumn<QString>("drawn"); // a draw caption's pattern
        QTest::newRow("hour") << TimeStep::Hour << SheetWords::ForLevel << "じ" << QString() << "\\d{1,2}じ";
        QTest::newRow("half") << TimeStep::Half << SheetWords::ForLevel << "じ"
                              << "%k"
                              << "\\d{1,2}じ(はん)?";
        // The quarter level asks for two minute digits, as 15, 30 and 45 are all it has besides
        // the full hour.
        QTest::newRow("quarter") << TimeStep::Quarter << SheetWords::ForLevel << "時"
                                 << "分"
                                 << "\\d{1,2}時(\\d{2}分)?";
        QTest::newRow("five") << TimeStep::Five << SheetWords::ForLevel << "じ"
                              << "%k"
                              << "\\d{1,2}じ(\\d{1,2}(ふん|ぷん))?";
        QTest::newRow("minute") << TimeStep::Minute << SheetWords::ForLevel << "時"
                                << "分"
                                << "\\d{1,2}時(\\d{1,2}分)?";
        QTest::newRow("hour in kanji") << TimeStep::Hour << SheetWords::Kanji << "時" << QString() << "\\d{1,2}時";
        QTest::newRow("half in kanji") << TimeStep::Half << SheetWords::Kanji << "時"
                                       << "分"
                                       << "\\d{1,2}時(半)?";
        QTest::newRow("minute in kana") << TimeStep::Minute << SheetWords::Kana << "じ"
                                        << "%k"
                                        << "\\d{1,2}じ(\\d{1,2}(ふん|ぷん))?";
    }

    void answerFrames()
    {
        QFETCH(TimeStep, level);
        QFETCH(SheetWords, words);
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QFETCH(QString, drawn);
        WorksheetSpec spec;
        spec.level = level;
        spec.words = words;
        spec.seed = 3;
        spec.pages = 2;
        const PdfPage read = PdfReader(sheetPdf(spec, source())).pages().value(0);
        // Every box labelled: the hour's, and the minutes' by the minutes
        // each face shows (5ふん, 10ぷん), in one script with the title.
        const QList<DialTime> firstPage = planSheetTimes(spec).mid(0, 6);
        QStringList minuteLabels;
        if (!minute.isEmpty())
            for (const DialTime &t : firstPage)
                minuteLabels << (minute == QStringLiteral("%k") ? kanaMinuteCounter(t.minute) : minute);
        const PdfPage body = bodyOf(read);
        // The hour's counter does not change with the number, so the six labels are the same.
        QCOMPARE(matching(body, QStringLiteral("じ|時")), QStringList(6, hour));
        QCOMPARE(matching(body, QStringLiteral("ふん|ぷん|分")), minuteLabels);
        // Derived from the expected label and then compared with the sheet's own answer, so table
        // and code check each other.
        const bool kana = hour == QStringLiteral("じ");
        QCOMPARE(sheetUsesKana(spec), kana);
        // The title is what stands before くみ, the first field of the name line. It may be several
        // text objects, one for each script, so they are joined.
        const QString title = read.texts.mid(0, read.texts.indexOf(QStringLiteral("くみ"))).join(QString());
        static const QRegularExpression kanjiCounters(QStringLiteral("[時分半何]"));
        static const QRegularExpression kanaCounters(QStringLiteral("\\d(じ|ふん|ぷん)|なんじ"));
        QVERIFY2(!title.contains(kana ? kanjiCounters : kanaCounters), qPrintable(title));
        // The header's fields and the level's own title.
        for (const QString &field :
             {QStringLiteral("くみ"), QStringLiteral("ばん"), QStringLiteral("なまえ"), QStringLiteral("ひづけ")})
            QVERIFY2(read.texts.contains(field), qPrintable(field));

        // The rest of the spec is kept, so the captions belong to the same level, seed and words
        // as the frames read above.
        spec.exercise = SheetExercise::Draw;
        const QList<DialTime> times = planSheetTimes(spec);
        const QList<PdfPage> pages = PdfReader(sheetPdf(spec, source())).pages();
        // The two pages' captions in their order, so captions[i] belongs to times[i]. The count of
        // 12 is checked before the loop indexes them, and it also shows that each caption fitted
        // the pattern.
        QStringList captions = matching(pages.value(0), drawn) + matching(pages.value(1), drawn);
        QCOMPARE(captions.size(), 12);
        // Half hours are 「はん」 (「半」) where the sheet is about them.
        for (qsizetype i = 0; i < times.size(); ++i)
            if (level == TimeStep::Half && times[i].minute == 30)
                QVERIFY2(captions[i].endsWith(words == SheetWords::Kanji ? QStringLiteral("時半")
                                                                         : QStringLiteral("じはん")),
                         qPrintable(captions[i]));
    }

    void titlesByLevel()
    {
        QSet<QString> titles;
        for (const SheetLevelInfo &info : SheetLevels) {
            WorksheetSpec spec;
            spec.level = info.step;
            titles.insert(PdfReader(sheetPdf(spec, source())).pages().value(0).texts.value(0));
        }
        // As many different titles as levels, so no two levels share one.
        QCOMPARE(titles.size(), qsizetype(SheetLevels.size()));
        static const QRegularExpression space(QStringLiteral("\\s+"));
        for (QString title : titles)
            QVERIFY2(title.remove(space).startsWith(QStringLiteral("とけいをよみましょう（")), qPrintable(title));
    }

    // On paper every numeral of a face stands at least about 2.5 mm high,
    // or is left out: read back by pdftotext, in points.
    void numeralsLegibleOnPaper_data()
    {
        // The minute numerals' setting passes through the table as an int and is cast back in the
        // test.
        QTest::addColumn<int>("faces");
        QTest::addColumn<int>("minutes");
        QTest::newRow("6, every five minutes") << 6 << int(bcmTwelve);
        QTest::newRow("12, every five minutes") << 12 << int(bcmTwelve);
        QTest::newRow("12, every minute") << 12 << int(bcmAll);
    }

    void numeralsLegibleOnPaper()
    {
        QFETCH(int, faces);
        QFETCH(int, minutes);
        if (!pv::test::havePdfToText())
            QSKIP("pdftotext (poppler-utils) is not installed");
        Face clock = source();
        clock.model.setTypeBoardCharacterMinute(TTypeBoardCharacterMinute(minutes));
        WorksheetSpec spec;
        spec.facesPerPage = faces;
        spec.times = {{3, 40}};
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
        QString error;
        QVERIFY2(writeWorksheet(spec, clock, file, &error), qPrintable(error));
        const auto pages = pv::test::readPdfWords(file);
        QCOMPARE(pages.size(), 1);
        static const QRegularExpression numeral(QStringLiteral("^\\d+$"));
        // The limit in points with 5 percent of leeway for how pdftotext measures a box. For 2.5
        // mm it comes to 7.09 * 0.95, about 6.7 points.
        const double least = MinSheetNumeralMm * 72 / 25.4 * 0.95;
        QStringList seen;
        for (const auto &word : pages[0].words) {
            // Question numbers are no numerals of a face and are passed over.
            if (!numeral.match(word.text).hasMatch())
                continue;
            seen << word.text;
            QVERIFY2(word.box.height() >= least,
                     qPrintable(QStringLiteral("%1: %2 pt").arg(word.text).arg(word.box.height())));
        }
        QVERIFY(seen.contains(QStringLiteral("12"))); // the hour numerals stay
        // Sparse minute numerals grow to a legible size; all sixty would not
        // fit at it and are left out.
        QCOMPARE(seen.contains(QStringLiteral("55")), minutes != bcmAll);
    }

    // Sheets print light sectors and dark hands by default, and leave the
    // window's clock as it is; the window's look is a choice.
    void printLook()
    {
        // A copy of the window's model, so the new look is laid on the copy alone.
        FaceModel face = source().model;
        applyPrintLook(face);
        // Weighs red, green and blue into one grey from 0 to 255, much as a black-and-white copier
        // sees the colour.
        const auto grey = [](TColor c) { return qGray(resolveColor(c).rgb()); };
        QVERIFY(grey(face.BoardDividedColor()) > 150);
        QVERIFY(grey(face.Hand1HourColor()) < 60);
        // Dark hands alone are not enough: the minute hand has to be at least 40 steps lighter
        // than the hour hand.
        QVERIFY(grey(face.Hand1MinuteColor()) < 110);
        // The two hands stay apart on a black-and-white copy.
        QVERIFY(grey(face.Hand1MinuteColor()) - grey(face.Hand1HourColor()) > 40);
        QVERIFY(grey(face.BoardFontColorHour()) < 60);

        // Taken before any sheet is made, to be compared with the window's colour at the end.
        const TColor windowHour = source().model.BoardFontColorHour();
        WorksheetSpec spec;
        spec.times = {{3, 40}};
        const QByteArray print = sheetPdf(spec, source());
        spec.look = SheetLook::Window;
        const QByteArray window = sheetPdf(spec, source());
        // Shows that the choice of look reaches the page: the rest of the spec is the same for
        // both, and only the date is ignored.
        QVERIFY(withoutDate(print) != withoutDate(window));
        QCOMPARE(source().model.BoardFontColorHour(), windowHour);
    }

    // ---- the renderer --------------------------------------------------------

    void renderSheet()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.pdf"));
        // The capital letters check that the file type is accepted in either case.
        const QString b = dir.filePath(QStringLiteral("b.PDF"));
        // Ends with -o, so each run only has to append its file name.
        const QStringList args{"--sheet", "--level", "quarter", "--faces", "12", "--key", "--seed", "31", "-o"};
        const Run first = render(args + QStringList{a});
        QCOMPARE(first.exitCode, 0);
        QVERIFY2(first.err.isEmpty(), qPrintable(first.err));
        QVERIFY(first.out.isEmpty());
        const Run second = render(args + QStringList{b});
        QCOMPARE(second.exitCode, 0);
        // Two separate runs of the program with one seed must write the same bytes apart from the
        // date, so nothing random may come from the process itself.
        QCOMPARE(withoutDate(readAll(a)), withoutDate(readAll(b)));

        // Planned in this process from the same options, and compared with the key on the second
        // page, whose numbers start at 1.
        WorksheetSpec spec;
        spec.level = TimeStep::Quarter;
        spec.facesPerPage = 12;
        spec.seed = 31;
        const QList<PdfPage> pages = PdfReader(readAll(a)).pages();
        QCOMPARE(pages.size(), 2);
        QCOMPARE(matching(pages[1], QStringLiteral("\\(\\d+\\)") + timePattern), numbered(planSheetTimes(spec), 1));

        const QString c = dir.filePath(QStringLiteral("c.pdf"));
        // Listed times need neither a level nor a seed. bcmNone removes the minute numerals, so a
        // 55 on the page would mean that the clock's settings were ignored.
        const Run listed = render({"--sheet", "--times", "3:40,12:00", "--exercise", "draw", "--set",
                                   "TypeBoardCharacterMinute=bcmNone", "-o", c});
        QCOMPARE(listed.exitCode, 0);
        const QList<PdfPage> drawn = PdfReader(readAll(c)).pages();
        QCOMPARE(drawn.size(), 1);
        QCOMPARE(matching(drawn[0], timePattern), (QStringList{"3時40分", "12時"}));
        QVERIFY(!drawn[0].texts.contains(QStringLiteral("55"))); // --set reached the faces
    }

    // The renderer's worksheet options, read as the renderer reads them: a
    // bad one is one line naming it.
    void renderSheetErrors_data()
    {
        // The rows expect the whole message, since it is what a user at the command line gets to
        // see. They are only parsed, so no row writes the file it names.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::newRow("no -o") << QStringList{"--sheet"} << QStringLiteral("--sheet needs -o FILE.pdf");
        QTest::newRow("not a PDF") << QStringList{"--sheet", "-o", "x.png"}
                                   << QStringLiteral("--sheet writes a PDF: -o takes FILE.pdf, not 'x.png'");
        QTest::newRow("level and times") << QStringList{"--sheet", "--level", "hour", "--times", "3:00", "-o", "x.pdf"}
                                         << QStringLiteral("--level and --times do not go together");
        QTest::newRow("bad level") << QStringList{"--sheet", "--level", "second", "-o", "x.pdf"}
                                   << QStringLiteral("--level takes hour, half, quarter, five or minute, not 'second'");
        QTest::newRow("bad time") << QStringList{"--sheet", "--times", "3:00,13:00", "-o", "x.pdf"}
                                  << QStringLiteral("--times: '13:00' is not a time H:MM with an hour of 1 to 12");
        QTest::newRow("empty times") << QStringList{"--sheet", "--times", "", "-o", "x.pdf"}
                                     << QStringLiteral("--times: no times given");
        QTest::newRow("bad exercise") << QStringList{"--sheet", "--exercise", "write", "-o", "x.pdf"}
                                      << QStringLiteral("--exercise takes read, draw, elapsed or after, not 'write'");
        QTest::newRow("bad crossing") << QStringList{"--sheet", "--exercise", "after", "--crossing",
                                                     "yes",     "-o",         "x.pdf"}
                                      << QStringLiteral("--crossing takes any, within or across, not 'yes'");
        QTest::newRow("8 faces") << QStringList{"--sheet", "--faces", "8", "-o", "x.pdf"}
                                 << QStringLiteral("--faces takes 6 or 12, not '8'");
        // The value must be written just so: 06 is refused although its number is 6.
        QTest::newRow("faces 06") << QStringList{"--sheet", "--faces", "06", "-o", "x.pdf"}
                                  << QStringLiteral("--faces takes 6 or 12, not '06'");
        QTest::newRow("negative seed") << QStringList{"--sheet", "--seed", "-1", "-o", "x.pdf"}
                                       << QStringLiteral("--seed takes a whole number from 0 to 4294967295, not '-1'");
        // 4294967296 is one more than a 32-bit seed can hold; without the check it could wrap
        // round to 0.
        QTest::newRow("seed over 32 bits")
            << QStringList{"--sheet", "--seed", "4294967296", "-o", "x.pdf"}
            << QStringLiteral("--seed takes a whole number from 0 to 4294967295, not '4294967296'");
        QTest::newRow("level without sheet")
            << QStringList{"--level", "hour", "-o", "x.pdf"} << QStringLiteral("--level needs --sheet");
        // The options of a sheet mean nothing without --sheet, and they are refused rather than
        // passed over.
        QTest::newRow("key without sheet") << QStringList{"--key"} << QStringLiteral("--key needs --sheet");
        QTest::newRow("seed without sheet") << QStringList{"--seed", "1"} << QStringLiteral("--seed needs --sheet");
        QTest::newRow("faces without a value")
            << QStringList{"--sheet", "-o", "x.pdf", "--faces"} << QStringLiteral("--faces needs a value");
    }

    void renderSheetErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        // The program's name goes first, as in the argument list of a real process.
        const CommandLine line = parseCommandLine(QStringList{QStringLiteral("parvolen-render")} + args);
        // A refused line gives neither options to run with nor a text to print, only the error.
        QVERIFY(!line.options);
        QVERIFY(line.print.isEmpty());
        QCOMPARE(line.error, error);
    }

    // ---- the dialog ------------------------------------------------------------

    void dialogFromTheMenu()
    {
        // Has a window of its own, because the dialog it opens stays a child of the window and
        // would otherwise be left behind in the shared one.
        FormParvolen form;
        auto *action = form.findChild<QAction *>(QStringLiteral("ActionWorksheet"));
        QVERIFY(action);
        QVERIFY(action->text().startsWith(QStringLiteral("プリントを作る")));
        auto *quit = form.findChild<QAction *>(QStringLiteral("ActionQuit"));
        const QList<QAction *> items = form.findChild<QMenu *>(QStringLiteral("ContextMenu"))->actions();
        // The entry has to stand in the menu, and above the one that quits. The first test is
        // needed because a missing entry has index -1, which is also less.
        QVERIFY(items.indexOf(action) >= 0 && items.indexOf(action) < items.indexOf(quit));

        // The headless platform cannot size or restack windows and says so.
        const bool offscreen = QGuiApplication::platformName() == QStringLiteral("offscreen");
        // ignoreMessage() has to come before the call that warns, and it fails the test if the
        // message does not appear. So it is asked for only on the platform that gives the warning.
        if (offscreen)
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
        action->trigger();
        auto *dialog = form.findChild<WorksheetDialog *>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        if (offscreen)
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        // A second call brings the open dialog forward and does not make another, so one child is
        // found.
        action->trigger();
        QCOMPARE(form.findChildren<WorksheetDialog *>().size(), 1);
        dialog->close();
    }

    void dialogSaves()
    {
        QTemporaryDir dir;
        WorksheetDialog dialog(*m_window->WClock1());
        QString suggested;
        QString answer = dir.filePath(QStringLiteral("sheet")); // the dialog adds .pdf
        // Stands in for the file dialog, which a test cannot operate. The lambda holds references,
        // so a new value in `answer` decides where the next click saves, and `suggested` keeps the
        // name the dialog proposed.
        dialog.setFileNameAsker([&](QWidget *, const QString &name) {
            suggested = name;
            return answer;
        });
        auto *level = dialog.findChild<QComboBox *>(QStringLiteral("Level"));
        auto *times = dialog.findChild<QLineEdit *>(QStringLiteral("Times"));
        auto *exercise = dialog.findChild<QComboBox *>(QStringLiteral("Exercise"));
        auto *faces = dialog.findChild<QComboBox *>(QStringLiteral("Faces"));
        auto *pages = dialog.findChild<QSpinBox *>(QStringLiteral("Pages"));
        auto *key = dialog.findChild<QCheckBox *>(QStringLiteral("AnswerKey"));
        auto *status = dialog.findChild<QLabel *>(QStringLiteral("Status"));
        auto *save = dialog.findChild<QPushButton *>(QStringLiteral("SaveButton"));
        // findChild() gives null for a name it does not find, so all are checked before the first
        // is used.
        QVERIFY(level && times && exercise && faces && pages && key && status && save);

        // Random quarter hours, 12 a page, 2 pages, with the key.
        QVERIFY(!times->isEnabled());
        // Chooses entries by the data stored with them and not by their place or text, so the list
        // can be reordered or reworded.
        level->setCurrentIndex(level->findData(int(TimeStep::Quarter)));
        faces->setCurrentIndex(faces->findData(12));
        pages->setValue(2);
        key->setChecked(true);
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(suggested.endsWith(QStringLiteral(".pdf")));
        // The answer had no suffix, so this is the name the dialog must have completed, both for
        // the file and in its status line.
        const QString file = answer + QStringLiteral(".pdf");
        QVERIFY2(status->text().contains(QDir::toNativeSeparators(file)), qPrintable(status->text()));
        const QList<PdfPage> random = PdfReader(readAll(file)).pages();
        QCOMPARE(random.size(), 4);
        // Two question pages and two key pages; the keys come last and are the pages that write
        // the times out.
        for (const PdfPage &page : random.mid(2))
            for (const QString &text : matching(page, QStringLiteral("\\(\\d+\\)") + timePattern))
                QVERIFY2(QRegularExpression(QStringLiteral("時(15|30|45)分$|\\d時$")).match(text).hasMatch(),
                         qPrintable(text));

        // Listed times to draw.
        level->setCurrentIndex(level->findData(-1));
        QVERIFY(times->isEnabled());
        QVERIFY(!pages->isEnabled());
        times->setText(QStringLiteral("3:40, 9:05"));
        exercise->setCurrentIndex(exercise->findData(int(SheetExercise::Draw)));
        key->setChecked(false);
        answer = dir.filePath(QStringLiteral("drawn.pdf"));
        QTest::mouseClick(save, Qt::LeftButton);
        const QList<PdfPage> drawn = PdfReader(readAll(answer)).pages();
        QCOMPARE(drawn.size(), 1);
        QCOMPARE(matching(drawn[0], timePattern), (QStringList{"3時40分", "9時5分"}));

        // Bad times are said in the dialog and write nothing; a cancelled
        // file dialog writes nothing either.
        times->setText(QStringLiteral("3:40, 13:00"));
        answer = dir.filePath(QStringLiteral("bad.pdf"));
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(status->text().contains(QStringLiteral("1〜12時")));
        QVERIFY2(status->text().contains(QStringLiteral("「13:00」")), qPrintable(status->text()));
        QVERIFY(!QFile::exists(answer));
        times->setText(QStringLiteral("3:40"));
        // An empty name is what a cancelled file dialog returns. The listing of the folder is
        // taken before the click, so any new file would show.
        answer.clear();
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);

        // A time exercise: listed times are refused in the dialog; by
        // level, items that pass the hour, two faces an item.
        auto *crossing = dialog.findChild<QComboBox *>(QStringLiteral("Crossing"));
        QVERIFY(crossing);
        // Passing the hour has a meaning only for an interval, so the box is locked until a time
        // exercise is chosen.
        QVERIFY(!crossing->isEnabled());
        exercise->setCurrentIndex(exercise->findData(int(SheetExercise::Elapsed)));
        QVERIFY(crossing->isEnabled());
        // The level still stands on listed times here, which a time exercise cannot use, so saving
        // has to be refused.
        answer = dir.filePath(QStringLiteral("refused.pdf"));
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(status->text().contains(QStringLiteral("時間の練習")));
        QVERIFY(!QFile::exists(answer));
        level->setCurrentIndex(level->findData(int(TimeStep::Five)));
        crossing->setCurrentIndex(crossing->findData(int(HourCrossing::Across)));
        faces->setCurrentIndex(faces->findData(6));
        pages->setValue(1);
        answer = dir.filePath(QStringLiteral("elapsed.pdf"));
        QTest::mouseClick(save, Qt::LeftButton);
        const QList<PdfPage> elapsed = PdfReader(readAll(answer)).pages();
        QCOMPARE(elapsed.size(), 1);
        // Six faces are three pairs, each with one はじめ, one おわり and one box for the minutes.
        QCOMPARE(joined(elapsed[0]).count(QStringLiteral("はじめ")), 3);
        QCOMPARE(matching(elapsed[0], QStringLiteral("おわり")).size(), 3);
        QCOMPARE(matching(bodyOf(elapsed[0]), QStringLiteral("ふん|ぷん")).size(), 3);
    }
};

// The Q_OBJECT class is declared in this source file, so the meta-object code from moc is included
// below it, where the class is already known.
PARVOLEN_TEST_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
