/*
 * Drives the text-loading pipeline against a host that records, in order, each request the
 * pipeline makes of the window, and a status view that records its texts, messages and calls. Each
 * test writes a text file, points the workspace's book path at it and runs `runLoadPipeline`, then
 * checks the outcome, the workspace and the recorded calls. The cases cover a successful load, how
 * the book name comes from the file name, the three failure messages, the ten-line threshold,
 * advertisement removal, a reanalysis of lines already loaded, a stop during a long pass and the
 * `canLoad` check.
 */
#include "jobs/ImportJob.h"
#include "TestSupport.h"
#include "adfilter/OnlineAdList.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Records what the pipeline asks of the window, in order.
class RecordingHost : public PipelineHost {
public:
    void GetBoxParm(MobiParm &parm) override
    {
        calls.append(QStringLiteral("GetBoxParm"));
        // The heading rule the pipeline reads from the panel; a test can change it between runs to
        // reanalyse the same lines with another rule.
        parm.TXTPram.zhang.Types = panelRule;
    }
    StatusView &createStatusView() override
    {
        calls.append(QStringLiteral("createStatusView"));
        return view;
    }
    void ShowEncTxt(LoadMode encoding, const QString &) override
    {
        calls.append(QStringLiteral("ShowEncTxt:") + loadModeName(encoding));
    }
    void FormatTreeView(const Book &book) override
    {
        // Records the number of volumes in the book handed to the tree.
        calls.append(QStringLiteral("FormatTreeView:%1").arg(book.size()));
    }
    void setHasBook(bool hasBook) override { calls.append(QStringLiteral("setHasBook:%1").arg(hasBook)); }

    ZMode panelRule = ZMode::isStr;
    RecordingStatusView view;
    QStringList calls;
};

// Joins with a trailing newline, so a last empty string becomes one more empty line rather than
// vanishing.
QByteArray lines(const QStringList &text) { return (text.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(); }

// A title line then three chapters of one heading and six lines: 1 + 3 × 7 = 22 lines.
QByteArray novel()
{
    QStringList text{QStringLiteral("书名")};
    for (int chapter = 1; chapter <= 3; ++chapter) {
        text.append(QStringLiteral("第%1章 标题").arg(chapter));
        for (int line = 0; line < 6; ++line)
            text.append(QStringLiteral("他说的第%1句话。").arg(line));
    }
    return lines(text);
}

struct PipelineRun {
    LoadOutcome outcome;
    RecordingHost host;
    Workspace workspace;
};

// A default request lets the pipeline detect the encoding itself.
void run(PipelineRun &r, const QString &path, LoadRequest request = {})
{
    r.workspace.Parm.BookPram.BookPath = path;
    r.outcome = runLoadPipeline(r.workspace, request, r.host);
}

TEST(ImportJobTest, ASuccessfulLoadFillsTheTreeAndClosesTheOverlay)
{
    ScopedSettings settings;
    TempFolder folder;
    PipelineRun r;
    run(r, folder.write(QStringLiteral(" 我的书 .txt"), novel()));
    EXPECT_TRUE(r.outcome.parsed);
    EXPECT_EQ(r.outcome.message, UserMessage());
    EXPECT_EQ(r.outcome.status, JobStatus::Done);
    EXPECT_EQ(r.outcome.encoding, LoadMode::UTF8);
    EXPECT_EQ(r.workspace.Parm.BookPram.BookName, QStringLiteral("我的书"));
    // The order is part of the contract: panel parameters first, then the overlay, the detected
    // encoding, a tree with one volume, and finally the book flag.
    EXPECT_EQ(r.host.calls,
              (QStringList{QStringLiteral("GetBoxParm"), QStringLiteral("createStatusView"),
                           QStringLiteral("ShowEncTxt:UTF8"), QStringLiteral("FormatTreeView:1"),
                           QStringLiteral("setHasBook:1")}));
    EXPECT_EQ(r.host.view.calls.last(), QStringLiteral("Close"));
    const QStringList texts = r.host.view.texts();
    EXPECT_EQ(texts.first(), QStringLiteral("正在加载文件"));
    EXPECT_TRUE(texts.contains(QStringLiteral("正在解析卷章")));
    EXPECT_EQ(texts.last(), QStringLiteral("正在格式列表"));
}

TEST(ImportJobTest, BookNameIsTheFileNameWithoutExtensionTrimmedOfBlanks)
{
    ScopedSettings settings;
    TempFolder folder;
    // Only blanks and control characters are trimmed; an ideographic space belongs to the name.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral(" 我的书\t.txt"), QStringLiteral("我的书")},
        {QStringLiteral("\u3000我的书.txt"), QStringLiteral("\u3000我的书")},
        {QStringLiteral("上.下.txt"), QStringLiteral("上.下")},
    };
    for (const auto &[file, name] : cases) {
        PipelineRun r;
        run(r, folder.write(file, novel()));
        EXPECT_EQ(r.workspace.Parm.BookPram.BookName, name) << file.toStdString();
    }
}

