#pragma once

// Helpers of the widget tests: a main window over a private settings file and work folder,
// real drops of files, and short text files.

#include "TestSupport.h"
#include "ui/MainWindow.h"

#include <QString>
#include <QStringList>
#include <memory>

class ChapterTree;
class TRunView;

// A shown main window whose settings file and work folder are private to it; no start-up
// check leaves the machine. systemKeys are lines added to the settings' section system.
struct TestWindow {
    explicit TestWindow(const QByteArray &systemKeys = {});
    ~TestWindow();
    TempFolder folder;
    std::unique_ptr<ScopedSettings> settings;
    std::unique_ptr<TQuirn_Main> window;

    TFBoxMain *frame() const;
    ChapterTree *tree() const;
    // Writes a text file into the private folder.
    QString writeText(const QString &name, const QByteArray &content) const;
};

// Drops files on a widget the way a file manager does: drag enter, move, then the drop.
void dropFiles(QWidget *target, const QStringList &paths);

// Types text into a widget as key presses, Chinese characters included.
void typeText(QWidget *widget, const QString &text);

// A UTF-8 novel of the given number of chapters (80 lines each), volumes every
// chaptersPerVolume chapters when that is positive.
QByteArray novelText(int chapters, int chaptersPerVolume = 0);
// Episodes headed "第N集", a word the default chapter rule does not know, after a title line.
QByteArray episodesText(int episodes);

// Stories each headed "第一卷": a word the default chapter rule does not know, and no numbers
// in sequence for a pattern of the text's own. The rule suggestions split it.
QByteArray storiesText(int stories);

// The status overlays on the window, oldest first.
QList<TRunView *> overlays(QWidget *window);

// The look of the application and the font the widget tests measure with.
void setUpUiTests();
