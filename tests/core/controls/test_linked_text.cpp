/*
 * Checks how addresses in a text become links and which addresses may be opened. DetectLinks turns
 * a plain string into ranges with a target, CLinkedText joins pieces of text and shifts the ranges
 * of each piece to its place in the whole, and OpenableLink turns a target into the address to
 * open or into an empty string. Qt Test calls a slot ending in _data first and then runs the slot
 * of the same name once for each row.
 */
#include "core/controls/CLinkedText.h"
#include "core/controls/DetectLinks.h"
#include "core/controls/OpenableLink.h"

#include <QTest>

namespace {

// "start-end target" for each link, in order.
QStringList Describe(const std::vector<LinkRange>& links) {
    QStringList described;
    for (const LinkRange& link : links)
        described << QStringLiteral("%1-%2 %3").arg(link.start).arg(link.end).arg(link.target);
    return described;
}

} // namespace

class TestLinkedText : public QObject {
    Q_OBJECT
private slots:
    void DetectsLinks_data();
    void DetectsLinks();
    void AppendShiftsTheLinksOfThePiece();
    void CapDropsTheOldestPart();
    void OpensOnlyWebMailAndEd2kAddresses_data();
    void OpensOnlyWebMailAndEd2kAddresses();
};

void TestLinkedText::DetectsLinks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("links");
    const auto row = [](const char* tag, const char* text, QStringList links) {
        QTest::newRow(tag) << QString::fromUtf8(text) << links;
    };
    row("plain text", "no links in here", {});
    row("http link in a sentence", "see http://a.example/x now", {"4-21 http://a.example/x"});
    // The full stop ending the word stays in the range but not in the target: the 15 letters and
    // dots cover 6 to 20, and the stop at 21 is still part of the link.
    row("www link ending a sentence", "Go to www.example.org.", {"6-21 http://www.example.org"});
    row("ftp dot link", "ftp.example.org", {"0-14 ftp://ftp.example.org"});
    row("ftp link", "get ftp://files.example/a.tgz", {"4-28 ftp://files.example/a.tgz"});
    row("mailto link", "mailto:me@example.org", {"0-20 mailto:me@example.org"});
    row("ed2k link", "ed2k://|file|a|1|/", {"0-17 ed2k://|file|a|1|/"});
    // The exclamation mark at 28 is a delimiter, so unlike a full stop it lies outside the range
    // as well.
    row("address", "write to someone@example.org!", {"9-27 mailto:someone@example.org"});
    row("capital prefix keeps its letters", "HTTP://A.EXAMPLE WWW.B.ORG",
        {"0-15 HTTP://A.EXAMPLE", "17-25 http://WWW.B.ORG"});
    row("https is not a prefix", "https://a.example", {});
    row("prefix ending the text", "www.", {});
    row("prefix alone before a delimiter", "www. x", {"0-3 http://www"});
    row("at sign that leaves a prefix", "h@example.org ft@example.org", {});
    row("at sign after another first letter", "a@example.org", {"0-12 mailto:a@example.org"});
    row("at sign later in a prefix word", "he@example.org", {"0-13 mailto:he@example.org"});
    row("single trailing space", "www.a.org ", {"0-8 http://www.a.org"});
    row("semicolon and exclamation end links", "www.a.org;www.b.org!x@y",
        {"0-8 http://www.a.org", "10-18 http://www.b.org", "20-22 mailto:x@y"});
    row("line breaks end links", "http://a\r\nhttp://b\tq@r",
        {"0-7 http://a", "10-17 http://b", "19-21 mailto:q@r"});
    // The word begins with the bracket and not with a prefix, so nothing is found; the quotation
    // mark in the next row has the same effect.
    row("one closing mark left out of the target", "(http://a.example/x).", {});
    row("quoted link", "\"www.a.org\"", {});
    row("trailing bracket", "www.a.org) next", {"0-9 http://www.a.org"});
    row("only one mark is dropped", "www.a.org.) x", {"0-10 http://www.a.org."});
    row("no-break space delimits", "www.a.org\u00a0b", {"0-8 http://www.a.org"});
    row("prefix interrupted", "wwx.example.org ftx.example", {});
    row("ftp without a dot or slashes", "ftpserver ftp:x ftp:/x", {});
}

void TestLinkedText::DetectsLinks() {
    QFETCH(QString, text);
    QFETCH(QStringList, links);
    const std::vector<LinkRange> found = DetectLinks(text);
    QCOMPARE(Describe(found), links);
    // A directory belongs to explicit links; the ones found by searching leave it empty.
    for (const LinkRange& link : found)
        QVERIFY(link.directory.isEmpty());
}

