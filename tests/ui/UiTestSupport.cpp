/*
 * Builds the fixtures the widget tests share. TestWindow first writes a settings file whose system
 * dir is its own temporary folder, then creates and shows the main window over it. On destruction
 * it waits for any running job to end. The free helpers feed input the way a user does, through
 * synthetic drag events and key clicks. They also produce UTF-8 Chinese texts of chosen sizes for
 * the chapter rules to split.
 */
#include "UiTestSupport.h"

#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/RunView.h"
#include "ui/UiLook.h"

#include <QApplication>
#include <QMimeData>
#include <QTest>

TestWindow::TestWindow(const QByteArray &systemKeys)
{
    // folder is declared before settings and window, so its path already exists here. dir gets a
    // trailing slash, and systemKeys are appended after that line, so they fall into the same
    // [system] section.
    settings = std::make_unique<ScopedSettings>(QStringLiteral("[system]\r\ndir=%1/\r\n").arg(folder.path()).toUtf8()
                                                + systemKeys);
    TQuirn_Main::Options options;
    options.startupCheck = false;
    // The window is made only after the settings are in place, so it is created over this test's
    // private settings file.
    window = std::make_unique<TQuirn_Main>(options);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

TestWindow::~TestWindow()
{
    // A job still running owns the workspace: let it end before the window goes (unless the
    // test destroyed the window itself).
    if (window)
        QTRY_VERIFY_WITH_TIMEOUT(!window->FBoxMain()->busy(), 60000);
}

TFBoxMain *TestWindow::frame() const { return window->FBoxMain(); }

ChapterTree *TestWindow::tree() const { return window->FBoxMain()->tree(); }

QString TestWindow::writeText(const QString &name, const QByteArray &content) const
{
    return folder.write(name, content);
}

void dropFiles(QWidget *target, const QStringList &paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    // All three events carry the same point and the same mime data. The data lives on this stack
    // frame, which works because sendEvent delivers each event before returning.
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

void typeText(QWidget *widget, const QString &text)
{
    // Each character goes out as its own click, with Qt::Key_unknown as the key and the character
    // as the event text, so no keyboard layout is needed to type Chinese.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

QByteArray episodesText(int episodes)
{
    QString text = QStringLiteral("剧本合集\n");
    for (int episode = 1; episode <= episodes; ++episode) {
        text += QStringLiteral("第%1集 标题%1\n").arg(episode);
        for (int line = 1; line <= 20; ++line)
            text += QStringLiteral("　　这是第%1集的第%2段台词。\n").arg(episode).arg(line);
    }
    return text.toUtf8();
}

QByteArray novelText(int chapters, int chaptersPerVolume)
{
    QString text;
    for (int chapter = 1; chapter <= chapters; ++chapter) {
        // A volume heading comes before chapters 1, 1+n, 1+2n and so on. With 30 chapters and
        // n=10, volumes 1, 2 and 3 open before chapters 1, 11 and 21, since (11-1)/10+1 is 2.
        if (chaptersPerVolume > 0 && (chapter - 1) % chaptersPerVolume == 0)
            text += QStringLiteral("第%1卷 卷名%1\n").arg((chapter - 1) / chaptersPerVolume + 1);
        text += QStringLiteral("第%1章 标题%1\n").arg(chapter);
        // line runs from 1 to 79, so each chapter is its heading plus 79 body lines.
        for (int line = 1; line < 80; ++line)
            text += QStringLiteral("　　这是第%1章的第%2段正文。\n").arg(chapter).arg(line);
    }
    return text.toUtf8();
}

QByteArray storiesText(int stories)
{
    QString text = QStringLiteral("故事合集\n");
    for (int story = 1; story <= stories; ++story) {
        // Every story repeats the same 第一卷 heading; only the title number after it changes.
        text += QStringLiteral("第一卷 标题%1\n").arg(story);
        for (int line = 1; line <= 20; ++line)
            text += QStringLiteral("　　这是第%1个故事的第%2段。\n").arg(story).arg(line);
    }
    return text.toUtf8();
}

// Only direct children of the window are returned; a TRunView nested deeper is not counted.
QList<TRunView *> overlays(QWidget *window) { return window->findChildren<TRunView *>(Qt::FindDirectChildrenOnly); }

void setUpUiTests() { applyQuirnLook(*qApp); }