TEST(ImportJobTest, FailuresEndWithTheirMessage)
{
    ScopedSettings settings;
    TempFolder folder;
    QStringList nine;
    for (int i = 0; i < 9; ++i)
        nine.append(QStringLiteral("的%1").arg(i));
    struct Case {
        const char *name;
        QByteArray bytes;
        UserMessage message;
    };
    // Latin-1 bytes defeat encoding detection; nine lines fall below the ten-line minimum; ten
    // lines without any heading parse but yield no volume.
    const Case cases[] = {
        {"latin-1, no UTF-8 and no Chinese",
         "caf\xe9s words\nonly\n",
         {QStringLiteral("无法识别TXT编码\r\n请在编码选择框中选择编码（如 Big5、GB18030、UTF-8）后重新加载"),
          MessageButtons::None}},
        {"nine lines", lines(nine), UserMessage::withOk(QStringLiteral("解析失败,文本的行数低于10行"))},
        {"no chapter", lines(nine + QStringList{QStringLiteral("的")}),
         UserMessage::withOk(QStringLiteral("分析卷章失败，卷为0"))},
    };
    for (const Case &c : cases) {
        PipelineRun r;
        // A previous book is put in place so each case shows whether a failure clears it or leaves
        // it.
        r.workspace.BookJson = {
            Volume{QStringLiteral("旧"), 0, 1, 5, {Chapter{QStringLiteral("旧章"), 1, 0, 5, 1, 99999}}}};
        run(r, folder.write(QStringLiteral("book.txt"), c.bytes));
        EXPECT_FALSE(r.outcome.parsed) << c.name;
        EXPECT_EQ(r.outcome.message, c.message) << c.name;
        EXPECT_EQ(r.outcome.status, JobStatus::Failed) << c.name;
        // Every final message waits for OK; a text without chapter headings is told what to try.
        const bool noChapters = c.message.text.startsWith(QStringLiteral("分析卷章失败"));
        EXPECT_EQ(r.outcome.noChapters, noChapters) << c.name;
        // The latin-1 case returns a message without buttons, yet the view still ends on the same
        // text with OK; the no-chapter case shows advice instead of its own text.
        EXPECT_EQ(r.host.view.messages.last(), UserMessage::withOk(noChapters ? noChaptersAdvice() : c.message.text))
            << c.name;
        // A failed load leaves the overlay open to show its message and never rebuilds the tree.
        EXPECT_FALSE(r.host.view.calls.contains(QStringLiteral("Close"))) << c.name;
        EXPECT_FALSE(r.host.calls.join(QLatin1Char(' ')).contains(QLatin1String("FormatTreeView"))) << c.name;
        // Only an analysis replaces the book model.
        const bool analysed = c.message.text.startsWith(QStringLiteral("分析"));
        EXPECT_EQ(r.workspace.BookJson.isEmpty(), analysed) << c.name;
        EXPECT_EQ(r.host.calls.last(), QStringLiteral("setHasBook:%1").arg(!analysed)) << c.name;
    }
}

