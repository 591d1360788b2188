// Qt's own dialogs speak the interface's language once its translations are installed.

#include "ui/QtTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using namespace Qt::StringLiterals;

class QtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void standardButtonsAndTheFileDialogAreChinese()
    {
        // The translations are installed before any widget below is built, so the texts those
        // widgets create are already translated.
        QVERIFY(installQtTranslations(*qApp));
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), u"取消"_s);

        QFileDialog dialog;
        // Without a native dialog Qt builds its own widgets, so the QLabel children and the child
        // named "treeView" exist to be searched.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QStringList labels;
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            labels.append(label->text());
        // When no label contains the word, the failure message lists every label text joined by "
        // | ".
        QVERIFY2(!labels.filter(u"文件"_s).isEmpty(), qPrintable(labels.join(u" | "_s)));
        const QTreeView *details = dialog.findChild<QTreeView *>(u"treeView"_s);
        QVERIFY(details);
        // Column 1 of the file view's header is the size column.
        QCOMPARE(details->model()->headerData(1, Qt::Horizontal).toString(), u"大小"_s);
    }
};

QTEST_MAIN(QtTranslationsTest)
#include "QtTranslationsTest.moc"
