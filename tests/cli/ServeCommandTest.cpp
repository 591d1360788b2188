/*
 * Starts the serve command as a child process through ServeProcess, reads the address it prints
 * and talks to it over HTTP with httplib. ServeProcess parses the printed address line and hands
 * the port to page and listening. Its stop method sends a signal and reports whether the program
 * exited by itself, and its destructor kills a process that is still running. The tests cover
 * folder listing, signal handling, the printed addresses, sharing of EPUBs, defaults taken from
 * the settings, argument errors, the help text and the fallback from port 80.
 */
#include "TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString addressLine = QStringLiteral("设备上的浏览器请输入: ");

// quirn-cli serve as a child process, with the port it printed.
class ServeProcess {
public:
    explicit ServeProcess(const QStringList &arguments, const QString &program = cliPath())
    {
        // The loop below waits at most ten seconds for each chunk of output, and stops early when
        // none arrives.
        m_process.start(program, arguments);
        // The last line says how to stop the server.
        while (!out.contains(QStringLiteral("Ctrl+C")) && m_process.waitForReadyRead(10000))
            out += QString::fromUtf8(m_process.readAllStandardOutput());
        // The address is either IPv4 in dots or IPv6 in brackets, with an optional port. A line
        // without a port gives 80, the HTTP default, and so does a failed match, because its port
        // capture is empty too.
        const QRegularExpressionMatch match = QRegularExpression(
                                                  QRegularExpression::escape(addressLine)
                                                  + QStringLiteral("http://([0-9.]+|\\[[0-9a-f:]+\\])(?::([0-9]+))?\n"))
                                                  .match(out);
        EXPECT_TRUE(match.hasMatch()) << out.toStdString();
        address = match.captured(1);
        port = match.captured(2).isEmpty() ? 80 : match.captured(2).toInt();
    }
    // Killing the process here keeps a test that failed before calling stop from leaving the
    // server running.
    ~ServeProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    // Sends the signal and answers the exit code, or -1 when the process did not exit by itself.
    int stop(int signal)
    {
        ::kill(pid_t(m_process.processId()), signal);
        // A timeout and a death by the signal itself both answer -1, so 0 means the program
        // handled the signal and exited cleanly.
        if (!m_process.waitForFinished(10000) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }
    std::string page() const
    {
        httplib::Client client("127.0.0.1", port);
        const httplib::Result result = client.Get("/");
        return result && result->status == 200 ? result->body : std::string();
    }
    // True as soon as any HTTP answer comes back, whatever its status.
    bool listening() const { return bool(httplib::Client("127.0.0.1", port).Get("/")); }

    // Everything read from stdout up to and including the Ctrl+C line.
    QString out;
    QString address;
    int port = -1;

private:
    QProcess m_process;
};

TEST(ServeCommandTest, ServesTheFolderUntilSignalled)
{
    ScopedSettings settings;
    TempFolder folder;
    folder.write(QStringLiteral("书.mobi"), "m");
    // A FIFO named like a book holds no connection and does not keep the server from stopping.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("pipe.mobi"))).constData(), 0600), 0);
    // Both SIGTERM and SIGINT must end with exit code 0 and close the listener. --port 0 lets the
    // system pick a free port.
    for (const int signal : {SIGTERM, SIGINT}) {
        ServeProcess serve({QStringLiteral("serve"), folder.path(), QStringLiteral("--port"), QStringLiteral("0"),
                            QStringLiteral("--bind"), QStringLiteral("127.0.0.1")});
        EXPECT_NE(serve.page().find("书.mobi"), std::string::npos) << signal;
        httplib::Client client("127.0.0.1", serve.port);
        client.set_read_timeout(10);
        // The ten-second read timeout bounds the wait on the pipe; a 404 shows the server turned
        // it away instead of reading it.
        const httplib::Result pipe = client.Get("/pipe.mobi");
        ASSERT_TRUE(pipe) << signal;
        EXPECT_EQ(pipe->status, 404) << signal;
        EXPECT_EQ(serve.stop(signal), 0) << signal;
        EXPECT_FALSE(serve.listening()) << signal;
    }
}

TEST(ServeCommandTest, PrintsTheAddressItListensOnAndTheFeed)
{
    ScopedSettings settings;
    TempFolder folder;
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("::1"), QStringLiteral("[::1]")},
    };
    for (const auto &[bind, host] : cases) {
        ServeProcess serve({QStringLiteral("serve"), folder.path(), QStringLiteral("--port"), QStringLiteral("0"),
                            QStringLiteral("--bind"), bind});
        // An IPv6 address is printed in brackets so that the port can follow it. The feed line
        // uses the same host and port with the /opds path.
        EXPECT_EQ(serve.address, host);
        EXPECT_TRUE(serve.out.contains(QStringLiteral("http://%1:%2/opds\n").arg(host).arg(serve.port)))
            << serve.out.toStdString();
        EXPECT_EQ(serve.stop(SIGTERM), 0);
    }
}