TEST(ImportJobTest, NineLinesAndAnEmptyOneAreAnalysed)
{
    ScopedSettings settings;
    TempFolder folder;
    // Nine text lines plus a trailing empty one: the empty line counts, bringing the total to
    // exactly ten.
    const QByteArray text = lines({QStringLiteral("第一章 甲"), QStringLiteral("的"), QStringLiteral("的"),
                                   QStringLiteral("的"), QStringLiteral("的"), QStringLiteral("的"),
                                   QStringLiteral("第二章 乙"), QStringLiteral("的"), QStringLiteral("的"), QString()});
    PipelineRun r;
    run(r, folder.write(QStringLiteral("book.txt"), text));
    EXPECT_TRUE(r.outcome.parsed) << r.outcome.message.text.toStdString();
    EXPECT_EQ(r.workspace.TxtLines.size(), 10);
}

TEST(ImportJobTest, RemovedAdvertisementsAreReportedAfterASuccessfulLoad)
{
    ScopedSettings settings;
    TempFolder folder;
    QByteArray text = novel();
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("正文<a href=\"x\">广告</a>%1\n").arg(i).toUtf8();
    PipelineRun r;
    r.workspace.Parm.RunPram.BaseADList = QStringLiteral("<a*/a>");
    r.workspace.onlineAdList = bundledAdList();
    run(r, folder.write(QStringLiteral("book.txt"), text));
    EXPECT_TRUE(r.outcome.parsed);
    EXPECT_EQ(r.outcome.adLines, 12);
    ASSERT_EQ(r.outcome.adChanges.size(), 12);
    EXPECT_EQ(r.outcome.adChanges.last().ADstr, QStringLiteral("<a href=\"x\">广告</a>"));
    EXPECT_EQ(r.outcome.message, UserMessage::withOk(QStringLiteral("已经处理广告：12 条")));
    EXPECT_EQ(r.host.view.messages.last(), UserMessage::withOk(QStringLiteral("已经处理广告：12 条")));
    // After removal the anchor has gone and only the text around it is left.
    EXPECT_EQ(r.workspace.TxtLines.last(), QStringLiteral("正文11"));
}

TEST(ImportJobTest, ReanalysisKeepsTheLinesAndTheBookName)
{
    ScopedSettings settings;
    TempFolder folder;
    const QString path = folder.write(
        QStringLiteral("book.txt"),
        lines({QStringLiteral("1 甲"), QStringLiteral("的"), QStringLiteral("的"), QStringLiteral("的"),
               QStringLiteral("的"), QStringLiteral("的"), QStringLiteral("2 乙"), QStringLiteral("的"),
               QStringLiteral("的"), QStringLiteral("的"), QStringLiteral("的"), QStringLiteral("的")}));
    PipelineRun r;
    run(r, path);

    // The file is deleted so the second run can succeed only from the lines already in the
    // workspace.
    QFile::remove(path);
    r.workspace.Parm.BookPram.BookName = QStringLiteral("用户的书名");
    r.host.panelRule = ZMode::isNum;
    r.host.calls.clear();
    r.outcome = runLoadPipeline(r.workspace, {LoadMode::UTF8, false, std::nullopt, QString()}, r.host);
    EXPECT_TRUE(r.outcome.parsed) << r.outcome.message.text.toStdString();
    EXPECT_EQ(r.workspace.Parm.BookPram.BookName, QStringLiteral("用户的书名"));
    const QList<Chapter> &chapters = r.workspace.BookJson.first().list;
    ASSERT_EQ(chapters.size(), 2);
    EXPECT_EQ(chapters[0].Page, 0);
    EXPECT_EQ(chapters[1].Page, 6);
    // The reanalysis does not reload the file, so no encoding is reported.
    EXPECT_FALSE(r.host.calls.join(QLatin1Char(' ')).contains(QLatin1String("ShowEncTxt")));
}

// Requests a stop from its first progress report, which comes from inside the first long pass
// over the lines.
class StopAtFirstProgress : public RecordingStatusView {
public:
    std::stop_source stopper;

protected:
    // The stop is requested before the report is recorded, so the pass sees it at its next check.
    void showPercent(int percent) override
    {
        stopper.request_stop();
        RecordingStatusView::showPercent(percent);
    }
};

