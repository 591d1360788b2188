// The summary's send button mails the books a conversion made to the reader's address, through
// a real SMTP server on 127.0.0.1; the mail settings page fills section Mail, and the password
// is asked for and never written to the settings file.

#include "LocalSmtpServer.h"
#include "UiTestSupport.h"

#include "net/MailSettings.h"
#include "ui/BaseBut.h"
#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/IconButton.h"
#include "ui/MailPage.h"
#include "ui/PasswordPrompt.h"
#include "ui/RunView.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Shared wait limit for every QTRY check here, in milliseconds.
constexpr int timeout = 60000;

MailSettings localMail(int port, const QString &user)
{
    MailSettings mail;
    mail.server = u"127.0.0.1"_s;
    mail.port = port;
    mail.security = u"none"_s;
    mail.user = user;
    mail.from = u"me@example.org"_s;
    mail.to = u"reader@kindle.example"_s;
    return mail;
}

// Converts a short book and presses the summary's send button.
void convertAndSend(TestWindow &test)
{
    // Waits both for the load and for its overlays to go before converting, so the only overlay
    // left afterwards is the summary.
    dropFiles(test.tree()->viewport(), {test.writeText(u"书.txt"_s, novelText(8))});
    QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), timeout);
    QTRY_VERIFY_WITH_TIMEOUT(overlays(test.window.get()).isEmpty(), timeout);
    QTest::mouseClick(test.frame()->convertButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), timeout);
    const QList<TRunView *> open = overlays(test.window.get());
    QCOMPARE(open.size(), 1);
    QVERIFY(open.first()->extraButton());
    QCOMPARE(open.first()->extraButton()->text(), u"发送"_s);
    // QPointer becomes null when the summary is deleted, which is how its closing is awaited.
    const QPointer<TRunView> summary = open.first();
    QTest::mouseClick(summary->extraButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!summary, timeout);
}