TEST(ServeCommandTest, EpubIsSharedWithTheOptionOrTheSetting)
{
    TempFolder folder;
    folder.write(QStringLiteral("书.epub"), "PK epub");
    struct Case {
        QByteArray settings;
        QStringList options;
        bool shared;
    };
    // The option turns sharing on without any setting. When no option is given, the ShareEpub key
    // of the WIFI section decides, written here with CRLF line ends.
    const Case cases[] = {
        {"", {}, false},
        {"", {QStringLiteral("--with-epub")}, true},
        {"[WIFI]\r\nShareEpub=1\r\n", {}, true},
        {"[WIFI]\r\nShareEpub=0\r\n", {}, false},
    };
    for (const Case &c : cases) {
        ScopedSettings settings(c.settings);
        ServeProcess serve(QStringList{QStringLiteral("serve"), folder.path(), QStringLiteral("--port=0"),
                                       QStringLiteral("--bind=127.0.0.1")}
                           + c.options);
        httplib::Client client("127.0.0.1", serve.port);
        // The request path is the URL-encoded name of the book written above. The book only counts
        // as shared when it is served as application/epub+zip and linked from the index page.
        const httplib::Result download = client.Get("/%E4%B9%A6.epub");
        ASSERT_TRUE(download) << c.settings.toStdString();
        EXPECT_EQ(download->get_header_value("Content-Type") == "application/epub+zip", c.shared)
            << c.settings.toStdString();
        EXPECT_EQ(serve.page().find("%E4%B9%A6.epub") != std::string::npos, c.shared) << c.settings.toStdString();
        EXPECT_EQ(serve.stop(SIGTERM), 0);
    }
}

TEST(ServeCommandTest, FolderAndPortDefaultToTheSettings)
{
    TempFolder folder;
    folder.write(QStringLiteral("remembered.pdf"), "p");
    // Dir and Port in the WIFI section take the place of the folder and port arguments; Port=0
    // again lets the system pick.
    ScopedSettings settings(QStringLiteral("[WIFI]\r\nDir=%1\r\nPort=0\r\n").arg(folder.path()).toUtf8());
    ServeProcess serve({QStringLiteral("serve"), QStringLiteral("--bind"), QStringLiteral("127.0.0.1")});
    EXPECT_NE(serve.page().find("remembered.pdf"), std::string::npos);
    EXPECT_EQ(serve.stop(SIGTERM), 0);
}

TEST(ServeCommandTest, BadArgumentsAndABusyPortAreReported)
{
    ScopedSettings settings;
    TempFolder folder;
    // This server holds a port so that the last case can try to bind the same address and port.
    ServeProcess running(
        {QStringLiteral("serve"), folder.path(), QStringLiteral("--port=0"), QStringLiteral("--bind=127.0.0.1")});
    struct Case {
        QStringList arguments;
        int exitCode;
        QString err;
    };
    // 70000 is above 65535, the largest TCP port. Two folders bring up the usage text, and only
    // the busy port exits with 7, with a message naming the port.
    const Case cases[] = {
        {{folder.path(), QStringLiteral("--port"), QStringLiteral("http")}, 1, QStringLiteral("invalid port: http")},
        {{folder.path(), QStringLiteral("--port"), QStringLiteral("70000")}, 1, QStringLiteral("invalid port: 70000")},
        {{folder.filePath(QStringLiteral("missing"))}, 1, QStringLiteral("not a folder")},
        {{folder.path(), folder.path()}, 1, QStringLiteral("usage: quirn-cli serve")},
        {{folder.path(), QStringLiteral("--port"), QString::number(running.port), QStringLiteral("--bind"),
          QStringLiteral("127.0.0.1")},
         7,
         QStringLiteral("端口 %1 已被其他程序占用。").arg(running.port)},
    };
    for (const Case &c : cases) {
        const ProcessResult result = runCli(QStringList{QStringLiteral("serve")} + c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(result.err.contains(c.err)) << result.err.toStdString();
    }
}

TEST(ServeCommandTest, HelpExplainsEveryOption)
{
    const ProcessResult result = runCli({QStringLiteral("serve"), QStringLiteral("--help")});
    EXPECT_EQ(result.exitCode, 0);
    // Each option must appear indented by two spaces, as an entry of the option list.
    for (const QString &option : {QStringLiteral("DIR"), QStringLiteral("--port N"), QStringLiteral("--bind ADDRESS"),
                                  QStringLiteral("--with-epub")})
        EXPECT_TRUE(result.out.contains(QStringLiteral("  ") + option)) << option.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("key ShareEpub")));
}

TEST(ServeCommandTest, WithoutPrivilegesPort80FallsBack)
{
    QFile start(QStringLiteral("/proc/sys/net/ipv4/ip_unprivileged_port_start"));
    // The test has to drop privileges. It runs only as root, with setpriv installed, and with port
    // 80 below the first unprivileged port.
    if (geteuid() != 0 || !QFile::exists(QStringLiteral("/usr/bin/setpriv")) || !start.open(QIODevice::ReadOnly)
        || start.readAll().trimmed().toInt() <= 80)
        GTEST_SKIP() << "needs root, setpriv and port 80 reserved for privileged programs";
    ScopedSettings settings;
    TempFolder folder;
    folder.write(QStringLiteral("book.txt"), "t");
    // Read and execute rights for others let the unprivileged user enter and list the folder.
    QFile::setPermissions(folder.path(), QFile::permissions(folder.path()) | QFile::ExeOther | QFile::ReadOther);

    // setpriv runs the program as user and group 65534 with no supplementary groups, and that user
    // cannot bind port 80.
    ServeProcess serve({QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                        QStringLiteral("--clear-groups"), cliPath(), QStringLiteral("serve"), folder.path(),
                        QStringLiteral("--port"), QStringLiteral("80"), QStringLiteral("--bind"),
                        QStringLiteral("127.0.0.1")},
                       QStringLiteral("/usr/bin/setpriv"));
    // A printed line without a port would parse as 80. A different port therefore shows that the
    // server announced the port it fell back to, and it must serve the folder there.
    EXPECT_NE(serve.port, 80);
    EXPECT_NE(serve.page().find("book.txt"), std::string::npos);
    EXPECT_EQ(serve.stop(SIGTERM), 0);
}

} // namespace
