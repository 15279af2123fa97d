#include "History/ClipItem.h"
#include "History/RelativeTime.h"

#include <QTest>

#include <functional>
#include <limits>

using namespace ClipboardCore;
using namespace Qt::StringLiterals;

class ClipItemTest final : public QObject
{
    Q_OBJECT
private slots:
    void snippet_data();
    void snippet();
    void equality();
    void relativeTime_data();
    void relativeTime();
};

void ClipItemTest::snippet_data()
{
    QTest::addColumn<ClipType>("type");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("expected"); // without the quotes

    const QString letters = u"abcdefghijklmnopqrstuvwxyz012345"_s; // 32
    QTest::newRow("32 characters") << ClipType::text << letters << letters;
    QTest::newRow("33 characters") << ClipType::text << letters + u"6"_s << letters + u"…"_s;
    QTest::newRow("line feed, carriage return") << ClipType::text << u"a\nb\rc\r\nd"_s << u"a b\rc\r d"_s;
    QTest::newRow("counts what a reader counts")
        << ClipType::text << u"e\u0301"_s.repeated(33) << u"e\u0301"_s.repeated(32) + u"…"_s;
    QTest::newRow("empty") << ClipType::text << QString() << QString();
    QTest::newRow("user information") << ClipType::link << u"ftp://me:secret@Example.org/"_s << u"Example.org"_s;
    QTest::newRow("IPv6") << ClipType::link << u"http://[2001:db8::1]:80000/"_s << u"2001:db8::1"_s;
    QTest::newRow("braces in the path") << ClipType::link << u"https://example.org/{id}"_s << u"example.org"_s;
    QTest::newRow("no scheme") << ClipType::link << u"www.example.org/a-rather-long-path-here"_s
                               << u"www.example.org/a-rather-long-pa…"_s;
    QTest::newRow("white space before") << ClipType::link << u" https://example.org"_s << u" https://example.org"_s;
    QTest::newRow("image") << ClipType::image << u"/x/y.png"_s << u"image"_s;
    QTest::newRow("file") << ClipType::file << u"/home/me/notes.txt"_s << u"notes.txt"_s;
    QTest::newRow("folder") << ClipType::file << u"/home/me/"_s << u"me"_s;
    QTest::newRow("root") << ClipType::file << u"/"_s << u"/"_s;
}

void ClipItemTest::snippet()
{
    QFETCH(ClipType, type);
    QFETCH(QString, content);
    QFETCH(QString, expected);
    const ClipItem item{{}, type, content, {}, {}, 0, false};
    QCOMPARE(item.snippet(), u'“' + expected + u'”');
}

void ClipItemTest::equality()
{
    const ClipItem item{QUuid::createUuid(), ClipType::text, u"caf\u00E9"_s, u"caf\u00E9"_s, std::nullopt, 1.5, false};
    const auto isEqualAfter = [&item](const std::function<void(ClipItem&)>& change) {
        ClipItem other = item;
        change(other);
        return item == other;
    };
    QVERIFY(isEqualAfter([](ClipItem& other) { other.content = u"cafe\u0301"_s; }));
    QVERIFY(isEqualAfter([](ClipItem& other) { other.sourceApp = u"cafe\u0301"_s; }));
    QVERIFY(!isEqualAfter([](ClipItem& other) { other.id = QUuid(); }));
    QVERIFY(!isEqualAfter([](ClipItem& other) { other.type = ClipType::code; }));
    QVERIFY(!isEqualAfter([](ClipItem& other) { other.content = u"cafe"_s; }));
    QVERIFY(!isEqualAfter([](ClipItem& other) { other.sourceApp.reset(); }));
    QVERIFY(!isEqualAfter([](ClipItem& other) { other.bundleID = QString(); })); // empty is not absent
    QVERIFY(!isEqualAfter([](ClipItem& other) { other.createdAt = 1.5000001; }));
    QVERIFY(!isEqualAfter([](ClipItem& other) { other.isPinned = true; }));
}

void ClipItemTest::relativeTime_data()
{
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("59.9 s") << 59.9 << u"now"_s;
    QTest::newRow("60 s") << 60.0 << u"1m"_s;
    QTest::newRow("just below an hour") << 3599.9 << u"59m"_s;
    QTest::newRow("an hour") << 3600.0 << u"1h"_s;
    QTest::newRow("just below a day") << 86399.0 << u"23h"_s;
    QTest::newRow("a day") << 86400.0 << u"yesterday"_s;
    QTest::newRow("just below two days") << 172799.0 << u"yesterday"_s;
    QTest::newRow("two days") << 172800.0 << u"2d"_s;
    QTest::newRow("no grouping") << 86400.0 * 12345 << u"12345d"_s;
    QTest::newRow("future") << -1000.0 << u"now"_s;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << u"now"_s;
}

void ClipItemTest::relativeTime()
{
    QFETCH(double, elapsed);
    QFETCH(QString, expected);
    QCOMPARE(RelativeTime::label(0, elapsed), expected);
}

QTEST_GUILESS_MAIN(ClipItemTest)
#include "ClipItemTest.moc"
