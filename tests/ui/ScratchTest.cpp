/*
 * Prints timings in microseconds for drawing and cover work, and checks nothing: the slot fails
 * only if something crashes. After the app look is applied, a DropHint is rendered five times into
 * a 153x233 image, and a dashed rounded frame is painted three times onto the same image. A
 * 245x392 CoverView is then rendered three times. Last, the default cover is loaded and a titled
 * cover is built, three times each, with each operation timed on its own.
 */
#include "UiTestSupport.h"
#include <QTest>
#include "ui/DropHint.h"
#include "ui/UiLook.h"
#include "ui/CoverView.h"
#include "cover/CoverPicture.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <cstdio>
void runScratch()
{

    applyQuirnLook(*qApp);
    DropHint hint;
    QImage target(153, 233, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t; t.start();
        hint.render(&target);
        std::printf("drophint render %lld us\n", (long long)t.nsecsElapsed() / 1000);
    }
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t; t.start();
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen dashes(QColor(255, 255, 255, 0x96), 5, Qt::DashLine, Qt::RoundCap);
        // Dash lengths are in units of the pen width, so with a width of 5 this gives 10-pixel
        // dashes and 10-pixel gaps.
        dashes.setDashPattern({2.0, 2.0});
        painter.setPen(dashes);
        // The inset of 2.5 is half the pen width, so the 5-pixel stroke stays inside the image.
        painter.drawRoundedRect(QRectF(target.rect()).adjusted(2.5, 2.5, -2.5, -2.5), 6, 6);
        painter.end();
        std::printf("dashes %lld us\n", (long long)t.nsecsElapsed() / 1000);
    }
    CoverView view;
    view.resize(245, 392);
    view.setPicture(defaultCover());
    QImage coverTarget(245, 392, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t; t.start();
        view.render(&coverTarget);
        std::printf("cover render %lld us\n", (long long)t.nsecsElapsed() / 1000);
    }
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t; t.start();
        QImage c = defaultCover();
        std::printf("defaultCover load %lld us\n", (long long)t.nsecsElapsed() / 1000);
        MobiParm parm; parm.BookPram.BookName = QStringLiteral("测试书名");
        // The timer is restarted so the titled-cover timing leaves out the load measured just
        // above.
        t.restart();
        QImage d = DefaultCoverWithTitle(parm);
        std::printf("DefaultCoverWithTitle %lld us\n", (long long)t.nsecsElapsed() / 1000);
    }
}
class ScratchTest : public QObject {
    Q_OBJECT
private slots:
    void run() { runScratch(); }
};
QTEST_MAIN(ScratchTest)
#include "ScratchTest.moc"
