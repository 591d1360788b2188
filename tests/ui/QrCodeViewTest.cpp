// The QR code a phone scans: what zbarimg reads from the drawn widget is the text given.

#include "TestSupport.h"

#include "ui/QrCodeView.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

class QrCodeViewTest : public QObject {
    Q_OBJECT

private slots:
    void scannedTextIsTheText_data();
    void scannedTextIsTheText();
    void emptyTextDrawsNoCode();
};

// Three rows. The last puts 40 copies of one CJK character into %1, which gives a long, multi-byte
// UTF-8 address. It is drawn at side 120 instead of 150, so a larger code must still read at a
// smaller size.
void QrCodeViewTest::scannedTextIsTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("side");
    QTest::newRow("address") << QStringLiteral("http://192.168.1.20/") << 150;
    QTest::newRow("address with port") << QStringLiteral("http://10.0.0.7:8080/") << 150;
    QTest::newRow("long Chinese text, small widget")
        << QStringLiteral("http://192.168.100.200:65535/opds?书名=%1").arg(QString(40, QChar(0x4E66))) << 120;
}

void QrCodeViewTest::scannedTextIsTheText()
{
    QFETCH(QString, text);
    QFETCH(int, side);
    // findExecutable returns an empty string when zbarimg is not on the PATH, and the test then
    // fails rather than being skipped.
    const QString scanner = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    QVERIFY2(!scanner.isEmpty(), "zbarimg (zbar-tools) is not installed");

    QrCodeView view;
    view.resize(side, side);
    view.setText(text);
    // hasCode is checked before grabbing, so text that cannot be encoded fails here and not as an
    // unreadable picture.
    QVERIFY(view.hasCode());
    TempFolder folder;
    const QString picture = folder.filePath(QStringLiteral("code.png"));
    QVERIFY(view.grab().toImage().save(picture));

    QProcess zbar;
    // --raw prints only the decoded data, with no symbology prefix. -Sdisable turns every
    // symbology off and -Sqrcode.enable turns QR back on, so only a QR code can produce output.
    zbar.start(scanner,
               {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                QStringLiteral("-Sqrcode.enable"), picture});
    QVERIFY(zbar.waitForFinished(30000));
    // zbarimg ends its output with a newline, which trimmed() removes before the comparison.
    QCOMPARE(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), text);
}

void QrCodeViewTest::emptyTextDrawsNoCode()
{
    QrCodeView view;
    view.setText(QString());
    QVERIFY(!view.hasCode());
}

QTEST_MAIN(QrCodeViewTest)
#include "QrCodeViewTest.moc"