void TestLinkedText::AppendShiftsTheLinksOfThePiece() {
    CLinkedText text;
    text.AppendText(QStringLiteral("Support board: "));
    text.AppendLink(QStringLiteral("the board"), QStringLiteral("https://board.example/"),
                    QStringLiteral("/tmp"));
    // The label is not searched: it holds an address, but only the explicit link counts.
    text.AppendLink(QStringLiteral(" me@example.org"), QStringLiteral("https://x.example/"), QString());
    text.AppendLink(QString(), QStringLiteral("https://x.example/"), QString());
    // An empty label or an empty target adds neither text nor link: "no target" is absent from the
    // text expected below.
    text.AppendLink(QStringLiteral("no target"), QString(), QString());
    text.AppendText(QStringLiteral(" or www.example.org"));

    QCOMPARE(text.Text(), QStringLiteral("Support board: the board me@example.org or www.example.org"));
    // The last piece starts at 39 and its address at 4 within it, so the link found there is
    // shifted to 43.
    QCOMPARE(Describe(text.Links()), (QStringList{"15-23 https://board.example/", "24-38 https://x.example/",
                                                  "43-57 http://www.example.org"}));
    QCOMPARE(text.Links()[0].directory, QStringLiteral("/tmp"));

    // Setting the whole text finds its links anew and forgets the explicit ones.
    text.SetText(QStringLiteral("x www.a.org y"));
    QCOMPARE(Describe(text.Links()), QStringList{"2-10 http://www.a.org"});
}

void TestLinkedText::CapDropsTheOldestPart() {
    CLinkedText text;
    text.AppendText(QStringLiteral("www.old.org "));
    text.AppendText(QString(CLinkedText::kCapLength - 40, u'x'));
    text.AppendText(QStringLiteral(" www.kept.org "));
    text.AppendLink(QStringLiteral("label"), QStringLiteral("https://label.example/"), QString());
    // Before this line the text is 9 characters below the cap (12 - 40 + 14 + 5), so 10 are added.
    // The result stays one over the cap, because the length is judged as it was before an append
    // and the cut comes with the next one.
    text.AppendText(QString(CLinkedText::kCapLength + 1 - text.Text().size(), u'y'));
    QCOMPARE(text.Text().size(), CLinkedText::kCapLength + 1);
    const QString before = text.Text();
    const std::vector<LinkRange> linksBefore = text.Links();

    // Exactly at the cap nothing is dropped; one character over, all but the last 50000 go.
    text.AppendText(QStringLiteral(" www.new.org"));
    QCOMPARE(text.Text(), before.right(CLinkedText::kKeptLength) + QStringLiteral(" www.new.org"));
    const qsizetype dropped = before.size() - CLinkedText::kKeptLength;
    QCOMPARE(text.Links().size(), size_t(3));
    for (size_t i = 0; i < 2; ++i) {
        const LinkRange& moved = text.Links()[i];
        const LinkRange& original = linksBefore[i + 1];
        QCOMPARE(moved.start, original.start - dropped);
        QCOMPARE(moved.target, original.target);
        QCOMPARE(text.Text().mid(moved.start, moved.end - moved.start + 1),
                 before.mid(original.start, original.end - original.start + 1));
    }
    QCOMPARE(text.Links()[2].target, QStringLiteral("http://www.new.org"));
    QCOMPARE(text.Links()[2].start, CLinkedText::kKeptLength + 1);
}

void TestLinkedText::OpensOnlyWebMailAndEd2kAddresses_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("opened");
    QTest::newRow("http") << "http://a.example/x?y=1"
                          << "http://a.example/x?y=1";
    // DetectLinks does not find https addresses, but an explicit link can carry one, so opening
    // has to accept it.
    QTest::newRow("https in capitals") << "HTTPS://A.EXAMPLE"
                                       << "HTTPS://A.EXAMPLE";
    QTest::newRow("ftp") << "ftp://files.example/a"
                         << "ftp://files.example/a";
    QTest::newRow("mailto") << "mailto:me@example.org"
                            << "mailto:me@example.org";
    QTest::newRow("ed2k") << "ed2k://|file|a|1|/"
                          << "ed2k://|file|a|1|/";
    QTest::newRow("www gets http") << "www.example.org"
                                   << "http://www.example.org";
    QTest::newRow("ftp dot gets ftp") << "FTP.example.org"
                                      << "ftp://FTP.example.org";
    // From here on an empty result means that the target is not opened: local paths, other
    // schemes, a web scheme without its two slashes, and control characters.
    QTest::newRow("local file") << "file:///etc/passwd"
                                << "";
    QTest::newRow("plain path") << "/usr/bin/xterm"
                                << "";
    QTest::newRow("relative program") << "run.sh"
                                      << "";
    QTest::newRow("other scheme") << "javascript:alert(1)"
                                  << "";
    QTest::newRow("web scheme without a host") << "http:/etc/passwd"
                                               << "";
    QTest::newRow("control character") << "http://a.example/\nx"
                                       << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestLinkedText::OpensOnlyWebMailAndEd2kAddresses() {
    QFETCH(QString, target);
    QFETCH(QString, opened);
    QCOMPARE(OpenableLink(target), opened);
}

QTEST_APPLESS_MAIN(TestLinkedText)
#include "test_linked_text.moc"
