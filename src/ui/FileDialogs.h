#pragma once

// The file and folder pickers of the window: window-modal, opened without an event loop of
// their own. chosen runs with the choice while parent lives, and not at all on a cancel.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// One or several text files (*.txt in any letter case), starting in the folder start.
void openTextFileDialog(QWidget *parent, const QString &start, std::function<void(const QStringList &paths)> chosen);
// A folder, starting in start.
void openFolderDialog(QWidget *parent, const QString &title, const QString &start,
                      std::function<void(const QString &folder)> chosen);
// Any file to read, or a file to write (the user confirms overwriting), under a title.
void openAnyFileDialog(QWidget *parent, const QString &title, const QString &start,
                       std::function<void(const QString &path)> chosen);
void saveFileDialog(QWidget *parent, const QString &title, const QString &start,
                    std::function<void(const QString &path)> chosen);
