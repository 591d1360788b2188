// The status overlay, the help tip, the flat button and the switch, driven by real input.

#include "UiTestSupport.h"

#include "ui/BaseBut.h"
#include "ui/HelpView.h"
#include "ui/MYSwtih.h"
#include "ui/MessageText.h"
#include "ui/RunView.h"

#include "ui/Fade.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpUiTests(); }

    // The suffix decides the buttons: "-but" gives an OK button, "-but2" gives OK and cancel, and
    // the suffix is dropped from the shown text. The match is case-sensitive, so "-BUT" stays part
    // of the message and shows no button.
    void buttonModesFollowTheSuffix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("one button") << u"分析卷章失败，章为0-but"_s << u"分析卷章失败，章为0"_s << true << false;
        QTest::newRow("two buttons") << u"是否继续-but2"_s << u"是否继续"_s << true << true;
        QTest::newRow("capitals are text") << u"完成-BUT"_s << u"完成-BUT"_s << false << false;
        QTest::newRow("plain") << u"正在解析卷章"_s << u"正在解析卷章"_s << false << false;
    }

    void buttonModesFollowTheSuffix()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(bool, ok);
        QFETCH(bool, cancel);
        // The parent is shown so that isVisible on the overlay's buttons reports real visibility;
        // Qt answers false for any widget whose ancestor is hidden.
        QWidget window;
        window.resize(971, 697);
        window.show();
        // The window owns the overlay, so it is deleted with the window at the end of the slot if
        // it has not already destroyed itself.
        auto *view = new TRunView(&window);
        view->Text(text);
        QCOMPARE(view->shownText(), shown);
        QCOMPARE(view->okButton()->isVisible(), ok);
        QCOMPARE(view->cancelButton()->isVisible(), cancel);
        // Only a row with an OK button is clicked. The click must emit answered(true) exactly
        // once, and the overlay then deletes itself, possibly later, which is why destroyed is
        // awaited rather than checked at once.
        if (ok) {
            QSignalSpy answered(view, &TRunView::answered);
            QSignalSpy gone(view, &QObject::destroyed);
            QTest::mouseClick(view->okButton(), Qt::LeftButton);
            QCOMPARE(answered.count(), 1);
            QCOMPARE(answered.first().first().toBool(), true);
            QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, 60000);
        }
    }

    // The rows cover a long path with a reason, the same text in a small window, a 300-letter word
    // with no break point, CRLF line breaks, and a text short enough to keep the box at its plain
    // size.
    void longMessagesWrapInsideTheBox_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("text");
        const QString path
            = u"/home/读者/文档/很长很长的文件夹名称/另一层非常长的文件夹名称/第三层/书名很长很长的小说.epub"_s;
        const QString failure = u"写入文件发生错误："_s + path + u"：设备上没有空间"_s;
        QTest::newRow("path and reason") << QSize(971, 697) << failure;
        QTest::newRow("small window") << QSize(480, 360) << failure;
        QTest::newRow("a word without a break") << QSize(971, 697) << (u"/tmp/"_s + QString(300, u'a'));
        QTest::newRow("lines of their own") << QSize(971, 697) << (u"第一行\r\n第二行\r\n"_s + path);
        QTest::newRow("short") << QSize(971, 697) << u"完成"_s;
    }

    void longMessagesWrapInsideTheBox()
    {
        QFETCH(QSize, window);
        QFETCH(QString, text);
        QWidget owner;
        owner.resize(window);
        owner.show();
        auto *view = new TRunView(&owner);
        // "-but" is appended so the box holds an OK button whose place below the message can be
        // checked; the message control must get the text back without the suffix.
        view->Text(text + u"-but"_s);
        auto *message = view->findChild<MessageText *>();
        QCOMPARE(message->text(), text);
        // Nothing is cut: the text needs no more room than its control has, the control lies in
        // the box above the button, and the box in the overlay.
        const QSize needed = message->sizeFor(message->width());
        QVERIFY2(needed.height() <= message->height() && needed.width() <= message->width(),
                 qPrintable(u"%1x%2 in %3x%4"_s.arg(needed.width())
                                .arg(needed.height())
                                .arg(message->width())
                                .arg(message->height())));
        QVERIFY(view->box()->rect().contains(message->geometry()));
        QVERIFY(view->rect().contains(view->box()->geometry()));
        const QRect ok = view->okButton()->geometry();
        // The button's top must lie below the message's bottom edge, so the two never overlap.
        QVERIFY(ok.top() > message->geometry().bottom());
        QVERIFY(view->box()->rect().contains(ok));
        // A short text such as "完成" leaves the box at exactly 360 x 130.
        if (text.size() < 10)
            QCOMPARE(view->box()->size(), QSize(360, 130));
    }

    // A value above the maximum is shown as 100%, and halves go to the even neighbour: 2.5 gives
    // 2%, 3.5 gives 4%.
    void percentageRoundsHalfToEvenAndStopsAt100_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("over the maximum") << 250.0 << u"100%"_s;
        QTest::newRow("half down to even") << 2.5 << u"2%"_s;
        QTest::newRow("half up to even") << 3.5 << u"4%"_s;
        QTest::newRow("plain") << 42.0 << u"42%"_s;
    }

    void percentageRoundsHalfToEvenAndStopsAt100()
    {
        QFETCH(double, value);
        QFETCH(QString, shown);
        QWidget window;
        window.resize(971, 697);
        window.show();
        auto *view = new TRunView(&window);
        // With a maximum of 100 the value is the percentage itself. The bar stays hidden until the
        // first position arrives.
        view->Max(100);
        QVERIFY(!view->barVisible());
        view->PoserVialue(value);
        // The first position brings the bar in before the value is set.
        QVERIFY(view->barVisible());
        QCOMPARE(view->percentText(), shown);
    }

    // A final "-but" message hides the bar. A later plain message keeps the OK button and puts the
    // message at y 49, and a new position brings the bar back: 8 of a maximum of 10 shows 80%.
    void aFinalMessageHidesTheBarAndALaterMessageKeepsTheButton()
    {
        QWidget window;
        window.resize(971, 697);
        window.show();
        auto *view = new TRunView(&window);
        view->Max(10);
        view->PoserVialue(5);
        QVERIFY(view->barVisible());
        view->Text(u"失败-but"_s);
        QVERIFY(!view->barVisible());
        view->Text(u"再看看"_s);
        QVERIFY(view->okButton()->isVisible());
        QCOMPARE(view->messageY(), 49);
        view->PoserVialue(8);
        QVERIFY(view->barVisible());
        QCOMPARE(view->percentText(), u"80%"_s);
    }

    // A worker thread creates the overlay through Create and drives it with 400000 positions, a
    // memo line and a final message. The overlay must still belong to the window's thread, and the
    // last values must have arrived: 400000 of 400000 gives 100%.
    void aWorkerReportsThroughTheInterfaceThread()
    {
        QWidget window;
        window.resize(971, 697);
        window.show();
        TRunView *view = nullptr;
        // view is captured by reference and is read only after the finished signal, once the
        // worker has stopped writing it.
        QThread *worker = QThread::create([&view, &window] {
            view = TRunView::Create(&window);
            view->Text(u"正在加载文件"_s);
            view->Max(400000);
            for (int line = 1; line <= 400000; ++line)
                view->PoserVialue(line);
            view->Memo(u"第一行"_s);
            view->Text(u"完成-but"_s);
        });
        QSignalSpy done(worker, &QThread::finished);
        worker->start();
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 60000);
        // Qt does not delete a thread made by QThread::create on its own, so it is deleted here
        // after it has finished.
        delete worker;
        QVERIFY(view);
        QCOMPARE(view->thread(), window.thread());
        QCOMPARE(view->percentText(), u"100%"_s);
        QCOMPARE(view->memoText(), u"第一行"_s);
        QCOMPARE(view->shownText(), u"完成"_s);
        QVERIFY(view->okButton()->isVisible());
    }

    // The overlay created later must lie on top at (10, 100). It leaves the top 32 pixels of the
    // window uncovered: 697 - 32 = 665 high. Closing it must destroy it, after a delay, while the
    // first overlay stays visible.
    void overlaysStackAndCloseFadesOut()
    {
        QWidget window;
        window.resize(971, 697);
        window.show();
        auto *first = new TRunView(&window);
        auto *second = new TRunView(&window);
        // childAt returns the deepest widget at the point, so the hit may be the overlay itself or
        // one of its children.
        QWidget *top = window.childAt(QPoint(10, 100));
        QVERIFY(top == second || second->isAncestorOf(top));
        QCOMPARE(second->geometry(), QRect(0, 32, 971, 697 - 32));
        QSignalSpy gone(second, &QObject::destroyed);
        second->Close();
        QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, 60000);
        QVERIFY(first->isVisible());
    }

    // The first line of the tip text is the title and the rest is the body, with CRLF turned into
    // LF and empty lines kept. A text without a line break gives a title and an empty body.
    void helpTipSplitsItsTextAndGoesWhenClicked()
    {
        QWidget owner;
        owner.resize(600, 400);
        owner.show();
        auto *tip = new THelpView(&owner);
        tip->SetTxt(u"只有标题"_s);
        QCOMPARE(tip->title(), u"只有标题"_s);
        QCOMPARE(tip->body(), QString());
        tip->SetTxt(u"标题\r\n第一行\r\n\r\n第三行"_s);
        QCOMPARE(tip->body(), u"第一行\n\n第三行"_s);
        QCOMPARE(tip->geometry(), owner.rect());
        // The texts lie on an opaque dark box of their own, whatever is below the tip.
        QTRY_COMPARE_WITH_TIMEOUT(opacityOf(tip), 1.0, 60000);
        const QImage shown = tip->grab().toImage();
        const QRect box = tip->box()->geometry();
        QVERIFY(tip->rect().contains(box));
        // Points 8 pixels inside the box corners must be opaque and dark (grey below 48). A point
        // near the owner's bottom-left corner, outside the box, must stay translucent.
        for (const QPoint &at : {box.topLeft() + QPoint(8, 8), box.bottomRight() - QPoint(8, 8)}) {
            QCOMPARE(qAlpha(shown.pixel(at)), 255);
            QVERIFY(qGray(shown.pixel(at)) < 48);
        }
        QVERIFY(qAlpha(shown.pixel(2, owner.height() - 2)) < 255);
        QSignalSpy gone(tip, &QObject::destroyed);
        // A click at (300, 300), anywhere on the tip, removes it.
        QTest::mouseClick(tip, Qt::LeftButton, {}, QPoint(300, 300));
        QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, 60000);
    }

    // The knob moves by animation, so its position is polled: x 53 when checked and x 3 when not
    // at the default size, and x 43 when checked at 65 x 25. setISCheck moves it just as a click
    // does.
    void switchSlidesItsKnob()
    {
        TMYSwtih standard;
        standard.show();
        QTest::mouseClick(&standard, Qt::LeftButton);
        QVERIFY(standard.ISCheck());
        QTRY_COMPARE_WITH_TIMEOUT(standard.knobX(), 53.0, 60000);
        QTest::mouseClick(&standard, Qt::LeftButton);
        QVERIFY(!standard.ISCheck());
        QTRY_COMPARE_WITH_TIMEOUT(standard.knobX(), 3.0, 60000);

        TMYSwtih narrow;
        narrow.resize(65, 25);
        narrow.setISCheck(true);
        QTRY_COMPARE_WITH_TIMEOUT(narrow.knobX(), 43.0, 60000);
    }

    void flatButtonClicks()
    {
        // The button takes a fixed size of 125 x 32 whatever its text, and one click gives exactly
        // one clicked signal.
        TBaseBut button(nullptr, u"确    定"_s);
        button.show();
        QCOMPARE(button.size(), QSize(125, 32));
        QSignalSpy clicked(&button, &QAbstractButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }
};

QTEST_MAIN(ControlsTest)
#include "ControlsTest.moc"
