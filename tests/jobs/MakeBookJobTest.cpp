#include "jobs/MakeBookJob.h"
#include "TestSupport.h"
#include "jobs/TextImport.h"

#include <QDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Fails at the step named: stands in for whatever a book job did not expect (a full disk, a
// fault in a library).
class FailingView : public RecordingStatusView {
public:
    explicit FailingView(QString failAt)
        : m_failAt(std::move(failAt))
    {
    }
    void Text(const QString &text) override
    {
        RecordingStatusView::Text(text);
        if (text == m_failAt)
            throw std::runtime_error("disk failed");
    }

private:
    QString m_failAt;
};

QByteArray novel()
{
    QByteArray text = "书名\n";
    for (int chapter = 1; chapter <= 3; ++chapter) {
        text += QStringLiteral("第%1章 标题\n").arg(chapter).toUtf8();
        for (int line = 0; line < 6; ++line)
            text += QStringLiteral("他说的第%1句话。\n").arg(line).toUtf8();
    }
    return text;
}

} // namespace

TEST(MakeBookJob, WhatBreaksTheJobIsReportedAfterItsSteps)
{
    TempFolder work;
    ScopedSettings settings;
    Workspace workspace;
    workspace.settings = settings.file();
    workspace.Parm.BookPram.WorkDir = work.path() + QLatin1Char('/');
    workspace.Parm.BookPram.BookName = QStringLiteral("书");
    TextImportRequest import;
    import.path = work.write(QStringLiteral("书.txt"), novel());
    import.removeAds = false;
    RecordingStatusView importView;
    const LoadOutcome loaded = importText(workspace, import, importView);
    ASSERT_TRUE(loaded.parsed);

    // Where it breaks, the steps shown so far stay in front of what broke it.
    for (const QString &step : {QStringLiteral("正在生成临时文件"), QStringLiteral("正在打包成EPUB格式")}) {
        FailingView view(step);
        MakeBookRequest request;
        request.makeMobi = false;
        // A picture of its own: the default cover would need the fonts of a GUI application.
        QImage cover(300, 480, QImage::Format_RGB32);
        cover.fill(Qt::red);
        request.cover = cover;
        const MakeBookOutcome outcome = makeBookFromSnapshot(workspace, request, view);
        EXPECT_EQ(outcome.result.failure, MakeBookResult::Failure::Broken) << step.toStdString();
        EXPECT_EQ(outcome.result.message, QStringLiteral("处理中断：disk failed"));
        ASSERT_FALSE(view.messages.isEmpty());
        EXPECT_EQ(view.messages.last(), UserMessage::withOk(QStringLiteral("处理中断：disk failed")));
        EXPECT_EQ(view.calls.at(view.calls.size() - 2), QStringLiteral("Text:") + step);
        EXPECT_TRUE(outcome.parm.has_value());
    }
}
