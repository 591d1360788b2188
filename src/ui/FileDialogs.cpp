/*
 * Creates each file dialog on the heap and shows it with open(), so the dialog is window-modal,
 * the call returns at once, and the dialog deletes itself when closed. The choice reaches the
 * caller's function through a connection whose context is parent, so nothing runs once parent is
 * gone. openDialog holds this setup for the single-choice dialogs; the text-file dialog connects
 * the multi-file signal itself.
 */
#include "ui/FileDialogs.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace {

// The detail view's type column is as wide as its longest type ("plain text document").
void showWholeTypes(QFileDialog *dialog)
{
    // Column 2 is the type column. A dialog without a child tree view of that name is left as it
    // is.
    if (auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView")))
        details->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
}

void openDialog(QFileDialog *dialog, QWidget *parent, std::function<void(const QString &)> chosen)
{
    showWholeTypes(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::fileSelected, parent, [chosen = std::move(chosen)](const QString &path) {
        // An empty selection is dropped, so chosen only ever gets a path.
        if (!path.isEmpty())
            chosen(path);
    });
    dialog->open();
}

} // namespace

void openTextFileDialog(QWidget *parent, const QString &start, std::function<void(const QStringList &paths)> chosen)
{
    // Both letter cases of each extension are listed, so upper-case names also match on a
    // case-sensitive file system.
    auto *dialog = new QFileDialog(parent, QString(), start, QStringLiteral("*.txt *.epub (*.txt *.TXT *.epub *.EPUB)"));
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    showWholeTypes(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::filesSelected, parent,
                     [chosen = std::move(chosen)](const QStringList &paths) {
                         // An empty list never reaches chosen.
                         if (!paths.isEmpty())
                             chosen(paths);
                     });
    dialog->open();
}

void openFolderDialog(QWidget *parent, const QString &title, const QString &start,
                      std::function<void(const QString &folder)> chosen)
{
    auto *dialog = new QFileDialog(parent, title, start);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    openDialog(dialog, parent, std::move(chosen));
}

void openAnyFileDialog(QWidget *parent, const QString &title, const QString &start,
                       std::function<void(const QString &path)> chosen)
{
    auto *dialog = new QFileDialog(parent, title, start);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    openDialog(dialog, parent, std::move(chosen));
}

void saveFileDialog(QWidget *parent, const QString &title, const QString &start,
                    std::function<void(const QString &path)> chosen)
{
    auto *dialog = new QFileDialog(parent, title, start);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    openDialog(dialog, parent, std::move(chosen));
}
