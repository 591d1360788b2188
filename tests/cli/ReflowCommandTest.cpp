// --reflow on the commands that read a text, and key reflow of the settings behind it.

#include "TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Reads the fixture as one paragraph per non-blank line, trimmed. If the file cannot be opened it
// answers an empty list, and the tests then compare against that.
QStringList fixtureParagraphs()
{
    QFile file(testDataPath(QStringLiteral("simp-utf8.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList paragraphs;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (const QString text = line.trimmed(); !text.isEmpty())
            paragraphs.append(text);
    }
    return paragraphs;
}

// The paragraphs broken every 22 characters, with no blank lines between them; no paragraph
// fills its last line, which would leave its end in doubt.
QByteArray hardWrapped(const QStringList &paragraphs)
{
    QString text;
    for (const QString &paragraph : paragraphs) {
        // A 50-character paragraph, for instance, becomes lines of 22, 22 and 6 characters, each
        // ended by a newline.
        for (qsizetype at = 0; at < paragraph.size(); at += 22)
            text += paragraph.mid(at, 22) + QLatin1Char('\n');
    }
    return text.toUtf8();
}

// Runs toc --json with the given arguments and records a failure on a nonzero exit. It answers the
// "lines" value of the JSON object, or 0 when that value is absent.
qint64 tocLines(const QStringList &arguments)
{
    const ProcessResult result = runCli(QStringList{QStringLiteral("toc"), QStringLiteral("--json")} + arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    return QJsonDocument::fromJson(result.out.toUtf8()).object().value(QLatin1String("lines")).toInteger();
}

} // namespace

TEST(ReflowCommandTest, TocAndCleanRejoinAHardWrappedTextWhenToldTo)
{
    ScopedSettings settings;
    TempFolder folder;
    const QStringList paragraphs = fixtureParagraphs();
    const QByteArray wrapped = hardWrapped(paragraphs);
    const QString path = folder.write(QStringLiteral("xiyou.txt"), wrapped);
    // Every wrapped line ends in a newline, so counting newlines gives the line count of the text
    // as written.
    const qint64 wrappedLines = wrapped.count('\n');

    // Too short a text for the guess: only a forced rejoining rejoins it.
    EXPECT_EQ(tocLines({path}), wrappedLines);
    // Rejoined, the text has one line per paragraph.
    EXPECT_EQ(tocLines({path, QStringLiteral("--reflow"), QStringLiteral("on")}), paragraphs.size());
    const ProcessResult toc = runCli({QStringLiteral("toc"), path, QStringLiteral("--reflow=on")});
    EXPECT_TRUE(toc.out.contains(QStringLiteral("4 chapters"))) << toc.out.toStdString();
    // The chapter summary goes to stdout, while stderr carries a mention of --reflow.
    EXPECT_TRUE(toc.err.contains(QStringLiteral("--reflow"))) << toc.err.toStdString();

    const ProcessResult clean
        = runCli({QStringLiteral("clean"), path, QStringLiteral("--no-online"), QStringLiteral("--reflow=on")});
    EXPECT_EQ(clean.exitCode, 0) << clean.err.toStdString();
    // clean prints each rejoined paragraph as one line, matching the trimmed fixture lines one for
    // one.
    EXPECT_EQ(clean.out.trimmed().split(QLatin1Char('\n')), paragraphs);

    // An unknown value is refused with exit code 1 and named in the message.
    const ProcessResult unknown = runCli({QStringLiteral("toc"), path, QStringLiteral("--reflow=maybe")});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("maybe"))) << unknown.err.toStdString();
}

TEST(ReflowCommandTest, TheSettingsKeyIsTheDefaultTheOptionOverrules)
{
    // A reflow key of on in the system section makes rejoining the default. The bare toc therefore
    // already counts paragraphs, and only --reflow=off gives back the wrapped lines.
    ScopedSettings settings("[system]\nreflow=on\n");
    TempFolder folder;
    const QStringList paragraphs = fixtureParagraphs();
    const QByteArray wrapped = hardWrapped(paragraphs);
    const QString path = folder.write(QStringLiteral("xiyou.txt"), wrapped);

    EXPECT_EQ(tocLines({path}), paragraphs.size());
    EXPECT_EQ(tocLines({path, QStringLiteral("--reflow=off")}), wrapped.count('\n'));
}