TEST(ImportJobTest, AStopInTheMiddleOfALongPassCancelsAndLeavesTheWorkspaceAsItWas)
{
    ScopedSettings settings;
    TempFolder folder;
    // A hundred times the lines of one stop check, each chapter with an advertisement.
    QByteArray text;
    // 10 000 chapters of one heading and nine lines give 100 000 lines, each body line carrying an
    // anchor for the removal case.
    for (int chapter = 1; chapter <= 10000; ++chapter) {
        text += QStringLiteral("第%1章 标题\n").arg(chapter).toUtf8();
        for (int line = 0; line < 9; ++line)
            text += QStringLiteral("他说的第%1句话。<a href=\"x\">广告</a>\n").arg(line).toUtf8();
    }
    const QString path = folder.write(QStringLiteral("long.txt"), text);
    struct Case {
        const char *name;
        bool removeAds;
        QString stoppedStep;
    };
    const Case cases[] = {
        {"advertisement removal", true, QStringLiteral("正在处理广告文字")},
        {"heading analysis", false, QStringLiteral("正在分析章")},
    };
    for (const Case &c : cases) {
        Workspace workspace;
        workspace.Parm.BookPram.BookPath = path;
        workspace.Parm.BookPram.BookName = QStringLiteral("旧书");
        // A previous state unlike anything the file could produce, so any partial write would show
        // in the comparisons below.
        workspace.TxtLines = QStringList(12, QStringLiteral("旧的一行"));
        workspace.BookJson = {
            Volume{QStringLiteral("旧"), 0, 1, 12, {Chapter{QStringLiteral("旧章"), 1, 0, 12, 1, 99999}}}};
        if (c.removeAds) {
            workspace.Parm.RunPram.BaseADList = QStringLiteral("<a*/a>");
            workspace.onlineAdList = bundledAdList();
        }
        const Workspace before = workspace;
        StopAtFirstProgress view;
        DirectPipelineHost host(view);
        // The token comes from the view, tying the stop to the first progress report of whichever
        // pass runs first.
        const LoadOutcome outcome = runLoadPipeline(workspace, {}, host, view.stopper.get_token());

        EXPECT_EQ(outcome.status, JobStatus::Cancelled) << c.name;
        EXPECT_FALSE(outcome.parsed) << c.name;
        // A cancelled load returns the old book and changes neither lines, book nor name.
        EXPECT_EQ(outcome.book, before.BookJson) << c.name;
        EXPECT_EQ(workspace.TxtLines, before.TxtLines) << c.name;
        EXPECT_EQ(workspace.BookJson, before.BookJson) << c.name;
        EXPECT_EQ(workspace.Parm.BookPram.BookName, before.Parm.BookPram.BookName) << c.name;
        // The pass ended at its next check instead of running through the text.
        EXPECT_EQ(view.texts().last(), c.stoppedStep) << c.name;
        EXPECT_FALSE(view.calls.contains(QStringLiteral("Percent:100"))) << c.name;
        EXPECT_TRUE(view.messages.isEmpty()) << c.name;
        // Unlike a failure, a cancellation shows no message and closes the overlay.
        EXPECT_EQ(view.calls.last(), QStringLiteral("Close")) << c.name;
    }
}

TEST(ImportJobTest, OnlyAnExistingFileCanBeLoaded)
{
    TempFolder folder;
    Workspace workspace;
    // An empty path, a missing file and a folder are all refused; only an existing regular file
    // passes.
    EXPECT_FALSE(canLoad(workspace));
    workspace.Parm.BookPram.BookPath = folder.filePath(QStringLiteral("missing.txt"));
    EXPECT_FALSE(canLoad(workspace));
    workspace.Parm.BookPram.BookPath = folder.path();
    EXPECT_FALSE(canLoad(workspace));
    workspace.Parm.BookPram.BookPath = folder.write(QStringLiteral("book.txt"), "x");
    EXPECT_TRUE(canLoad(workspace));
}

} // namespace