// The text of the overlay that ends the sending.
QString sendingOutcome(const TestWindow &test)
{
    const QList<TRunView *> open = overlays(test.window.get());
    // Stays empty while there is no overlay or the last one has no visible OK button, so callers
    // can poll until the result appears.
    return open.isEmpty() || !open.last()->okButton()->isVisible() ? QString() : open.last()->shownText();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // Gives an empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class MailSendingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Unsetting DISPLAY and pointing XDG_RUNTIME_DIR at a temporary folder keeps keyring and
        // desktop services out of the test as well.
        setUpUiTests();
        // No session bus, so no keyring: the tests neither read nor write a real user's passwords,
        // and the password is always asked for.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("DISPLAY");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    void theBooksArriveByteForByteAfterThePasswordIsAsked()
    {
        // With the password variable unset, the only source of the password is the prompt.
        const ScopedEnvironment noPassword("QUIRN_SMTP_PASSWORD", std::nullopt);
        LocalSmtpServer server("reader", "secret");
        TestWindow test;
        QVERIFY(writeMailSettings(localMail(server.port(), u"reader"_s), test.settings->file()));
        convertAndSend(test);

        PasswordPrompt *prompt = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((prompt = test.window->findChild<PasswordPrompt *>()) != nullptr, timeout);
        typeText(prompt->field(), u"secret"_s);
        QTest::mouseClick(prompt->okButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!sendingOutcome(test).isEmpty(), timeout);
        QVERIFY2(sendingOutcome(test).startsWith(u"已发送到 reader@kindle.example"_s),
                 qPrintable(sendingOutcome(test)));

        const QList<ReceivedMail> mails = server.mails();
        // One mail per book: the EPUB in the first and the MOBI in the second, each compared byte
        // for byte with the converted file.
        QCOMPARE(mails.size(), 2);
        const QDir folder(test.folder.path());
        QCOMPARE(mails[0].to, QList<QByteArray>{"reader@kindle.example"});
        QCOMPARE(mimePartBody(mails[0].data, "application/epub+zip"), fileBytes(folder.filePath(u"书.epub"_s)));
        QCOMPARE(mimePartBody(mails[1].data, "application/x-mobipocket-ebook"),
                 fileBytes(folder.filePath(u"书.mobi"_s)));
        // The typed password must not appear anywhere in the settings file.
        QVERIFY(!test.settings->content().contains("secret"));
    }

    void aRefusedLoginAndAClosedPortSayWhatFailed()
    {
        const ScopedEnvironment noPassword("QUIRN_SMTP_PASSWORD", std::nullopt);
        LocalSmtpServer server("reader", "secret");
        TestWindow test;
        QVERIFY(writeMailSettings(localMail(server.port(), u"reader"_s), test.settings->file()));
        convertAndSend(test);
        PasswordPrompt *prompt = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((prompt = test.window->findChild<PasswordPrompt *>()) != nullptr, timeout);
        typeText(prompt->field(), u"wrong"_s);
        // Return in the field submits the prompt, just as the OK button does.
        QTest::keyClick(prompt->field(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!sendingOutcome(test).isEmpty(), timeout);
        QVERIFY2(sendingOutcome(test).contains(u"登录被拒绝"_s), qPrintable(sendingOutcome(test)));
        QVERIFY(server.mails().isEmpty());
        // The error overlay is dismissed so the next send starts with no overlays open.
        QTest::mouseClick(overlays(test.window.get()).last()->okButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(overlays(test.window.get()).isEmpty(), timeout);

        // Nothing listens on the port of a server that has gone.
        int closedPort = 0;
        {
            // The server exists only inside this block, so its port is freed before the second
            // send tries to connect.
            LocalSmtpServer gone;
            closedPort = gone.port();
        }
        QVERIFY(writeMailSettings(localMail(closedPort, QString()), test.settings->file()));
        // The book from the first send is still loaded, so converting again brings back the
        // summary directly.
        QTest::mouseClick(test.frame()->convertButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), timeout);
        const QPointer<TRunView> summary = overlays(test.window.get()).first();
        QTest::mouseClick(summary->extraButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!summary, timeout);
        QTRY_VERIFY_WITH_TIMEOUT(!sendingOutcome(test).isEmpty(), timeout);
        QVERIFY2(sendingOutcome(test).contains(u"无法连接邮件服务器"_s), qPrintable(sendingOutcome(test)));
    }

    void withoutMailSettingsThePageOpensAndItsFieldsAreKept()
    {
        // The server starts with no mail settings written, so sending opens the mail settings
        // page.
        LocalSmtpServer server;
        TestWindow test;
        convertAndSend(test);
        MailPage *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = test.window->findChild<MailPage *>()) != nullptr, timeout);
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QCOMPARE(page->errorText(), u"请填写邮件服务器"_s);

        typeText(page->serverEdit(), u"127.0.0.1"_s);
        page->portBox()->setFocus();
        // Ctrl+A selects the spin box text so the typed port replaces it.
        QTest::keyClick(page->portBox(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(page->portBox(), QString::number(server.port()));
        // End picks the last security entry, which the saved settings later show to be none.
        QTest::keyClick(page->securityBox(), Qt::Key_End);
        typeText(page->fromEdit(), u"me@example.org"_s);
        typeText(page->toEdit(), u"reader@kindle.example"_s);
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);

        QTRY_VERIFY_WITH_TIMEOUT(!sendingOutcome(test).isEmpty(), timeout);
        QVERIFY2(sendingOutcome(test).startsWith(u"已发送到"_s), qPrintable(sendingOutcome(test)));
        QCOMPARE(server.mails().size(), 2);
        const MailSettings kept = readMailSettings(test.settings->file());
        QCOMPARE(kept.server, u"127.0.0.1"_s);
        QCOMPARE(kept.port, server.port());
        QCOMPARE(kept.security, u"none"_s);
        QCOMPARE(kept.to, u"reader@kindle.example"_s);
        // A limit never set on the page keeps its default of 50.
        QCOMPARE(kept.limitMB, 50);
    }

private:
    // Lives as long as the test object, so the runtime directory set in initTestCase stays valid
    // for every test.
    TempFolder m_runtime;
};

QTEST_MAIN(MailSendingTest)
#include "MailSendingTest.moc"
